# Every outside library comes from a Debian package (see ./mzt setup).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
# The desktop's notification service is reached over the session D-Bus (the device library's
# reminders, and the fake service of their tests).
pkg_check_modules(DBUS REQUIRED IMPORTED_TARGET dbus-1)

# The GL loader is generated at configure time by glad; the generated code is never committed.
find_program(MZ_GLAD glad REQUIRED)
set(MZ_GLAD_DIR ${CMAKE_BINARY_DIR}/glad)
if(NOT EXISTS ${MZ_GLAD_DIR}/src/gl.c)
  execute_process(
    COMMAND ${MZ_GLAD} --quiet --api gl:core=3.3 --extensions GL_KHR_debug --out-path ${MZ_GLAD_DIR} --reproducible c
    RESULT_VARIABLE mz_glad_rc OUTPUT_QUIET ERROR_QUIET)
  if(NOT mz_glad_rc EQUAL 0 OR NOT EXISTS ${MZ_GLAD_DIR}/src/gl.c)
    message(FATAL_ERROR "glad failed to generate the GL loader (is python3-glad installed? run ./mzt setup)")
  endif()
endif()
add_library(mz_glad STATIC ${MZ_GLAD_DIR}/src/gl.c)
target_include_directories(mz_glad SYSTEM PUBLIC ${MZ_GLAD_DIR}/include)
set_target_properties(mz_glad PROPERTIES POSITION_INDEPENDENT_CODE ON)

find_package(GTest)
find_package(benchmark)
