# Packages of the program: on Linux (the Qt back end) a Debian package, which `cpack` in the build directory makes
# from the install rules as plimsa_<version>_<arch>.deb.
if(PLIMSA_BACKEND STREQUAL "qt")
    set(CPACK_GENERATOR DEB)
    set(CPACK_PACKAGE_NAME plimsa)
    set(CPACK_PACKAGE_VENDOR "The Plimsa developers")
    set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "one-window puzzle game with a Japanese interface")
    # Debian shows this under the summary line; it is kept within 79 columns as Debian's tools expect.
    set(CPACK_PACKAGE_DESCRIPTION
        "Plimsa (プリムサ) shows a grid of coloured marks. Press a mark to select
the group of same marks that touch it edge to edge and see its size and
price; take it, and the marks above fall while empty columns close to the
left. Board size, number of marks and whether lone marks may be taken are
chosen for each game.")
    set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
    set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
    set(CPACK_STRIP_FILES ON)

    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    # The address is a placeholder until the project has a public one: set PLIMSA_MAINTAINER when building a release.
    set(PLIMSA_MAINTAINER "The Plimsa developers <plimsa@example.org>" CACHE STRING "Maintainer field of the .deb")
    set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PLIMSA_MAINTAINER}")
    set(CPACK_DEBIAN_PACKAGE_SECTION games)
    set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
    # dpkg-shlibdeps finds the libraries the game links to; the fonts it draws with and Qt's platform plugins (which
    # open the window) are loaded at run time, so they are named here.
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-ipafont-mincho, fonts-ipafont-gothic")

    include(CPack)
endif()

# On Windows a portable zip, plimsa-<version>-windows-x86_64.zip: the one static .exe, the licence and a short README
# in Japanese and English, all at the top of a folder of the same name. Beside it its SHA-256 sum, in the form
# sha256sum -c reads (.zip.sha256), for players to check the download against.
if(PLIMSA_BACKEND STREQUAL "win32")
    install(TARGETS plimsa RUNTIME DESTINATION .)
    install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
    install(FILES ${PROJECT_SOURCE_DIR}/data/windows/README.txt DESTINATION .)
    set(CPACK_GENERATOR ZIP)
    set(CPACK_PACKAGE_NAME plimsa)
    set(CPACK_PACKAGE_VENDOR "The Plimsa developers")
    set(CPACK_PACKAGE_FILE_NAME plimsa-${PROJECT_VERSION}-windows-x86_64)
    set(CPACK_STRIP_FILES ON)
    set(CPACK_PACKAGE_CHECKSUM SHA256)
    include(CPack)
endif()
