#pragma once
// What stands in for a code page 437 character that the terminal's character set lacks:
// ASCII itself, the curses line-drawing set for lines, blocks and a few symbols (double
// lines as single ones; curses sends its ASCII forms where the terminal has no such set),
// the base letter for accented letters, "?" for the rest.
#include <cstdint>

namespace frontend::terminal {

struct GlyphStandIn {
  bool lineDrawing = false;  // ch indexes the curses alternate character set (ACS)
  char ch = '?';
};

GlyphStandIn StandInFor(uint8_t code);

}  // namespace frontend::terminal
