/*
 * Checks how keys are read and mapped, how F1 opens the help from within GetKey, the beep, and the
 * small full-width screens for title, prompt, clearing and closing. Scripted keys are played to a
 * toolkit inside the RunToolkit callback; results are copied to local variables there and compared
 * after the run. Key tests look at codes and at whether the help was opened, screen tests at rows
 * and attributes, often against a snapshot of a screen filled beforehand. The help tests need both
 * help files written before the run, except the one that puts ScriptedHelp in the viewer's place.
 */
#include "ui/keyboard.h"

#include <gtest/gtest.h>

#include <string>

#include "machine/halt.h"
#include "support/case_name.h"
#include "toolkit_fixture.h"
#include "ui/small_screens.h"

namespace ui_test {
namespace {

// A key as read and as mapped. For an extended key the code is the scan code, so <Left> is read as
// 75 with the flag set and mapped to 19 without it, the same result as for <C-s>.
struct KeyCase {
  const char* keys;
  int code;  // the key from GetKey
  bool extended;
  int mapped;  // the key from MapKey
  bool stillExtended;
};

std::ostream& operator<<(std::ostream& out, const KeyCase& c) {
  return out << c.keys;
}

class GetKeyTest : public ToolkitTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(GetKeyTest, KeyIsReadAndMapped) {
  const KeyCase& c = GetParam();
  int code = -1, mapped = -1;
  bool extended = false, stillExtended = false;
  RunToolkit(c.keys, [&](ui::Toolkit& tk) {
    const ui::Key key = tk.keys.GetKey();
    code = key.code;
    extended = key.extended;
    // MapKey gets the whole key, not just its code: 71 is Home with the extended flag and the
    // letter G without it.
    const ui::Key result = tk.keys.MapKey(key);
    mapped = result.code;
    stillExtended = result.extended;
  });
  EXPECT_EQ(code, c.code);
  EXPECT_EQ(extended, c.extended);
  EXPECT_EQ(mapped, c.mapped);
  EXPECT_EQ(stillExtended, c.stillExtended);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, GetKeyTest,
    ::testing::Values(
        // A cursor key and its control-key twin end up alike.
        KeyCase{"<Left>", 75, true, 19, false}, KeyCase{"<C-s>", 19, false, 19, false},
        KeyCase{"<Right>", 77, true, 4, false}, KeyCase{"<C-d>", 4, false, 4, false},
        KeyCase{"<Up>", 72, true, 5, false}, KeyCase{"<Down>", 80, true, 24, false},
        KeyCase{"<Home>", 71, true, 1, false}, KeyCase{"<End>", 79, true, 6, false},
        KeyCase{"<C-Left>", 115, true, 1, false}, KeyCase{"<C-Right>", 116, true, 6, false},
        KeyCase{"<PgDn>", 81, true, 3, false}, KeyCase{"<PgUp>", 73, true, 18, false},
        KeyCase{"<C-r>", 18, false, 18, false}, KeyCase{"<Del>", 83, true, 7, false},
        KeyCase{"<Ins>", 82, true, 22, false},
        // The letter G has the code of Home's scan code but is no extended key.
        KeyCase{"G", 71, false, 71, false},
        // Extended keys outside the table keep their scan code and stay extended.
        KeyCase{"<F2>", 60, true, 60, true}, KeyCase{"<A-x>", 45, true, 45, true},
        KeyCase{"<Enter>", 13, false, 13, false}, KeyCase{"<Esc>", 27, false, 27, false},
        KeyCase{"<Bksp>", 8, false, 8, false}),
    test_support::NameBy(&KeyCase::keys));

class KeyboardTest : public ToolkitTest {};

TEST_F(KeyboardTest, F1IsConsumedAndOpensTheHelp) {
  WriteFile("testhelp.dat", HelpText({{{"Allgemeine Hilfe"}}}));
  WriteFile("testhelp.ind", HelpIndex({{"Index", "0"}}));
  int code = -1;
  bool extended = true;
  // A single GetKey call uses up the whole script: F1 opens the help, Esc closes it, and the call
  // then goes on reading and returns x. The caller never sees F1.
  const RunOutcome outcome = RunToolkit("<F1><snap><Esc>x", [&](ui::Toolkit& tk) {
    const ui::Key key = tk.keys.GetKey();
    code = key.code;
    extended = key.extended;
  });
  ASSERT_FALSE(outcome.keysRanOut);
  EXPECT_EQ(code, 'x');
  EXPECT_FALSE(extended);
  EXPECT_EQ(Snapshots().at(0).Text(20, 7, 16), "Allgemeine Hilfe");
  EXPECT_EQ(RowText(7), "");  // the help is gone again
}

// Stands in for the help: reads one key as the help does, and ends by an exception after "!".
class ScriptedHelp final : public ui::HelpOpener {
 public:
  // Runs inside the GetKey call that read F1 and calls GetKey of the same keyboard again, so keys
  // must be set before the first F1. HelpOpen has to be true already at this point, since that
  // mark keeps a nested F1 from opening the help again.
  void ShowHelp() override {
    ++openings;
    // Once false it stays false, so one opening without the mark is enough to fail the test.
    markedOpen = markedOpen && keys->HelpOpen();
    if (keys->GetKey() == ui::Key::Plain('!')) throw machine::Halt{0, ""};
  }
  ui::Keyboard* keys = nullptr;
  int openings = 0;
  bool markedOpen = true;  // in every opening
};

TEST_F(KeyboardTest, HelpOpensOnceAtATimeAndIsClosedHoweverItEnds) {
  ScriptedHelp help;
  bool threw = false, openAfterThrow = true, openAtEnd = true;
  int code = -1;
  // F1 opens the help, F1 inside it opens nothing, "!" ends it by an exception; then F1
  // opens it again, "x" closes it and "y" is the key read.
  const RunOutcome outcome = RunToolkit("<F1><F1>!<F1>xy", [&](ui::Toolkit& tk) {
    // A second keyboard on the same machine, tied to the scripted help instead of the real viewer.
    // It ends with the callback, so help.keys may be used only within it; afterwards the test
    // reads just the counters.
    ui::Keyboard keys(tk.pc, help);
    help.keys = &keys;
    try {
      // Reads F1, then the help reads the nested F1 and "!". The exception passes through this
      // call, and the open mark must be cleared on the way out, or the next F1 would do nothing.
      keys.GetKey();
    } catch (const machine::Halt&) {
      threw = true;
    }
    openAfterThrow = keys.HelpOpen();
    code = keys.GetKey().code;
    openAtEnd = keys.HelpOpen();
  });
  ASSERT_FALSE(outcome.keysRanOut);
  EXPECT_TRUE(threw);
  EXPECT_FALSE(openAfterThrow);
  // Of the three times F1 is pressed, only the first and the last open the help.
  EXPECT_EQ(help.openings, 2);
  EXPECT_TRUE(help.markedOpen);
  EXPECT_EQ(code, 'y');
  EXPECT_FALSE(openAtEnd);
}

TEST_F(KeyboardTest, HeldGuardKeepsF1FromOpeningTheHelp) {
  WriteFile("testhelp.dat", HelpText({{{"Allgemeine Hilfe"}}}));
  WriteFile("testhelp.ind", HelpIndex({{"Index", "0"}}));
  int held = -1, released = -1;
  const RunOutcome outcome = RunToolkit("<F1><snap>x<F1><snap><Esc>z", [&](ui::Toolkit& tk) {
    {
      // The guard marks the help as open for the length of this block. The inner braces matter:
      // its destructor has to run before the second GetKey, where F1 must work again.
      const ui::Keyboard::HelpGuard guard(tk.keys);
      held = tk.keys.GetKey().code;
    }
    released = tk.keys.GetKey().code;
  });
  ASSERT_FALSE(outcome.keysRanOut);
  EXPECT_EQ(held, 'x');
  EXPECT_EQ(released, 'z');
  ASSERT_EQ(Snapshots().size(), 2u);
  EXPECT_EQ(Snapshots()[0].RowText(7), "");  // F1 was consumed, and no help came up
  EXPECT_EQ(Snapshots()[1].Text(20, 7, 16), "Allgemeine Hilfe");
}

TEST_F(KeyboardTest, BeepIsA590HertzToneOf200Milliseconds) {
  RunToolkit("", [&](ui::Toolkit& tk) { tk.keys.Beep(); });
  // The recorder notes the start of the tone and its end, the latter as 0 hertz; their distance in
  // time is the length. Beeps counts the pair as one.
  ASSERT_EQ(Tones().size(), 2u);
  EXPECT_EQ(Tones()[0].hertz, 590);
  EXPECT_EQ(Tones()[1].hertz, 0);
  EXPECT_EQ(Tones()[1].timeMs - Tones()[0].timeMs, 200);
  EXPECT_EQ(Beeps(), 1);
}

// The length of a title and the screen column of its first character. The columns follow (82 -
// length) / 2 rounded down: 40 and 39 give 21, 41 gives 20, and 78 fills the frame from column 2.
struct TitleCase {
  int length;
  int column;
};

class ShowTitleTest : public ToolkitTest, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(ShowTitleTest, TitleIsCentredInADoubleFrame) {
  const TitleCase& c = GetParam();
  std::string title;
  for (int i = 0; i < c.length; ++i) title += static_cast<char>('A' + i % 26);
  Snapshot before;
  uint8_t attribute = 0;
  RunToolkit("", [&](ui::Toolkit& tk) {
    FillScreen(tk);
    before = Now(tk);
    ui::ShowTitle(tk, title);
    attribute = tk.screen.console.TextAttribute();
  });
  EXPECT_EQ(Text(1, 1, 80), kDoubleTopLeft + std::string(78, kDoubleHorizontal) + kDoubleTopRight);
  std::string row2(78, ' ');
  // Row 2 has 78 cells between the frame characters, and screen column 2 is index 0. An empty
  // title is left out, because its column 0 would give a negative index.
  if (c.length > 0) row2.replace(static_cast<std::size_t>(c.column - 2), title.size(), title);
  if (c.length < 80) {
    EXPECT_EQ(Text(1, 2, 80), kDoubleVertical + row2 + kDoubleVertical);
  }
  EXPECT_EQ(Text(1, 3, 80),
            kDoubleBottomLeft + std::string(78, kDoubleHorizontal) + kDoubleBottomRight);
  EXPECT_EQ(Attrs(Screen(), 1, 80, 1), Same(80, kTitleText));
  EXPECT_EQ(Attrs(Screen(), 1, 80, 2), Same(80, kTitleText));
  EXPECT_EQ(RowText(4), before.RowText(4));
  // The title is drawn in its own colours, but later output must be back to the normal attribute.
  EXPECT_EQ(attribute, kNormal);
}

INSTANTIATE_TEST_SUITE_P(Lengths, ShowTitleTest,
                         ::testing::Values(TitleCase{40, 21}, TitleCase{39, 21}, TitleCase{41, 20},
                                           TitleCase{1, 40}, TitleCase{78, 2}, TitleCase{0, 0}),
                         [](const ::testing::TestParamInfo<TitleCase>& info) {
                           return "Length" + std::to_string(info.param.length);
                         });

// Despite the prompt's wording any key will do, including extended ones such as <F2>.
class PressEnterTest : public ToolkitTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PressEnterTest, AnyKeyContinuesAndThePromptGoes) {
  bool returned = false;
  Snapshot before;
  RunToolkit(std::string("<snap>") + GetParam(), [&](ui::Toolkit& tk) {
    FillScreen(tk);
    before = Now(tk);
    ui::PressEnter(tk);
    returned = true;
  });
  EXPECT_TRUE(returned);
  const Snapshot& prompt = Snapshots().at(0);
  EXPECT_EQ(prompt.Text(1, 25, 80), Padded("weiter mit (ENTER) ", 80));
  EXPECT_EQ(Attrs(prompt, 1, 80, 25), Same(80, kMenuText));
  EXPECT_EQ(prompt.RowText(24), before.RowText(24));
  // The prompt row is blanked in the normal colour, and the filled text that stood there before is
  // not brought back.
  EXPECT_EQ(RowText(25), "");
  EXPECT_EQ(Attrs(Screen(), 1, 80, 25), Same(80, kNormal));
}

INSTANTIATE_TEST_SUITE_P(Keys, PressEnterTest,
                         ::testing::Values("<Enter>", "q", "<Esc>", "<F2>", "<Down>"),
                         test_support::PrintedName());

class SmallScreensTest : public ToolkitTest {};

TEST_F(SmallScreensTest, ClearWorkAreaBlanksRows4To25) {
  Snapshot before;
  RunToolkit("", [&](ui::Toolkit& tk) {
    FillScreen(tk);
    before = Now(tk);
    ui::ClearWorkArea(tk);
  });
  // Rows 1 to 3, where ShowTitle draws its frame, must stay as they are.
  for (int row = 1; row <= 3; ++row) EXPECT_EQ(RowText(row), before.RowText(row));
  for (int row = 4; row <= 25; ++row) {
    EXPECT_EQ(RowText(row), "");
    EXPECT_EQ(Attrs(Screen(), 1, 80, row), Same(80, kNormal));
  }
}

TEST_F(SmallScreensTest, ClosingScreenDiscardsEveryWindowAndLeavesABlankScreen) {
  // Starts at 99 so that the expected 0 can only come from the callback.
  uint8_t left = 99;
  RunToolkit("", [&](ui::Toolkit& tk) {
    FillScreen(tk);
    tk.windows.Make({{10, 5, 30, 10}, {14, 1}, screen::kSingleFrame, {15, 1}});
    tk.windows.Disp(1);
    tk.windows.Make({{20, 8, 40, 12}, {14, 1}, screen::kSingleFrame, {15, 1}});
    tk.windows.Disp(2);
    // The third window is made but never shown, so the closing screen must discard hidden windows
    // as well as visible ones.
    tk.windows.Make({{5, 5, 8, 8}, {14, 1}, screen::kSingleFrame, {15, 1}});
    // Hidden on purpose, so that the visible cursor expected at the end can only be the work of
    // ClosingScreen.
    tk.screen.video.SetCursorHidden(true);
    ui::ClosingScreen(tk);
    left = tk.windows.MaxMakedWin();
  });
  EXPECT_EQ(left, 0);
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(RowText(row), "");
    EXPECT_EQ(Attrs(Screen(), 1, 80, row), Same(80, kNormal));
  }
  EXPECT_EQ(Cursor().column, 1);
  EXPECT_EQ(Cursor().row, 1);
  EXPECT_FALSE(Cursor().hidden);
}

}  // namespace
}  // namespace ui_test
