# Release packages: a .deb on Linux, a .zip on Windows (`cpack` in the build folder).
set(CPACK_PACKAGE_NAME pruneway)
set(CPACK_PACKAGE_VENDOR "Halvenmoor")
set(CPACK_PACKAGE_CONTACT "${PRUNEWAY_AUTHOR_MAIL}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${PRUNEWAY_MAKER_SITE}")
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_STRIP_FILES ON)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME win64)
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(CPACK_SYSTEM_NAME win32)
  endif()
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION devel)
  # Only the desktop module needs GTK, and the program runs without it in a terminal: GTK is
  # recommended, not required, so the dependencies are not read off the module.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6 (>= 2.34), libstdc++6 (>= 12), libgcc-s1 (>= 3.0)")
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgtk-3-0 (>= 3.22)")
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
      "Removes incompatible lines from Visual Basic 6 projects\n Rewrites a .vbp project file in place without the lines that begin with a keyword\n of its keyword file, optionally after a backup; runs as a GTK 3 desktop\n program or unattended from the command line.")
endif()

include(CPack)
