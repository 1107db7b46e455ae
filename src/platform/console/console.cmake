# The Linux program: console desktop built in, GTK desktop loaded at run time when a display is there.
add_executable(pruneway
  main_linux.cpp
  platform/console/console_desktop.cpp
  platform/posix/desktop_module.cpp
)
target_link_libraries(pruneway PRIVATE pruneway_native ${CMAKE_DL_LIBS})
target_compile_options(pruneway PRIVATE ${PRUNEWAY_WARNINGS})
set_target_properties(pruneway PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
                                          ENABLE_EXPORTS ON)
