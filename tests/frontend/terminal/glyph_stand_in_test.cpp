/*
 * Checks which ASCII or line-drawing character stands in for a code page 437 code.
 */
#include "frontend/terminal/glyph_stand_in.h"

#include <gtest/gtest.h>

namespace frontend::terminal {
namespace {

TEST(GlyphStandIn, AsciiLinesAndLettersHaveStandIns) {
  struct Case {
    uint8_t code;
    bool lineDrawing;
    char ch;
  };
  const Case cases[] = {
      {'A', false, 'A'},  {' ', false, ' '},  {0x00, false, ' '}, {0xC4, true, 'q'},
      {0xCD, true, 'q'},  {0xBA, true, 'x'},  {0xC9, true, 'l'},  {0xBC, true, 'j'},
      {0xC5, true, 'n'},  {0xB1, true, 'a'},  {0xDB, true, '0'},  {0x84, false, 'a'},
      {0x9A, false, 'U'}, {0xE1, false, 's'}, {0x9B, false, '?'}, {0x7F, false, '?'},
  };
  for (const Case& c : cases) {
    const GlyphStandIn standIn = StandInFor(c.code);
    EXPECT_EQ(standIn.lineDrawing, c.lineDrawing) << std::hex << int{c.code};
    EXPECT_EQ(standIn.ch, c.ch) << std::hex << int{c.code};
  }
}

}  // namespace
}  // namespace frontend::terminal
