# What a Windows user gets beside the program: a user's README and the licence, both with CR LF
# line ends; and the per-user installer for the 64-bit program, built with wixl from the files an
# install puts in place (the `msi` target, part of the build when wixl is there).
set(pruneway_windows_docs ${CMAKE_BINARY_DIR}/packaging)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/README.txt.in ${pruneway_windows_docs}/README.txt
               @ONLY NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${pruneway_windows_docs}/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
install(FILES ${pruneway_windows_docs}/README.txt ${pruneway_windows_docs}/LICENSE.txt DESTINATION .)

# Builds the installer OUTPUT of the given version from the files an install puts in STAGE.
function(pruneway_add_msi output version stage)
  set(PROJECT_VERSION ${version})
  get_filename_component(name ${output} NAME_WLE)
  set(wxs ${pruneway_windows_docs}/${name}.wxs)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/pruneway.wxs.in ${wxs} @ONLY)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage}
    COMMAND ${CMAKE_COMMAND} --install ${CMAKE_BINARY_DIR} --prefix ${stage} --strip
    COMMAND ${CMAKE_COMMAND} -E copy ${wxs} ${stage}/pruneway.wxs
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/src/platform/win32/pruneway.ico ${stage}
    COMMAND ${CMAKE_COMMAND} -E chdir ${stage} ${WIXL} --arch x64 --output ${output} pruneway.wxs
    # What wixl cannot say. The keyword file's component never overwrites the file and is never
    # removed (attributes: 256, 64-bit, plus 128, never overwrite, plus 16, permanent); an
    # upgrade takes the old version out only after the new one is in, so that the file the two
    # share stays; the install folder goes before the rest of the user's PATH, and comes off it
    # on uninstall with its separator (taken off the end, the separator stays behind).
    COMMAND ${MSIBUILD} ${output} -q
            "UPDATE Component SET Attributes = 400 WHERE Component = 'KeywordFile'"
    COMMAND ${MSIBUILD} ${output} -q
            "UPDATE InstallExecuteSequence SET Sequence = 6650 WHERE Action = 'RemoveExistingProducts'"
    COMMAND ${MSIBUILD} ${output} -i ${PROJECT_SOURCE_DIR}/packaging/windows/Environment.idt
    COMMAND ${MSIBUILD} ${output} -q
            "INSERT INTO InstallExecuteSequence (Action, Sequence) VALUES ('RemoveEnvironmentStrings', 3300)"
    COMMAND ${MSIBUILD} ${output} -q
            "INSERT INTO InstallExecuteSequence (Action, Sequence) VALUES ('WriteEnvironmentStrings', 5200)"
    DEPENDS pruneway pruneway_com ${wxs} ${pruneway_windows_docs}/README.txt
            ${pruneway_windows_docs}/LICENSE.txt ${PRUNEWAY_KEYWORD_FILE}
            ${PROJECT_SOURCE_DIR}/packaging/windows/Environment.idt
    COMMENT "Building the installer ${output}"
    VERBATIM)
endfunction()

if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  find_program(WIXL wixl)
  find_program(MSIBUILD msibuild)
  if(WIXL AND MSIBUILD)
    set(PRUNEWAY_MSI ${CMAKE_BINARY_DIR}/pruneway-${PROJECT_VERSION}-win64.msi)
    pruneway_add_msi(${PRUNEWAY_MSI} ${PROJECT_VERSION} ${CMAKE_BINARY_DIR}/msi-stage)
    add_custom_target(msi ALL DEPENDS ${PRUNEWAY_MSI})
    if(PRUNEWAY_TESTS)
      # The same files as a later version, for the upgrade in the installer's test.
      math(EXPR next_patch "${PROJECT_VERSION_PATCH} + 1")
      set(PRUNEWAY_NEXT_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${next_patch})
      set(PRUNEWAY_NEXT_MSI ${CMAKE_BINARY_DIR}/upgrade-test/pruneway-${PRUNEWAY_NEXT_VERSION}-win64.msi)
      pruneway_add_msi(${PRUNEWAY_NEXT_MSI} ${PRUNEWAY_NEXT_VERSION} ${CMAKE_BINARY_DIR}/upgrade-test/stage)
      add_custom_target(msi_next_version ALL DEPENDS ${PRUNEWAY_NEXT_MSI})
    endif()
  else()
    message(STATUS "No wixl or msibuild (Debian: wixl, msitools): the Windows installer is not built")
  endif()
endif()
