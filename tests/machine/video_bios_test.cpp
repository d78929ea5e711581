/*
 * Checks the emulated video BIOS: its start state, scrolling, character and string output,
 * teletype output, mode setting and the status port. A test builds a VideoBios, with false for the
 * colour adapter or true for monochrome, and often fills its memory with a known pattern. It then
 * calls a service either directly or through Dispatch with a filled register set, which also
 * covers how registers map to arguments. Results are read from cells, attributes and the cursor.
 * Services with many variants run as parameterised tests whose case structs hold input and
 * expected outcome.
 */
#include "machine/video_bios.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "support/case_name.h"

namespace machine {
namespace {

// Writes straight into video memory, past the services under test. A cell is two bytes, character
// first and attribute second, so in 80 columns row 2, column 2 starts at byte (2 * 80 + 2) * 2 =
// 324. The width comes from the current mode.
void Put(VideoBios& bios, int row, int column, uint8_t ch, uint8_t attr) {
  uint8_t* cell = bios.Memory() + (row * bios.Columns() + column) * 2;
  cell[0] = ch;
  cell[1] = attr;
}

// Every cell of row r holds the letter 'A' + r in attribute r + 1.
void FillByRow(VideoBios& bios) {
  // Letter and attribute both depend on the row, so a cell that has moved still shows where it
  // came from: row 24 holds 'Y' in attribute 25.
  for (int r = 0; r < kScreenRows; ++r) {
    for (int c = 0; c < bios.Columns(); ++c) {
      Put(bios, r, c, static_cast<uint8_t>('A' + r), static_cast<uint8_t>(r + 1));
    }
  }
}

// Both ends are included, so 0 to 79 gives 80 characters.
std::string RowText(const VideoBios& bios, int row, int from, int to) {
  std::string text;
  for (int c = from; c <= to; ++c) text.push_back(static_cast<char>(bios.CharAt(row, c)));
  return text;
}

// The remaining registers keep their initial values; a test sets those its service reads.
Registers Ah(uint8_t function) {
  Registers r;
  r.set_ah(function);
  return r;
}

TEST(VideoBios, ColourAdapterStartsInModeThreeWithBlankScreen) {
  VideoBios bios(false);
  EXPECT_EQ(bios.Mode(), 3);
  EXPECT_EQ(bios.Columns(), 80);
  // Bits 4 and 5 of the equipment word tell the initial display: 0x20 for colour with 80 columns,
  // 0x30 for monochrome.
  EXPECT_EQ(bios.EquipmentWord() & 0x30, 0x20);
  EXPECT_EQ(bios.CharAt(24, 79), ' ');
  EXPECT_EQ(bios.AttrAt(24, 79), 0x07);
}

TEST(VideoBios, MonochromeAdapterStartsInModeSeven) {
  VideoBios bios(true);
  EXPECT_EQ(bios.Mode(), 7);
  EXPECT_EQ(bios.Columns(), 80);
  EXPECT_EQ(bios.EquipmentWord() & 0x30, 0x30);
}

// Scrolling rows 2-6, columns 10-19 (0-based) of a screen whose rows are A, B, C, ...
struct ScrollCase {
  bool up;
  int lines;
  const char* rows;  // first character of rows 2..6 inside the rectangle; '.' blank
};

// GoogleTest uses this operator to print a case; without it a failure would show the raw bytes of
// the struct.
std::ostream& operator<<(std::ostream& os, const ScrollCase& c) {
  return os << (c.up ? "up " : "down ") << c.lines;
}

class ScrollTest : public testing::TestWithParam<ScrollCase> {};

TEST_P(ScrollTest, MovesRowsInsideTheRectangleAndBlanksIncomingRowsInTheAttribute) {
  const ScrollCase& c = GetParam();
  VideoBios bios(false);
  FillByRow(bios);
  // After the direction, line count and fill attribute come top row, left column, bottom row and
  // right column, all inclusive.
  bios.Scroll(c.up, c.lines, 0x1E, 2, 10, 6, 19);
  for (int r = 2; r <= 6; ++r) {
    const char expected = c.rows[r - 2];
    for (int col = 10; col <= 19; ++col) {
      if (expected == '.') {
        EXPECT_EQ(bios.CharAt(r, col), ' ') << "row " << r << " col " << col;
        EXPECT_EQ(bios.AttrAt(r, col), 0x1E) << "row " << r << " col " << col;
      } else {
        EXPECT_EQ(bios.CharAt(r, col), expected) << "row " << r << " col " << col;
        // The attribute must travel with its character. A 'D' came from row 3, whose attribute is
        // 'D' - 'A' + 1 = 4.
        EXPECT_EQ(bios.AttrAt(r, col), expected - 'A' + 1) << "row " << r << " col " << col;
      }
    }
    // The columns beside the rectangle keep their row.
    EXPECT_EQ(bios.CharAt(r, 9), 'A' + r);
    EXPECT_EQ(bios.CharAt(r, 20), 'A' + r);
  }
  // The rows directly above and below the rectangle must stay as they were.
  EXPECT_EQ(RowText(bios, 1, 10, 19), std::string(10, 'B'));
  EXPECT_EQ(RowText(bios, 7, 10, 19), std::string(10, 'H'));
}

// The rectangle is five rows high. Up by 2 puts E, F and G from rows 4 to 6 into rows 2 to 4 and
// blanks the last two; down by 3 leaves only C and D, in rows 5 and 6. A count of 0 clears the
// whole rectangle, as does a count of 5 or more.
INSTANTIATE_TEST_SUITE_P(Cases, ScrollTest,
                         testing::Values(ScrollCase{true, 1, "DEFG."},   //
                                         ScrollCase{true, 2, "EFG.."},   //
                                         ScrollCase{true, 4, "G...."},   //
                                         ScrollCase{true, 0, "....."},   //
                                         ScrollCase{true, 5, "....."},   //
                                         ScrollCase{true, 9, "....."},   //
                                         ScrollCase{false, 1, ".CDEF"},  //
                                         ScrollCase{false, 3, "...CD"},  //
                                         ScrollCase{false, 0, "....."},  //
                                         ScrollCase{false, 5, "....."}),
                         test_support::PrintedName());

TEST(VideoBios, ScrollThroughTheDispatcherTakesRectangleAndAttributeFromRegisters) {
  VideoBios bios(false);
  FillByRow(bios);
  // Function 07h scrolls down. With one line over rows 0 and 1, columns 0 to 3, row 0 turns blank
  // there and its A's land in row 1, while column 4 lies outside and keeps its letters.
  Registers r = Ah(0x07);
  r.set_al(1);
  r.bx = 0x4F00;  // BH: attribute
  r.cx = 0x0000;  // CH row 0, CL column 0
  r.dx = 0x0103;  // DH row 1, DL column 3
  bios.Dispatch(r);
  EXPECT_EQ(RowText(bios, 0, 0, 4), "    A");
  EXPECT_EQ(bios.AttrAt(0, 0), 0x4F);
  EXPECT_EQ(RowText(bios, 1, 0, 4), "AAAAB");
}

TEST(VideoBios, WriteCharAttrWritesCountCellsAndLeavesTheCursor) {
  VideoBios bios(false);
  // From column 77 three cells remain in the row, so two of the five characters fall into columns
  // 0 and 1 of row 4.
  bios.SetCursorPosition(3, 77);
  Registers r = Ah(0x09);
  r.set_al('x');
  r.bx = 0x0071;  // BH page 0, BL attribute
  r.cx = 5;
  bios.Dispatch(r);
  // The run goes on into the next row, as video memory is one array.
  EXPECT_EQ(RowText(bios, 3, 76, 79), " xxx");
  EXPECT_EQ(RowText(bios, 4, 0, 2), "xx ");
  EXPECT_EQ(bios.AttrAt(3, 77), 0x71);
  EXPECT_EQ(bios.AttrAt(4, 1), 0x71);
  EXPECT_EQ(bios.AttrAt(4, 2), 0x07);
  EXPECT_EQ(bios.ReadCursor().row, 3);
  EXPECT_EQ(bios.ReadCursor().column, 77);
}

TEST(VideoBios, WriteCharAttrStopsAtTheEndOfTheScreen) {
  VideoBios bios(false);
  bios.SetCursorPosition(24, 78);
  // Only two cells remain before the end of the screen. The other eight of the ten are dropped and
  // must not wrap round to the top left corner.
  bios.WriteCharAttr('z', 0x12, 10);
  EXPECT_EQ(RowText(bios, 24, 77, 79), " zz");
  EXPECT_EQ(bios.CharAt(0, 0), ' ');
}

TEST(VideoBios, ReadCursorAndReadCharAttrThroughTheDispatcher) {
  VideoBios bios(false);
  Put(bios, 10, 20, 'Q', 0x9E);
  bios.SetCursorPosition(10, 20);
  // Bit 5 of the start line (0x20, set in 0x32) turns the cursor off. The value must still come
  // back unchanged in CH.
  bios.SetCursorShape(0x32, 0x07);
  Registers r = Ah(0x03);
  bios.Dispatch(r);
  EXPECT_EQ(r.dh(), 10);
  EXPECT_EQ(r.dl(), 20);
  EXPECT_EQ(r.ch(), 0x32);
  EXPECT_EQ(r.cl(), 0x07);
  EXPECT_TRUE(bios.ReadCursor().Hidden());
  r = Ah(0x08);
  bios.Dispatch(r);
  // The attribute is returned in AH and the character in AL, here 0x9E51.
  EXPECT_EQ(r.ax, 0x9E00 | 'Q');
}

TEST(VideoBios, UnknownFunctionChangesNothing) {
  VideoBios bios(false);
  FillByRow(bios);
  bios.SetCursorPosition(4, 4);
  // The lambda is called on the spot so that the copy of video memory can be const. It is compared
  // byte for byte after the call.
  const std::array<uint8_t, kMaxCells* 2> before = [&] {
    std::array<uint8_t, kMaxCells * 2> copy{};
    std::copy_n(bios.Memory(), copy.size(), copy.begin());
    return copy;
  }();
  Registers r = Ah(0x55);
  r.bx = 0x1234;
  r.cx = 0x5678;
  r.dx = 0x9ABC;
  bios.Dispatch(r);
  EXPECT_EQ(r.ax, 0x5500);
  EXPECT_EQ(r.bx, 0x1234);
  EXPECT_EQ(r.cx, 0x5678);
  EXPECT_EQ(r.dx, 0x9ABC);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), bios.Memory()));
  EXPECT_EQ(bios.ReadCursor().column, 4);
}

