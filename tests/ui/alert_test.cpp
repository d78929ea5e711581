/*
 * Drives the alert boxes with scripted keys and compares the 80 by 25 character screen with what a
 * user should see. RunToolkit calls a lambda with a toolkit while the script feeds it keys; a
 * <snap> in the script stores a picture at that moment, so the box can be examined after the call
 * has taken it down. Warnings beep and start with "Achtung!", questions are silent, and both stand
 * with the lower frame on row 25. LastLineTest runs the program itself instead and lets a failing
 * help lookup raise the warning.
 */
#include "ui/alert.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/case_name.h"
#include "support/screen_picture.h"
#include "toolkit_fixture.h"

namespace ui_test {
namespace {

class AlertTest : public ToolkitTest {};

std::string FrameRow(char left, char right) {
  return left + std::string(78, kHorizontal) + right;
}

TEST_F(AlertTest, WarningWithButtonsSitsOnRows23And24) {
  std::string answer = "vorher";
  Snapshot before, after;
  ui::ColourValues coloursBefore{}, coloursAfter{};
  // The picture is taken while Alert waits for a key, then "a" picks Abbruch by its first letter.
  // If Alert wanted another key, keysRanOut would be set.
  const RunOutcome outcome = RunToolkit("<snap>a", [&](ui::Toolkit& tk) {
    FillScreen(tk);
    before = Now(tk);
    coloursBefore = tk.colours.Values();
    // The message literal is split after \x81 because a hex escape takes in the hex digits that
    // follow, and the c of "ckt" is one. In the button string the blanks set the columns: text
    // starts in column 2, so five blanks put Weiter in 7 to 12 and five more put Abbruch in 18 to
    // 24.
    answer = ui::Alert(tk, ui::AlertKind::kWarning,
                       "Sie haben eine Taste gedr\x81"
                       "ckt!",
                       "     Weiter     Abbruch", "WeiterDruck");
    after = Now(tk);
    coloursAfter = tk.colours.Values();
  });
  ASSERT_FALSE(outcome.keysRanOut);
  EXPECT_EQ(answer, "Abbruch");
  EXPECT_EQ(Beeps(), 1);

  const Snapshot& shown = Snapshots().at(0);
  EXPECT_EQ(shown.RowText(21), before.RowText(21));
  test_support::ExpectScreen(shown, {.column = 1, .row = 22, .width = 80, .height = 4}, R"(
┌──────────────────────────────────────────────────────────────────────────────┐
│Achtung! Sie haben eine Taste gedrückt!                                       │
│     Weiter     Abbruch                                                       │
└──────────────────────────────────────────────────────────────────────────────┘
)");

  // Warning colours: the frame and text white on red, "Achtung!" blinking, "Weiter"
  // highlighted first, the hot letter of "Abbruch" in the warning's hot-letter colour.
  EXPECT_EQ(Attrs(shown, 1, 80, 22), Same(80, kWarningText));
  EXPECT_EQ(Attrs(shown, 2, 9, 23), Same(8, kWarningBlink));
  EXPECT_EQ(Attrs(shown, 10, 79, 23), Same(70, kWarningText));
  EXPECT_EQ(Attrs(shown, 7, 12, 24), Same(6, kWarningButton));
  EXPECT_EQ(shown.Attr(18, 24), kEditorField);
  EXPECT_EQ(Attrs(shown, 19, 24, 24), Same(6, kWarningText));

  // The box is gone and everything is as it was.
  EXPECT_EQ(after, before);
  EXPECT_EQ(coloursAfter, coloursBefore);
}

class OkWarningTest : public ToolkitTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(OkWarningTest, OneLineWarningWithOk) {
  Snapshot before, after;
  bool returned = false;
  const RunOutcome outcome = RunToolkit(std::string("<snap>") + GetParam(), [&](ui::Toolkit& tk) {
    FillScreen(tk);
    before = Now(tk);
    ui::Warn(tk, "Nur 1 bis 12 bitte!", "Mon_falsch");
    after = Now(tk);
    returned = true;
  });
  ASSERT_TRUE(returned) << outcome;
  EXPECT_EQ(Beeps(), 1);
  const Snapshot& shown = Snapshots().at(0);
  EXPECT_EQ(shown.RowText(22), before.RowText(22));
  test_support::ExpectScreen(shown, {.column = 1, .row = 23, .width = 80, .height = 3}, R"(
┌──────────────────────────────────────────────────────────────────────────────┐
│Achtung! Nur 1 bis 12 bitte!     OK                                           │
└──────────────────────────────────────────────────────────────────────────────┘
)");
  EXPECT_EQ(Attrs(shown, 2, 9, 24), Same(8, kWarningBlink));
  EXPECT_EQ(Attrs(shown, 10, 33, 24), Same(24, kWarningText));
  // Mark and message take 28 characters, columns 2 to 29. Four blanks follow, then the button " OK
  // " in 34 to 37, highlighted together with its own blanks, so the letters stand in 35 and 36.
  EXPECT_EQ(Attrs(shown, 34, 37, 24), Same(4, kWarningButton));
  EXPECT_EQ(Attrs(shown, 38, 79, 24), Same(42, kWarningText));
  EXPECT_EQ(after, before);
}

INSTANTIATE_TEST_SUITE_P(ClosingKeys, OkWarningTest,
                         ::testing::Values("<Enter>", "<Esc>", "o", "O", "x<Enter>"),
                         test_support::PrintedName());

TEST_F(AlertTest, OtherKeysLeaveTheWarningOpen) {
  // x and Down come before the picture, so it proves that the box was still up after both.
  // RowText(24) is read after the run, when the box has left a blank screen.
  RunToolkit("x<Down><snap><Enter>", [&](ui::Toolkit& tk) { ui::Warn(tk, "Nur 1 bis 12 bitte!"); });
  EXPECT_EQ(Snapshots().at(0).Text(35, 24, 2), "OK");
  EXPECT_EQ(Snapshots().at(0).Attr(35, 24), kWarningButton);
  EXPECT_EQ(RowText(24), "");
}

struct LinesCase {
  std::string message;
  std::vector<std::string> lines;
};

std::ostream& operator<<(std::ostream& out, const LinesCase& c) {
  return out << '"' << c.message << '"';
}

// Thirteen words of six letters: a section of 90 characters.
std::string Words(int first, int last) {
  std::string text;
  for (int i = first; i <= last; ++i) {
    if (!text.empty()) text += ' ';
    // The leading zero keeps words below 10 at six letters, so lengths can be reckoned: n words
    // take 7n - 1 characters, 76 for eleven and 90 for thirteen.
    text += "Wort" + std::string(i < 10 ? "0" : "") + std::to_string(i);
  }
  return text;
}

class AlertLinesTest : public ToolkitTest, public ::testing::WithParamInterface<LinesCase> {};

TEST_P(AlertLinesTest, QuestionLinesAndTheBoxAboveTheButtons) {
  const LinesCase& c = GetParam();
  std::string answer;
  RunToolkit("<snap><Enter>",
             [&](ui::Toolkit& tk) { answer = ui::Ask(tk, c.message, " Ja  Nein", ""); });
  EXPECT_EQ(answer, "Ja");
  EXPECT_EQ(Beeps(), 0);
  const Snapshot& shown = Snapshots().at(0);
  // The message ends on row 23, above the buttons on row 24, and the frame's top edge is one row
  // above top. One line gives 25 - 1 - 1 = 23, three give 21, and none gives 24, the button row
  // itself.
  const int top = 25 - static_cast<int>(c.lines.size()) - 1;
  EXPECT_EQ(shown.Text(1, top - 1, 80), FrameRow(kTopLeft, kTopRight));
  for (std::size_t i = 0; i < c.lines.size(); ++i) {
    EXPECT_EQ(shown.Text(2, top + static_cast<int>(i), 78), Padded(c.lines[i], 78)) << "line " << i;
  }
  EXPECT_EQ(shown.Text(2, 24, 9), " Ja  Nein");
  EXPECT_EQ(Attrs(shown, 3, 4, 24), Same(2, kMenuHighlight));
  EXPECT_EQ(shown.Attr(7, 24), kMenuHotLetter);
  // Without message lines top is the button row, which has highlighted and hot-letter cells, so
  // the plain colour can be expected only when there is a line.
  if (!c.lines.empty()) {
    EXPECT_EQ(Attrs(shown, 2, 79, top), Same(78, kMenuText));
  }
}

// Empty sections take up no line, whether at the start, in the middle or at the end, and a fourth
// section is dropped. In the long section eleven words and a blank make 77 characters, and the
// twelfth word no longer fits; 77 characters without a blank still stand on one line.
INSTANTIATE_TEST_SUITE_P(
    Messages, AlertLinesTest,
    ::testing::Values(
        LinesCase{"Eine Zeile", {"Eine Zeile"}},
        LinesCase{"Eins@Zwei@Drei", {"Eins", "Zwei", "Drei"}},
        LinesCase{"Eins@@Zwei", {"Eins", "Zwei"}}, LinesCase{"@@Eins@", {"Eins"}},
        LinesCase{"Eins@Zwei@Drei@Vier", {"Eins", "Zwei", "Drei"}},
        // A section of 90 characters: line 1 holds the words that fit within 77 characters
        // (and ends with a blank), line 2 begins with the blank after the last of them.
        LinesCase{Words(1, 13), {Words(1, 11) + " ", " " + Words(12, 13)}},
        LinesCase{Words(1, 13) + "@Ende", {Words(1, 11) + " ", " " + Words(12, 13), "Ende"}},
        LinesCase{std::string(77, 'x'), {std::string(77, 'x')}},
        // A first word of 80 characters shows nothing from that section on.
        LinesCase{std::string(80, 'x') + " Rest@Zwei", {}}),
    test_support::PrintedName{.numbered = true});

// 73 characters and " OK  " fill the 78 columns inside the frame, so two of the 75 y are lost. OK
// shares the third line, which puts the top frame on row 21.
TEST_F(AlertTest, ThirdLineWithoutButtonsIsCutTo73Characters) {
  RunToolkit("<snap><Enter>",
             [&](ui::Toolkit& tk) { ui::Warn(tk, "Eins@Zwei@" + std::string(75, 'y')); });
  const Snapshot& shown = Snapshots().at(0);
  EXPECT_EQ(shown.Text(1, 21, 1), std::string(1, kTopLeft));
  EXPECT_EQ(shown.Text(2, 22, 13), "Achtung! Eins");
  EXPECT_EQ(shown.Text(2, 23, 4), "Zwei");
  EXPECT_EQ(shown.Text(2, 24, 78), std::string(73, 'y') + " OK  ");
  EXPECT_EQ(Attrs(shown, 75, 78, 24), Same(4, kWarningButton));
}

// A warning without buttons whose last line would end within four columns of the box's
// right edge, shown by the program itself: a help page's topic list holds an item that
// has no help text, and choosing it gives "Hilfstext >item< nicht gefunden!". An "@" in
// the item starts the warning's second line.
struct LastLineCase {
  const char* name;
  std::string item;
  std::vector<std::string> lines;  // the warning's lines as shown, without the blanks after
};

std::ostream& operator<<(std::ostream& out, const LastLineCase& c) {
  return out << c.name;
}

class LastLineTest : public ToolkitTest, public ::testing::WithParamInterface<LastLineCase> {};

TEST_P(LastLineTest, OkFollowsTheTextInsideTheBox) {
  const LastLineCase& c = GetParam();
  // The topic list holds Index and then the item, but the index file knows only Index and
  // Hauptmenue, both on page 0, so looking up the item fails.
  WriteFile("TAVOHELP.DAT", HelpText({{{"Eine Seite"}, true, true, "Index " + c.item}}));
  WriteFile("TAVOHELP.IND", HelpIndex({{"Index", "0"}, {"Hauptmenue", "0"}}));
  const auto outcome = Run("x<F1><snap><Down><Enter><snap>");
  // The script ends while the warning is still open, so running out of keys is the expected end,
  // and the second picture shows the open box.
  ASSERT_TRUE(outcome.keysRanOut);
  ASSERT_EQ(Snapshots().size(), 2u);
  const Snapshot& help = Snapshots().at(0);
  const Snapshot& shown = Snapshots().at(1);

  const int lines = static_cast<int>(c.lines.size());
  // There is no separate button row: one message line puts the top frame on row 23, two lines put
  // it on row 22.
  const int top = 24 - lines;  // the box's top frame row
  EXPECT_EQ(shown.Text(1, top, 80), FrameRow(kTopLeft, kTopRight)) << shown;
  for (int i = 0; i < lines; ++i) {
    const int row = top + 1 + i;
    const std::string& line = c.lines[static_cast<std::size_t>(i)];
    const bool last = i + 1 == lines;
    EXPECT_EQ(shown.Text(1, row, 1), std::string(1, kVertical)) << "row " << row;
    EXPECT_EQ(shown.Text(2, row, 78), last ? Padded(line, 73) + " OK  " : Padded(line, 78))
        << "row " << row << "\n"
        << shown;
    EXPECT_EQ(shown.Text(80, row, 1), std::string(1, kVertical)) << "row " << row;
  }
  EXPECT_EQ(Attrs(shown, 75, 78, 24), Same(4, kWarningButton));
  EXPECT_EQ(shown.Text(1, 25, 80), FrameRow(kBottomLeft, kBottomRight));
  // Above the box the screen stands as it was: the help page left of the removed list.
  for (int row = 1; row < top; ++row) {
    EXPECT_EQ(shown.Text(1, row, 59), help.Text(1, row, 59)) << "row " << row;
  }
}

// The fixed text takes 21 characters before the item and 17 after it, so 33 letters give a line of
// 71 and 35 give 73, which reaches right up to the button. In the two-line cases the last line has
// 55 + 17 = 72 or 56 + 17 = 73 characters.
INSTANTIATE_TEST_SUITE_P(
    WithoutButtons, LastLineTest,
    ::testing::Values(
        LastLineCase{"one_line_of_75",
                     std::string(33, 'A'),
                     {"Achtung!  Hilfstext >" + std::string(33, 'A') + "< nicht gefunden!"}},
        LastLineCase{"one_line_of_76",
                     std::string(34, 'A'),
                     {"Achtung!  Hilfstext >" + std::string(34, 'A') + "< nicht gefunden!"}},
        LastLineCase{"one_line_of_77",
                     std::string(35, 'A'),
                     {"Achtung!  Hilfstext >" + std::string(35, 'A') + "< nicht gefunden!"}},
        LastLineCase{"two_lines_last_of_76",
                     "B@" + std::string(55, 'C'),
                     {"Achtung!  Hilfstext >B", std::string(55, 'C') + "< nicht gefunden!"}},
        LastLineCase{"two_lines_last_of_77",
                     "B@" + std::string(56, 'C'),
                     {"Achtung!  Hilfstext >B", std::string(56, 'C') + "< nicht gefunden!"}}),
    [](const ::testing::TestParamInfo<LastLineCase>& info) {
      return std::string(info.param.name);
    });

struct QuestionCase {
  const char* keys;
  const char* answer;
};

class QuestionTest : public ToolkitTest, public ::testing::WithParamInterface<QuestionCase> {};

TEST_P(QuestionTest, ButtonsAnswer) {
  std::string answer = "vorher";
  RunToolkit(std::string("<snap>") + GetParam().keys, [&](ui::Toolkit& tk) {
    answer = ui::Ask(tk, "Bitte Drucker bereitmachen (A4 quadrat)!", "          Druck     Abbruch",
                     "Drucken_Ja");
  });
  EXPECT_EQ(answer, GetParam().answer);
  const Snapshot& shown = Snapshots().at(0);
  EXPECT_EQ(shown.Text(2, 23, 40), "Bitte Drucker bereitmachen (A4 quadrat)!");
  EXPECT_EQ(shown.Text(12, 24, 5), "Druck");
  EXPECT_EQ(shown.Text(22, 24, 7), "Abbruch");
  EXPECT_EQ(Attrs(shown, 12, 16, 24), Same(5, kMenuHighlight));
  EXPECT_EQ(shown.Attr(22, 24), kMenuHotLetter);
  EXPECT_EQ(Attrs(shown, 1, 80, 22), Same(80, kMenuText));
}

// Esc gives an empty answer. Left from the first button wraps round to the last, which with two
// buttons is the one that Right reaches as well.
INSTANTIATE_TEST_SUITE_P(Keys, QuestionTest,
                         ::testing::Values(QuestionCase{"<Esc>", ""},
                                           QuestionCase{"<Enter>", "Druck"},
                                           QuestionCase{"a", "Abbruch"},
                                           QuestionCase{"<Right><Enter>", "Abbruch"},
                                           QuestionCase{"<Left><Enter>", "Abbruch"}),
                         test_support::NameBy(&QuestionCase::keys));

TEST_F(AlertTest, TheAlertsTopicIsTheHelpTopicWhileItIsOpen) {
  std::string during, after;
  WriteFile("testhelp.dat", HelpText({{{"Allgemein"}}, {{"Hilfe zum Abbruch"}}}));
  WriteFile("testhelp.ind", HelpIndex({{"Index", "0"}, {"WeiterDruck", "1"}}));
  // F1 opens the help from inside the alert, Esc closes just the help, and the alert then still
  // takes the "a". WeiterDruck points at page 1 and Index at page 0, so the page shown tells which
  // topic was in force.
  RunToolkit("<F1><snap><Esc>a", [&](ui::Toolkit& tk) {
    ui::Alert(tk, ui::AlertKind::kWarning,
              "Sie haben eine Taste gedr\x81"
              "ckt!",
              "     Weiter     Abbruch", "WeiterDruck");
    after = tk.HelpTopic;
  });
  EXPECT_EQ(Snapshots().at(0).Text(20, 7, 17), "Hilfe zum Abbruch");
  EXPECT_EQ(after, "Index");
}

}  // namespace
}  // namespace ui_test
