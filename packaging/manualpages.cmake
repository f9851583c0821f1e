# Writes the manual pages at install time, when the prefix is known, so that each names the
# manual where this installation puts it (/usr/local for `make install`, /usr in the package).
# Run from the install rules with SOURCE, WORK, PROJECT_VERSION and QVL_RELEASE_DATE set; the
# pages are compressed as Debian wants them (no time stamp) and installed under DESTDIR.
set(QVL_MANUAL_FOLDER "${CMAKE_INSTALL_PREFIX}/share/doc/quorvela")
file(MAKE_DIRECTORY "${WORK}")
set(pages "")
foreach(page quorvela qil-editor)
  configure_file("${SOURCE}/${page}.1.in" "${WORK}/${page}.1" @ONLY)
  execute_process(COMMAND gzip -9nf "${WORK}/${page}.1" COMMAND_ERROR_IS_FATAL ANY)
  list(APPEND pages "${WORK}/${page}.1.gz")
endforeach()
file(INSTALL ${pages} DESTINATION "${CMAKE_INSTALL_PREFIX}/share/man/man1"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
