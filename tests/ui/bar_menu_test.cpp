/*
 * Runs the bar menu, laid out across or down, with scripted keys and checks what it draws, which
 * text it returns and what it leaves on the screen. A menu is described by its blank-separated
 * items, left column, top row, exit keys, style letters and help topic; a further argument can
 * pass in an earlier result. The value returned is the chosen item, the exit key's character, or
 * an empty string after ESC. Pictures taken by <snap> in the key script show the open menu, while
 * Screen() shows what is left after the run.
 */
#include "ui/bar_menu.h"

#include <gtest/gtest.h>

#include <string>

#include "support/case_name.h"
#include "toolkit_fixture.h"

namespace ui_test {
namespace {

// Blanks part the items and also set their columns in a horizontal menu: nine blanks put the first
// item in column 10, and the others start in 37 and 55. An underscore keeps several words one
// item. The text is 79 characters long, so column 80 stays free.
constexpr char kMainMenu[] =
    "         Anzeige_auf_Bs             Druck             Jahr                     ";
constexpr char kPrintMenu[] = "Uebersichts-k. Monats-k. Termin-k. Schreibtisch-k. Jahr(1994)";

class BarMenuTest : public ToolkitTest {};

// The expected attributes of row 25 of the main menu with one item highlighted.
std::vector<int> MainMenuRow(int highlightedColumn) {
  std::vector<int> attrs = Same(79, kMenuText);
  const struct {
    int column;
    int length;
  } items[] = {{10, 14}, {37, 5}, {55, 4}};
  for (const auto& item : items) {
    // Columns count from 1 and the vector from 0, so column 37 is attrs[36]. The highlight covers
    // an item's hot letter, which is therefore marked on the other items only.
    const auto first = static_cast<std::size_t>(item.column - 1);
    if (item.column == highlightedColumn) {
      for (int i = 0; i < item.length; ++i)
        attrs[first + static_cast<std::size_t>(i)] = kMenuHighlight;
    } else {
      attrs[first] = kMenuHotLetter;
    }
  }
  return attrs;
}

TEST_F(BarMenuTest, MainMenuStandsOnTheBottomRowAndHotLetterSelects) {
  std::string result;
  const RunOutcome outcome = RunToolkit("<snap>d", [&](ui::Toolkit& tk) {
    result = ui::BarMenu(tk, {kMainMenu, 1, 25, "", "h", "Hauptmenue"});
  });
  ASSERT_FALSE(outcome.keysRanOut);
  EXPECT_EQ(result, "Druck");

  const Snapshot& shown = Snapshots().at(0);
  EXPECT_EQ(shown.Text(10, 25, 14), "Anzeige_auf_Bs");
  EXPECT_EQ(shown.Text(37, 25, 5), "Druck");
  EXPECT_EQ(shown.Text(55, 25, 4), "Jahr");
  EXPECT_EQ(Attrs(shown, 1, 79, 25), MainMenuRow(10));
  EXPECT_EQ(shown.Attr(80, 25), kNormal);  // the bar ends at column 79
  EXPECT_TRUE(shown.cursor.hidden);

  // The menu stays on the screen with the chosen item highlighted, the cursor shown again.
  EXPECT_EQ(Attrs(Screen(), 1, 79, 25), MainMenuRow(37));
  EXPECT_FALSE(Cursor().hidden);
}

TEST_F(BarMenuTest, FramedVerticalMenuWrapsFromLastToFirst) {
  std::string result;
  const RunOutcome outcome =
      RunToolkit("<snap><Up><snap><Down><snap><Enter>", [&](ui::Toolkit& tk) {
        result = ui::BarMenu(tk, {kPrintMenu, 32, 18, "", "r", "Druck"});
      });
  ASSERT_FALSE(outcome.keysRanOut);
  EXPECT_EQ(result, "Uebersichts-k.");

  const Snapshot& shown = Snapshots().at(0);
  // The widest item, Schreibtisch-k., has 15 characters; a blank on either side makes 17 and the
  // frame 19, so the box covers columns 32 to 50. Five items between two frame rows take rows 18
  // to 24.
  EXPECT_EQ(shown.Text(32, 18, 19), kTopLeft + std::string(17, kHorizontal) + kTopRight);
  EXPECT_EQ(shown.Text(32, 24, 19), kBottomLeft + std::string(17, kHorizontal) + kBottomRight);
  const char* items[] = {"Uebersichts-k.", "Monats-k.", "Termin-k.", "Schreibtisch-k.",
                         "Jahr(1994)"};
  for (int i = 0; i < 5; ++i) {
    const int row = 19 + i;
    SCOPED_TRACE(row);
    EXPECT_EQ(shown.Text(32, row, 1), std::string(1, kVertical));
    EXPECT_EQ(shown.Text(50, row, 1), std::string(1, kVertical));
    EXPECT_EQ(shown.Text(33, row, 17), Padded(std::string(" ") + items[i], 17));
    EXPECT_EQ(shown.Attr(32, row), kMenuText);
    if (i == 0) {
      EXPECT_EQ(Attrs(shown, 33, 49, row), Same(17, kMenuHighlight));
    } else {
      std::vector<int> normal = Same(17, kMenuText);
      normal[1] = kMenuHotLetter;
      EXPECT_EQ(Attrs(shown, 33, 49, row), normal);
    }
  }
  EXPECT_EQ(shown.Attr(31, 18), kNormal);
  EXPECT_EQ(shown.Attr(51, 24), kNormal);

  // Up from the first item goes to the last, Down from the last to the first.
  const Snapshot& onLast = Snapshots().at(1);
  EXPECT_EQ(onLast.Attr(34, 23), kMenuHighlight);
  EXPECT_EQ(onLast.Attr(34, 19), kMenuHotLetter);
  const Snapshot& backOnFirst = Snapshots().at(2);
  EXPECT_EQ(backOnFirst.Attr(34, 19), kMenuHighlight);
  EXPECT_EQ(backOnFirst.Attr(34, 23), kMenuHotLetter);
}

TEST_F(BarMenuTest, ResumedMenuDrawsNothingUntilTheHighlightMoves) {
  std::string first, second;
  const RunOutcome outcome = RunToolkit("d<snap><Right><snap><Enter>", [&](ui::Toolkit& tk) {
    first = ui::BarMenu(tk, {kMainMenu, 1, 25, "", "h", "Hauptmenue"});
    // Wipes row 25 between the two calls, so that anything the second call draws stands out; the
    // first picture must find the row empty.
    tk.screen.text.ScrollRect(1, 25, 80, 25, 0, 7, 0, true);
    second = ui::BarMenu(tk, {kMainMenu, 1, 25, "", "h", "Hauptmenue"}, first);
  });
  ASSERT_FALSE(outcome.keysRanOut);
  EXPECT_EQ(first, "Druck");
  EXPECT_EQ(second, "Jahr");
  EXPECT_EQ(Snapshots().at(0).RowText(25), "");
  // Moving the highlight draws the two items concerned and nothing else.
  const Snapshot& moved = Snapshots().at(1);
  EXPECT_EQ(moved.RowText(25), Padded("", 36) + "Druck" + Padded("", 13) + "Jahr");
  EXPECT_EQ(moved.Attr(37, 25), kMenuHotLetter);
  EXPECT_EQ(Attrs(moved, 55, 58, 25), Same(4, kMenuHighlight));
}

struct PreviousCase {
  const char* previous;
  bool drawn;
  const char* result;  // after Enter
};

std::ostream& operator<<(std::ostream& out, const PreviousCase& c) {
  return out << '"' << c.previous << '"';
}

class PreviousResultTest : public ToolkitTest,
                           public ::testing::WithParamInterface<PreviousCase> {};

TEST_P(PreviousResultTest, OnlyAResultAtTheStartOfAnItemResumes) {
  const PreviousCase& c = GetParam();
  std::string result = c.previous;
  const RunOutcome outcome = RunToolkit("<snap><Enter>", [&](ui::Toolkit& tk) {
    // A row of x is laid where the menu goes: a menu that counts as resumed draws nothing on
    // opening, and the x stay.
    tk.screen.text.WriteRun(1, 25, 'x', 80, 0x4F);
    result = ui::BarMenu(tk, {kMainMenu, 1, 25, "", "h", "Hauptmenue"}, result);
  });
  ASSERT_FALSE(outcome.keysRanOut);
  EXPECT_EQ(result, c.result);
  const Snapshot& shown = Snapshots().at(0);
  if (c.drawn) {
    EXPECT_EQ(Attrs(shown, 1, 79, 25), MainMenuRow(10));
  } else {
    EXPECT_EQ(shown.RowText(25), std::string(80, 'x'));
  }
}

// "ruck" occurs inside Druck but not at its start, so it does not resume. "Anzeige" is the start
// of an item, which is enough, and Enter then returns the whole item.
INSTANTIATE_TEST_SUITE_P(MainMenu, PreviousResultTest,
                         ::testing::Values(PreviousCase{"", true, "Anzeige_auf_Bs"},
                                           PreviousCase{"ruck", true, "Anzeige_auf_Bs"},
                                           PreviousCase{"Menue", true, "Anzeige_auf_Bs"},
                                           PreviousCase{"Druck", false, "Druck"},
                                           PreviousCase{"Jahr", false, "Jahr"},
                                           PreviousCase{"Anzeige", false, "Anzeige_auf_Bs"}),
                         test_support::PrintedName());

struct AnswerCase {
  const char* items;
  const char* style;
  const char* exitKeys;
  const char* keys;
  const char* result;
};

std::ostream& operator<<(std::ostream& out, const AnswerCase& c) {
  // The exit keys are left out of the text, so cases that differ in them alone would print alike.
  return out << '"' << c.items << "\" style \"" << c.style << "\" keys " << c.keys;
}

class MenuAnswerTest : public ToolkitTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(MenuAnswerTest, KeysGiveTheResult) {
  const AnswerCase& c = GetParam();
  std::string result = "vorher";
  bool returned = false;
  const RunOutcome outcome = RunToolkit(c.keys, [&](ui::Toolkit& tk) {
    // result also goes in as the earlier result; no item starts with "vorher", so the menu opens
    // afresh on its first item.
    result = ui::BarMenu(tk, {c.items, 10, 5, c.exitKeys, c.style, ""}, result);
    returned = true;
  });
  EXPECT_TRUE(returned) << outcome;
  EXPECT_EQ(result, c.result);
}

// A movement key also counts as its control character: PgDn ends a menu with the exit key \x03
// just as Ctrl-C does, and Left ends one with \x13. Keys known by scan code do not: Alt-R has 19,
// which is 13h, and F2 has 60, the code of "<", yet neither ends the menu. Exit keys are compared
// with their case, so B does not match b, and because b is an exit key, B does not choose berta
// either.
INSTANTIATE_TEST_SUITE_P(
    Keys, MenuAnswerTest,
    ::testing::Values(
        // Movement: vertical menus move with Up and Down (and their control keys) only.
        AnswerCase{"Alpha Berta Carl", "", "", "<Down><Enter>", "Berta"},
        AnswerCase{"Alpha Berta Carl", "", "", "<C-x><C-x><Enter>", "Carl"},
        AnswerCase{"Alpha Berta Carl", "", "", "<Up><Enter>", "Carl"},
        AnswerCase{"Alpha Berta Carl", "", "", "<Down><Down><Down><Enter>", "Alpha"},
        AnswerCase{"Alpha Berta Carl", "", "", "<Left><Right><Enter>", "Alpha"},
        AnswerCase{"Alpha Berta Carl", "h", "", "<Right><Enter>", "Berta"},
        AnswerCase{"Alpha Berta Carl", "h", "", "<C-s><Enter>", "Carl"},
        AnswerCase{"Alpha Berta Carl", "h", "", "<Up><Down><Enter>", "Alpha"},
        // Movement goes by the code alone: Alt-O (scan code 24) moves as Down, Alt-R (19) as
        // Left.
        AnswerCase{"Alpha Berta Carl", "", "", "<A-o><Enter>", "Berta"},
        AnswerCase{"Alpha Berta Carl", "h", "", "<A-r><Enter>", "Carl"},
        // Hot letters, upper-cased on both sides; the first matching item wins.
        AnswerCase{"Alpha Berta Carl", "", "", "c", "Carl"},
        AnswerCase{"apfel Anton Berta", "", "", "A", "apfel"},
        AnswerCase{"apfel Anton Berta", "", "", "a", "apfel"},
        AnswerCase{"apfel Anton Berta", "h", "", "b", "Berta"},
        AnswerCase{"\x84rger Berta", "", "", "\xC3\xA4", "\x84rger"},     // typed ä
        AnswerCase{"\x84rger Berta", "", "", "\xC3\x84", "\x84rger"},     // typed Ä
        AnswerCase{"Alpha Berta Carl", "", "", "x<F2><Enter>", "Alpha"},  // nothing matches
        AnswerCase{"Alpha Berta Carl", "", "", "<F5><Enter>", "Alpha"},   // scan code 63, no "?"
        // Hot letters off: two items with the same first letter, or the style "o".
        AnswerCase{"Alpha Anton Berta", "", "", "b<Enter>", "Alpha"},
        AnswerCase{"Alpha Berta Carl", "o", "", "b<Down><Enter>", "Berta"},
        AnswerCase{"Alpha berta", "", "b", "B<Enter>", "Alpha"},  // an exit key takes the letter
        // Exit keys end the menu with their code, but never as an extended key.
        AnswerCase{"Alpha Berta", "", "b", "b", "b"},
        AnswerCase{"Alpha Berta", "", "\x03", "<PgDn>", "\x03"},
        AnswerCase{"Alpha Berta", "", "\x03", "<C-c>", "\x03"},
        AnswerCase{"Alpha Berta", "", "\x13", "<Left>", "\x13"},
        AnswerCase{"Alpha Berta", "", "\x13", "<A-r><Enter>", "Alpha"},
        AnswerCase{"Alpha Berta", "", "<", "<F2><Enter>", "Alpha"},
        AnswerCase{"Alpha Berta", "", "<", "<lt>", "<"},
        // ESC gives the empty result.
        AnswerCase{"Alpha Berta", "", "", "<Down><Esc>", ""},
        AnswerCase{"Alpha Berta", "n", "", "<Esc>", ""},
        // A blank items string has nothing to choose.
        AnswerCase{"   ", "h", "", "<Down>x<Enter>", ""}),
    test_support::PrintedName{.numbered = true});

TEST_F(BarMenuTest, DuplicateFirstLettersDrawNoHotLetters) {
  RunToolkit("<snap><Enter>", [&](ui::Toolkit& tk) {
    ui::BarMenu(tk, {"Alpha Anton Berta", 10, 5, "", "", ""});
  });
  const Snapshot& shown = Snapshots().at(0);
  EXPECT_EQ(shown.Text(11, 6, 5), "Anton");
  EXPECT_EQ(Attrs(shown, 10, 16, 6), Same(7, kMenuText));
  // Alpha and Anton share a first letter, and that takes the mark from Berta too, although its own
  // letter is unique.
  EXPECT_EQ(Attrs(shown, 10, 16, 7), Same(7, kMenuText));
  EXPECT_EQ(Attrs(shown, 10, 16, 5), Same(7, kMenuHighlight));
}

TEST_F(BarMenuTest, CaseDifferentFirstLettersKeepHotLetters) {
  RunToolkit("<snap><Enter>", [&](ui::Toolkit& tk) {
    ui::BarMenu(tk, {"apfel Anton Berta", 10, 5, "", "", ""});
  });
  const Snapshot& shown = Snapshots().at(0);
  // Here a and A count as different, so the marks stay, although typed letters are matched without
  // regard to case.
  EXPECT_EQ(shown.Attr(11, 6), kMenuHotLetter);
  EXPECT_EQ(shown.Attr(12, 6), kMenuText);
  EXPECT_EQ(shown.Attr(11, 7), kMenuHotLetter);
}

TEST_F(BarMenuTest, EscTakesTheMenuOffTheScreenEvenWithoutN) {
  std::string result = "Druck";
  Snapshot before;
  RunToolkit("<Esc>", [&](ui::Toolkit& tk) {
    FillScreen(tk);
    before = Now(tk);
    // Druck is no item of the print menu, so the result passed in does not resume it and the menu
    // is drawn; otherwise there would be nothing to take off.
    result = ui::BarMenu(tk, {kPrintMenu, 32, 18, "", "r", "Druck"}, result);
  });
  EXPECT_EQ(result, "");
  for (int row = 1; row <= 25; ++row) {
    SCOPED_TRACE(row);
    if (row >= 18 && row <= 24) {
      // Columns 32 to 50 hold blanks in the normal colour, not the filler text that lay there
      // before. Columns 31 and 51, read in the same 21 characters, must be untouched.
      EXPECT_EQ(Text(31, row, 21),
                before.Text(31, row, 1) + std::string(19, ' ') + before.Text(51, row, 1));
      EXPECT_EQ(Attrs(Screen(), 32, 50, row), Same(19, kNormal));
    } else {
      EXPECT_EQ(RowText(row), before.RowText(row));
    }
  }
  EXPECT_FALSE(Cursor().hidden);
}

TEST_F(BarMenuTest, StyleNTakesTheMenuOffAtEveryEnd) {
  std::string result;
  RunToolkit("<Down><Enter>", [&](ui::Toolkit& tk) {
    FillScreen(tk);
    result = ui::BarMenu(tk, {"Alpha Berta", 10, 5, "", "n", ""});
  });
  EXPECT_EQ(result, "Berta");
  // Enter ended this menu, and the style n clears it all the same: columns 10 to 16, five letters
  // with a blank on either side. Column 17 keeps its filler, which shows that no more than the
  // menu is wiped.
  EXPECT_EQ(Text(10, 5, 7), "       ");
  EXPECT_EQ(Text(10, 6, 7), "       ");
  EXPECT_EQ(Attrs(Screen(), 10, 16, 6), Same(7, kNormal));
  EXPECT_NE(Text(17, 6, 1), " ");
}

TEST_F(BarMenuTest, StyleWGivesBackWhatLayBeneath) {
  Snapshot before;
  // Starts at a number other than the expected 0, so the check proves that the value was read; 0
  // afterwards means that the window opened for the menu was given back.
  uint8_t windowsAfter = 99;
  RunToolkit("<snap><Esc>", [&](ui::Toolkit& tk) {
    FillScreen(tk);
    before = Now(tk);
    ui::BarMenu(tk, {"Alpha Berta", 10, 5, "", "wr", ""});
    windowsAfter = tk.windows.MaxMakedWin();
  });
  EXPECT_EQ(Snapshots().at(0).Text(10, 5, 9), kTopLeft + std::string(7, kHorizontal) + kTopRight);
  EXPECT_EQ(Snapshots().at(0).Text(12, 6, 5), "Alpha");
  EXPECT_EQ(Screen(), before);
  EXPECT_EQ(windowsAfter, 0);
}

TEST_F(BarMenuTest, QuestionMarkShowsTheMenusHelpAndResumes) {
  // The index file sends Hauptmenue to page 1 and Index to page 0, so the page shown proves that
  // the menu's own topic was in force. The last picture equals the first, with Druck highlighted,
  // and the Enter after it returns Druck: the help interrupts the menu without resetting it.
  WriteFile("testhelp.dat", HelpText({{{"Hilfe zum Index"}}, {{"Hilfe zum Hauptmenue"}}}));
  WriteFile("testhelp.ind", HelpIndex({{"Index", "0"}, {"Hauptmenue", "1"}}));
  std::string result;
  std::string topicAfter;
  Snapshot menuShown;
  const RunOutcome outcome =
      RunToolkit("<Right><snap>?<snap><Esc><snap><Enter>", [&](ui::Toolkit& tk) {
        result = ui::BarMenu(tk, {kMainMenu, 1, 25, "", "h", "Hauptmenue"});
        topicAfter = tk.HelpTopic;
      });
  ASSERT_FALSE(outcome.keysRanOut);
  EXPECT_EQ(result, "Druck");
  EXPECT_EQ(topicAfter, "Index");
  EXPECT_EQ(Snapshots().at(1).Text(20, 7, 20), "Hilfe zum Hauptmenue");
  EXPECT_EQ(Snapshots().at(2), Snapshots().at(0));
}

}  // namespace
}  // namespace ui_test
