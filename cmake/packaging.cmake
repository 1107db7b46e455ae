# Release packages: a .deb on Linux; on Windows a .zip (`cpack` in the build folder) and a per-user
# .msi (the `msi` target, when wixl is installed).
set(PRUNEWAY_MAINTAINER "${PRUNEWAY_MAKER} <${PRUNEWAY_AUTHOR_MAIL}>")

set(CPACK_PACKAGE_NAME pruneway)
set(CPACK_PACKAGE_VENDOR "${PRUNEWAY_MAKER}")
set(CPACK_PACKAGE_CONTACT "${PRUNEWAY_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${PRUNEWAY_MAKER_SITE}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME win64)
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(CPACK_SYSTEM_NAME win32)
  endif()
  include(${CMAKE_CURRENT_LIST_DIR}/windows-installer.cmake)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION devel)
  # Depends and Recommends come from the built program and desktop module when cpack runs.
  set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/deb-dependencies.cmake)
  set(CPACK_PRUNEWAY_PROGRAM ${CMAKE_BINARY_DIR}/pruneway)
  if(TARGET pruneway-gtk)
    set(CPACK_PRUNEWAY_DESKTOP_MODULE ${CMAKE_BINARY_DIR}/pruneway-gtk.so)
  endif()
  # The summary comes first by itself; these are the lines under it.
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
      "Pruneway rewrites a Visual Basic 6 project file (.vbp) in place without\n"
      "the lines that begin with a keyword of its keyword file, optionally after\n"
      "a backup, and never leaves a project half-written. It runs as a GTK 3\n"
      "desktop program, or unattended from the command line on projects, project\n"
      "groups and whole folders, with a check mode for build servers.")
  string(JOIN "" CPACK_DEBIAN_PACKAGE_DESCRIPTION ${CPACK_DEBIAN_PACKAGE_DESCRIPTION})
  set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/packaging/debian/conffiles)

  # What Debian asks of every package: the licence in its machine-readable form, the changelog
  # and the manual page, both compressed reproducibly.
  set(pruneway_docs ${CMAKE_BINARY_DIR}/packaging)
  file(READ ${PROJECT_SOURCE_DIR}/LICENSE PRUNEWAY_LICENSE_TEXT)
  string(REGEX REPLACE "^.*\n(Permission )" "\\1" PRUNEWAY_LICENSE_TEXT "${PRUNEWAY_LICENSE_TEXT}")
  string(STRIP "${PRUNEWAY_LICENSE_TEXT}" PRUNEWAY_LICENSE_TEXT)
  string(REGEX REPLACE "\n\n" "\n.\n" PRUNEWAY_LICENSE_TEXT "${PRUNEWAY_LICENSE_TEXT}")
  string(REPLACE "\n" "\n " PRUNEWAY_LICENSE_TEXT " ${PRUNEWAY_LICENSE_TEXT}")
  configure_file(${PROJECT_SOURCE_DIR}/packaging/debian/copyright.in ${pruneway_docs}/copyright @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/debian/changelog.in ${pruneway_docs}/changelog @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/pruneway.1 ${pruneway_docs}/pruneway.1 @ONLY)
  foreach(document changelog pruneway.1)
    add_custom_command(OUTPUT ${pruneway_docs}/${document}.gz
                       COMMAND gzip -9nkf ${document}
                       DEPENDS ${pruneway_docs}/${document}
                       WORKING_DIRECTORY ${pruneway_docs}
                       VERBATIM)
  endforeach()
  add_custom_target(pruneway_docs DEPENDS ${pruneway_docs}/changelog.gz ${pruneway_docs}/pruneway.1.gz)
  add_dependencies(pruneway pruneway_docs)
  install(FILES ${pruneway_docs}/copyright ${pruneway_docs}/changelog.gz DESTINATION share/doc/pruneway)
  install(FILES ${pruneway_docs}/pruneway.1.gz DESTINATION share/man/man1)
endif()

include(CPack)
