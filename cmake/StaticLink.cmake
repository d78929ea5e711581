# The program's executables are linked statically: a dynamic start spent most of a short
# run relocating the C++ library, and mapping whole shared libraries made up most of the
# program's resident memory. Sanitizer builds cannot link statically and stay dynamic.
option(TAVO_STATIC_EXECUTABLES "Link tavo and tavo-script statically" ON)

function(tavo_static_executable target)
  if(TAVO_STATIC_EXECUTABLES AND NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize")
    target_link_options(${target} PRIVATE -static)
  endif()
endfunction()
