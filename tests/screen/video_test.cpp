/*
 * Checks `s->video` against the BIOS state of the test machine: the mode chosen at startup, cursor
 * shape and position, the equipment word, the retrace wait and direct access to video memory.
 * Values set through one side are read back through the other, by Bios(), the cell readers or the
 * console window. Start replaces the machine when a test needs the other adapter. Mode changes go
 * through `s->SetVideoMode`, which also resets the console window, the current rectangle and the
 * window list.
 */
#include "screen/video.h"

#include <gtest/gtest.h>

#include <vector>

#include "screen/screen_fixture.h"
#include "support/case_name.h"

namespace screen {
namespace {

using VideoTest = ScreenTest;

TEST_F(VideoTest, StartupChoosesTheModeByTheAdapter) {
  EXPECT_FALSE(s->video.IsMonochrome());
  EXPECT_EQ(s->video.VideoMode(), 3);
  EXPECT_EQ(s->video.ScreenColumns(), 80);
  EXPECT_EQ(s->video.CurrentRect(), (Rect{1, 1, 80, 25}));
  EXPECT_EQ(s->console.Window(), (Rect{1, 1, 80, 25}));
  EXPECT_FALSE(s->video.CursorHidden());
  EXPECT_EQ(Bios().ReadCursor().start, 6);  // 12, 13 scaled for the 8-line cell
  EXPECT_EQ(Bios().ReadCursor().end, 7);

  Start(true);
  EXPECT_TRUE(s->video.IsMonochrome());
  EXPECT_EQ(s->video.VideoMode(), 7);
  EXPECT_EQ(Bios().Mode(), 7);
  EXPECT_EQ(Bios().ReadCursor().start, 12);
  EXPECT_EQ(Bios().ReadCursor().end, 13);
}

// The mode is changed behind the video object's back, so an answer remembered from startup would
// fail here.
TEST_F(VideoTest, IsMonochromeFollowsTheModeByteOfTheBios) {
  Bios().SetMode(7);
  EXPECT_TRUE(s->video.IsMonochrome());
  Bios().SetMode(2);
  EXPECT_FALSE(s->video.IsMonochrome());
}

struct ShapeCase {
  bool monochrome;
  int16_t start, end;
  uint8_t expectedStart, expectedEnd;
};

std::ostream& operator<<(std::ostream& os, const ShapeCase& c) {
  return os << (c.monochrome ? "mode 7 " : "mode 3 ") << c.start << ", " << c.end;
}

class CursorShapeTest : public ScreenTest, public testing::WithParamInterface<ShapeCase> {};

// The cursor is hidden first, so a start line without hidden bits proves that setting a shape
// shows the cursor again.
TEST_P(CursorShapeTest, LimitsAndScalesTheScanLines) {
  const ShapeCase& c = GetParam();
  Start(c.monochrome);
  s->video.SetCursorHidden(true);
  s->video.SetCursorShape(c.start, c.end);
  const CursorReading reading = s->video.ReadCursor();
  EXPECT_EQ(reading.start, c.expectedStart);  // no hidden bits: the cursor shows
  EXPECT_EQ(reading.end, c.expectedEnd);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CursorShapeTest,
    testing::Values(ShapeCase{true, 14, 20, 13, 13}, ShapeCase{false, 14, 20, 7, 7},
                    ShapeCase{false, -5, 3, 0, 3}, ShapeCase{true, -5, 3, 0, 3},
                    ShapeCase{false, 5, 2, 5, 5}, ShapeCase{false, 8, 8, 4, 4},
                    ShapeCase{false, 7, 7, 7, 7}, ShapeCase{false, 12, 13, 6, 7},
                    ShapeCase{true, 12, 13, 12, 13}, ShapeCase{false, 0, 13, 0, 7},
                    ShapeCase{false, 3, 9, 1, 4}, ShapeCase{true, 0x30, 5, 13, 13}),
    test_support::PrintedName());

// Hiding sets bits 0x30 in the start line, so 2 reads back as 0x32. These bits must not pass
// through the limits of SetCursorShape, which would cut 0x32 to the last line and lose the 2.
TEST_F(VideoTest, CursorHiddenRoundTripKeepsTheScanLines) {
  for (const bool monochrome : {false, true}) {
    Start(monochrome);
    s->video.SetCursorShape(2, 5);
    s->video.SetCursorHidden(true);
    EXPECT_TRUE(s->video.CursorHidden());
    EXPECT_TRUE(Bios().ReadCursor().Hidden());
    EXPECT_EQ(s->video.ReadCursor().start, 0x32);
    EXPECT_EQ(s->video.ReadCursor().end, 5);
    s->video.SetCursorHidden(true);  // twice hidden is still the same lines
    s->video.SetCursorHidden(false);
    EXPECT_FALSE(s->video.CursorHidden());
    EXPECT_EQ(s->video.ReadCursor().start, 2);
    EXPECT_EQ(s->video.ReadCursor().end, 5);
  }
}

// The window begins at (11, 6), yet PlaceCursor(1, 1) reaches the screen's corner. The console
// counts from its window: 80 - 11 + 1 = 70 and 25 - 6 + 1 = 20, even though that lies outside the
// window.
TEST_F(VideoTest, PlaceCursorIsAbsoluteAndReadCursorOneBased) {
  s->console.SetWindow(11, 6, 30, 10);
  s->video.PlaceCursor(1, 1);
  EXPECT_EQ(Cursor(), (Position{1, 1}));
  s->video.PlaceCursor(80, 25);
  const CursorReading reading = s->video.ReadCursor();
  EXPECT_EQ(reading.column, 80);
  EXPECT_EQ(reading.row, 25);
  EXPECT_EQ(s->console.CursorColumn(), 70);  // window-relative to (11, 6)
  EXPECT_EQ(s->console.CursorRow(), 20);
}

// The BIOS takes the position as two bytes: a position off the screen wraps to its low byte,
// and the BIOS limits that to the screen.
TEST_F(VideoTest, PlaceCursorOffTheScreenGoesThroughTheBytesOfThePosition) {
  struct Case {
    int16_t column, row;
    Position expected;
  };
  // One is subtracted before the cut to a byte. Column 300 gives 299, low byte 43, so column 44;
  // column -254 gives -255, byte 1, so column 2. Row -10 gives -11, byte 245, which is limited to
  // row 25.
  const std::vector<Case> cases = {{0, 0, {80, 25}},    {81, 26, {80, 25}}, {257, 2, {1, 2}},
                                   {-254, 3, {2, 3}},   {5, 257, {5, 1}},   {40, -10, {40, 25}},
                                   {300, 12, {44, 12}}, {1, 1, {1, 1}}};
  for (const Case& c : cases) {
    s->video.PlaceCursor(c.column, c.row);
    EXPECT_EQ(Cursor(), c.expected) << c.column << ", " << c.row;
  }
}

TEST_F(VideoTest, ReadCellSplitsTheAttributeUnderTheCursor) {
  Put(30, 12, 'K', 0x9E);
  s->video.PlaceCursor(30, 12);
  // Starting from -1, which is no colour, shows that ReadCell fills in both values. The attribute
  // 0x9E splits into 9 and 14, so the background keeps the top bit.
  int16_t foreground = -1;
  int16_t background = -1;
  EXPECT_EQ(s->video.ReadCell(foreground, background), 'K');
  EXPECT_EQ(foreground, 14);
  EXPECT_EQ(background, 9);
}

// SetVideoMode with an out-of-range mode takes the mode from the equipment word.
struct EquipmentCase {
  uint16_t bits;  // bits 4-5 of the equipment word
  int16_t mode;
  int16_t columns;
};

std::ostream& operator<<(std::ostream& os, const EquipmentCase& c) {
  return os << "bits " << (c.bits >> 4);
}

class EquipmentModeTest : public ScreenTest, public testing::WithParamInterface<EquipmentCase> {};

// 0x4241 has bits 4 and 5 clear, so the case alone decides them. The word must come back
// unchanged, since in this direction it is only read.
TEST_P(EquipmentModeTest, AnyOtherModeComesFromTheEquipmentBits) {
  const EquipmentCase& c = GetParam();
  const uint16_t word = static_cast<uint16_t>(0x4241 | c.bits);
  Bios().SetEquipmentWord(word);
  s->SetVideoMode(9);
  EXPECT_EQ(s->video.VideoMode(), c.mode);
  EXPECT_EQ(Bios().Mode(), c.mode);
  EXPECT_EQ(s->video.ScreenColumns(), c.columns);
  EXPECT_EQ(Bios().EquipmentWord(), word);
  EXPECT_EQ(s->video.CurrentRect(), (Rect{1, 1, c.columns, 25}));
  EXPECT_EQ(s->console.Window(), (Rect{1, 1, c.columns, 25}));
}

// Bits 0x20 lead to mode 3, not 2, although both modes write these bits when set directly.
INSTANTIATE_TEST_SUITE_P(Cases, EquipmentModeTest,
                         testing::Values(EquipmentCase{0x00, 0, 40}, EquipmentCase{0x10, 1, 40},
                                         EquipmentCase{0x20, 3, 80}, EquipmentCase{0x30, 7, 80}),
                         test_support::PrintedName());

TEST_F(VideoTest, ValidModesWriteTheirEquipmentBitsAndTheirWidth) {
  struct Case {
    int16_t mode;
    uint16_t bits;
    int16_t columns;
  };
  const std::vector<Case> cases = {{0, 0x10, 40}, {1, 0x10, 40}, {2, 0x20, 80}, {3, 0x20, 80},
                                   {4, 0x20, 40}, {5, 0x20, 40}, {6, 0x20, 80}, {7, 0x30, 80}};
  for (const Case& c : cases) {
    // 0xFFCF is every bit except 4 and 5. Setting it again for each mode removes the bits of the
    // previous case, and the comparison also shows that the other fourteen bits survive.
    Bios().SetEquipmentWord(0xFFCF);
    s->SetVideoMode(c.mode);
    EXPECT_EQ(Bios().EquipmentWord(), 0xFFCF | c.bits) << c.mode;
    EXPECT_EQ(s->video.ScreenColumns(), c.columns) << c.mode;
    EXPECT_EQ(Bios().Columns(), c.columns) << c.mode;
    EXPECT_EQ(s->console.Window().right, c.columns) << c.mode;
  }
  // Here the word says 0x30, so each number outside 0 to 7 ends in mode 7.
  for (const int16_t other : {8, -1, 19}) {
    Bios().SetEquipmentWord(0x0030);
    s->SetVideoMode(other);
    EXPECT_EQ(s->video.VideoMode(), 7) << other;
  }
}

TEST_F(VideoTest, SetVideoModeClearsTheScreenAndEmptiesTheWindowList) {
  FillPattern();
  WindowHandle w = s->windows.MakeScreenWindow({{10, 5, 30, 10}, {12, 13}, {7, 0}, 0, {7, 0}});
  ASSERT_TRUE(s->windows.ShowScreenWindow(w));
  // Mode 3 is already in effect from startup; setting it again must still clear everything.
  s->SetVideoMode(3);
  EXPECT_EQ(s->windows.Count(), 0u);
  EXPECT_EQ(s->windows.ActiveScreenWindow(), nullptr);
  EXPECT_FALSE(s->windows.HideTopScreenWindow());
  EXPECT_EQ(s->console.Window(), (Rect{1, 1, 80, 25}));
  EXPECT_EQ(s->video.CurrentRect(), (Rect{1, 1, 80, 25}));
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(Row(row), "") << row;
}

TEST_F(VideoTest, WaitForRetraceWaitsForExactlyOneRetraceToBegin) {
  EXPECT_EQ(Bios().Retraces(), 0u);
  s->video.WaitForRetrace();
  EXPECT_EQ(Bios().Retraces(), 1u);
  s->video.WaitForRetrace();
  s->video.WaitForRetrace();
  EXPECT_EQ(Bios().Retraces(), 3u);
  // A retrace already in progress is let pass.
  ASSERT_NE(pc->ReadPort(0x3DA) & 0x08, 0x08);
  // Bit 3 of port 0x3DA reports the vertical retrace, and reading the port moves the machine on.
  // This second read finds the fourth retrace under way, so the wait below has to let it end and
  // returns at the start of the fifth.
  ASSERT_EQ(pc->ReadPort(0x3DA) & 0x08, 0x08);
  s->video.WaitForRetrace();
  EXPECT_EQ(Bios().Retraces(), 5u);
}

// A cell is two bytes, character then attribute. Column 10 of row 4 is cell 3 * 80 + 9 = 249, so
// its bytes are at 498 and 499.
TEST_F(VideoTest, VideoMemoryIsTheCellArray) {
  s->video.VideoMemory()[((4 - 1) * 80 + 10 - 1) * 2] = 'M';
  s->video.VideoMemory()[((4 - 1) * 80 + 10 - 1) * 2 + 1] = 0x5A;
  EXPECT_EQ(Char(10, 4), 'M');
  EXPECT_EQ(Attr(10, 4), 0x5A);
}

}  // namespace
}  // namespace screen
