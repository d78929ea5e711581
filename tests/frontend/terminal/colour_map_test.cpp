/*
 * Checks how PC text attributes become curses colours, pairs and cell looks; no test here starts
 * curses. The colour tests build on one another: the terminal's colours and pairs give a depth,
 * the depth gives the number of foregrounds and the pair numbering, and a cell's expected look
 * takes its pair from that numbering. The monochrome test needs neither depth nor pair.
 */
#include "frontend/terminal/colour_map.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <set>

namespace frontend::terminal {
namespace {

// PC colours have blue in bit 0 and red in bit 2, curses the other way round: PC blue, 1, becomes
// 4, while green stays 2. The intensity bit, 8, passes through, so 9 becomes 12.
TEST(ColourMap, SwapRedBlueGivesTheCursesColourOfEachPcColour) {
  // PC colour order: black, blue, green, cyan, red, magenta, brown, light grey.
  const int expected[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                           COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
  for (int pc = 0; pc < 8; ++pc) {
    EXPECT_EQ(SwapRedBlue(pc), expected[pc]) << pc;
    EXPECT_EQ(SwapRedBlue(pc + 8), expected[pc] + 8) << pc + 8;
  }
}

// kSixteen needs 16 foregrounds on 8 backgrounds, 128 pairs, so 256 colours with 127 pairs fall
// back to kBase8, which needs 64.
TEST(ColourMap, DepthFollowsColoursAndPairs) {
  struct Case {
    bool hasColours;
    int colours, pairs;
    ColourDepth depth;
  };
  const Case cases[] = {
      {false, 0, 0, ColourDepth::kNone},         {false, 256, 65536, ColourDepth::kNone},
      {true, 8, 64, ColourDepth::kBase8},        {true, 16, 64, ColourDepth::kBase8},
      {true, 256, 127, ColourDepth::kBase8},     {true, 16, 128, ColourDepth::kSixteen},
      {true, 256, 65536, ColourDepth::kSixteen}, {true, 8, 32, ColourDepth::kNone},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseColourDepth(c.hasColours, c.colours, c.pairs), c.depth)
        << c.colours << " colours, " << c.pairs << " pairs";
  }
}

TEST(ColourMap, PairNumbersAreDistinctWithinTheTerminalsPairsAndGreyOnBlackIsPairZero) {
  for (const ColourDepth depth : {ColourDepth::kBase8, ColourDepth::kSixteen}) {
    const int foregrounds = depth == ColourDepth::kSixteen ? 16 : 8;
    std::set<int> seen;
    for (int bg = 0; bg < 8; ++bg) {
      for (int fg = 0; fg < foregrounds; ++fg) {
        const int pair = ColourPairNumber(fg, bg, depth);
        EXPECT_GE(pair, 0);
        EXPECT_LT(pair, ColourPairCount(depth));
        EXPECT_TRUE(seen.insert(pair).second) << fg << " on " << bg;
      }
    }
    // Curses reserves pair 0 for the terminal's default colours, so that number goes to normal
    // text, attribute 0x07.
    EXPECT_EQ(ColourPairNumber(COLOR_WHITE, COLOR_BLACK, depth), 0);
  }
}

// Bits 0 to 3 give the foreground, 4 to 6 the background, 7 blinking. 0x1E is foreground 14 on
// background 1: COLOR_YELLOW + 8 on COLOR_BLUE in kSixteen, bold COLOR_YELLOW in kBase8.
TEST(ColourMap, ColourCellsUseSixteenForegroundsOrBoldForBright) {
  struct Case {
    uint8_t attribute;
    ColourDepth depth;
    int fg, bg;
    bool bold, blink;
  };
  const Case cases[] = {
      {0x07, ColourDepth::kSixteen, COLOR_WHITE, COLOR_BLACK, false, false},
      {0x1E, ColourDepth::kSixteen, COLOR_YELLOW + 8, COLOR_BLUE, false, false},
      {0x1E, ColourDepth::kBase8, COLOR_YELLOW, COLOR_BLUE, true, false},
      {0x4F, ColourDepth::kBase8, COLOR_WHITE, COLOR_RED, true, false},
      {0x08, ColourDepth::kBase8, COLOR_BLACK, COLOR_BLACK, true, false},
      {0x08, ColourDepth::kSixteen, COLOR_BLACK + 8, COLOR_BLACK, false, false},
      {0x31, ColourDepth::kSixteen, COLOR_BLUE, COLOR_CYAN, false, false},
      {0xC9, ColourDepth::kSixteen, COLOR_BLUE + 8, COLOR_RED, false, true},
      {0xF0, ColourDepth::kBase8, COLOR_BLACK, COLOR_WHITE, false, true},
  };
  for (const Case& c : cases) {
    CellLook expected;
    expected.pair = ColourPairNumber(c.fg, c.bg, c.depth);
    expected.bold = c.bold;
    expected.blink = c.blink;
    EXPECT_EQ(ColourCellLook(c.attribute, c.depth), expected) << std::hex << int{c.attribute};
  }
}

// Invisible wins over the other bits: 0x88 neither blinks nor is bold. Reverse needs background 7
// with foreground 0, and underline foreground 1, with or without intensity.
TEST(ColourMap, MonochromeCellsShowAsAMonochromeAdapterShowsThem) {
  struct Case {
    uint8_t attribute;
    bool bold, blink, reverse, underline, invisible;
  };
  const Case cases[] = {
      {0x07, false, false, false, false, false},  // normal
      {0x0F, true, false, false, false, false},   // intense
      {0x70, false, false, true, false, false},   // reverse
      {0x78, true, false, true, false, false},
      {0x01, false, false, false, true, false},  // underline
      {0x09, true, false, false, true, false},
      {0x00, false, false, false, false, true},  // invisible
      {0x08, false, false, false, false, true},
      {0x88, false, false, false, false, true},
      {0x87, false, true, false, false, false},  // blink
      {0xF0, false, true, true, false, false},
      {0x1F, true, false, false, false, false},  // other backgrounds show as black
  };
  for (const Case& c : cases) {
    CellLook expected;
    expected.bold = c.bold;
    expected.blink = c.blink;
    expected.reverse = c.reverse;
    expected.underline = c.underline;
    expected.invisible = c.invisible;
    EXPECT_EQ(MonochromeCellLook(c.attribute), expected) << std::hex << int{c.attribute};
  }
}

}  // namespace
}  // namespace frontend::terminal
