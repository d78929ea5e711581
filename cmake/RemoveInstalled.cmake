# Removes the last install (its record, see cmake/Uninstall.cmake): every file it put there,
# then each directory it created that is empty then, the deepest first; a directory that
# holds anything else stays. The install's DESTDIR comes from the record. The record goes
# last.
#
#   cmake -DRECORD=FILE -P RemoveInstalled.cmake
if(NOT EXISTS "${RECORD}")
  message(STATUS "Nothing to uninstall: no record of an install (${RECORD})")
  return()
endif()
include("${RECORD}")

foreach(file IN LISTS recorded_files)
  set(path "${recorded_destdir}${file}")
  if(EXISTS "${path}" OR IS_SYMLINK "${path}")
    message(STATUS "Removing: ${path}")
    file(REMOVE "${path}")
  endif()
endforeach()

# In descending order a directory comes before every one of its parents.
set(directories ${recorded_directories})
list(SORT directories ORDER DESCENDING)
foreach(dir IN LISTS directories)
  set(path "${recorded_destdir}${dir}")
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

file(REMOVE "${RECORD}")
