# `cpack -G DEB` in a build folder makes a Debian package of the desktop program from the install
# rules: the program, its logo clip, the launcher, the desktop entry and the icons.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dstructs)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "Dynamic data structures maintainers <maintainers@users.noreply.c-seed-acdff22d.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "teaching program about stacks, queues and shared stack memory")
set(CPACK_PACKAGE_DESCRIPTION [[
In one window a student adds and takes values on a stack, a circular queue or
a system of ten stacks sharing one memory of 50 cells, watches each structure
redrawn, and compares four methods of repacking the shared memory.]])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
# dpkg-shlibdeps names the libraries the program links (Qt, the C++ runtime); the window's font
# is looked up by name at run time, so it is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, qt6-translations-l10n")
include(CPack)
