# Read by cpack before it builds the .deb: the package depends on what the program itself links
# against and recommends what the desktop module adds (GTK), as dpkg-shlibdeps finds them. The
# program runs in a terminal without GTK, so nothing of the module's is required.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()

find_program(PRUNEWAY_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(NOT PRUNEWAY_DPKG_SHLIBDEPS)
  message(FATAL_ERROR "dpkg-shlibdeps (Debian package dpkg-dev) is needed for the .deb's dependencies")
endif()

# dpkg-shlibdeps reads the files of a source package: an empty control file is all it asks for.
set(pruneway_shlibdeps_dir "${CPACK_PACKAGE_DIRECTORY}/_CPack_Packages/shlibdeps")
file(MAKE_DIRECTORY "${pruneway_shlibdeps_dir}/debian")
file(TOUCH "${pruneway_shlibdeps_dir}/debian/control")
set(pruneway_shlibdeps_args "-e${CPACK_PRUNEWAY_PROGRAM}")
if(CPACK_PRUNEWAY_DESKTOP_MODULE)
  list(APPEND pruneway_shlibdeps_args -dRecommends "-e${CPACK_PRUNEWAY_DESKTOP_MODULE}")
endif()
execute_process(COMMAND "${PRUNEWAY_DPKG_SHLIBDEPS}" -O ${pruneway_shlibdeps_args}
                WORKING_DIRECTORY "${pruneway_shlibdeps_dir}"
                OUTPUT_VARIABLE pruneway_shlibdeps
                ERROR_VARIABLE pruneway_shlibdeps_errors
                RESULT_VARIABLE pruneway_shlibdeps_status)
if(NOT pruneway_shlibdeps_status EQUAL 0)
  message(FATAL_ERROR "dpkg-shlibdeps failed:\n${pruneway_shlibdeps_errors}")
endif()

string(REGEX MATCH "shlibs:Depends=([^\n]*)" pruneway_match "${pruneway_shlibdeps}")
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CMAKE_MATCH_1}")
string(REGEX MATCH "shlibs:Recommends=([^\n]*)" pruneway_match "${pruneway_shlibdeps}")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "${CMAKE_MATCH_1}")
