# The Linux program: console desktop built in, GTK desktop loaded at run time when a display is there.
add_executable(pruneway main_linux.cpp)
pruneway_entry_point(main_linux.cpp PROGRAMS pruneway LINKS app posix console)
if(TARGET pruneway-gtk)
  add_dependencies(pruneway pruneway-gtk)
endif()
target_compile_options(pruneway PRIVATE ${PRUNEWAY_WARNINGS})
# The C++ runtime goes into the program: a run is mostly start-up, and loading libstdc++ was most
# of it. The program exports its copy with the core, and the desktop module binds to that first.
# Nor does it ask for a library it uses nothing of, such as the maths library g++ always names.
target_link_options(pruneway PRIVATE -static-libstdc++ -static-libgcc LINKER:--as-needed)
# The whole seam goes into the program and is exported from it, for the desktop module to use.
set_target_properties(pruneway PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
                                          ENABLE_EXPORTS ON
                                          LINK_LIBRARY_OVERRIDE_pruneway_base WHOLE_ARCHIVE
                                          LINK_LIBRARY_OVERRIDE_pruneway_platform WHOLE_ARCHIVE
                                          LINK_LIBRARY_OVERRIDE_pruneway_desktop WHOLE_ARCHIVE
                                          LINK_LIBRARY_OVERRIDE_pruneway_posix WHOLE_ARCHIVE)

# The program and its module live in lib/pruneway; bin/ holds a link to the program.
install(TARGETS pruneway RUNTIME DESTINATION lib/pruneway)
file(CREATE_LINK ../lib/pruneway/pruneway ${CMAKE_CURRENT_BINARY_DIR}/pruneway-link SYMBOLIC)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/pruneway-link DESTINATION bin RENAME pruneway)

# The keyword file is the user's configuration, kept in etc/pruneway (/etc for the /usr prefix,
# where the .deb marks it a conffile); the program finds it through a link beside itself. The
# link crosses from /usr to /etc by an absolute path, and stays relative under any other prefix
# so that such a tree can be moved.
set(pruneway_keyword_links ${CMAKE_CURRENT_BINARY_DIR}/keyword-links)
file(MAKE_DIRECTORY ${pruneway_keyword_links}/system ${pruneway_keyword_links}/prefix)
file(CREATE_LINK /etc/pruneway/default.prw ${pruneway_keyword_links}/system/default.prw SYMBOLIC)
file(CREATE_LINK ../../etc/pruneway/default.prw ${pruneway_keyword_links}/prefix/default.prw SYMBOLIC)
install(CODE "set(pruneway_keyword_file [[${PRUNEWAY_KEYWORD_FILE}]])
set(pruneway_keyword_links [[${pruneway_keyword_links}]])")
install(CODE [[
  if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
    set(pruneway_etc /etc)
    set(pruneway_link ${pruneway_keyword_links}/system/default.prw)
  else()
    set(pruneway_etc ${CMAKE_INSTALL_PREFIX}/etc)
    set(pruneway_link ${pruneway_keyword_links}/prefix/default.prw)
  endif()
  file(INSTALL ${pruneway_keyword_file} DESTINATION ${pruneway_etc}/pruneway)
  file(INSTALL ${pruneway_link} DESTINATION ${CMAKE_INSTALL_PREFIX}/lib/pruneway)
]])
