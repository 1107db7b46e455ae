# The program's layers. Each is a static library that links only the layers below it, and may
# include only its own headers and theirs: a build step reads every include of a layer, so a
# header reached across the layers fails the build.
#
#   pruneway_layer(<name> FILES <source or header>... [LINKS <layer>...] [USES <layer>...]
#                  [PORTABLE])
#
# FILES lists the layer's sources and headers, generated ones included. USES names layers whose
# headers it includes without linking them (a module that finds them in the program that loads
# it). A PORTABLE layer includes no operating-system or toolkit header: only the standard
# library's, which have neither a folder nor a ".h".

function(pruneway_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "PORTABLE" "" "FILES;LINKS;USES")
  set(target pruneway_${name})
  add_library(${target} STATIC ${arg_FILES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PRUNEWAY_GENERATED})
  target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:${PRUNEWAY_WARNINGS}>)
  foreach(layer IN LISTS arg_LINKS)
    target_link_libraries(${target} PUBLIC pruneway_${layer})
  endforeach()

  # What the layer may include: its own headers, as they are named in an include, and what the
  # layers beneath it may.
  set(headers)
  set(checked)
  foreach(file IN LISTS arg_FILES)
    get_filename_component(file ${file} ABSOLUTE)
    if(file MATCHES "\\.h$")
      cmake_path(IS_PREFIX PRUNEWAY_GENERATED ${file} generated)
      if(generated)
        file(RELATIVE_PATH header ${PRUNEWAY_GENERATED} ${file})
      else()
        file(RELATIVE_PATH header ${PROJECT_SOURCE_DIR}/src ${file})
      endif()
      list(APPEND headers ${header})
    endif()
    if(file MATCHES "\\.(h|cpp)$" AND NOT generated)
      list(APPEND checked ${file})
    endif()
  endforeach()
  pruneway_headers_of(below ${arg_LINKS} ${arg_USES})
  list(APPEND headers ${below})
  list(REMOVE_DUPLICATES headers)
  set_target_properties(${target} PROPERTIES PRUNEWAY_HEADERS "${headers}")

  set(portable)
  if(arg_PORTABLE)
    set(portable PORTABLE)
  endif()
  pruneway_check_includes(${target} ${name} ${portable} FILES ${checked} HEADERS ${headers})
endfunction()

# A program's entry point, which stands above every layer: its includes are checked as a layer's
# would be that linked LINKS, and the program links them.
#
#   pruneway_entry_point(<source> PROGRAMS <target>... LINKS <layer>...)
function(pruneway_entry_point source)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "PROGRAMS;LINKS")
  get_filename_component(file ${source} ABSOLUTE)
  get_filename_component(name ${source} NAME_WE)
  pruneway_headers_of(headers ${arg_LINKS})
  foreach(program IN LISTS arg_PROGRAMS)
    foreach(layer IN LISTS arg_LINKS)
      target_link_libraries(${program} PRIVATE pruneway_${layer})
    endforeach()
    if(NOT TARGET pruneway_${name}_includes)
      pruneway_check_includes(${program} ${name} FILES ${file} HEADERS ${headers})
    else()
      add_dependencies(${program} pruneway_${name}_includes)
    endif()
  endforeach()
endfunction()

# The headers the given layers let a file that stands above them include.
function(pruneway_headers_of out)
  set(headers)
  foreach(layer IN LISTS ARGN)
    get_target_property(layer_headers pruneway_${layer} PRUNEWAY_HEADERS)
    list(APPEND headers ${layer_headers})
  endforeach()
  list(REMOVE_DUPLICATES headers)
  set(${out} "${headers}" PARENT_SCOPE)
endfunction()

# The build step that fails when one of FILES includes a header not among HEADERS (or, where
# PORTABLE, a header of the system); `target` is built only after it.
function(pruneway_check_includes target name)
  cmake_parse_arguments(PARSE_ARGV 2 arg "PORTABLE" "" "FILES;HEADERS")
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${name}.includes-checked)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} "-DLAYER=${name}" "-DHEADERS=${arg_HEADERS}"
            "-DPORTABLE=${arg_PORTABLE}" "-DFILES=${arg_FILES}"
            -P ${PROJECT_SOURCE_DIR}/cmake/check_layer.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${arg_FILES} ${PROJECT_SOURCE_DIR}/cmake/check_layer.cmake
    COMMENT "Checking the includes of ${name}"
    VERBATIM)
  add_custom_target(pruneway_${name}_includes DEPENDS ${stamp})
  add_dependencies(${target} pruneway_${name}_includes)
endfunction()
