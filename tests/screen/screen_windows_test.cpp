/*
 * Exercises the overlapping screen windows and the two cell operations tested beside them, copying
 * a region and recolouring a run. Showing a window saves the cells it will cover and gives it the
 * console, the cursor and the colours; hiding the top one puts the cells back and returns that
 * state to the window below or, after the last, to the desktop. Saved cells are right only when
 * restored in reverse order, which is why a covered window cannot be discarded. The tests
 * therefore compare whole screen snapshots as well as the state that the console and the video
 * layer report.
 */
#include "screen/screen_windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "screen/screen_fixture.h"
#include "support/case_name.h"
#include "support/screen_picture.h"

namespace screen {
namespace {

class ScreenWindowsTest : public ScreenTest {
 protected:
  // Makes a window without showing it. The braces fill the layout by position: text area, cursor
  // lines, text colours, frame style, frame colours. The frame colours are fixed at 15 on 4,
  // attribute 0x4F, so that the frame can be told from the text area.
  WindowHandle Make(int16_t left, int16_t top, int16_t right, int16_t bottom,
                    int16_t frameStyle = kSingleFrame, int16_t foreground = 7,
                    int16_t background = 0, int16_t cursorStart = 12, int16_t cursorEnd = 13) {
    return s->windows.MakeScreenWindow({{left, top, right, bottom},
                                        {cursorStart, cursorEnd},
                                        {foreground, background},
                                        frameStyle,
                                        {15, 4}});
  }

