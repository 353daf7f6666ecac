# content/ at run time: the executables look for it beside themselves or in share/mizzletrek/content
# above them (game/state/content_folder.h). The build tree gets a copy there, so its executables,
# and a copy of the whole tree, find it; an install puts it beside bin/ in the same place.
file(GLOB_RECURSE mz_content_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*)
set(mz_content_copy ${PROJECT_BINARY_DIR}/share/mizzletrek/content)
set(mz_content_stamp ${PROJECT_BINARY_DIR}/share/mizzletrek/content.stamp)
add_custom_command(OUTPUT ${mz_content_stamp}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${mz_content_copy}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/content ${mz_content_copy}
  COMMAND ${CMAKE_COMMAND} -E touch ${mz_content_stamp}
  DEPENDS ${mz_content_files}
  COMMENT "Copying content/ into the build tree")
add_custom_target(mz_content ALL DEPENDS ${mz_content_stamp})
add_dependencies(mizzletrek mz_content)

install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/mizzletrek/content)
