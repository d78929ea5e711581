# One place that sets the warning flags for every target of the project.
option(TAVO_WERROR "Treat compiler warnings as errors" OFF)

# The program's own code (src/) and the data generators (tools/): every implicit conversion
# that can change a value is written out.
set(TAVO_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wconversion
  -Wsign-conversion)
# The tests and benchmarks, whose expectations compare with plain literals: without the
# conversion warnings, and without -Wshadow, which INSTANTIATE_TEST_SUITE_P sets off wherever a
# name generator calls its parameter info, as the macro's own function does.
set(TAVO_TEST_WARNINGS -Wall -Wextra -Wpedantic -Wnon-virtual-dtor)
if(TAVO_WERROR)
  list(APPEND TAVO_WARNINGS -Werror)
  list(APPEND TAVO_TEST_WARNINGS -Werror)
endif()

function(tavo_warnings target)
  target_compile_options(${target} PRIVATE ${TAVO_WARNINGS})
endfunction()

function(tavo_test_warnings target)
  target_compile_options(${target} PRIVATE ${TAVO_TEST_WARNINGS})
endfunction()

# A library of the project: sources relative to the calling directory, public include root src/.
# TEST marks a library of the tests, which takes the tests' warnings.
function(tavo_library name)
  cmake_parse_arguments(ARG "TEST" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  if(ARG_TEST)
    tavo_test_warnings(${name})
  else()
    tavo_warnings(${name})
  endif()
endfunction()
