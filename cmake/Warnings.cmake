# One place that sets the warning flags for every target of the project.
function(tavo_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wnon-virtual-dtor -Wpedantic)
endfunction()

# A library of the project: sources relative to the calling directory, public include root src/.
function(tavo_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  tavo_warnings(${name})
endfunction()