  // What the console and the cursor show of the current state.
  struct State {
    Rect window;
    // The video layer's own idea of the current rectangle. It has to follow the console's window,
    // so both are recorded.
    Rect currentRect;
    Position cursor;
    // The reading also carries a position, but ExpectState compares just its start and end lines;
    // the position is checked through cursor.
    CursorReading shape;
    uint8_t attribute;
  };
  // Take this before the operation under test and hand it to ExpectState afterwards. It covers no
  // screen cells; those need a Snapshot.
  State Capture() {
    return State{s->console.Window(), s->video.CurrentRect(), Cursor(), s->video.ReadCursor(),
                 s->console.TextAttribute()};
  }
  void ExpectState(const State& expected) {
    EXPECT_EQ(s->console.Window(), expected.window);
    EXPECT_EQ(s->video.CurrentRect(), expected.currentRect);
    EXPECT_EQ(Cursor(), expected.cursor);
    EXPECT_EQ(s->video.ReadCursor().start, expected.shape.start);
    EXPECT_EQ(s->video.ReadCursor().end, expected.shape.end);
    EXPECT_EQ(s->console.TextAttribute(), expected.attribute);
  }
};

TEST_F(ScreenWindowsTest, MakeClampsTheRectangleAndDropsTheFrameAtTheScreenEdge) {
  struct Case {
    Rect given;
    Rect expected;
    // Whether the requested single frame survives. It needs a free cell on every side, so left and
    // top must be at least 2, right at most 79 and bottom at most 24.
    bool framed;
  };
  // The left edge is held to 1 to 79 and the right edge to at least one column more, so a window
  // is at least two columns wide but may be one row high. For {90, 30, 1, 1}, left becomes 79, top
  // 25, right 80 and bottom 25. {10, 12, 10, 11} grows to (10, 12)-(11, 12) and keeps its frame,
  // as it touches no screen edge.
  const std::vector<Case> cases = {
      {{0, 0, 200, 30}, {1, 1, 80, 25}, false},   {{79, 5, 70, 3}, {79, 5, 80, 5}, false},
      {{20, 7, 59, 21}, {20, 7, 59, 21}, true},   {{2, 2, 79, 24}, {2, 2, 79, 24}, true},
      {{1, 5, 30, 10}, {1, 5, 30, 10}, false},    {{5, 1, 30, 10}, {5, 1, 30, 10}, false},
      {{5, 5, 30, 25}, {5, 5, 30, 25}, false},    {{90, 30, 1, 1}, {79, 25, 80, 25}, false},
      {{10, 12, 10, 11}, {10, 12, 11, 12}, true}, {{-4, 3, 2, 4}, {1, 3, 2, 4}, false},
  };
  FillPattern();
  const std::vector<uint8_t> before = Snapshot();
  for (const Case& c : cases) {
    const WindowHandle w = Make(c.given.left, c.given.top, c.given.right, c.given.bottom);
    EXPECT_EQ(w->layout.area, c.expected) << c.given;
    EXPECT_EQ(w->layout.frameStyle, c.framed ? kSingleFrame : kNoFrame) << c.given;
    EXPECT_EQ(w->cursorColumn, 1);
    EXPECT_EQ(w->cursorRow, 1);
    EXPECT_FALSE(w->saved);
  }
  // Every window made is on the list, but none is active and no cell has changed: making does not
  // draw.
  EXPECT_EQ(s->windows.Count(), cases.size());
  EXPECT_EQ(s->windows.ActiveScreenWindow(), nullptr);
  EXPECT_EQ(FirstDifference(before), "none");
}

TEST_F(ScreenWindowsTest, MakeClampsToTheFortyColumnScreen) {
  // Mode 1 has 40 columns, so the limits follow the current mode: left is held to 39 and right to
  // 40.
  s->SetVideoMode(1);
  const WindowHandle w = Make(60, 3, 70, 5);
  EXPECT_EQ(w->layout.area, (Rect{39, 3, 40, 5}));
  EXPECT_EQ(w->layout.frameStyle, kNoFrame);
}

TEST_F(ScreenWindowsTest, FramedWindowSavesAndRestoresExactlyTheCellsAroundItsTextArea) {
  FillPattern();
  const std::vector<uint8_t> before = Snapshot();
  // The text area is 40 x 15 cells; with the frame the window covers (19, 6) to (60, 22), 42 x 17
  // cells, and that is the area to be saved.
  const WindowHandle w = Make(20, 7, 59, 21, kDoubleFrame, 14, 1);
  ASSERT_TRUE(s->windows.ShowScreenWindow(w));
  EXPECT_EQ(s->windows.ActiveScreenWindow(), w);
  // The frame lies one cell outside the text area, in the frame colours; the text area is
  // cleared in the text colours.
  test_support::ExpectScreen(Shown(), {.column = 19, .row = 6, .width = 42, .height = 17}, R"(
╔════════════════════════════════════════╗
║                                        ║
║                                        ║
║                                        ║
║                                        ║
║                                        ║
║                                        ║
║                                        ║
║                                        ║
║                                        ║
║                                        ║
║                                        ║
║                                        ║
║                                        ║
║                                        ║
║                                        ║
╚════════════════════════════════════════╝
)");
  EXPECT_EQ(Attr(19, 6), 0x4F);
  for (int row = 7; row <= 21; ++row) EXPECT_EQ(Attrs(20, row, 40), Repeat("1E", 40)) << row;
  // PutBack writes into video memory and so wipes the window off the screen. This copy brings the
  // picture back before the window is hidden.
  const std::vector<uint8_t> shown = Snapshot();
  PutBack(before, 19, 6, 60, 22);
  EXPECT_EQ(FirstDifference(before), "none");

  // Mark cells just outside and just inside the saved area, then hide.
  std::copy(shown.begin(), shown.end(), Bios().Memory());
  // One cell beyond each side of the saved area: left, right, above and below. Their marks must
  // outlive the hiding, while those on two corners and in the middle must be overwritten by the
  // saved cells.
  const std::vector<std::pair<int, int>> outside = {{18, 6}, {61, 22}, {19, 5}, {60, 23}};
  for (const auto& [column, row] : outside) Put(column, row, '#', 0xEE);
  for (const auto& [column, row] : {std::pair{19, 6}, {60, 22}, {40, 14}}) {
    Put(column, row, '#', 0xEE);
  }
  ASSERT_TRUE(s->windows.HideTopScreenWindow());
  EXPECT_EQ(s->windows.ActiveScreenWindow(), nullptr);
  for (const auto& [column, row] : outside) {
    EXPECT_EQ(Char(column, row), '#') << column << ", " << row;
    // Undo the mark, so that the comparison of the whole screen below sees just what hiding did.
    PutBack(before, column, row, column, row);
  }
  EXPECT_EQ(FirstDifference(before), "none");
  EXPECT_FALSE(w->saved);
}

TEST_F(ScreenWindowsTest, ShowMakesTheWindowTheConsolesWithItsCursorAndColours) {
  const WindowHandle w = Make(11, 6, 30, 10, kSingleFrame, 14, 1, 0x30 | 12, 13);
  ASSERT_TRUE(s->windows.ShowScreenWindow(w));
  EXPECT_EQ(s->console.Window(), (Rect{11, 6, 30, 10}));
  EXPECT_EQ(s->video.CurrentRect(), (Rect{11, 6, 30, 10}));
  EXPECT_EQ(Cursor(), (Position{11, 6}));
  EXPECT_TRUE(s->video.CursorHidden());
  EXPECT_EQ(s->video.ReadCursor().start, 0x30 | 6);  // 12, 13 scaled in mode 3, then hidden
  EXPECT_EQ(s->video.ReadCursor().end, 7);
  EXPECT_EQ(s->console.TextAttribute(), 0x1E);
  s->console.Write("Guten Tag");
  EXPECT_EQ(Text(11, 6, 9), "Guten Tag");
  EXPECT_EQ(Attr(11, 6), 0x1E);
}

TEST_F(ScreenWindowsTest, BackgroundsAboveEightShowAsBlinkingTextOnTheLowerBackground) {
  struct Case {
    int16_t foreground, background;
    uint8_t attribute;  // the console's, after showing
    uint8_t cleared;    // the text area's
  };
  // The two attributes are formed differently. The console keeps three background bits and blinks
  // for a background above 8 or a foreground above 15; clearing uses all four background bits and
  // the low four of the foreground. They part in two cases: 3 on 8 gives 0x03 but clears with
  // 0x83, and 142 on 1 gives 0x9E but clears with 0x1E.
  const std::vector<Case> cases = {{14, 9, 0x9E, 0x9E},  {7, 15, 0xF7, 0xF7},   {3, 8, 0x03, 0x83},
                                   {142, 1, 0x9E, 0x1E}, {130, 12, 0xC2, 0xC2}, {0, 7, 0x70, 0x70}};
  for (const Case& c : cases) {
    const WindowHandle w = Make(11, 6, 30, 10, kSingleFrame, c.foreground, c.background);
    ASSERT_TRUE(s->windows.ShowScreenWindow(w));
    EXPECT_EQ(s->console.TextAttribute(), c.attribute) << c.foreground << " on " << c.background;
    EXPECT_EQ(Attr(11, 6), c.cleared) << c.foreground << " on " << c.background;
    // DiscardScreenWindow sets the handle it is given to null, so it gets a copy of the const one.
    // Discarding here lets each case start from an empty list.
    WindowHandle discard = w;
    ASSERT_TRUE(s->windows.DiscardScreenWindow(discard));
  }
}

TEST_F(ScreenWindowsTest, HidingTheUpperOfTwoWindowsGivesBackTheLowerOnesState) {
  FillPattern();
  // The two areas overlap, and they differ in colours and cursor: a's is visible, b's hidden by
  // the 0x30 bits. State left over from b would therefore show after the return to a.
  const WindowHandle a = Make(10, 5, 50, 15, kSingleFrame, 14, 1, 2, 5);
  const WindowHandle b = Make(30, 10, 70, 20, kDoubleFrame, 0, 7, 0x30 | 4, 13);
  ASSERT_TRUE(s->windows.ShowScreenWindow(a));
  s->console.Write("Zeile eins\r\nZeile zwei");
  // Window position (3, 4) is absolute (12, 8): 10 + 2 and 5 + 3.
  s->console.MoveTo(3, 4);
  const State inA = Capture();
  EXPECT_EQ(inA.cursor, (Position{12, 8}));
  EXPECT_EQ(inA.attribute, 0x1E);
  // Taken with a's text on the screen, so hiding b must bring back a's contents and not just the
  // desktop.
  const std::vector<uint8_t> beforeB = Snapshot();

  ASSERT_TRUE(s->windows.ShowScreenWindow(b));
  EXPECT_EQ(s->windows.ActiveScreenWindow(), b);
  // Showing b records where the cursor stood in a, counted from a's corner; this is the position
  // that must come back when b is hidden.
  EXPECT_EQ(a->cursorColumn, 3);
  EXPECT_EQ(a->cursorRow, 4);
  EXPECT_EQ(s->console.Window(), (Rect{30, 10, 70, 20}));
  EXPECT_EQ(s->console.TextAttribute(), 0x70);
  EXPECT_TRUE(s->video.ReadCursor().start & 0x30);
  s->console.Write("im Fenster B");

  ASSERT_TRUE(s->windows.HideTopScreenWindow());
  EXPECT_EQ(s->windows.ActiveScreenWindow(), a);
  EXPECT_EQ(FirstDifference(beforeB), "none");
  ExpectState(inA);
  EXPECT_EQ(s->console.CursorColumn(), 3);
  EXPECT_EQ(s->console.CursorRow(), 4);
  EXPECT_FALSE(s->video.ReadCursor().start & 0x30);
  s->console.Write("!");
  EXPECT_EQ(Char(12, 8), '!');
}

TEST_F(ScreenWindowsTest, HidingTheLastWindowRestoresTheDesktop) {
  FillPattern();
  // Gives the cell under the cursor colours that differ from the console's 0x07. The desktop takes
  // its colours from this cell, so 0x9E is what comes back at the end, not the console's earlier
  // attribute.
  Put(30, 12, 'D', 0x9E);
  s->video.PlaceCursor(30, 12);
  s->video.SetCursorShape(2, 5);
  s->console.SetTextAttribute(0x07);
  const std::vector<uint8_t> before = Snapshot();
  const WindowHandle a = Make(5, 3, 40, 10, kSingleFrame, 7, 0);
  const WindowHandle b = Make(20, 8, 60, 18, kNoFrame, 15, 2);
  ASSERT_TRUE(s->windows.ShowScreenWindow(a));
  ASSERT_TRUE(s->windows.ShowScreenWindow(b));
  ASSERT_TRUE(s->windows.HideTopScreenWindow());
  ASSERT_TRUE(s->windows.HideTopScreenWindow());
  // The desktop is not a window that can be hidden: with nothing shown the call reports false and
  // changes nothing.
  EXPECT_FALSE(s->windows.HideTopScreenWindow());
  EXPECT_EQ(s->windows.ActiveScreenWindow(), nullptr);
  EXPECT_EQ(FirstDifference(before), "none");
  // The colours under the cursor: yellow on blue, blinking, as the console keeps three
  // background bits.
  ExpectState(State{Rect{1, 1, 80, 25}, Rect{1, 1, 80, 25}, Position{30, 12},
                    CursorReading{30, 12, 2, 5}, 0x9E});
  EXPECT_EQ(s->windows.Desktop().layout.text.foreground, 14);
  EXPECT_EQ(s->windows.Desktop().layout.text.background, 9);
}

TEST_F(ScreenWindowsTest, AHiddenDesktopCursorStaysHidden) {
  Put(1, 1, ' ', 0x07);
  s->video.SetCursorShape(4, 6);
  s->video.SetCursorHidden(true);
  const WindowHandle w = Make(5, 3, 40, 10);
  ASSERT_TRUE(s->windows.ShowScreenWindow(w));
  EXPECT_FALSE(s->video.ReadCursor().start & 0x30);
  ASSERT_TRUE(s->windows.HideTopScreenWindow());
  EXPECT_EQ(s->video.ReadCursor().start, 0x34);
  EXPECT_EQ(s->video.ReadCursor().end, 6);
  EXPECT_TRUE(s->video.CursorHidden());
}

// Window a holds the cells from before b was shown. Putting them back while b lies on top would
// paint over b and leave b with saved cells that are out of date, so a must wait until b is gone.
TEST_F(ScreenWindowsTest, DiscardingACoveredShownWindowIsRefusedAndChangesNothing) {
  FillPattern();
  const std::vector<uint8_t> original = Snapshot();
  WindowHandle a = Make(10, 5, 50, 15);
  WindowHandle b = Make(30, 10, 70, 20);
  ASSERT_TRUE(s->windows.ShowScreenWindow(a));
  ASSERT_TRUE(s->windows.ShowScreenWindow(b));
  s->console.MoveTo(4, 2);
  const std::vector<uint8_t> before = Snapshot();
  const State state = Capture();
  // A successful discard clears the caller's handle; the copy shows that a refused one leaves it
  // alone.
  const WindowHandle keptA = a;
  EXPECT_FALSE(s->windows.DiscardScreenWindow(a));
  EXPECT_EQ(a, keptA);
  EXPECT_EQ(s->windows.Count(), 2u);
  EXPECT_EQ(s->windows.ActiveScreenWindow(), b);
  EXPECT_EQ(FirstDifference(before), "none");
  ExpectState(state);

  // The active one is hidden, then discarded; then the one below it.
  ASSERT_TRUE(s->windows.DiscardScreenWindow(b));
  EXPECT_EQ(b, nullptr);
  EXPECT_EQ(s->windows.ActiveScreenWindow(), a);
  EXPECT_EQ(s->console.Window(), (Rect{10, 5, 50, 15}));
  ASSERT_TRUE(s->windows.DiscardScreenWindow(a));
  EXPECT_EQ(s->windows.Count(), 0u);
  // Each discard of the active window also hid it, so undoing b and then a gives back the first
  // screen.
  EXPECT_EQ(FirstDifference(original), "none");
}

TEST_F(ScreenWindowsTest, DiscardingANeverShownWindowOnlyUnlinksIt) {
  FillPattern();
  WindowHandle a = Make(10, 5, 50, 15);
  ASSERT_TRUE(s->windows.ShowScreenWindow(a));
  s->console.MoveTo(5, 5);
  // Made after a was shown, so it is the newest on the list and yet not the active window. It has
  // no saved cells to put back, and discarding it must not disturb a.
  WindowHandle never = Make(30, 10, 70, 20);
  const std::vector<uint8_t> before = Snapshot();
  const State state = Capture();
  ASSERT_TRUE(s->windows.DiscardScreenWindow(never));
  EXPECT_EQ(never, nullptr);
  EXPECT_EQ(s->windows.Count(), 1u);
  EXPECT_EQ(s->windows.ActiveScreenWindow(), a);
  EXPECT_EQ(FirstDifference(before), "none");
  ExpectState(state);
  EXPECT_FALSE(s->windows.DiscardScreenWindow(never));  // no longer on the list
}

TEST_F(ScreenWindowsTest, ReferencesNotOnTheListAreRefused) {
  // A real object that MakeScreenWindow never put on the list. Being on the list decides, not
  // merely being non-null, and a refusal leaves the handle as it was.
  ScreenWindow stranger;
  WindowHandle handle = &stranger;
  WindowHandle none = nullptr;
  EXPECT_FALSE(s->windows.ShowScreenWindow(&stranger));
  EXPECT_FALSE(s->windows.ShowScreenWindow(nullptr));
  EXPECT_FALSE(s->windows.DiscardScreenWindow(handle));
  EXPECT_EQ(handle, &stranger);
  EXPECT_FALSE(s->windows.DiscardScreenWindow(none));
  EXPECT_FALSE(s->windows.HideTopScreenWindow());
}

TEST_F(ScreenWindowsTest, ShowingAShownWindowAgainIsRefusedAndKeepsItsSavedCells) {
  FillPattern();
  const std::vector<uint8_t> before = Snapshot();
  const WindowHandle w = Make(10, 5, 50, 15);
  ASSERT_TRUE(s->windows.ShowScreenWindow(w));
  // A second showing would save the window's own picture over the cells beneath it, and hiding
  // would then bring back the window instead of the background.
  EXPECT_FALSE(s->windows.ShowScreenWindow(w));
  ASSERT_TRUE(s->windows.HideTopScreenWindow());
  EXPECT_EQ(FirstDifference(before), "none");
}

// The order of showing, not of making, decides which window is on top. Window a was made first but
// shown last, so it is hidden first and b becomes active. Hiding keeps a window on the list, so a
// can be shown again later.
TEST_F(ScreenWindowsTest, AHiddenWindowShownAgainGoesOnTopOfTheList) {
  FillPattern();
  const std::vector<uint8_t> original = Snapshot();
  const WindowHandle a = Make(10, 5, 50, 15);
  const WindowHandle b = Make(30, 10, 70, 20);
  ASSERT_TRUE(s->windows.ShowScreenWindow(b));
  ASSERT_TRUE(s->windows.ShowScreenWindow(a));  // a was below b on the list
  ASSERT_TRUE(s->windows.HideTopScreenWindow());
  EXPECT_EQ(s->windows.ActiveScreenWindow(), b);
  EXPECT_EQ(s->console.Window(), (Rect{30, 10, 70, 20}));
  ASSERT_TRUE(s->windows.HideTopScreenWindow());
  EXPECT_EQ(FirstDifference(original), "none");
  ASSERT_TRUE(s->windows.ShowScreenWindow(a));
  EXPECT_EQ(s->windows.ActiveScreenWindow(), a);
}

TEST_F(ScreenWindowsTest, CopyRegionUsesTheBufferRowAfterRowWithoutGaps) {
  FillPattern();
  const std::vector<uint8_t> before = Snapshot();
  // The filler 0xEE reveals bytes written past the region: 3 x 2 cells take 12 bytes, character
  // before attribute, and the rest must stay untouched.
  std::vector<uint8_t> buffer(kCellBufferBytes, 0xEE);
  // The last argument gives the direction: false copies the screen into the buffer, true the
  // buffer onto the screen.
  s->windows.CopyRegion(5, 3, 7, 4, buffer.data(), false);
  for (int i = 0; i < 6; ++i) {
    // Cell i of the buffer lies at column i % 3 and row i / 3 of the region; i = 4 is screen cell
    // (6, 4).
    const int column = 5 + i % 3;
    const int row = 3 + i / 3;
    EXPECT_EQ(buffer[2 * i], Char(column, row)) << "cell " << i + 1;
    EXPECT_EQ(buffer[2 * i + 1], Attr(column, row)) << "cell " << i + 1;
  }
  EXPECT_TRUE(std::all_of(buffer.begin() + 12, buffer.end(), [](uint8_t b) { return b == 0xEE; }));
  s->windows.CopyRegion(5, 3, 7, 4, buffer.data(), true);
  EXPECT_EQ(FirstDifference(before), "none");

  // And onto another place: the buffer's cells land row after row.
  s->windows.CopyRegion(61, 20, 63, 21, buffer.data(), true);
  EXPECT_EQ(Text(61, 20, 3), Text(5, 3, 3));
  EXPECT_EQ(Text(61, 21, 3), Text(5, 4, 3));
  EXPECT_EQ(Attrs(61, 21, 3), Attrs(5, 4, 3));
  PutBack(before, 61, 20, 63, 21);
  EXPECT_EQ(FirstDifference(before), "none");
}

// In mode 3 the rows of a copy go in groups, each after the start of a retrace.
struct PacingCase {
  int16_t width, height;
  // One entry for each retrace waited for. It starts with 0, because even the first group waits.
  std::vector<int> rowsBeforeEachRetrace;  // rows already copied when each retrace begins
};

std::ostream& operator<<(std::ostream& os, const PacingCase& c) {
  return os << c.width << " x " << c.height;
}

class CopyPacingTest : public ScreenTest, public testing::WithParamInterface<PacingCase> {};

TEST_P(CopyPacingTest, CopiesRowsInGroupsAfterEachRetrace) {
  const PacingCase& c = GetParam();
  std::vector<uint8_t> buffer(kCellBufferBytes);
  // Sets just the character bytes. The screen holds no 'x' yet, so one in the first column marks a
  // row that has been copied.
  for (std::size_t i = 0; i < buffer.size(); i += 2) buffer[i] = 'x';
  const int16_t left = 1;
  const int16_t top = 2;
  // Counts copied rows from the top by their first cell and stops at the region's height, so cells
  // below it are not read.
  const auto rowsCopied = [&] {
    int rows = 0;
    while (rows < c.height && Char(left, top + rows) == 'x') ++rows;
    return rows;
  };
  std::vector<int> seen;
  // Called as each retrace begins, before the group that waited for it is written, so it records
  // the rows of the earlier groups.
  Bios().onRetrace = [&] { seen.push_back(rowsCopied()); };
  // The counter has been running since the machine was built, so just its increase is compared.
  const uint64_t retraces = Bios().Retraces();
  s->windows.CopyRegion(left, top, static_cast<int16_t>(left + c.width - 1),
                        static_cast<int16_t>(top + c.height - 1), buffer.data(), true);
  EXPECT_EQ(seen, c.rowsBeforeEachRetrace);
  EXPECT_EQ(Bios().Retraces() - retraces, c.rowsBeforeEachRetrace.size());
  // The last group follows the last retrace and so appears in no entry; this checks that it
  // arrived.
  EXPECT_EQ(rowsCopied(), c.height);
}

// The figures fit groups of as many whole rows as stay within 138 cells, but at most six. 23 x 6,
// 46 x 3 and 69 x 2 make exactly 138, while two rows of 70 would be 140 and go singly. At width 10
// the limit of six rows applies. For 40 x 7 the groups are 3, 3 and 1, hence 0, 3, 6.
INSTANTIATE_TEST_SUITE_P(Cases, CopyPacingTest,
                         testing::Values(PacingCase{40, 7, {0, 3, 6}},
                                         PacingCase{80, 4, {0, 1, 2, 3}},
                                         PacingCase{23, 13, {0, 6, 12}}, PacingCase{24, 10, {0, 5}},
                                         PacingCase{69, 5, {0, 2, 4}}, PacingCase{70, 2, {0, 1}},
                                         PacingCase{3, 2, {0}}, PacingCase{10, 14, {0, 6, 12}},
                                         PacingCase{46, 6, {0, 3}}),
                         test_support::PrintedName());

TEST_F(ScreenWindowsTest, CopyRegionInModeSevenWaitsForNoRetrace) {
  // Replaces the machine that SetUp built with a monochrome one, so nothing obtained from the
  // earlier machine may be used after this. The retrace counter starts anew, which allows the
  // comparison with 0.
  Start(true);
  std::vector<uint8_t> buffer(kCellBufferBytes);
  s->windows.CopyRegion(1, 1, 40, 7, buffer.data(), false);
  s->windows.CopyRegion(1, 1, 80, 25, buffer.data(), true);
  EXPECT_EQ(Bios().Retraces(), 0u);
}

TEST_F(ScreenWindowsTest, ShowingAndHidingAFullWidthWindowTakesOneRetracePerRow) {
  // At 80 columns each row is a group of its own, so saving 12 rows takes 12 retraces and
  // restoring them 12 more. Drawing the frame and clearing the text area add none.
  const WindowHandle w = Make(2, 3, 79, 12);  // screen area 80 x 12
  const uint64_t start = Bios().Retraces();
  ASSERT_TRUE(s->windows.ShowScreenWindow(w));
  EXPECT_EQ(Bios().Retraces() - start, 12u);
  ASSERT_TRUE(s->windows.HideTopScreenWindow());
  EXPECT_EQ(Bios().Retraces() - start, 24u);
}

TEST_F(ScreenWindowsTest, RecolourRunRewritesColumnsLeftToRightMinusOne) {
  FillPattern();
  s->console.SetTextAttribute(0x1E);
  const std::vector<uint8_t> before = Snapshot();
  const std::string text = Text(1, 5, 80);
  // The right bound is exclusive: 2 to 10 recolours columns 2 to 9, eight cells, and leaves the
  // cursor at column 10. The given attribute holds just for this run; the console's own 0x1E must
  // be back afterwards.
  s->windows.RecolourRun(2, 10, 5, 0xCF);
  EXPECT_EQ(Text(1, 5, 80), text);
  EXPECT_EQ(Attrs(2, 5, 8), Repeat("CF", 8));
  EXPECT_EQ(Cursor(), (Position{10, 5}));
  EXPECT_EQ(s->console.TextAttribute(), 0x1E);
  // Also returns the screen to the snapshot, which the loop below relies on.
  PutBack(before, 2, 5, 9, 5);
  EXPECT_EQ(FirstDifference(before), "none");

  // Empty runs, with right equal to left or below it, must not change a cell.
  for (const auto& [left, right] : std::vector<std::pair<int16_t, int16_t>>{{5, 5}, {6, 5}}) {
    s->windows.RecolourRun(left, right, 7, 0xCF);
    EXPECT_EQ(FirstDifference(before), "none") << left << ", " << right;
  }
}

TEST_F(ScreenWindowsTest, RecolourRunUpToTheRightEdgeReadsNoCellBeyondTheScreen) {
  FillPattern();
  s->console.SetWindow(1, 1, 80, 24);  // so that the wrap at the edge does not scroll
  const std::vector<uint8_t> before = Snapshot();
  // With the bound exclusive, 81 is the value that takes in column 80: six cells, 75 to 80. This
  // is the last row, so reading one cell more would go past the end of the screen.
  s->windows.RecolourRun(75, 81, 25, 0x4F);
  EXPECT_EQ(Attrs(75, 25, 6), Repeat("4F", 6));
  PutBack(before, 75, 25, 80, 25);
  EXPECT_EQ(FirstDifference(before), "none");
}

}  // namespace
}  // namespace screen
