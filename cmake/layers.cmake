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
  foreach(layer IN LISTS arg_LINKS arg_USES)
    get_target_property(below pruneway_${layer} PRUNEWAY_HEADERS)
    list(APPEND headers ${below})
  endforeach()
  list(REMOVE_DUPLICATES headers)
  set_target_properties(${target} PROPERTIES PRUNEWAY_HEADERS "${headers}")

  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${name}.includes-checked)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} "-DLAYER=${name}" "-DHEADERS=${headers}" "-DPORTABLE=${arg_PORTABLE}"
            "-DFILES=${checked}" -P ${PROJECT_SOURCE_DIR}/cmake/check_layer.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${checked} ${PROJECT_SOURCE_DIR}/cmake/check_layer.cmake
    COMMENT "Checking the includes of the ${name} layer"
    VERBATIM)
  add_custom_target(${target}_includes DEPENDS ${stamp})
  add_dependencies(${target} ${target}_includes)
endfunction()
