/*
 * Drives the drawing, scrolling and cell-writing calls of `s->text` on the machine of ScreenTest
 * and reads characters, attributes and cursor back, with columns and rows counted from 1. Several
 * tests fill the screen with a pattern, take a snapshot, make the call and check the cells it
 * should change. They then restore just those cells from the snapshot with PutBack, so
 * FirstDifference reports a write that strayed elsewhere. Frame styles, scroll counts and BIOS
 * model bytes run as parameterised cases.
 */
#include "screen/text_output.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "screen/screen_fixture.h"
#include "support/case_name.h"
#include "support/screen_picture.h"

namespace screen {
namespace {

using TextOutputTest = ScreenTest;

// The cast keeps the bit pattern, so 0xDA arrives as that same byte even where char is signed. A
// constant above 0xFF does not compile here, because braces refuse the narrowing to uint8_t.
std::string Bytes(std::initializer_list<uint8_t> codes) {
  std::string text;
  for (const uint8_t c : codes) text.push_back(static_cast<char>(c));
  return text;
}

// The frame covers rows 1 to 3 at full width, so each horizontal line has 80 - 2 = 78 cells
// between its corners. Colours 14 on 1 make the attribute 1 * 16 + 14 = 0x1E.
TEST_F(TextOutputTest, DoubleFrameAcrossTheScreen) {
  FillPattern();
  // Read before the frame is drawn, so that the later comparison shows the interior was left
  // alone.
  const std::string inside = Text(2, 2, 78);
  s->text.DrawFrame(1, 1, 80, 3, kDoubleFrame, 14, 1);
  EXPECT_EQ(Text(1, 1, 80), "\xC9" + std::string(78, '\xCD') + "\xBB");  // ╔═╗
  EXPECT_EQ(Text(1, 2, 1), "\xBA");                                      // ║
  EXPECT_EQ(Text(80, 2, 1), "\xBA");
  EXPECT_EQ(Text(2, 2, 78), inside);
  EXPECT_EQ(Text(1, 3, 80), "\xC8" + std::string(78, '\xCD') + "\xBC");  // ╚═╝
  EXPECT_EQ(Attrs(1, 1, 80), Repeat("1E", 80));
  EXPECT_EQ(Attrs(1, 3, 80), Repeat("1E", 80));
  EXPECT_EQ(Attr(1, 2), 0x1E);
  EXPECT_EQ(Attr(80, 2), 0x1E);
  EXPECT_NE(Char(1, 4), 0xBA);
}

// The eight characters of a style: corners top-left, top-right, bottom-left, bottom-right,
// then the top line, bottom line, left side, right side.
struct StyleCase {
  // Wider than a byte on purpose of the table: 0x1B0 checks that a large style is cut to its low
  // byte.
  int16_t style;
  std::string characters;
};

// PrintedName builds the test name from this text, giving style_15 for example. GoogleTest wants
// distinct names within a suite, so a style number can stand in the table only once.
std::ostream& operator<<(std::ostream& os, const StyleCase& c) {
  return os << "style " << c.style;
}

class FrameStyleTest : public ScreenTest, public testing::WithParamInterface<StyleCase> {};

// The rectangle is 6 columns by 5 rows, which leaves four cells in each horizontal line and rows 6
// to 8 for the sides. That is enough to tell the corners from the lines that join them.
TEST_P(FrameStyleTest, UsesTheBoxCharactersOfTheStyle) {
  const StyleCase& c = GetParam();
  FillPattern();
  const std::vector<uint8_t> before = Snapshot();
  s->text.DrawFrame(10, 5, 15, 9, c.style, 7, 0);
  // The cast yields 0xDA as 218; a signed char would give -38 and never match the cell's byte
  // value.
  const auto at = [&](std::size_t i) { return static_cast<uint8_t>(c.characters[i]); };
  EXPECT_EQ(Char(10, 5), at(0));
  EXPECT_EQ(Char(15, 5), at(1));
  EXPECT_EQ(Char(10, 9), at(2));
  EXPECT_EQ(Char(15, 9), at(3));
  EXPECT_EQ(Text(11, 5, 4), std::string(4, c.characters[4]));
  EXPECT_EQ(Text(11, 9, 4), std::string(4, c.characters[5]));
  for (int row = 6; row <= 8; ++row) {
    EXPECT_EQ(Char(10, row), at(6)) << row;
    EXPECT_EQ(Char(15, row), at(7)) << row;
  }
  // The four strips are the top line, the bottom line and the two sides. The interior is not
  // restored, so a frame that filled it would fail the comparison below.
  PutBack(before, 10, 5, 15, 5);
  PutBack(before, 10, 9, 15, 9);
  PutBack(before, 10, 6, 10, 8);
  PutBack(before, 15, 6, 15, 8);
  EXPECT_EQ(FirstDifference(before), "none");
}

// Styles 0 to 15 act as four bits for double lines: 1 left, 2 top, 4 right, 8 bottom. Style 10 is
// 8 + 2, hence double top and bottom with single sides. Style 16 looks like 0, while the cases
// above 16 use their low byte as the character for the whole frame, so 17 draws with 0x11.
INSTANTIATE_TEST_SUITE_P(
    Styles, FrameStyleTest,
    testing::Values(
        StyleCase{0, Bytes({0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xC4, 0xB3, 0xB3})},  // ┌┐└┘──││
        StyleCase{16, Bytes({0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xC4, 0xB3, 0xB3})},  // as style 0
        StyleCase{15, Bytes({0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xCD, 0xBA, 0xBA})},  // ╔╗╚╝══║║
        StyleCase{1, Bytes({0xD6, 0xBF, 0xD3, 0xD9, 0xC4, 0xC4, 0xBA, 0xB3})},  // ╓┐╙┘──║│
        StyleCase{2, Bytes({0xD5, 0xB8, 0xC0, 0xD9, 0xCD, 0xC4, 0xB3, 0xB3})},  // ╒╕└┘═─││
        StyleCase{4, Bytes({0xDA, 0xB7, 0xC0, 0xBD, 0xC4, 0xC4, 0xB3, 0xBA})},  // ┌╖└╜──│║
        StyleCase{8, Bytes({0xDA, 0xBF, 0xD4, 0xBE, 0xC4, 0xCD, 0xB3, 0xB3})},  // ┌┐╘╛─═││
        StyleCase{10, Bytes({0xD5, 0xB8, 0xD4, 0xBE, 0xCD, 0xCD, 0xB3, 0xB3})},  // ╒╕╘╛══││
        StyleCase{5, Bytes({0xD6, 0xB7, 0xD3, 0xBD, 0xC4, 0xC4, 0xBA, 0xBA})},  // ╓╖╙╜──║║
        StyleCase{219, std::string(8, '\xDB')},                                 // █
        StyleCase{17, std::string(8, '\x11')}, StyleCase{0x1B0, std::string(8, '\xB0')}),
    test_support::PrintedName());  // the low byte

// Between columns 10 and 11 there are 11 - 10 - 1 = 0 cells, and likewise between the rows, so the
// lines and sides must vanish without spilling over a corner.
TEST_F(TextOutputTest, TheSmallestFrameIsFourCorners) {
  FillPattern();
  const std::vector<uint8_t> before = Snapshot();
  s->text.DrawFrame(10, 5, 11, 6, kSingleFrame, 7, 0);
  test_support::ExpectScreen(Shown(), {.column = 10, .row = 5, .width = 2, .height = 2}, R"(
┌┐
└┘
)");
  PutBack(before, 10, 5, 11, 6);
  EXPECT_EQ(FirstDifference(before), "none");
}

TEST_F(TextOutputTest, FrameLeavesTheCursorVisibleWithItsScanLinesAndItsPlace) {
  s->video.SetCursorShape(2, 5);
  // Hidden beforehand, so that the visible cursor found afterwards is the work of DrawFrame.
  s->video.SetCursorHidden(true);
  s->text.DrawFrame(10, 5, 20, 8, kSingleFrame, 7, 0);
  EXPECT_FALSE(s->video.CursorHidden());
  EXPECT_EQ(s->video.ReadCursor().start, 2);
  EXPECT_EQ(s->video.ReadCursor().end, 5);
  EXPECT_EQ(Cursor(), (Position{20, 8}));  // WriteRun left it at the last corner
}

// Row drops trailing blanks, which is why an untouched row reads as an empty string. Attrs starts
// one cell before the run and ends one after it, so the 07 at both ends shows that exactly four
// cells changed. A count of 0 writes no cell but still places the cursor.
TEST_F(TextOutputTest, WriteRunWritesCountCellsAndLeavesTheCursorAtTheStart) {
  s->text.WriteRun(5, 3, 'x', 4, 0x4E);
  EXPECT_EQ(Row(3), "    xxxx");
  EXPECT_EQ(Attrs(4, 3, 6), "074E4E4E4E07");
  EXPECT_EQ(Cursor(), (Position{5, 3}));
  s->text.WriteRun(20, 7, 'y', 0, 0x4E);
  EXPECT_EQ(Row(7), "");
  EXPECT_EQ(Cursor(), (Position{20, 7}));
}

// ScrollCurrentRect on the rectangle (5, 3)-(10, 6), whose rows hold 'a', 'b', 'c', 'd'.
struct CurrentRectCase {
  int16_t lines;
  int16_t foreground, background;
  bool up;
  // One character per row from row 3 down: the letter that fills the row after the scroll.
  const char* rows;  // '.' blank
  uint8_t blankAttr;
};

// Lines and direction alone make up the test name, so two cases that differ only in their colours
// would collide.
std::ostream& operator<<(std::ostream& os, const CurrentRectCase& c) {
  return os << c.lines << (c.up ? " up" : " down");
}

class ScrollCurrentRectTest : public ScreenTest,
                              public testing::WithParamInterface<CurrentRectCase> {};

// The letters carry 0x70, which differs from the blank attributes in the table. A moved row must
// bring its old attribute along, and a blank row must have the new one.
TEST_P(ScrollCurrentRectTest, ScrollsOrClearsTheCurrentRectangle) {
  const CurrentRectCase& c = GetParam();
  FillPattern();
  for (int row = 3; row <= 6; ++row) {
    for (int column = 5; column <= 10; ++column) Put(column, row, 'a' + row - 3, 0x70);
  }
  const std::vector<uint8_t> before = Snapshot();
  s->video.SetCurrentRect(Rect{5, 3, 10, 6});
  s->text.ScrollCurrentRect(c.lines, c.foreground, c.background, c.up);
  for (int row = 3; row <= 6; ++row) {
    const char expected = c.rows[row - 3];
    if (expected == '.') {
      EXPECT_EQ(Text(5, row, 6), "      ") << row;
      EXPECT_EQ(Attr(5, row), c.blankAttr) << row;
    } else {
      EXPECT_EQ(Text(5, row, 6), std::string(6, expected)) << row;
      EXPECT_EQ(Attr(5, row), 0x70) << row;
    }
  }
  // The whole rectangle is restored here, so this comparison concerns only the cells around it.
  PutBack(before, 5, 3, 10, 6);
  EXPECT_EQ(FirstDifference(before), "none");
}

// A negative count scrolls one line: -3 gives "bcd.". Zero, or a count of at least the height of
// 4, clears the rectangle. Colours count modulo 16, so 23 on 17 is 7 on 1, or 0x17; background 9
// keeps its high bit and gives 0x9E.
INSTANTIATE_TEST_SUITE_P(Cases, ScrollCurrentRectTest,
                         testing::Values(CurrentRectCase{-3, 7, 1, true, "bcd.", 0x17},
                                         CurrentRectCase{99, 7, 1, true, "....", 0x17},
                                         CurrentRectCase{1, 7, 1, false, ".abc", 0x17},
                                         CurrentRectCase{3, 7, 1, true, "d...", 0x17},
                                         CurrentRectCase{4, 7, 1, true, "....", 0x17},
                                         CurrentRectCase{0, 7, 1, false, "....", 0x17},
                                         CurrentRectCase{2, 23, 17, true, "cd..", 0x17},
                                         CurrentRectCase{1, 14, 9, true, "bcd.", 0x9E}),
                         test_support::PrintedName());

// Only columns 3 to 6 of the row of 'q' move up to row 1. The gap they leave in row 2 takes 2 on
// 4, or 0x42, while the current rectangle at rows 10 to 12 plays no part.
TEST_F(TextOutputTest, ScrollRectUsesTheGivenRectangleWhateverTheCurrentOne) {
  for (int column = 1; column <= 80; ++column) Put(column, 2, 'q', 0x07);
  s->video.SetCurrentRect(Rect{1, 10, 80, 12});
  s->text.ScrollRect(3, 1, 6, 2, 1, 2, 4, true);
  EXPECT_EQ(Text(1, 1, 8), "  qqqq  ");
  EXPECT_EQ(Text(1, 2, 8), "qq    qq");
  EXPECT_EQ(Attr(3, 2), 0x42);
}

// Rows, columns and lines reach the BIOS as bytes: a rectangle from row 0 starts at row 256,
// below the screen, and scrolls nothing; -1 lines are 255 and clear the rectangle.
TEST_F(TextOutputTest, ScrollRectPassesItsNumbersAsBytes) {
  FillPattern();
  const std::vector<uint8_t> before = Snapshot();
  s->text.ScrollRect(1, 0, 80, 5, 1, 7, 0, true);
  // Column 0 goes the same way as row 0: 0 - 1 is 255 as a byte, to the right of the other edge,
  // so nothing moves.
  s->text.ScrollRect(0, 1, 10, 5, 1, 7, 0, false);
  EXPECT_EQ(FirstDifference(before), "none");
  // Unlike ScrollCurrentRect, which takes a negative count as one line, this call hands -1 on as
  // 255.
  s->text.ScrollRect(3, 2, 6, 4, -1, 2, 4, true);
  for (int row = 2; row <= 4; ++row) {
    EXPECT_EQ(Text(3, row, 4), "    ") << row;
    EXPECT_EQ(Attrs(3, row, 4), "42424242") << row;
  }
  PutBack(before, 3, 2, 6, 4);
  EXPECT_EQ(FirstDifference(before), "none");
}

// WriteCells behaves the same with the BIOS write-string service (model byte FCh) and
// without it (single characters and teletype output).
class WriteCellsTest : public ScreenTest, public testing::WithParamInterface<uint8_t> {
 protected:
  // Each case starts a colour machine with its own model byte. The cursor waits at (40, 20), away
  // from the text written by the tests, so a kept cursor and a moved one cannot be confused.
  void SetUp() override {
    Start(false, GetParam());
    s->video.PlaceCursor(40, 20);
  }
};

TEST_P(WriteCellsTest, ModeZeroWritesInTheColoursAndLeavesTheCursor) {
  s->text.WriteCells(5, 3, "Hallo", 5, 14, 1, 0);
  EXPECT_EQ(Row(3), "    Hallo");
  EXPECT_EQ(Attrs(4, 3, 7), "071E1E1E1E1E07");
  EXPECT_EQ(Cursor(), (Position{40, 20}));
}

// Five characters from column 5 leave the cursor at 5 + 5 = 10. Mode 5 shares its low two bits
// with mode 1.
TEST_P(WriteCellsTest, ModeOneMovesTheCursorAfterTheText) {
  s->text.WriteCells(5, 3, "Hallo", 5, 30, 17, 1);  // colours modulo 16: 14 on 1
  EXPECT_EQ(Row(3), "    Hallo");
  EXPECT_EQ(Attr(5, 3), 0x1E);
  EXPECT_EQ(Cursor(), (Position{10, 3}));
  s->text.WriteCells(5, 4, "ab", 2, 7, 0, 5);  // mode 5 is mode 1
  EXPECT_EQ(Cursor(), (Position{7, 4}));
}

// Bit 1 of the mode selects pairs and bit 0 moves the cursor. The count is in characters, so 3
// covers six bytes, and the attributes in the text replace the colour arguments.
TEST_P(WriteCellsTest, ModesTwoAndThreeTakeCharacterAttributePairs) {
  // The literal is split after each attribute because a hex escape takes in every hex digit that
  // follows; "\x1FB" would be read as one escape.
  s->text.WriteCells(5, 3,
                     "A\x1F"
                     "B\x2E"
                     "C\xCA",
                     3, 7, 0, 2);
  EXPECT_EQ(Text(5, 3, 3), "ABC");
  EXPECT_EQ(Attrs(5, 3, 4), "1F2ECA07");
  EXPECT_EQ(Cursor(), (Position{40, 20}));
  s->text.WriteCells(5, 4, "x\x4Fy\x5F", 2, 7, 0, 3);
  EXPECT_EQ(Text(5, 4, 2), "xy");
  EXPECT_EQ(Attrs(5, 4, 2), "4F5F");
  EXPECT_EQ(Cursor(), (Position{7, 4}));
}

// The carriage return is one of the five counted characters but fills no cell. AB lands in columns
// 5 and 6, CD in columns 1 and 2 of the same row, and columns 3 and 4 keep attribute 07.
TEST_P(WriteCellsTest, CarriageReturnIsNoGlyphAndTheRestStartsAtColumnOne) {
  s->text.WriteCells(5, 3, "AB\rCD", 5, 7, 1, 0);
  EXPECT_EQ(Row(3), "CD  AB");
  EXPECT_EQ(Attrs(1, 3, 7), "17170707171707");
  EXPECT_EQ(Cursor(), (Position{40, 20}));
}

TEST_P(WriteCellsTest, OnlyCountCharactersAreWritten) {
  s->text.WriteCells(5, 3, "abcdef", 3, 7, 0, 1);
  EXPECT_EQ(Row(3), "    abc");
  s->text.WriteCells(5, 4, "abcdef", 0, 7, 0, 1);
  EXPECT_EQ(Row(4), "");
}

// A row or column off the screen wraps to its low byte, which the BIOS limits to the screen.
TEST_P(WriteCellsTest, APositionOffTheScreenGoesThroughItsBytes) {
  s->text.WriteCells(5, 0, "unten", 5, 7, 0, 1);
  EXPECT_EQ(Row(25), "    unten");
  EXPECT_EQ(Cursor(), (Position{10, 25}));
  s->text.WriteCells(259, 3, "ab", 2, 7, 0, 1);
  EXPECT_EQ(Row(3), "  ab");
}

INSTANTIATE_TEST_SUITE_P(ModelBytes, WriteCellsTest, testing::Values(0xFC, 0xFE, 0x00),
                         [](const auto& info) {
                           return "model" + std::to_string(static_cast<int>(info.param));
                         });

// One sequence of WriteCells calls on a machine with the write-string service and on one
// without: the screens, cursors and sounds must agree.
TEST_F(TextOutputTest, BothWritePathsGiveTheSameScreen) {
  // Start puts a new machine in place of the last one, so the results leave as copies in the tuple
  // before the second run begins.
  const auto run = [&](uint8_t modelByte) {
    Start(false, modelByte);
    FillPattern();
    s->video.PlaceCursor(12, 12);
    // Six of the 22 characters fit in columns 75 to 80 of row 2; the other 16 continue in row 3.
    s->text.WriteCells(75, 2, "wrapping past the edge", 22, 2, 3, 1);
    s->text.WriteCells(3, 5, "line\nfeed\bX\a", 12, 5, 6, 0);
    s->text.WriteCells(78, 25,
                       "A\x1E"
                       "B\x2D"
                       "C\x3C"
                       "D\x4B",
                       4, 0, 0, 3);  // scrolls
    s->text.WriteCells(1, 1, "", 0, 7, 0, 2);
    const Position cursor = Cursor();
    return std::make_tuple(Snapshot(), cursor, host->Tones());
  };
  const auto [withService, cursorWith, tonesWith] = run(0xFC);
  const auto [without, cursorWithout, tonesWithout] = run(0x00);
  EXPECT_EQ(cursorWith, cursorWithout);
  EXPECT_EQ(tonesWith, tonesWithout);
  // Checking the count as well keeps two empty lists from passing as agreement.
  EXPECT_EQ(tonesWith.size(), 2u);
  // The second machine is still current here, so FirstDifference sets the first run's snapshot
  // against the second run's screen. Comparing inside EXPECT_TRUE keeps both byte vectors out of a
  // failure message.
  EXPECT_TRUE(withService == without) << FirstDifference(withService);
}

}  // namespace
}  // namespace screen
