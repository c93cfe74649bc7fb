# The installed program, as a desktop program of the prefix:
#   bin/pronova
#   share/pronova/            the shipped data as the build stages them (league files, defaults,
#                             sounds, the reduced-system tables in tables/) and the help in help/
#   share/applications/pronova.desktop
#   share/icons/hicolor/<n>x<n>/apps/pronova.png
# The program finds share/pronova beside its own bin/ folder, wherever the prefix is.
# `cpack` (./build.sh package) makes a Debian package of the same files.

install(DIRECTORY ${PRONOVA_STAGED_DATA_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/pronova
        PATTERN "*.stamp" EXCLUDE
        PATTERN "README*" EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/resources/pronova.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(_size 16 32 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/pictures/pronova_${_size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps
          RENAME pronova.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pronova)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Pronova")
set(CPACK_PACKAGE_CONTACT "Pronova <pronova@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Football statistics, predictions, football pools and betting (Italian)")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Pronova 2004 keeps the results of 19 championships, estimates the 1/X/2 probabilities of\n\
any pairing, builds Totocalcio systems (full, conditioned, reduced) and picks value bets.\n\
Its user interface is in Italian.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the program needs, found by dpkg-shlibdeps on the program alone when the
# package is made (CPack's own search runs `file` on each of the thousands of tables).
set(_depends_script ${CMAKE_BINARY_DIR}/PackageDepends.cmake)
file(GENERATE OUTPUT ${_depends_script} CONTENT [[
set(_work "${CPACK_TOPLEVEL_DIRECTORY}/depends")
file(MAKE_DIRECTORY "${_work}/debian")
file(WRITE "${_work}/debian/control" "Source: pronova\n\nPackage: pronova\nArchitecture: any\n")
execute_process(COMMAND dpkg-shlibdeps -O "$<TARGET_FILE:pronova>" WORKING_DIRECTORY "${_work}"
                OUTPUT_VARIABLE _out RESULT_VARIABLE _rc ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0 OR NOT _out MATCHES "^shlibs:Depends=")
  message(FATAL_ERROR "dpkg-shlibdeps failed on the program: ${_err}")
endif()
string(REGEX REPLACE "^shlibs:Depends=" "" _out "${_out}")
string(STRIP "${_out}" CPACK_DEBIAN_PACKAGE_DEPENDS)
]])
set(CPACK_PROJECT_CONFIG_FILE ${_depends_script})
# Qt's Italian texts for the standard dialogs.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# zstd on a few threads packs the tables in seconds (dpkg reads it since Debian 12).
set(CPACK_DEBIAN_COMPRESSION_TYPE zstd)
set(CPACK_THREADS 4)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
include(CPack)
