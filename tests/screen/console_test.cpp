/*
 * Exercises the text console on a freshly built emulated machine for each test: window and cursor
 * handling, wrapping, scrolling, control characters, clearing and attribute changes. The tests
 * drive s->console and then mostly read characters, attributes and the cursor back through the
 * emulated video BIOS, so that the console's own reports are not the sole evidence. Two ways of
 * counting meet here: SetWindow and the fixture's helpers use absolute screen positions, while
 * MoveTo, CursorColumn and CursorRow count from the window's top left corner. To prove that
 * nothing else changed, a test fills the screen with a pattern, takes a snapshot, puts the cells
 * it expected to change back and looks for a remaining difference.
 */
#include "screen/console.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/screen_fixture.h"
#include "support/screen_picture.h"

namespace screen {
namespace {

using ConsoleTest = ScreenTest;
using test_support::ExpectScreen;

TEST_F(ConsoleTest, StartsWithTheWholeScreenAndTheAttributeUnderTheCursor) {
  EXPECT_EQ(s->console.Window(), (Rect{1, 1, 80, 25}));
  EXPECT_EQ(s->console.TextAttribute(), 0x07);
  EXPECT_EQ(s->console.CursorColumn(), 1);
  EXPECT_EQ(s->console.CursorRow(), 1);
}

TEST_F(ConsoleTest, SetWindowPutsTheCursorTopLeftAndIgnoresInvalidRectangles) {
  s->console.SetWindow(11, 6, 30, 10);
  EXPECT_EQ(s->console.Window(), (Rect{11, 6, 30, 10}));
  EXPECT_EQ(Cursor(), (Position{11, 6}));
  // Absolute (13, 7), since 11 + 3 - 1 = 13 and 6 + 2 - 1 = 7. With the cursor away from the
  // corner, a refused SetWindow that still homed it would be noticed.
  s->console.MoveTo(3, 2);
  // Each rectangle breaks one rule: left 0, top 0, right 81, bottom 26, left beyond right, top
  // beyond bottom.
  const std::vector<Rect> invalid = {{0, 6, 30, 10},  {11, 0, 30, 10}, {11, 6, 81, 10},
                                     {11, 6, 30, 26}, {31, 6, 30, 10}, {11, 11, 30, 10}};
  for (const Rect& r : invalid) {
    s->console.SetWindow(r.left, r.top, r.right, r.bottom);
    EXPECT_EQ(s->console.Window(), (Rect{11, 6, 30, 10})) << r;
    EXPECT_EQ(Cursor(), (Position{13, 7})) << r;
  }
  s->console.SetWindow(5, 5, 5, 5);  // a single cell is a window
  EXPECT_EQ(s->console.Window(), (Rect{5, 5, 5, 5}));
}

TEST_F(ConsoleTest, MoveToIsWindowRelativeAndIgnoredOutsideTheWindow) {
  s->console.SetWindow(11, 6, 30, 10);  // 20 columns, 5 rows
  struct Case {
    int16_t column, row;
    Position expected;  // absolute; (12, 7) where the move is ignored
  };
  // The first three moves are valid: (20, 5) is the last cell and lands on 11 + 19 = 30, 6 + 4 =
  // 10. The others lie just outside an edge or far beyond it; (80, 25) would fit the screen but
  // not the window.
  const std::vector<Case> cases = {
      {1, 1, {11, 6}},  {20, 5, {30, 10}}, {7, 3, {17, 8}},   {0, 1, {12, 7}},   {1, 0, {12, 7}},
      {21, 1, {12, 7}}, {1, 6, {12, 7}},   {-1, -1, {12, 7}}, {80, 25, {12, 7}},
  };
  for (const Case& c : cases) {
    // Start from a known cell before each case, because an ignored move leaves the cursor where it
    // was, at absolute (12, 7).
    s->console.MoveTo(2, 2);
    s->console.MoveTo(c.column, c.row);
    EXPECT_EQ(Cursor(), c.expected) << c.column << ", " << c.row;
  }
  s->console.MoveTo(7, 3);
  EXPECT_EQ(s->console.CursorColumn(), 7);
  EXPECT_EQ(s->console.CursorRow(), 3);
}

TEST_F(ConsoleTest, TextWrapsAtTheWindowsRightEdgeInTheTextAttribute) {
  FillPattern();
  const std::vector<uint8_t> before = Snapshot();
  // Five columns by three rows, so the seven letters split into five and two, and the cursor ends
  // at column 3 of row 2.
  s->console.SetWindow(11, 6, 15, 8);
  s->console.SetTextAttribute(0x1E);
  s->console.Write("ABCDEFG");
  EXPECT_EQ(Text(11, 6, 5), "ABCDE");
  EXPECT_EQ(Text(11, 7, 2), "FG");
  EXPECT_EQ(Attrs(11, 6, 5), Repeat("1E", 5));
  EXPECT_EQ(Attrs(11, 7, 2), Repeat("1E", 2));
  EXPECT_EQ(s->console.CursorColumn(), 3);
  EXPECT_EQ(s->console.CursorRow(), 2);
  // Just the seven written cells are put back; a write to another cell, or a change to the unused
  // rest of the window, would remain as a difference.
  PutBack(before, 11, 6, 15, 6);
  PutBack(before, 11, 7, 12, 7);
  EXPECT_EQ(FirstDifference(before), "none");
}

TEST_F(ConsoleTest, WritingPastTheBottomRightScrollsOnlyTheWindow) {
  FillPattern();
  // The cells bordering the window on all four sides, columns 10 and 16 and rows 5 and 9, where a
  // scroll that reached too far would show first.
  const std::string left = Text(10, 6, 1) + Text(10, 7, 1) + Text(10, 8, 1);
  const std::string right = Text(16, 6, 1) + Text(16, 7, 1) + Text(16, 8, 1);
  const std::string above = Text(11, 5, 5);
  const std::string below = Text(11, 9, 5);
  s->console.SetWindow(11, 6, 15, 8);
  s->console.SetTextAttribute(0x2F);
  // Fifteen characters fill the 5 x 3 window exactly. The scroll comes with the last of them, not
  // with the next write, so the A row is already gone here.
  s->console.Write("AAAAABBBBBCCCCC");
  // The last cell wraps the cursor into a fresh bottom row at once.
  EXPECT_EQ(Text(11, 6, 5), "BBBBB");
  EXPECT_EQ(Text(11, 7, 5), "CCCCC");
  EXPECT_EQ(Text(11, 8, 5), "     ");
  // The row that scrolls in takes the current text attribute, not the one of the cells it
  // replaces.
  EXPECT_EQ(Attrs(11, 8, 5), "2F2F2F2F2F");
  EXPECT_EQ(s->console.CursorColumn(), 1);
  EXPECT_EQ(s->console.CursorRow(), 3);
  s->console.Write("D");
  EXPECT_EQ(Text(11, 8, 5), "D    ");
  EXPECT_EQ(Text(10, 6, 1) + Text(10, 7, 1) + Text(10, 8, 1), left);
  EXPECT_EQ(Text(16, 6, 1) + Text(16, 7, 1) + Text(16, 8, 1), right);
  EXPECT_EQ(Text(11, 5, 5), above);
  EXPECT_EQ(Text(11, 9, 5), below);
}

// Text written at window-relative (3, 2) of the window (11, 6)-(20, 9): the window's
// rows afterwards, and the window-relative cursor.
struct ControlCase {
  // Becomes the suffix of the test's name, so it must be unique and limited to letters, digits and
  // underscores.
  const char* name;
  const char* text;
  // Needs four strings of ten characters, top row first: the test indexes rows 0 to 3 and compares
  // the full window width, blanks included.
  std::vector<std::string> rows;
  Position cursor;
};

// Lets GoogleTest name the case in its messages instead of dumping the bytes of the structure.
std::ostream& operator<<(std::ostream& os, const ControlCase& c) {
  return os << c.name;
}

class ConsoleControlTest : public ScreenTest, public testing::WithParamInterface<ControlCase> {};

TEST_P(ConsoleControlTest, CarriesOutControlCharacters) {
  const ControlCase& c = GetParam();
  s->console.SetWindow(11, 6, 20, 9);
  s->console.MoveTo(3, 2);
  s->console.Write(c.text);
  for (int row = 0; row < 4; ++row) {
    EXPECT_EQ(Text(11, 6 + row, 10), c.rows[static_cast<std::size_t>(row)]) << "row " << row + 1;
  }
  EXPECT_EQ((Position{s->console.CursorColumn(), s->console.CursorRow()}), c.cursor);
  // None of the cases holds a bell, so no control character handled here may make a sound.
  EXPECT_TRUE(host->Tones().empty());
}

// Output starts at (3, 2). In lineFeedKeepsColumn, AB leaves the cursor at column 5 and the line
// feed moves it straight down, so C lands on (5, 3). In lineFeedOnLastRowScrolls, A leaves it at
// (4, 2); two line feeds reach row 4, the third scrolls A up to row 1, and B goes to (4, 4).
INSTANTIATE_TEST_SUITE_P(
    Cases, ConsoleControlTest,
    testing::Values(ControlCase{"carriageReturn",
                                "AB\rC",
                                {"          ", "C AB      ", "          ", "          "},
                                {2, 2}},
                    ControlCase{"lineFeedKeepsColumn",
                                "AB\nC",
                                {"          ", "  AB      ", "    C     ", "          "},
                                {6, 3}},
                    ControlCase{"crLf",
                                "AB\r\nC",
                                {"          ", "  AB      ", "C         ", "          "},
                                {2, 3}},
                    ControlCase{"backspaceDoesNotErase",
                                "ABC\b\bX",
                                {"          ", "  AXC     ", "          ", "          "},
                                {5, 2}},
                    ControlCase{"backspaceStopsAtFirstColumn",
                                "\b\b\b\bA",
                                {"          ", "A         ", "          ", "          "},
                                {2, 2}},
                    ControlCase{"lineFeedOnLastRowScrolls",
                                "A\n\n\nB",
                                {"  A       ", "          ", "          ", "   B      "},
                                {5, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConsoleTest, BellBeepsAndWritesNothing) {
  s->console.MoveTo(4, 4);
  s->console.Write("\a");
  // One bell leaves two entries in the host's tone record.
  EXPECT_EQ(host->Tones().size(), 2u);
  // Row strips trailing blanks, so an empty string means that the whole row is blank.
  EXPECT_EQ(Row(4), "");
  EXPECT_EQ(Cursor(), (Position{4, 4}));
}

TEST_F(ConsoleTest, WriteGlyphsShowsControlCharactersAndWrapsLikeWrite) {
  s->console.SetWindow(11, 6, 20, 9);
  s->console.MoveTo(3, 2);
  // Twelve characters from column 3 of a ten column window: eight fill row 2 up to its edge, and
  // EFGH wraps to row 3, leaving the cursor at (5, 3).
  s->console.WriteGlyphs("AB\r\n\b\aCDEFGH");
  EXPECT_EQ(Text(11, 6, 10), "          ");
  // CR, LF, backspace and bell as the glyphs of their codes.
  ExpectScreen(Shown(), {.column = 11, .row = 7, .width = 10, .height = 2}, R"(
  AB♪◙◘•CD
EFGH
)");
  EXPECT_EQ((Position{s->console.CursorColumn(), s->console.CursorRow()}), (Position{5, 3}));
  EXPECT_TRUE(host->Tones().empty());
}

TEST_F(ConsoleTest, LineFeedAndBackspacesLayOutARectangle) {
  // A month block: 7 rows of 18 characters joined by a line feed and 18 backspaces.
  std::string block;
  for (int row = 0; row < 7; ++row) {
    if (row > 0) block += "\n" + std::string(18, '\b');
    for (int i = 0; i < 6; ++i) block += " " + std::to_string(row + 1) + std::to_string(i);
  }
  // 7 rows of 18 characters plus 6 joints of 19 (one line feed, 18 backspaces): 126 + 114 = 240.
  ASSERT_EQ(block.size(), 240u);
  // Each row runs from column 5 to 22 and leaves the cursor at 23. The line feed keeps that column
  // and the 18 backspaces return to 5, so the block depends on backspace not erasing and on line
  // feed not returning to the first column.
  s->console.MoveTo(5, 3);
  s->console.Write(block);
  ExpectScreen(Shown(), {.column = 1, .row = 3, .width = 80, .height = 7}, R"(
     10 11 12 13 14 15
     20 21 22 23 24 25
     30 31 32 33 34 35
     40 41 42 43 44 45
     50 51 52 53 54 55
     60 61 62 63 64 65
     70 71 72 73 74 75
)");
  EXPECT_EQ(Row(2), "");
  EXPECT_EQ(Row(10), "");
  EXPECT_EQ(Cursor(), (Position{23, 9}));
}

TEST_F(ConsoleTest, OutputContinuesWherePlaceCursorPutTheCursorEvenOutsideTheWindow) {
  s->console.SetWindow(11, 6, 30, 10);
  // PlaceCursor takes absolute positions and is not bound to the console's window. Write must go
  // on from the video cursor, not from a position the console remembers, even at (1, 1) outside
  // the window.
  s->video.PlaceCursor(1, 1);
  s->console.Write("Hi");
  EXPECT_EQ(Row(1), "Hi");
  EXPECT_EQ(Cursor(), (Position{3, 1}));
  s->video.PlaceCursor(25, 8);
  s->console.Write("xyz");
  EXPECT_EQ(Text(25, 8, 3), "xyz");
}

TEST_F(ConsoleTest, ClearWindowBlanksTheWindowInTheTextAttributeAndHomesTheCursor) {
  FillPattern();
  const std::vector<uint8_t> before = Snapshot();
  s->console.SetWindow(11, 6, 30, 10);
  // Away from the corner, so that the homing done by ClearWindow can be seen.
  s->console.MoveTo(5, 5);
  s->console.SetTextAttribute(0x4E);
  s->console.ClearWindow();
  EXPECT_EQ(Cursor(), (Position{11, 6}));
  for (int row = 6; row <= 10; ++row) {
    EXPECT_EQ(Text(11, row, 20), std::string(20, ' ')) << row;
    EXPECT_EQ(Attrs(11, row, 20), Repeat("4E", 20)) << row;
  }
  PutBack(before, 11, 6, 30, 10);
  EXPECT_EQ(FirstDifference(before), "none");
}

TEST_F(ConsoleTest, ClearToLineEndBlanksUpToTheWindowsRightEdge) {
  FillPattern();
  const std::string beyond = Text(31, 7, 2);
  const std::string before = Text(11, 7, 4);
  s->console.SetWindow(11, 6, 30, 10);
  // Window column 5 is screen column 15; from there to the edge at 30 are 16 cells. The four cells
  // to its left and the two beyond the edge must stay.
  s->console.MoveTo(5, 2);
  s->console.SetTextAttribute(0x30);
  s->console.ClearToLineEnd();
  EXPECT_EQ(Text(11, 7, 4), before);
  EXPECT_EQ(Text(15, 7, 16), std::string(16, ' '));
  EXPECT_EQ(Attr(15, 7), 0x30);
  EXPECT_EQ(Attr(30, 7), 0x30);
  EXPECT_EQ(Text(31, 7, 2), beyond);
  EXPECT_EQ(Cursor(), (Position{15, 7}));
  s->console.MoveTo(20, 1);  // the last column: one cell
  s->console.ClearToLineEnd();
  EXPECT_EQ(Char(30, 6), ' ');
  // The pattern starts at '!' and never contains a blank, so a non-blank here proves that the cell
  // to the left was not cleared.
  EXPECT_NE(Char(29, 6), ' ');
}

TEST_F(ConsoleTest, ForegroundAndBackgroundReplaceTheirBits) {
  struct Case {
    uint8_t start;
    bool foreground;  // else background
    uint8_t colour;
    uint8_t expected;
  };
  // A foreground replaces the low four bits and the blink bit 0x80, which is set for colours above
  // 15: 20 on 0x17 gives 4 plus blinking, 0x94, while 3 on 0x9E clears the blinking, 0x13. A
  // background replaces just bits 4 to 6 with its low three bits: 9 counts as 1 and leaves 0x9E
  // unchanged, and 8 counts as 0.
  const std::vector<Case> cases = {
      {0x9E, true, 3, 0x13},   {0x9E, true, 15, 0x1F}, {0x17, true, 20, 0x94},
      {0x17, true, 143, 0x9F}, {0x17, true, 16, 0x90}, {0x00, true, 255, 0x8F},
      {0x9E, false, 5, 0xDE},  {0x9E, false, 9, 0x9E}, {0x9E, false, 15, 0xFE},
      {0x7F, false, 0, 0x0F},  {0x8F, false, 8, 0x8F},
  };
  for (const Case& c : cases) {
    s->console.SetTextAttribute(c.start);
    if (c.foreground) {
      s->console.SetForeground(c.colour);
    } else {
      s->console.SetBackground(c.colour);
    }
    // The values are widened to int because a uint8_t would be printed as a character.
    EXPECT_EQ(s->console.TextAttribute(), c.expected)
        << std::hex << int{c.start} << (c.foreground ? " fg " : " bg ") << std::dec
        << int{c.colour};
  }
}

TEST_F(ConsoleTest, RestoreStartAttributeAndTheFixedColourSettings) {
  s->console.BlackOnGrey();
  EXPECT_EQ(s->console.TextAttribute(), 0x70);
  s->console.GreyOnBlack();
  EXPECT_EQ(s->console.TextAttribute(), 0x07);
  // The attribute is already 0x07 after GreyOnBlack, so it is changed first; otherwise a restore
  // that did nothing would pass.
  s->console.SetTextAttribute(0xCE);
  s->console.RestoreStartAttribute();
  EXPECT_EQ(s->console.TextAttribute(), 0x07);
}

}  // namespace
}  // namespace screen
