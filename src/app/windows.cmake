# The Windows programs: the entry point built twice, its resources (icon, manifest, version) and
# its folder.
enable_language(RC)

set(PRUNEWAY_WIN32_DIR ${PROJECT_SOURCE_DIR}/src/platform/win32)
set(PRUNEWAY_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/generated/pruneway.manifest)
configure_file(${PRUNEWAY_WIN32_DIR}/pruneway.manifest.in ${PRUNEWAY_MANIFEST} @ONLY)
configure_file(${PRUNEWAY_WIN32_DIR}/pruneway.rc.in ${CMAKE_CURRENT_BINARY_DIR}/generated/pruneway.rc @ONLY)

set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/generated/pruneway.rc PROPERTIES
  OBJECT_DEPENDS "${PRUNEWAY_WIN32_DIR}/pruneway.ico;${PRUNEWAY_MANIFEST}")

# pruneway.exe for the desktop, and pruneway.com, the same program for the console: shells find
# the .com first through PATHEXT, and wait for it.
add_executable(pruneway WIN32 main_windows.cpp ${CMAKE_CURRENT_BINARY_DIR}/generated/pruneway.rc)
add_executable(pruneway_com main_windows.cpp ${CMAKE_CURRENT_BINARY_DIR}/generated/pruneway.rc)
target_compile_definitions(pruneway PRIVATE PRUNEWAY_CONSOLE_PROGRAM=0)
target_compile_definitions(pruneway_com PRIVATE PRUNEWAY_CONSOLE_PROGRAM=1)
set_target_properties(pruneway_com PROPERTIES OUTPUT_NAME pruneway SUFFIX .com)
pruneway_entry_point(main_windows.cpp PROGRAMS pruneway pruneway_com
                     LINKS app win32_desktop console)
foreach(program pruneway pruneway_com)
  target_compile_options(${program} PRIVATE ${PRUNEWAY_WARNINGS})
  # System DLLs only: the C++ runtime and winpthreads go into the program.
  target_link_options(${program} PRIVATE -static)
  set_target_properties(${program} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
endforeach()

# A folder to unpack anywhere: both programs and their keyword file (the packaging adds a README
# and the licence).
install(TARGETS pruneway pruneway_com RUNTIME DESTINATION .)
install(FILES ${PRUNEWAY_KEYWORD_FILE} DESTINATION .)