// Teletype output at (row, column) of one character: where the cursor goes, what is written.
struct TeletypeCase {
  // Used as the suffix of the test name, so it must be unique among the cases and contain only
  // characters that GoogleTest accepts there.
  const char* name;
  uint8_t ch;
  int row, column;
  int expectedRow, expectedColumn;
};

std::ostream& operator<<(std::ostream& os, const TeletypeCase& c) {
  return os << c.name;
}

class TeletypeTest : public testing::TestWithParam<TeletypeCase> {};

TEST_P(TeletypeTest, MovesTheCursor) {
  const TeletypeCase& c = GetParam();
  VideoBios bios(false);
  bios.SetCursorPosition(c.row, c.column);
  bios.Teletype(c.ch);
  EXPECT_EQ(bios.ReadCursor().row, c.expectedRow);
  EXPECT_EQ(bios.ReadCursor().column, c.expectedColumn);
}

// A glyph in column 79 moves the cursor to the start of the next row. Backspace stops at column 0
// and does not climb to the row above. Line feed keeps the column, and in row 24 the cursor stays
// in that row.
INSTANTIATE_TEST_SUITE_P(Cases, TeletypeTest,
                         testing::Values(TeletypeCase{"glyph", 'a', 3, 7, 3, 8},
                                         TeletypeCase{"glyphAtRightEdge", 'a', 3, 79, 4, 0},
                                         TeletypeCase{"backspace", 8, 3, 7, 3, 6},
                                         TeletypeCase{"backspaceAtLeftEdge", 8, 3, 0, 3, 0},
                                         TeletypeCase{"lineFeed", 10, 3, 7, 4, 7},
                                         TeletypeCase{"lineFeedAtBottom", 10, 24, 7, 24, 7},
                                         TeletypeCase{"carriageReturn", 13, 3, 7, 3, 0},
                                         TeletypeCase{"bell", 7, 3, 7, 3, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VideoBios, TeletypeWritesTheGlyphInTheAttributeAlreadyThere) {
  VideoBios bios(false);
  // Teletype gets no attribute of its own, so the cell is given one that differs from the default
  // 0x07 to show that it survives.
  Put(bios, 2, 2, ' ', 0x4E);
  bios.SetCursorPosition(2, 2);
  bios.Teletype('k');
  EXPECT_EQ(bios.CharAt(2, 2), 'k');
  EXPECT_EQ(bios.AttrAt(2, 2), 0x4E);
}

TEST(VideoBios, TeletypeControlCharactersWriteNoGlyph) {
  VideoBios bios(false);
  int bells = 0;
  bios.onBell = [&] { ++bells; };
  bios.SetCursorPosition(5, 5);
  // From (5, 5) the bell leaves the cursor alone, backspace moves it to (5, 4), line feed to (6,
  // 4) and carriage return to (6, 0). The bottom row is not reached, so no scroll can hide a glyph
  // written by mistake.
  for (const uint8_t ch : {7, 8, 10, 13}) bios.Teletype(ch);
  EXPECT_EQ(bells, 1);
  for (int r = 0; r < kScreenRows; ++r) EXPECT_EQ(RowText(bios, r, 0, 79), std::string(80, ' '));
}

TEST(VideoBios, TeletypeScrollsTheWholeScreenAtTheBottom) {
  VideoBios bios(false);
  FillByRow(bios);
  bios.SetCursorPosition(24, 79);
  // The '!' replaces the last 'Y' before the cursor runs off the screen and forces the scroll.
  // That is why row 23 then ends in "Y!" and the B's of row 1 are at the top.
  bios.Teletype('!');
  EXPECT_EQ(RowText(bios, 23, 78, 79), "Y!");  // the old bottom row moved up
  EXPECT_EQ(RowText(bios, 0, 0, 1), "BB");
  EXPECT_EQ(RowText(bios, 24, 0, 79), std::string(80, ' '));
  EXPECT_EQ(bios.AttrAt(24, 0), 25);  // the attribute that was under the cursor
  EXPECT_EQ(bios.ReadCursor().row, 24);
  EXPECT_EQ(bios.ReadCursor().column, 0);

  // A line feed in the bottom row scrolls as well, taking "Y!" from row 23 to row 22, but keeps
  // the column.
  bios.SetCursorPosition(24, 3);
  bios.Teletype(10);
  EXPECT_EQ(RowText(bios, 22, 78, 79), "Y!");
  EXPECT_EQ(bios.ReadCursor().row, 24);
  EXPECT_EQ(bios.ReadCursor().column, 3);
}

// The write-string service in its four modes, at row 6 column 10 with the cursor elsewhere.
struct WriteStringCase {
  // Bit 0 makes the cursor follow the text, and bit 1 says that an attribute comes after each
  // character in the string. Mode 3 does both.
  uint8_t mode;
  int expectedColumn;  // cursor column afterwards, row 6 unless the cursor stays at (1, 1)
  bool cursorMoves;
};

std::ostream& operator<<(std::ostream& os, const WriteStringCase& c) {
  // Converted to int because a uint8_t would be printed as a character, which for these small
  // values is unreadable.
  return os << "mode " << int{c.mode};
}

class WriteStringTest : public testing::TestWithParam<WriteStringCase> {};

TEST_P(WriteStringTest, WritesCharactersAndAttributesAndPlacesTheCursor) {
  const WriteStringCase& c = GetParam();
  VideoBios bios(false);
  bios.SetCursorPosition(1, 1);
  const bool pairs = (c.mode & 2) != 0;
  // The pairs are separate literals because a hex escape takes in all hex digits after it: "\x1FB"
  // would be read as one escape instead of 0x1F and 'B'.
  const std::string text = pairs ? std::string(
                                       "A\x1F"
                                       "B\x2E"
                                       "C\x4A")
                                 : std::string("ABC");
  Registers r = Ah(0x13);
  r.set_al(c.mode);
  // BL holds the attribute for modes 0 and 1. In modes 2 and 3 the attributes in the string take
  // its place.
  r.bx = 0x0071;
  // CX counts characters and not bytes: it is 3 for the six bytes of the paired string too.
  r.cx = 3;
  r.set_dh(6);
  r.set_dl(10);
  // This is a plain pointer into text, which therefore has to stay alive and unchanged until
  // Dispatch returns.
  r.esbp = reinterpret_cast<const uint8_t*>(text.data());
  bios.Dispatch(r);
  EXPECT_EQ(RowText(bios, 6, 9, 13), " ABC ");
  const std::array<uint8_t, 3> attrs =
      pairs ? std::array<uint8_t, 3>{0x1F, 0x2E, 0x4A} : std::array<uint8_t, 3>{0x71, 0x71, 0x71};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(bios.AttrAt(6, 10 + i), attrs[i]) << i;
  EXPECT_EQ(bios.AttrAt(6, 13), 0x07);
  EXPECT_EQ(bios.ReadCursor().row, c.cursorMoves ? 6 : 1);
  EXPECT_EQ(bios.ReadCursor().column, c.expectedColumn);
}

INSTANTIATE_TEST_SUITE_P(Modes, WriteStringTest,
                         testing::Values(WriteStringCase{0, 1, false}, WriteStringCase{1, 13, true},
                                         WriteStringCase{2, 1, false},
                                         WriteStringCase{3, 13, true}),
                         test_support::PrintedName());

TEST(VideoBios, WriteStringCarriesOutControlCharacters) {
  VideoBios bios(false);
  int bells = 0;
  bios.onBell = [&] { ++bells; };
  const std::string text = "ab\rc\n\bd\a";
  // Starting at (2, 5), "ab" fills columns 5 and 6, the carriage return goes to column 0 and 'c'
  // is written there. The line feed leads to (3, 1), backspace to (3, 0), 'd' is written and the
  // cursor ends at (3, 1); the bell moves nothing.
  bios.WriteString(1, 0x1E, reinterpret_cast<const uint8_t*>(text.data()),
                   static_cast<int>(text.size()), 2, 5);
  EXPECT_EQ(RowText(bios, 2, 0, 7), "c    ab ");
  EXPECT_EQ(bios.AttrAt(2, 0), 0x1E);
  EXPECT_EQ(RowText(bios, 3, 0, 1), "d ");
  EXPECT_EQ(bells, 1);
  EXPECT_EQ(bios.ReadCursor().row, 3);
  EXPECT_EQ(bios.ReadCursor().column, 1);
}

struct ModeCase {
  uint8_t mode;
  int columns;
};

std::ostream& operator<<(std::ostream& os, const ModeCase& c) {
  return os << "mode " << int{c.mode};
}

class SetModeTest : public testing::TestWithParam<ModeCase> {};

TEST_P(SetModeTest, SetsWidthClearsTheScreenAndHomesTheCursor) {
  const ModeCase& c = GetParam();
  VideoBios bios(false);
  // Screen and cursor are changed first, as otherwise a mode change that cleared nothing would
  // pass.
  FillByRow(bios);
  bios.SetCursorPosition(7, 7);
  const uint16_t equipment = bios.EquipmentWord();
  Registers r = Ah(0x00);
  r.set_al(c.mode);
  bios.Dispatch(r);
  EXPECT_EQ(bios.Mode(), c.mode);
  EXPECT_EQ(bios.Columns(), c.columns);
  // The equipment word describes the installed adapter, so it must not change even when mode 7 is
  // set on the colour adapter.
  EXPECT_EQ(bios.EquipmentWord(), equipment);
  EXPECT_EQ(bios.ReadCursor().row, 0);
  EXPECT_EQ(bios.ReadCursor().column, 0);
  // The whole of video memory is checked, not just the 25 * 40 = 1000 cells that a 40-column mode
  // shows. ASSERT stops at the first wrong cell and spares a message for each one after it.
  for (int i = 0; i < kMaxCells; ++i) {
    ASSERT_EQ(bios.Memory()[2 * i], ' ') << i;
    ASSERT_EQ(bios.Memory()[2 * i + 1], 0x07) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, SetModeTest,
                         testing::Values(ModeCase{0, 40}, ModeCase{1, 40}, ModeCase{2, 80},
                                         ModeCase{3, 80}, ModeCase{4, 40}, ModeCase{5, 40},
                                         ModeCase{6, 80}, ModeCase{7, 80}),
                         test_support::PrintedName());

TEST(VideoBios, FortyColumnModeLaysRowsFortyCellsApart) {
  VideoBios bios(false);
  bios.SetMode(1);
  // Column 39 is the last one in this mode, so 'a' goes to byte 79 * 2 = 158 and the cursor wraps.
  // The 'b' then lands in the very next cell, at byte 160.
  bios.SetCursorPosition(1, 39);
  bios.Teletype('a');
  bios.Teletype('b');
  EXPECT_EQ(bios.Memory()[(1 * 40 + 39) * 2], 'a');
  EXPECT_EQ(bios.Memory()[(2 * 40 + 0) * 2], 'b');
  EXPECT_EQ(bios.CharAt(2, 0), 'b');
}

TEST(VideoBios, StatusPortTogglesTheRetraceBitAndCountsRetraces) {
  VideoBios bios(false);
  int begun = 0;
  bios.onRetrace = [&] { ++begun; };
  EXPECT_EQ(bios.Retraces(), 0u);
  // Power-on finds the adapter in a retrace; the first read sees it end.
  EXPECT_EQ(bios.ReadStatusPort() & 0x08, 0);
  EXPECT_EQ(bios.ReadStatusPort() & 0x08, 0x08);
  EXPECT_EQ(bios.ReadStatusPort() & 0x08, 0);
  EXPECT_EQ(bios.ReadStatusPort() & 0x08, 0x08);
  // Only the two changes from 0 to 0x08 count, and the callback runs once for each. The retrace
  // already under way at the start is not included.
  EXPECT_EQ(bios.Retraces(), 2u);
  EXPECT_EQ(begun, 2);
}

}  // namespace
}  // namespace machine
