# The last install rule: the record of what the install put there, for make uninstall (see
# cmake/Uninstall.cmake). CMAKE_INSTALL_MANIFEST_FILES holds every file installed so far.
install(CODE "
  if(NOT tavo_install_by_cpack)
    set(record [[${TAVO_INSTALL_RECORD}]])
    set(files \${CMAKE_INSTALL_MANIFEST_FILES})
    set(directories \${tavo_created_directories})
    if(EXISTS \"\${record}\")
      include(\"\${record}\")
      if(recorded_destdir STREQUAL \"\$ENV{DESTDIR}\" AND recorded_prefix STREQUAL CMAKE_INSTALL_PREFIX)
        list(APPEND files \${recorded_files})
        list(APPEND directories \${recorded_directories})
      endif()
    endif()
    list(REMOVE_DUPLICATES files)
    list(REMOVE_DUPLICATES directories)
    file(WRITE \"\${record}\"
      \"set(recorded_destdir [==[\$ENV{DESTDIR}]==])\\n\"
      \"set(recorded_prefix [==[\${CMAKE_INSTALL_PREFIX}]==])\\n\"
      \"set(recorded_files [==[\${files}]==])\\n\"
      \"set(recorded_directories [==[\${directories}]==])\\n\")
  endif()
")
