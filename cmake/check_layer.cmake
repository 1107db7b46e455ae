# Fails when a file of a layer includes a header that is neither the layer's own nor that of a
# layer beneath it, or, in a portable layer, a header that is not the standard library's. Run by
# the build for each layer; see layers.cmake.
cmake_minimum_required(VERSION 3.25)
set(problems)
foreach(file IN LISTS FILES)
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "[<\"]([^>\"]+)[>\"]" _ "${line}")
    set(header ${CMAKE_MATCH_1})
    if(line MATCHES "#[ \t]*include[ \t]*<")
      # The compiler's vector intrinsics belong to no system.
      if(PORTABLE AND header MATCHES "/|\\.h$" AND NOT header MATCHES "^[a-z0-9]+intrin\\.h$")
        list(APPEND problems "${file}: <${header}> is not a header of the standard library")
      endif()
    elseif(NOT header IN_LIST HEADERS)
      list(APPEND problems "${file}: \"${header}\" belongs to no layer beneath ${LAYER}")
    endif()
  endforeach()
endforeach()
if(problems)
  list(JOIN problems "\n" text)
  message(FATAL_ERROR "${text}")
endif()
