# What a Windows user gets beside the program: a user's README and the licence, both with CR LF
# line ends; and the per-user installer for the 64-bit program, built with wixl from the files an
# install puts in place (the `msi` target, part of the build when wixl is there).
set(pruneway_windows_docs ${CMAKE_BINARY_DIR}/packaging)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/README.txt.in ${pruneway_windows_docs}/README.txt
               @ONLY NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${pruneway_windows_docs}/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
install(FILES ${pruneway_windows_docs}/README.txt ${pruneway_windows_docs}/LICENSE.txt DESTINATION .)

if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  find_program(WIXL wixl)
  if(WIXL)
    set(PRUNEWAY_MSI ${CMAKE_BINARY_DIR}/pruneway-${PROJECT_VERSION}-win64.msi)
    set(pruneway_msi_stage ${CMAKE_BINARY_DIR}/msi-stage)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/pruneway.wxs.in
                   ${pruneway_windows_docs}/pruneway.wxs @ONLY)
    add_custom_command(
      OUTPUT ${PRUNEWAY_MSI}
      COMMAND ${CMAKE_COMMAND} -E rm -rf ${pruneway_msi_stage}
      COMMAND ${CMAKE_COMMAND} --install ${CMAKE_BINARY_DIR} --prefix ${pruneway_msi_stage} --strip
      COMMAND ${CMAKE_COMMAND} -E copy ${pruneway_windows_docs}/pruneway.wxs
              ${PROJECT_SOURCE_DIR}/src/platform/win32/pruneway.ico ${pruneway_msi_stage}
      COMMAND ${CMAKE_COMMAND} -E chdir ${pruneway_msi_stage}
              ${WIXL} --arch x64 --output ${PRUNEWAY_MSI} pruneway.wxs
      DEPENDS pruneway ${pruneway_windows_docs}/pruneway.wxs ${pruneway_windows_docs}/README.txt
              ${pruneway_windows_docs}/LICENSE.txt ${PRUNEWAY_KEYWORD_FILE}
      COMMENT "Building the installer ${PRUNEWAY_MSI}"
      VERBATIM)
    add_custom_target(msi ALL DEPENDS ${PRUNEWAY_MSI})
  else()
    message(STATUS "No wixl (Debian: wixl): the Windows installer is not built")
  endif()
endif()
