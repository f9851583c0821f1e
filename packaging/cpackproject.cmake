# CPack's project file (CPACK_PROJECT_CONFIG_FILE), read as each package is made.
#
# The Debian package's dependencies on libraries are found here, with dpkg-shlibdeps on the
# built programs and module, and not by CPack's own run of it: CPack adds a postinst and a postrm
# calling ldconfig whenever it finds a shared object under /usr/lib while it looks for them, and
# the only one there is the program's private module, which ldconfig has no business with (and a
# postrm leaves the package half-removed, "rc", until purged).
if(CPACK_GENERATOR STREQUAL "DEB" AND CPACK_QVL_ELF_FILES)
  string(RANDOM LENGTH 8 run)
  set(work "${CPACK_QVL_WORK_FOLDER}/shlibdeps-${run}")
  # dpkg-shlibdeps wants to stand in a source package.
  file(WRITE "${work}/debian/control" "")
  execute_process(COMMAND dpkg-shlibdeps -O ${CPACK_QVL_ELF_FILES}
                  WORKING_DIRECTORY "${work}"
                  OUTPUT_VARIABLE said ERROR_VARIABLE complaints
                  RESULT_VARIABLE failed OUTPUT_STRIP_TRAILING_WHITESPACE)
  file(REMOVE_RECURSE "${work}")
  if(failed OR NOT said MATCHES "shlibs:Depends=([^\n]+)")
    message(FATAL_ERROR "dpkg-shlibdeps (Debian package dpkg-dev) could not find the libraries' "
                        "packages: ${said}${complaints}")
  endif()
  set(libraries "${CMAKE_MATCH_1}")
  # It warns of every file outside a package's folder, which the built ones always are.
  string(REGEX REPLACE "[^\n]*should already be installed in their package's directory\n?" "" complaints
         "${complaints}")
  if(complaints)
    message(WARNING "dpkg-shlibdeps: ${complaints}")
  endif()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${libraries}, ${CPACK_DEBIAN_PACKAGE_DEPENDS}")
endif()
