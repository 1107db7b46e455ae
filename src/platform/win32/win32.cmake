# The Windows program: native layer, desktop, resources. ANSI functions throughout, Windows 7
# and later; the manifest makes UTF-8 the ANSI code page from Windows 10 1903 on.
enable_language(RC)

target_compile_definitions(pruneway_native PUBLIC WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
target_link_libraries(pruneway_native PUBLIC advapi32 version)

add_library(pruneway_win32_desktop STATIC
  platform/console/console_desktop.cpp
  platform/win32/dpi.cpp
  platform/win32/form_window.cpp
  platform/win32/link_accessible.cpp
  platform/win32/open_file_name.cpp
  platform/win32/win32_desktop.cpp
)
target_link_libraries(pruneway_win32_desktop PUBLIC pruneway_native comctl32 comdlg32 gdi32 ole32
                                                    oleacc oleaut32 shell32 user32)
target_compile_options(pruneway_win32_desktop PRIVATE ${PRUNEWAY_WARNINGS})

set(PRUNEWAY_WIN32_DIR ${CMAKE_CURRENT_SOURCE_DIR}/platform/win32)
set(PRUNEWAY_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/generated/pruneway.manifest)
configure_file(platform/win32/pruneway.manifest.in ${PRUNEWAY_MANIFEST} @ONLY)
configure_file(platform/win32/pruneway.rc.in ${CMAKE_CURRENT_BINARY_DIR}/generated/pruneway.rc @ONLY)

set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/generated/pruneway.rc PROPERTIES
  OBJECT_DEPENDS "${PRUNEWAY_WIN32_DIR}/pruneway.ico;${PRUNEWAY_MANIFEST}")

# pruneway.exe for the desktop, and pruneway.com, the same program for the console: shells find
# the .com first through PATHEXT, and wait for it.
add_executable(pruneway WIN32 main_windows.cpp ${CMAKE_CURRENT_BINARY_DIR}/generated/pruneway.rc)
add_executable(pruneway_console main_windows.cpp ${CMAKE_CURRENT_BINARY_DIR}/generated/pruneway.rc)
target_compile_definitions(pruneway PRIVATE PRUNEWAY_CONSOLE_PROGRAM=0)
target_compile_definitions(pruneway_console PRIVATE PRUNEWAY_CONSOLE_PROGRAM=1)
set_target_properties(pruneway_console PROPERTIES OUTPUT_NAME pruneway SUFFIX .com)
foreach(program pruneway pruneway_console)
  target_include_directories(${program} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${program} PRIVATE pruneway_win32_desktop)
  target_compile_options(${program} PRIVATE ${PRUNEWAY_WARNINGS})
  # System DLLs only: the C++ runtime and winpthreads go into the program.
  target_link_options(${program} PRIVATE -static)
  set_target_properties(${program} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
endforeach()

# A folder to unpack anywhere: both programs and their keyword file (the packaging adds a README
# and the licence).
install(TARGETS pruneway pruneway_console RUNTIME DESTINATION .)
install(FILES ${PRUNEWAY_KEYWORD_FILE} DESTINATION .)
