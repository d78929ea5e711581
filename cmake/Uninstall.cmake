# `make uninstall` (the target uninstall): removes what the last install put below its
# prefix. The files are those of CMake's install manifest; the directories are those the
# install had to create, which the first install rule records beside the manifest before
# anything is installed. Included before every other install rule.
#
# The record is a union over installs, so an install over an earlier one keeps the
# directories the earlier one created. Both lists name paths without DESTDIR, as the manifest
# does: uninstall with the DESTDIR the install had.

# Every directory the install puts a file into, relative to the prefix.
set(TAVO_INSTALL_DIRECTORIES
  ${TAVO_INSTALL_BIN_DIR}
  ${TAVO_INSTALL_DATA_DIR}/feiertage
  ${CMAKE_INSTALL_MANDIR}/man1
  ${CMAKE_INSTALL_DOCDIR})
set(TAVO_INSTALL_DIRECTORY_RECORD ${CMAKE_BINARY_DIR}/install_directories.txt)

install(CODE "
  set(record [[${TAVO_INSTALL_DIRECTORY_RECORD}]])
  set(created)
  if(EXISTS \"\${record}\")
    file(STRINGS \"\${record}\" created)
  endif()
  foreach(relative ${TAVO_INSTALL_DIRECTORIES})
    set(dir \"\${CMAKE_INSTALL_PREFIX}/\${relative}\")
    # The directory and each parent up to the first that exists.
    while(NOT IS_DIRECTORY \"\$ENV{DESTDIR}\${dir}\")
      list(APPEND created \"\${dir}\")
      get_filename_component(dir \"\${dir}\" DIRECTORY)
    endwhile()
  endforeach()
  list(REMOVE_DUPLICATES created)
  list(JOIN created \"\\n\" text)
  file(WRITE \"\${record}\" \"\${text}\")
")

add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${CMAKE_BINARY_DIR}/install_manifest.txt
          -DRECORD=${TAVO_INSTALL_DIRECTORY_RECORD} -P ${PROJECT_SOURCE_DIR}/cmake/RemoveInstalled.cmake
  COMMENT "Removing what the last install put there"
  VERBATIM)
