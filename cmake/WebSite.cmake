# Assembles the static site of the browser build (cmake -P, from src/frontend/web): every
# file at a relative path, so the folder works on any static host and under any sub-path.
# The service worker gets the list of the site's files and a version made of their hashes,
# so that a new build replaces what an earlier one left in the browser's cache.
file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE}/programm ${SITE}/lib ${SITE}/licences)

file(GLOB page_files ${PAGE_DIR}/*)
list(FILTER page_files EXCLUDE REGEX "/sw\\.js$")
file(COPY ${page_files} DESTINATION ${SITE})
get_filename_component(program_dir ${PROGRAM_JS} DIRECTORY)
get_filename_component(program_name ${PROGRAM_JS} NAME_WE)
file(COPY ${program_dir}/${program_name}.wasm DESTINATION ${SITE})
# The runtime script as emscripten writes it, but for its file system's error type, which
# gets Error's prototype without an Error being made: the page's first Error object costs
# milliseconds (its stack, and with it the script's source positions) while the first
# screen waits, and the error objects never carried a stack of their own.
file(READ ${PROGRAM_JS} runtime)
set(error_prototype "FS.ErrnoError.prototype=new Error;")
string(FIND "${runtime}" "${error_prototype}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${PROGRAM_JS} makes its file system's error type otherwise than expected")
endif()
string(REPLACE "${error_prototype}" "FS.ErrnoError.prototype=Object.create(Error.prototype);"
       runtime "${runtime}")
file(WRITE ${SITE}/${program_name}.js "${runtime}")
file(COPY ${SCREEN_FONT} DESTINATION ${SITE})
foreach(data ACDAT.DAT BS.TXT TAVOHELP.DAT TAVOHELP.IND)
  file(COPY ${DATA_DIR}/${data} DESTINATION ${SITE}/programm)
endforeach()
# The ready-made holiday sets, which the file panel offers in place of KALENDER.DAT.
if(EXISTS ${DATA_DIR}/feiertage)
  file(COPY ${DATA_DIR}/feiertage DESTINATION ${SITE}/programm)
endif()
file(COPY ${NODE_MODULES}/jspdf/dist/jspdf.umd.min.js ${PRINT_FONT} DESTINATION ${SITE}/lib)

# The licences: the program's, the screen font's (GNU Unifont, from its Debian package),
# the PDF font's and the PDF library's.
file(COPY_FILE ${SOURCE_DIR}/LICENSE ${SITE}/licences/tavo.txt)
file(COPY_FILE /usr/share/doc/fonts-unifont/copyright ${SITE}/licences/unifont.txt)
if(EXISTS /usr/share/common-licenses/GPL-2)
  file(COPY_FILE /usr/share/common-licenses/GPL-2 ${SITE}/licences/GPL-2.txt)
endif()
if(EXISTS /usr/share/doc/fonts-dejavu-core/copyright)
  file(COPY_FILE /usr/share/doc/fonts-dejavu-core/copyright ${SITE}/licences/dejavu.txt)
endif()
file(COPY_FILE ${NODE_MODULES}/jspdf/LICENSE ${SITE}/licences/jspdf.txt)

file(GLOB_RECURSE site_files RELATIVE ${SITE} ${SITE}/*)
list(SORT site_files)
set(file_list "  './',\n")
set(hashes "")
foreach(f ${site_files})
  string(APPEND file_list "  '${f}',\n")
  file(SHA256 ${SITE}/${f} hash)
  string(APPEND hashes "${f} ${hash}\n")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 version)
file(READ ${PAGE_DIR}/sw.js worker)
string(REPLACE "@SITE_VERSION@" "${version}" worker "${worker}")
string(REPLACE "  @SITE_FILES@\n" "${file_list}" worker "${worker}")
file(WRITE ${SITE}/sw.js "${worker}")
