# The GTK 3 desktop: a static library of position-independent code (the in-process GUI tests link
# it) and the module pruneway-gtk.so that the program loads at run time. Neither holds the
# portable core: the module finds it in the program, which exports it, so every type exists once.
find_package(PkgConfig REQUIRED)
pkg_check_modules(GTK3 REQUIRED IMPORTED_TARGET gtk+-3.0)
find_program(GLIB_COMPILE_RESOURCES glib-compile-resources REQUIRED)

set(pruneway_gtk_resources ${CMAKE_CURRENT_BINARY_DIR}/generated/platform/gtk/gtk_resources.c)
add_custom_command(
  OUTPUT ${pruneway_gtk_resources}
  COMMAND ${GLIB_COMPILE_RESOURCES} --sourcedir=${PROJECT_SOURCE_DIR}/resources --generate-source
          --c-name=pruneway --target=${pruneway_gtk_resources}
          ${CMAKE_CURRENT_SOURCE_DIR}/platform/gtk/pruneway.gresource.xml
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/platform/gtk/pruneway.gresource.xml
          ${PROJECT_SOURCE_DIR}/resources/pruneway.svg
  VERBATIM)

add_library(pruneway_gtk STATIC
  platform/gtk/gtk_box_label.cpp
  platform/gtk/gtk_controls.cpp
  platform/gtk/gtk_desktop.cpp
  platform/gtk/gtk_drop.cpp
  platform/gtk/gtk_file_dialog.cpp
  platform/gtk/gtk_form_style.cpp
  platform/gtk/gtk_form_window.cpp
  platform/gtk/gtk_icon.cpp
  platform/gtk/gtk_launch.cpp
  platform/gtk/gtk_link.cpp
  platform/gtk/gtk_menu.cpp
  platform/gtk/gtk_message_box.cpp
  platform/gtk/gtk_placement.cpp
  platform/gtk/gtk_subclass.cpp
  platform/gtk/gtk_text.cpp
  platform/gtk/gtk_text_box.cpp
  platform/gtk/gtk_units.cpp
  ${pruneway_gtk_resources}
)
set_source_files_properties(${pruneway_gtk_resources} PROPERTIES LANGUAGE C)
target_include_directories(pruneway_gtk PUBLIC $<TARGET_PROPERTY:pruneway_core,INTERFACE_INCLUDE_DIRECTORIES>)
target_link_libraries(pruneway_gtk PUBLIC PkgConfig::GTK3)
target_compile_options(pruneway_gtk PRIVATE $<$<COMPILE_LANGUAGE:CXX>:${PRUNEWAY_WARNINGS}>)
set_target_properties(pruneway_gtk PROPERTIES POSITION_INDEPENDENT_CODE ON)

add_library(pruneway-gtk MODULE platform/gtk/gtk_module.cpp)
target_link_libraries(pruneway-gtk PRIVATE pruneway_gtk)
# Nor does it hold or ask for a C++ runtime: the program links libstdc++ in and exports it. Only
# the unwinder's entry that cleanups call is hidden in the program, so that small static part of
# libgcc comes along.
target_link_options(pruneway-gtk PRIVATE -nodefaultlibs)
target_link_libraries(pruneway-gtk PRIVATE gcc_eh gcc c)
target_compile_options(pruneway-gtk PRIVATE ${PRUNEWAY_WARNINGS})
set_target_properties(pruneway-gtk PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
add_dependencies(pruneway pruneway-gtk)

# Installed beside the program, with the desktop entry, the icon it names, the project file type
# it opens and the description software centres show.
install(TARGETS pruneway-gtk LIBRARY DESTINATION lib/pruneway)
install(FILES platform/gtk/pruneway.desktop DESTINATION share/applications)
install(FILES ${PROJECT_SOURCE_DIR}/resources/pruneway.svg
        DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/linux/pruneway-mime.xml
        DESTINATION share/mime/packages RENAME pruneway.xml)
set(pruneway_metainfo ${CMAKE_BINARY_DIR}/packaging/test.halvenmoor.pruneway.metainfo.xml)
configure_file(${PROJECT_SOURCE_DIR}/packaging/linux/test.halvenmoor.pruneway.metainfo.xml.in
               ${pruneway_metainfo} @ONLY)
install(FILES ${pruneway_metainfo} DESTINATION share/metainfo)
