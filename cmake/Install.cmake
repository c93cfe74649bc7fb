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
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's Italian texts for the standard dialogs.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
include(CPack)
