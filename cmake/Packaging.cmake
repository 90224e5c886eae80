# Packages of the program that `cpack` makes in the build directory. On Linux there is none: the Debian package is
# built from debian/ by dpkg-buildpackage, through the same install rules.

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
