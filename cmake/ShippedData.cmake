# The shipped data as the installed program finds them in <prefix>/share/pronova, staged in
# the build tree (<build>/share/pronova): the league files, the default configuration, the
# sounds and the N-1 tables of data/, the user guide, and the correction tables that the build
# writes there. A program run from the build tree finds this folder beside its own.
set(PRONOVA_STAGED_DATA_DIR ${CMAKE_BINARY_DIR}/share/pronova)

file(GLOB_RECURSE _shipped_files RELATIVE ${PROJECT_SOURCE_DIR}/data CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/data/*)
set(_shipped_sources)
set(_staged_files)
foreach(_f IN LISTS _shipped_files)
  list(APPEND _shipped_sources ${PROJECT_SOURCE_DIR}/data/${_f})
  list(APPEND _staged_files ${PRONOVA_STAGED_DATA_DIR}/${_f})
endforeach()
# The user guide: every file of resources/help (its pictures are drawn into help/figure by
# tools/helppictures).
file(GLOB_RECURSE _help_files RELATIVE ${PROJECT_SOURCE_DIR}/resources/help CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/resources/help/*)
foreach(_f IN LISTS _help_files)
  list(APPEND _shipped_sources ${PROJECT_SOURCE_DIR}/resources/help/${_f})
  list(APPEND _staged_files ${PRONOVA_STAGED_DATA_DIR}/help/${_f})
endforeach()

set(_copy_commands)
foreach(_src _dst IN ZIP_LISTS _shipped_sources _staged_files)
  list(APPEND _copy_commands COMMAND ${CMAKE_COMMAND} -E copy_if_different ${_src} ${_dst})
endforeach()
add_custom_command(
  OUTPUT ${PRONOVA_STAGED_DATA_DIR}/staged.stamp
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PRONOVA_STAGED_DATA_DIR}/tables ${PRONOVA_STAGED_DATA_DIR}/help
  ${_copy_commands}
  COMMAND ${CMAKE_COMMAND} -E touch ${PRONOVA_STAGED_DATA_DIR}/staged.stamp
  DEPENDS ${_shipped_sources}
  COMMENT "Staging the shipped data"
  VERBATIM)
add_custom_target(pnv_staged_data ALL DEPENDS ${PRONOVA_STAGED_DATA_DIR}/staged.stamp)
