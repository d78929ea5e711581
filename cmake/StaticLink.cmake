# The programs are linked dynamically against the system's libraries, as a Debian package
# wants them (`make package`): a security update of ncurses, cairo, FreeType or zlib then
# reaches them. TAVO_STATIC links them statically instead, for a build tree where start-up
# speed is measured (bench/compare.sh builds one beside the dynamic build): a dynamic start
# spends most of a short run relocating the C++ library, and mapping whole shared
# libraries makes up most of a small program's resident memory. Sanitizer builds cannot
# link statically and stay dynamic.
option(TAVO_STATIC "Link tavo, tavo-script and tavo-pdf statically (for start-up measurements)"
  OFF)

function(tavo_static_executable target)
  if(TAVO_STATIC AND NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize")
    target_link_options(${target} PRIVATE -static)
  endif()
endfunction()
