# Compiler flags shared by every target of the project.
add_library(mz_options INTERFACE)
target_compile_options(mz_options INTERFACE
  $<$<COMPILE_LANGUAGE:CXX>:-Wall -Wextra -Wpedantic -Wno-unused-parameter -Wno-missing-field-initializers>)
if(MZ_WARNINGS_AS_ERRORS)
  target_compile_options(mz_options INTERFACE $<$<COMPILE_LANGUAGE:CXX>:-Werror>)
endif()
if(MZ_SANITIZE)
  target_compile_options(mz_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(mz_options INTERFACE -fsanitize=address,undefined)
endif()

# mz_target(NAME) applies the shared options to a target of ours.
function(mz_target name)
  target_link_libraries(${name} PRIVATE mz_options)
endfunction()

# mz_add_test(NAME SOURCES a.cpp b.cpp LIBS x y) builds one GoogleTest executable and registers its tests
# with CTest.
# PROPERTIES k v ... adds CTest properties to each of its tests.
function(mz_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;PROPERTIES" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock mz_options)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  include(GoogleTest)
  # The source tree is built in, so tests find content/ however they are started.
  target_compile_definitions(${name} PRIVATE MZ_SOURCE_DIR_BUILT_IN="${PROJECT_SOURCE_DIR}")
  # Test discovery keeps only the first entry of a list-valued ENVIRONMENT, so tests get the
  # offscreen driver here and everything else from the environment `./mzt test` exports
  # (ALSOFT_DRIVERS, SDL_AUDIODRIVER, MZ_SOURCE_DIR) or from the built-in source path above.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen" ${T_PROPERTIES})
endfunction()
