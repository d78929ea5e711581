# `make uninstall` (the target uninstall): removes what the last install put below its
# prefix, the files of CMake's install manifest and the directories the install had to
# create. The first install rule (this file is included before every other) notes which of
# the layout's directories are missing; the last (cmake/InstallRecord.cmake, included
# after every other) writes both lists with the install's DESTDIR and prefix into
# install_record.cmake in the build directory.
#
# CPack installs into a staging directory of its own (_CPack_Packages) and writes CMake's
# manifest too; such an install leaves the record alone. An install into the same DESTDIR
# and prefix as the recorded one adds to the record, so an install over an earlier one
# keeps what the earlier one created; any other install replaces it.

# Every directory the install puts a file into, relative to the prefix.
set(TAVO_INSTALL_DIRECTORIES
  ${TAVO_INSTALL_BIN_DIR}
  ${TAVO_INSTALL_DATA_DIR}/feiertage
  ${CMAKE_INSTALL_MANDIR}/man1
  ${CMAKE_INSTALL_DOCDIR})
set(TAVO_INSTALL_RECORD ${CMAKE_BINARY_DIR}/install_record.cmake)

install(CODE "
  set(tavo_install_by_cpack FALSE)
  if(\"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\" MATCHES \"/_CPack_Packages/\")
    set(tavo_install_by_cpack TRUE)
  endif()
  set(tavo_created_directories)
  foreach(relative ${TAVO_INSTALL_DIRECTORIES})
    set(dir \"\${CMAKE_INSTALL_PREFIX}/\${relative}\")
    # The directory and each parent up to the first that exists.
    while(NOT IS_DIRECTORY \"\$ENV{DESTDIR}\${dir}\")
      list(APPEND tavo_created_directories \"\${dir}\")
      get_filename_component(dir \"\${dir}\" DIRECTORY)
    endwhile()
  endforeach()
")

add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DRECORD=${TAVO_INSTALL_RECORD}
          -P ${PROJECT_SOURCE_DIR}/cmake/RemoveInstalled.cmake
  COMMENT "Removing what the last install put there"
  VERBATIM)
