# The browser build: the program compiled to WebAssembly with emscripten, and the static
# site around it (src/frontend/web, web/). Configured by `make web` in build-web/.
#
# The program ends its runs by throwing, and emscripten ignores C++ exceptions unless
# compiling and linking with -fexceptions. Its ports are not used (they need a network).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# An optimised link runs Node.js tools that find their modules only through NODE_PATH, and
# emscripten's own emulator setting passes a flag that this Node.js rejects.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
find_program(TAVO_NODE node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${TAVO_NODE} --no-experimental-fetch)

foreach(dir src/text src/command_line src/machine src/os src/screen src/ui src/calendar
            src/input src/display src/print src/app src/pdf tools data)
  add_subdirectory(${dir})
endforeach()

# The data generators run under Node.js at build time, on the real file system.
foreach(generator gen_font gen_picture gen_help gen_holidays)
  target_link_options(${generator} PRIVATE -sNODERAWFS=1)
endforeach()

add_subdirectory(src/frontend/web)
