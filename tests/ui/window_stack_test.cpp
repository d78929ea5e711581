/*
 * Exercises the window stack on a filled screen and compares snapshots, so that a cell which is
 * not given back shows up as a difference. Windows are numbered from 1 in the order they are made;
 * Make only registers one, Disp draws it, Rem hides the top one but keeps it made, and Zap drops
 * the newest. BiWa opens and closes the please-wait line, which takes a place on the same stack.
 * Misuse ends the program with a message, and the parameterised cases provoke one such error each.
 */
#include "ui/window_stack.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "toolkit_fixture.h"

namespace ui_test {
namespace {

class WindowStackTest : public ToolkitTest {};

// The coordinates name the inside of the box, and the frame lies one cell further out. For left 10
// and top 5 the inside is columns 10 to 30 and rows 5 to 10, the frame columns 9 to 31 and rows 4
// to 11.
void MakeBox(ui::Toolkit& tk, int16_t left, int16_t top) {
  tk.windows.Make({{left, top, static_cast<int16_t>(left + 20), static_cast<int16_t>(top + 5)},
                   {7, 0},
                   screen::kSingleFrame,
                   {15, 0}});
}

TEST_F(WindowStackTest, MakeAndZapWithoutDispLeaveTheScreenUntouched) {
  Snapshot before, after;
  uint8_t made = 0, left = 99;
  std::string error;
  bool ok = false;
  RunToolkit("", [&](ui::Toolkit& tk) {
    FillScreen(tk);
    before = Now(tk);
    MakeBox(tk, 10, 5);
    made = tk.windows.MaxMakedWin();
    tk.windows.Zap();
    left = tk.windows.MaxMakedWin();
    ok = tk.windows.WindowOK();
    error = tk.windows.WindowError();
    after = Now(tk);
  });
  EXPECT_EQ(made, 1);
  EXPECT_EQ(left, 0);
  EXPECT_TRUE(ok);
  // The error text names the last operation even after success, with OK in place of a fault.
  EXPECT_EQ(error, "Fehler in Window/Zap:OK");
  EXPECT_EQ(after, before);
}

TEST_F(WindowStackTest, ShownWindowIsFramedClearedAndGivesTheScreenBack) {
  Snapshot before, shown, afterFirstZap, afterSecondZap;
  std::string order;
  RunToolkit("", [&](ui::Toolkit& tk) {
    FillScreen(tk);
    before = Now(tk);
    MakeBox(tk, 10, 5);
    // The newest window's number equals the count of windows made, so MaxMakedWin serves as the
    // number to show.
    tk.windows.Disp(tk.windows.MaxMakedWin());
    tk.screen.console.Write("Text");
    shown = Now(tk);
    order = tk.windows.ShownOrder();
    MakeBox(tk, 30, 8);  // made, never shown
    // Zap takes the newest window made, here the hidden second one, so the screen must stay as it
    // was; the next Zap removes the shown one and restores the background.
    tk.windows.Zap();
    afterFirstZap = Now(tk);
    tk.windows.Zap();
    afterSecondZap = Now(tk);
  });
  // The order is a string with one byte per shown window, the byte being the window's number.
  EXPECT_EQ(order, "\x01");
  EXPECT_EQ(shown.Text(9, 4, 23), kTopLeft + std::string(21, kHorizontal) + kTopRight);
  EXPECT_EQ(shown.Text(9, 5, 23), kVertical + Padded("Text", 21) + kVertical);
  EXPECT_EQ(shown.Text(9, 11, 23), kBottomLeft + std::string(21, kHorizontal) + kBottomRight);
  // 0x07 is the text pair {7, 0} and 0x0F below is the frame pair {15, 0} of MakeBox.
  EXPECT_EQ(Attrs(shown, 10, 30, 5), Same(21, 0x07));
  EXPECT_EQ(shown.Attr(9, 5), 0x0F);
  // Row 12 is the first row below the frame and must keep its fill.
  EXPECT_EQ(shown.RowText(12), before.RowText(12));
  EXPECT_EQ(afterFirstZap, shown);
  EXPECT_EQ(afterSecondZap, before);
}

TEST_F(WindowStackTest, RemHidesTheTopWindowWhichCanBeShownAgain) {
  Snapshot withFirst, withBoth, afterRem, again, end, before;
  std::string orderAfterRem, orderAgain;
  RunToolkit("", [&](ui::Toolkit& tk) {
    FillScreen(tk);
    before = Now(tk);
    MakeBox(tk, 10, 5);
    tk.windows.Disp(1);
    withFirst = Now(tk);
    // This box overlaps the first: its frame starts at column 19 and row 7, inside the first one's
    // area. Hiding it must therefore bring back part of a window, not only the fill.
    MakeBox(tk, 20, 8);
    tk.windows.Disp(2);
    withBoth = Now(tk);
    tk.windows.Rem();
    afterRem = Now(tk);
    orderAfterRem = tk.windows.ShownOrder();
    // Rem left window 2 made, so it can be shown again without another Make.
    tk.windows.Disp(2);
    again = Now(tk);
    orderAgain = tk.windows.ShownOrder();
    tk.windows.Zap();
    tk.windows.Zap();
    end = Now(tk);
  });
  EXPECT_EQ(afterRem, withFirst);
  EXPECT_EQ(orderAfterRem, "\x01");
  EXPECT_EQ(again, withBoth);
  EXPECT_EQ(orderAgain, std::string("\x01\x02"));
  EXPECT_EQ(end, before);
}

TEST_F(WindowStackTest, PleaseWaitLineBlinksOnRow24) {
  Snapshot before, shown, after, afterSecondClose;
  std::string list;
  RunToolkit("", [&](ui::Toolkit& tk) {
    FillScreen(tk);
    before = Now(tk);
    tk.windows.BiWa(true);
    shown = Now(tk);
    list = tk.windows.BiWaList();
    tk.windows.BiWa(false);
    after = Now(tk);
    tk.windows.BiWa(false);  // none open: nothing happens
    afterSecondClose = Now(tk);
  });
  EXPECT_EQ(list, "\x01");
  EXPECT_EQ(shown.Text(1, 23, 80), kTopLeft + std::string(78, kHorizontal) + kTopRight);
  EXPECT_EQ(shown.Text(1, 24, 80),
            kVertical + Padded(" B i t t e   w a r t e n !", 78) + kVertical);
  EXPECT_EQ(shown.Text(1, 25, 80), kBottomLeft + std::string(78, kHorizontal) + kBottomRight);
  // The text has 26 characters and fills columns 2 to 27; only these blink, while the padding from
  // column 28 on does not.
  EXPECT_EQ(Attrs(shown, 2, 27, 24), Same(26, kWarningBlink));
  // Bit 7 is the blink bit: 0xCF & 0x7F is 0x4F, the same colours standing still.
  EXPECT_EQ(shown.Attr(28, 24), kWarningBlink & 0x7F);
  EXPECT_EQ(shown.Attr(1, 24), kWarningText);
  EXPECT_EQ(shown.RowText(22), before.RowText(22));
  EXPECT_EQ(after, before);
  EXPECT_EQ(afterSecondClose, before);
}

// One misuse of the stack: provoke must not return, and message is the text expected after
// "Achtung! ".
struct FatalCase {
  const char* name;
  std::function<void(ui::Toolkit&)> provoke;
  std::string message;
};

std::ostream& operator<<(std::ostream& out, const FatalCase& c) {
  return out << c.name;
}

class FatalErrorTest : public ToolkitTest, public ::testing::WithParamInterface<FatalCase> {};

TEST_P(FatalErrorTest, ErrorIsShownAndTheProgramEndsWithZero) {
  const FatalCase& c = GetParam();
  bool reachedEnd = false;
  // The script takes a snapshot while the message is up, then Enter answers it. As keysRanOut must
  // be false, that single key has to be enough.
  const RunOutcome outcome = RunToolkit("<snap><Enter>", [&](ui::Toolkit& tk) {
    c.provoke(tk);
    reachedEnd = true;
  });
  EXPECT_FALSE(reachedEnd);
  EXPECT_TRUE(outcome.halted);
  // A fatal toolkit error still ends with exit code 0, unlike the run-time error of a bad colour
  // file.
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_FALSE(outcome.keysRanOut);
  const Snapshot& shown = Snapshots().at(0);
  const std::string line = "Achtung! " + c.message;
  EXPECT_EQ(shown.Text(2, 24, static_cast<int>(line.size())), line);
  EXPECT_EQ(shown.Attr(2, 24), kWarningBlink);
  EXPECT_EQ(Beeps(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Stack, FatalErrorTest,
    ::testing::Values(FatalCase{"ZapShownButUnder",
                                [](ui::Toolkit& tk) {
                                  MakeBox(tk, 10, 5);
                                  MakeBox(tk, 20, 8);
                                  tk.windows.Disp(2);
                                  // Window 1 is now on top of window 2. Zap wants to drop window
                                  // 2, the newest made, and refuses because it is shown but not
                                  // topmost.
                                  tk.windows.Disp(1);
                                  tk.windows.Zap();
                                },
                                "Fehler in Window/Zap:Shown but under"},
                      FatalCase{"DispShown",
                                [](ui::Toolkit& tk) {
                                  MakeBox(tk, 10, 5);
                                  tk.windows.Disp(1);
                                  tk.windows.Disp(1);
                                },
                                "Fehler in Window/Disp:Shown"},
                      FatalCase{"DispNotMade", [](ui::Toolkit& tk) { tk.windows.Disp(1); },
                                "Fehler in Window/Disp:not Maked"},
                      FatalCase{"ZapEmpty", [](ui::Toolkit& tk) { tk.windows.Zap(); },
                                "Fehler in Window/Zap:MaxMakedWin=0"},
                      FatalCase{"RemNothingShown",
                                [](ui::Toolkit& tk) {
                                  MakeBox(tk, 10, 5);
                                  // A window has been made but none is shown, and Rem works on
                                  // shown windows only.
                                  tk.windows.Rem();
                                },
                                "Fehler in Window/Rem:UnitError"},
                      FatalCase{"BiWaNotNewest",
                                [](ui::Toolkit& tk) {
                                  tk.windows.BiWa(true);
                                  MakeBox(tk, 10, 5);
                                  // The please-wait line is window 1 and the box is window 2, so
                                  // the line is no longer the newest and cannot be closed; the
                                  // message carries both numbers.
                                  tk.windows.BiWa(false);
                                },
                                "Fehler in BiWa: MaxMakedWin(2)<>BiWaFenster(1)!"}),
    [](const ::testing::TestParamInfo<FatalCase>& info) { return std::string(info.param.name); });

TEST_F(WindowStackTest, FiftyFirstMakeReportsOnTheBottomRowAndEnds) {
  uint8_t made = 0;
  bool reachedEnd = false;
  const RunOutcome outcome = RunToolkit("<snap>x", [&](ui::Toolkit& tk) {
    for (int i = 0; i < 50; ++i) MakeBox(tk, 10, 5);
    // Read before the 51st Make, which does not return, to show that 50 windows are accepted.
    made = tk.windows.MaxMakedWin();
    MakeBox(tk, 10, 5);
    reachedEnd = true;
  });
  EXPECT_EQ(made, 50);
  EXPECT_FALSE(reachedEnd);
  EXPECT_TRUE(outcome.halted);
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_FALSE(outcome.keysRanOut);
  // This error stands alone on row 25, without the "Achtung! " line on row 24 that the other
  // errors use.
  EXPECT_EQ(Snapshots().at(0).RowText(25), "Fehler in Window/Make:MaxMakedWin=MaxAnzWin");
}

TEST_F(WindowStackTest, FiftyFirstMakeWaitsForAKey) {
  // With no keys scripted, the run can only stop at the wait for a key, and the final screen still
  // shows the message.
  const RunOutcome outcome = RunToolkit("", [&](ui::Toolkit& tk) {
    for (int i = 0; i < 51; ++i) MakeBox(tk, 10, 5);
  });
  EXPECT_TRUE(outcome.keysRanOut);
  EXPECT_EQ(RowText(25), "Fehler in Window/Make:MaxMakedWin=MaxAnzWin");
}

}  // namespace
}  // namespace ui_test
