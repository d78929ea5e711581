# Removes an install: every file of the install manifest, then each directory of the record
# that is empty then, the deepest first; a directory that holds anything else stays. The
# manifest and the record go last. Paths are taken below $ENV{DESTDIR}.
#
#   cmake -DMANIFEST=FILE -DRECORD=FILE -P RemoveInstalled.cmake
if(NOT EXISTS "${MANIFEST}")
  message(STATUS "Nothing to uninstall: no install manifest ${MANIFEST}")
  return()
endif()

file(STRINGS "${MANIFEST}" files)
foreach(file IN LISTS files)
  set(path "$ENV{DESTDIR}${file}")
  if(EXISTS "${path}" OR IS_SYMLINK "${path}")
    message(STATUS "Removing: ${path}")
    file(REMOVE "${path}")
  endif()
endforeach()

set(directories)
if(EXISTS "${RECORD}")
  file(STRINGS "${RECORD}" directories)
endif()
# In descending order a directory comes before every one of its parents.
list(SORT directories ORDER DESCENDING)
foreach(dir IN LISTS directories)
  set(path "$ENV{DESTDIR}${dir}")
  if(NOT IS_DIRECTORY "${path}" OR IS_SYMLINK "${path}")
    continue()
  endif()
  file(GLOB entries LIST_DIRECTORIES true "${path}/*" "${path}/.*")
  if(entries)
    message(STATUS "Kept, not empty: ${path}")
    continue()
  endif()
  message(STATUS "Removing: ${path}")
  file(REMOVE_RECURSE "${path}")
endforeach()

file(REMOVE "${MANIFEST}" "${RECORD}")
