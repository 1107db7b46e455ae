# The Linux program: console desktop built in, GTK desktop loaded at run time when a display is there.
add_executable(pruneway
  main_linux.cpp
  platform/console/console_desktop.cpp
  platform/posix/desktop_module.cpp
)
target_link_libraries(pruneway PRIVATE pruneway_native ${CMAKE_DL_LIBS})
target_compile_options(pruneway PRIVATE ${PRUNEWAY_WARNINGS})
# The whole core goes into the program and is exported from it, for the desktop module to use.
set_target_properties(pruneway PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
                                          ENABLE_EXPORTS ON
                                          LINK_LIBRARY_OVERRIDE_pruneway_native WHOLE_ARCHIVE
                                          LINK_LIBRARY_OVERRIDE_pruneway_core WHOLE_ARCHIVE)

# The keyword file lies beside the program, so both live in lib/pruneway; bin/ holds a link.
install(TARGETS pruneway RUNTIME DESTINATION lib/pruneway)
install(FILES ${PRUNEWAY_KEYWORD_FILE} DESTINATION lib/pruneway)
file(CREATE_LINK ../lib/pruneway/pruneway ${CMAKE_CURRENT_BINARY_DIR}/pruneway-link SYMBOLIC)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/pruneway-link DESTINATION bin RENAME pruneway)
