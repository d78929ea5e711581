/*
 * Drives the help viewer with scripted keys and checks the pages it reaches, the warnings it gives
 * and the screen it leaves behind. A test first writes testhelp.dat and testhelp.ind, because the
 * viewer reads them while the key script plays, then runs the script and compares the snapshots
 * taken at its <snap> marks with literal texts at fixed columns and rows. OpenHelp also stores the
 * state before and after the help in fixture members, and ExpectRestored compares the two, so it
 * only makes sense after OpenHelp. The parameterized suites add tables of cases to this scheme;
 * HelpIndexTest bypasses the viewer and loads the index directly.
 */
#include "ui/help_viewer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/case_name.h"
#include "toolkit_fixture.h"
#include "ui/alert.h"
#include "ui/bar_menu.h"

namespace ui_test {
namespace {

// Status lines are compared in full, padded to 40 columns, so a paging key offered where none
// should be fails a test just as a missing one does.
constexpr char kEscOnly[] = " Abbruch mit (ESC)";
constexpr char kWithPgUp[] = " Abbruch mit (ESC)   PgUp";
constexpr char kWithPgDn[] = " Abbruch mit (ESC)   PgDn";

// The help of most tests: an index page with a topic list, a topic of two pages, a topic of
// one page and a list with an item longer than a topic name.
class HelpViewerTest : public ToolkitTest {
 protected:
  // Pages count from 0 in the order given here, and the index refers to those numbers: 1 and 2
  // form the two-page topic, 3 is Druckhilfe, 4 the list. The two flags mark the first and the
  // last page of a topic. In the topic list, Kaputt has an index entry for a page that does not
  // exist and Fehlt has no entry at all.
  void WriteHelp() {
    WriteFile(
        "testhelp.dat",
        HelpText({
            {{"Inhalt der Hilfe", "Zweite Zeile"}, true, true, "Hauptmenue Druck Kaputt Fehlt"},
            {{"Hauptmenue Seite 1"}, true, false, ""},
            {{"Hauptmenue Seite 2"}, false, true, ""},
            {{"Druckhilfe"}, true, true, ""},
            {{"Liste"}, true, true, "Hauptmenue_XY"},
        }));
    // Index appears twice, with pages 0 and 3. Tests that open the default topic expect page 0, so
    // they rely on the first entry winning.
    WriteFile("testhelp.ind", HelpIndex({{"Index", "0"},
                                         {"Hauptmenue", "1"},
                                         {"Druck", "3"},
                                         {"Kaputt", "99"},
                                         {"Liste", "4"},
                                         {"Hauptmenue_XY", "3"},
                                         {"Index", "3"}}));
  }

  // Opens the help for a topic the way F1 does (HelpKey), with a filled screen below.
  RunOutcome OpenHelp(std::string_view keys, const std::string& topic) {
    return RunToolkit(keys, [this, topic](ui::Toolkit& tk) {
      FillScreen(tk);
      before_ = Now(tk);
      coloursBefore_ = tk.colours.Values();
      // An empty topic leaves HelpTopic at its preset value, which the tests expect to lead to the
      // entry Index.
      if (!topic.empty()) tk.HelpTopic = topic;
      tk.keys.HelpKey();
      after_ = Now(tk);
      coloursAfter_ = tk.colours.Values();
      helpActiveAfter_ = tk.keys.HelpOpen();
      windowsAfter_ = tk.windows.MaxMakedWin();
      // Set last, so it stays false if HelpKey leaves the callback by an exception, and
      // ExpectRestored then fails.
      returned_ = true;
    });
  }

  // Closing the help must bring back the whole screen and the colour values, clear the open mark
  // and leave no window made. This holds for the warning paths too, not only for closing with Esc.
  void ExpectRestored() const {
    EXPECT_TRUE(returned_);
    EXPECT_EQ(after_, before_);
    EXPECT_EQ(coloursAfter_, coloursBefore_);
    EXPECT_FALSE(helpActiveAfter_);
    EXPECT_EQ(windowsAfter_, 0);
  }

  // The start values below are chosen to fail ExpectRestored: help still open, 99 windows, not
  // returned. A run that never reaches the end of its callback cannot pass by accident.
  Snapshot before_, after_;
  ui::ColourValues coloursBefore_{}, coloursAfter_{};
  bool helpActiveAfter_ = true;
  uint8_t windowsAfter_ = 99;
  bool returned_ = false;
};

// Row 21 is the last row of the text window, whose columns run from 20 to 59, hence 40 characters.
std::string Status(const Snapshot& s) {
  return s.Text(20, 21, 40);
}

// The first line of a warning without buttons on row 24, as long as the expected text.
std::string WarningLine(const Snapshot& s, const std::string& message) {
  // The 9 extra columns hold "Achtung! " with its blank. Messages that start with a blank
  // themselves therefore show two blanks in a row.
  return s.Text(2, 24, static_cast<int>(message.size()) + 9);
}

TEST_F(HelpViewerTest, IndexPageWithTopicListInTwoWindows) {
  WriteHelp();
  const RunOutcome outcome = OpenHelp("<snap><Esc>", "");
  ASSERT_FALSE(outcome.keysRanOut);
  ExpectRestored();

  const Snapshot& shown = Snapshots().at(0);
  // Text window (20, 7)-(59, 21) in a double frame; topic window (61, 7)-(74, 21) beside it.
  EXPECT_EQ(shown.Text(19, 6, 42),
            kDoubleTopLeft + std::string(40, kDoubleHorizontal) + kDoubleTopLeft);
  // The windows share column 60: the topic window's left frame lies over the text window's right
  // one. That is why the top line checked before ends in a top left corner instead of a top right
  // one.
  EXPECT_EQ(shown.Text(60, 6, 16),
            kDoubleTopLeft + std::string(14, kDoubleHorizontal) + kDoubleTopRight);
  EXPECT_EQ(shown.Text(19, 22, 1), std::string(1, kDoubleBottomLeft));
  EXPECT_EQ(shown.Text(75, 22, 1), std::string(1, kDoubleBottomRight));
  EXPECT_EQ(shown.Text(20, 7, 40), Padded("Inhalt der Hilfe", 40));
  EXPECT_EQ(shown.Text(20, 8, 40), Padded("Zweite Zeile", 40));
  EXPECT_EQ(shown.Text(20, 19, 40), Padded("", 40));
  EXPECT_EQ(shown.Text(20, 20, 40), std::string(40, kHorizontal));
  EXPECT_EQ(Status(shown), Padded(kEscOnly, 40));
  // Columns 19 to 60 are 42 cells, the 40 of the text and a frame column on either side, so the
  // frame has the text's colour.
  EXPECT_EQ(Attrs(shown, 19, 60, 7), Same(42, kHelpText));
  // Column 18 lies just outside the frame and must still show the filled screen.
  EXPECT_EQ(shown.Text(18, 7, 1), before_.Text(18, 7, 1));
  EXPECT_TRUE(shown.cursor.hidden);

  // The topic list: no item is the current topic, so the first is highlighted; the menu
  // uses the help's colours.
  const char* items[] = {"Hauptmenue", "Druck", "Kaputt", "Fehlt"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(shown.Text(61, 7 + i, 14), Padded(std::string(" ") + items[i], 14)) << items[i];
  }
  // The bar is as wide as the item with a blank on both sides, 1 + 10 + 1 = 12 cells for
  // Hauptmenue, and does not fill the 14 columns of the window.
  EXPECT_EQ(Attrs(shown, 61, 72, 7), Same(12, kHelpHighlight));
  // In an item that is not highlighted only the first letter, in column 62, has the hot letter
  // colour.
  EXPECT_EQ(shown.Attr(62, 8), kHelpHotLetter);
  EXPECT_EQ(shown.Attr(63, 8), kHelpText);
  EXPECT_EQ(shown.Text(61, 11, 14), Padded("", 14));
}

TEST_F(HelpViewerTest, OnePageTopicOffersOnlyEsc) {
  WriteHelp();
  // Between the two snapshots come the paging keys, their control-key twins, a letter, Enter and
  // both help keys. None of them may turn a page, close the viewer or open another help, so the
  // second snapshot has to equal the first.
  const RunOutcome outcome =
      OpenHelp("<snap><PgUp><PgDn><C-r><C-c>x<Enter><F1>?<snap><Esc>", "Druck");
  ASSERT_FALSE(outcome.keysRanOut);
  ExpectRestored();
  const Snapshot& shown = Snapshots().at(0);
  EXPECT_EQ(shown.Text(20, 7, 10), "Druckhilfe");
  EXPECT_EQ(Status(shown), Padded(kEscOnly, 40));
  // No topic list: the topic window stays hidden.
  EXPECT_EQ(shown.Text(61, 7, 14), before_.Text(61, 7, 14));
  EXPECT_EQ(Snapshots().at(1), shown);
}

// Keys for one page forward and one back. The table also pairs a cursor key with a control key,
// since either kind must undo the other.
struct PagingCase {
  const char* forward;
  const char* back;
};

std::ostream& operator<<(std::ostream& out, const PagingCase& c) {
  return out << c.forward << " " << c.back;
}

class HelpPagingTest : public HelpViewerTest, public ::testing::WithParamInterface<PagingCase> {};

TEST_P(HelpPagingTest, PagesOfATopic) {
  WriteHelp();
  const std::string keys =
      std::string("<snap>") + GetParam().forward + "<snap>" + GetParam().back + "<snap><Esc>";
  const RunOutcome outcome = OpenHelp(keys, "Hauptmenue");
  ASSERT_FALSE(outcome.keysRanOut);
  ExpectRestored();
  ASSERT_EQ(Snapshots().size(), 3u);
  EXPECT_EQ(Snapshots()[0].Text(20, 7, 18), "Hauptmenue Seite 1");
  EXPECT_EQ(Status(Snapshots()[0]), Padded(kWithPgDn, 40));
  EXPECT_EQ(Snapshots()[1].Text(20, 7, 18), "Hauptmenue Seite 2");
  EXPECT_EQ(Status(Snapshots()[1]), Padded(kWithPgUp, 40));
  // Comparing whole snapshots shows that paging back redraws page 1 completely, with no rest of
  // page 2 or of its PgUp hint.
  EXPECT_EQ(Snapshots()[2], Snapshots()[0]);
}

INSTANTIATE_TEST_SUITE_P(Keys, HelpPagingTest,
                         ::testing::Values(PagingCase{"<PgDn>", "<PgUp>"},
                                           PagingCase{"<C-c>", "<C-r>"},
                                           PagingCase{"<PgDn>", "<C-r>"},
                                           PagingCase{"<C-c>", "<PgUp>"}),
                         test_support::PrintedName());

// A file of one page whose flags claim a neighbour: without the first flag the viewer offers PgUp,
// without the last flag PgDn. Following the offer leads to page -1 or page 1, neither of which
// exists.
struct BeyondCase {
  bool first;
  bool last;
  const char* key;
  const char* status;
  const char* message;
};

class HelpBeyondTest : public HelpViewerTest, public ::testing::WithParamInterface<BeyondCase> {};

TEST_P(HelpBeyondTest, PagingBeyondTheFileIsReported) {
  const BeyondCase& c = GetParam();
  WriteFile("testhelp.dat", HelpText({{{"Einzige Seite"}, c.first, c.last, ""}}));
  WriteFile("testhelp.ind", HelpIndex({{"Index", "0"}}));
  // No Esc is needed after the warning: Enter dismisses it and the viewer closes by itself,
  // otherwise the keys would run out.
  const RunOutcome outcome = OpenHelp(std::string("<snap>") + c.key + "<snap><Enter>", "");
  ASSERT_FALSE(outcome.keysRanOut);
  ExpectRestored();
  EXPECT_EQ(Status(Snapshots().at(0)), Padded(c.status, 40));
  const Snapshot& report = Snapshots().at(1);
  // A page reached by paging has no topic name, so the message gives its number in parentheses,
  // such as (-1).
  EXPECT_EQ(WarningLine(report, c.message), std::string("Achtung! ") + c.message);
  // The page left behind stays visible under the warning.
  EXPECT_EQ(report.Text(20, 7, 13), "Einzige Seite");
}

INSTANTIATE_TEST_SUITE_P(Pages, HelpBeyondTest,
                         ::testing::Values(BeyondCase{false, true, "<PgUp>", kWithPgUp,
                                                      " Hilfstext >(-1)< nicht gefunden!"},
                                           BeyondCase{false, true, "<C-r>", kWithPgUp,
                                                      " Hilfstext >(-1)< nicht gefunden!"},
                                           BeyondCase{true, false, "<PgDn>", kWithPgDn,
                                                      " Hilfstext >(1)< nicht gefunden!"}),
                         test_support::NameBy(&BeyondCase::key));

TEST_F(HelpViewerTest, F1AndQuestionMarkInTheTopicListChangeNothing) {
  WriteHelp();
  // Down moves the bar to the second item first, so a list that was rebuilt by F1 or ? would show
  // up as a bar back on the first item.
  const RunOutcome outcome = OpenHelp("<Down><snap><F1><snap>?<snap><Esc>", "");
  ASSERT_FALSE(outcome.keysRanOut);
  ExpectRestored();
  ASSERT_EQ(Snapshots().size(), 3u);
  EXPECT_EQ(Snapshots()[0].Attr(62, 8), kHelpHighlight);
  EXPECT_EQ(Snapshots()[1], Snapshots()[0]);
  EXPECT_EQ(Snapshots()[2], Snapshots()[0]);
}

// Keys pressed in the topic list of the index page and the first text line they must lead to. A
// hot letter jumps at once, without Enter and in either case; the last case pages on within the
// topic it reached.
struct JumpCase {
  const char* keys;
  const char* text;
};

class HelpJumpTest : public HelpViewerTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(HelpJumpTest, TopicListJumpsToTheChosenTopic) {
  WriteHelp();
  const RunOutcome outcome = OpenHelp(std::string(GetParam().keys) + "<snap><Esc>", "");
  ASSERT_FALSE(outcome.keysRanOut);
  ExpectRestored();
  const Snapshot& shown = Snapshots().at(0);
  EXPECT_EQ(shown.Text(20, 7, 40), Padded(GetParam().text, 40));
  // The topic window is hidden again on a page without a topic list.
  EXPECT_EQ(shown.Text(61, 7, 15), before_.Text(61, 7, 15));
  // With the topic window gone, column 60 shows the text window's own right frame again.
  EXPECT_EQ(shown.Text(60, 7, 1), std::string(1, kDoubleVertical));
}

INSTANTIATE_TEST_SUITE_P(Keys, HelpJumpTest,
                         ::testing::Values(JumpCase{"<Down><Enter>", "Druckhilfe"},
                                           JumpCase{"d", "Druckhilfe"}, JumpCase{"D", "Druckhilfe"},
                                           JumpCase{"<Enter>", "Hauptmenue Seite 1"},
                                           JumpCase{"h<PgDn>", "Hauptmenue Seite 2"}),
                         test_support::NameBy(&JumpCase::keys));

TEST_F(HelpViewerTest, TopicListPagesPageAndPreselectTheCurrentTopic) {
  // The index topic itself has two pages here, and only the first has a list. The page of Druck
  // lists its own topic second, so a bar that simply starts on the first item would be noticed.
  WriteFile("testhelp.dat", HelpText({
                                {{"Index eins"}, true, false, "Druck"},
                                {{"Index zwei"}, false, true, ""},
                                {{"Druckseite"}, true, true, "Index Druck"},
                            }));
  WriteFile("testhelp.ind", HelpIndex({{"Index", "0"}, {"Druck", "2"}}));
  // PgDn is pressed while the topic list has the keyboard, C-r on a page without a list, and Enter
  // then picks Druck, the only item of the first page.
  const RunOutcome outcome = OpenHelp("<PgDn><snap><C-r><snap><Enter><snap><Esc>", "");
  ASSERT_FALSE(outcome.keysRanOut);
  ExpectRestored();
  ASSERT_EQ(Snapshots().size(), 3u);
  // PgDn and PgUp are the exit keys of the topic list.
  EXPECT_EQ(Snapshots()[0].Text(20, 7, 10), "Index zwei");
  EXPECT_EQ(Status(Snapshots()[0]), Padded(kWithPgUp, 40));
  EXPECT_EQ(Snapshots()[1].Text(20, 7, 10), "Index eins");
  EXPECT_EQ(Status(Snapshots()[1]), Padded(kWithPgDn, 40));
  EXPECT_EQ(Snapshots()[1].Attr(62, 7), kHelpHighlight);
  // On the page of the chosen topic its own item is highlighted.
  const Snapshot& druck = Snapshots()[2];
  EXPECT_EQ(druck.Text(20, 7, 10), "Druckseite");
  EXPECT_EQ(druck.Text(62, 8, 5), "Druck");
  EXPECT_EQ(druck.Attr(62, 8), kHelpHighlight);
  // The first item keeps its ordinary colours because the bar starts on the second.
  EXPECT_EQ(druck.Attr(62, 7), kHelpHotLetter);
}

// The topic to open, keys pressed before the report and the expected message. The message names
// the topic even when the index has it and only its page is missing, as for Kaputt.
struct MissingCase {
  const char* topic;
  const char* keys;
  const char* message;
  bool windowShown;  // the help window stands behind the report
};

std::ostream& operator<<(std::ostream& out, const MissingCase& c) {
  return out << c.message;
}

class HelpMissingTopicTest : public HelpViewerTest,
                             public ::testing::WithParamInterface<MissingCase> {};

TEST_P(HelpMissingTopicTest, MissingTopicIsReportedAndTheViewerCloses) {
  const MissingCase& c = GetParam();
  WriteHelp();
  const RunOutcome outcome = OpenHelp(std::string(c.keys) + "<snap><Enter>", c.topic);
  ASSERT_FALSE(outcome.keysRanOut);
  ExpectRestored();
  const Snapshot& report = Snapshots().at(0);
  EXPECT_EQ(WarningLine(report, c.message), std::string("Achtung! ") + c.message);
  // A start topic is looked up before any window is drawn, so its report stands on the plain
  // screen. When the missing topic was chosen from a list, the frame corner at (19, 6) is still
  // there.
  EXPECT_EQ(report.Text(19, 6, 1) == std::string(1, kDoubleTopLeft), c.windowShown);
}

// The message for Kaputt occurs twice, once as start topic and once chosen from the list, and test
// names within a suite must differ, hence the numbering. The case "index" shows that the lookup
// minds upper and lower case.
INSTANTIATE_TEST_SUITE_P(
    Topics, HelpMissingTopicTest,
    ::testing::Values(
        MissingCase{"Nirgends", "", " Hilfstext >Nirgends< nicht gefunden!", false},
        MissingCase{"index", "", " Hilfstext >index< nicht gefunden!", false},
        MissingCase{"Kaputt", "", " Hilfstext >Kaputt< nicht gefunden!", false},  // page 99
        MissingCase{"", "f", " Hilfstext >Fehlt< nicht gefunden!", true},
        MissingCase{"", "k", " Hilfstext >Kaputt< nicht gefunden!", true},
        // Index names count with 12 characters; a longer item matches none of them.
        MissingCase{"Liste", "<Enter>", " Hilfstext >Hauptmenue_XY< nicht gefunden!", true}),
    test_support::PrintedName{.numbered = true});

TEST_F(HelpViewerTest, DuplicateNamesTheFirstCounts) {
  WriteFile("testhelp.dat", HelpText({{{"Seite null"}}, {{"Seite eins"}}}));
  // The earlier entry points to the later page, so opening "Seite eins" proves that file order
  // decides and not the page number.
  WriteFile("testhelp.ind", HelpIndex({{"Index", "1"}, {"Index", "0"}}));
  const RunOutcome outcome = OpenHelp("<snap><Esc>", "");
  ASSERT_FALSE(outcome.keysRanOut);
  EXPECT_EQ(Snapshots().at(0).Text(20, 7, 10), "Seite eins");
}

// Menus and alerts name their topic with its first 12 characters.
TEST_F(HelpViewerTest, TopicsOfMenusAndAlertsAreCutTo12Characters) {
  WriteFile("testhelp.dat", HelpText({{{"Allgemein"}}, {{"Hilfe zum Menue"}}, {{"Zur Frage"}}}));
  WriteFile("testhelp.ind",
            HelpIndex({{"Index", "0"}, {"Menue_mit_la", "1"}, {"Frage_mit_la", "2"}}));
  // The first Esc closes the help over the menu and Enter then ends the menu; the second pair does
  // the same for the question. Both ? and F1 are tried as help keys.
  const RunOutcome outcome =
      RunToolkit("?<snap><Esc><Enter><F1><snap><Esc><Enter>", [&](ui::Toolkit& tk) {
        ui::BarMenu(tk, {"Eins Zwei", 10, 5, "", "", "Menue_mit_langem_Namen"});
        ui::Ask(tk, "Frage", " Ja Nein", "Frage_mit_langem_Namen");
      });
  ASSERT_FALSE(outcome.keysRanOut);
  EXPECT_EQ(Snapshots().at(0).Text(20, 7, 15), "Hilfe zum Menue");
  EXPECT_EQ(Snapshots().at(1).Text(20, 7, 9), "Zur Frage");
}

// Which of the two files exist, and the file the warning must name. With both missing it is the
// text file, so that one is checked first.
struct MissingFileCase {
  bool text;
  bool index;
  const char* name;
};

class HelpMissingFileTest : public HelpViewerTest,
                            public ::testing::WithParamInterface<MissingFileCase> {};

TEST_P(HelpMissingFileTest, CheckFileWarnsAndTheViewerStaysClosed) {
  const MissingFileCase& c = GetParam();
  if (c.text) WriteFile("testhelp.dat", HelpText({{{"Seite"}}}));
  if (c.index) WriteFile("testhelp.ind", HelpIndex({{"Index", "0"}}));
  // The second <snap> is there to catch a further prompt: it would add a snapshot if anything
  // waited for a key after the warning was dismissed.
  const RunOutcome outcome = OpenHelp("<snap><Enter><snap>", "");
  ASSERT_FALSE(outcome.keysRanOut);
  ExpectRestored();
  const std::string message = std::string("*** nicht gefunden Datei:") + c.name;
  EXPECT_EQ(WarningLine(Snapshots().at(0), message), "Achtung! " + message);
  EXPECT_EQ(Snapshots().size(), 1u);  // one warning only, then no viewer
  EXPECT_EQ(Beeps(), 1);
}

// The file name cannot serve as test name, since it contains a dot and occurs twice. The two flags
// give a unique name instead.
INSTANTIATE_TEST_SUITE_P(Files, HelpMissingFileTest,
                         ::testing::Values(MissingFileCase{false, false, "testhelp.dat"},
                                           MissingFileCase{false, true, "testhelp.dat"},
                                           MissingFileCase{true, false, "testhelp.ind"}),
                         [](const ::testing::TestParamInfo<MissingFileCase>& info) {
                           return std::string(info.param.text ? "Text" : "NoText") +
                                  (info.param.index ? "Index" : "NoIndex");
                         });

TEST_F(HelpViewerTest, FilesInTheProgramDirectoryGetFullNames) {
  WriteHelp();
  std::string textName, indexName;
  // Each Esc closes one of the two openings. The names are read between them, after the first
  // search has replaced the bare names by full ones.
  const RunOutcome outcome = RunToolkit("<snap><Esc><snap><Esc>", [&](ui::Toolkit& tk) {
    tk.keys.HelpKey();
    textName = tk.help.HelpTextName;
    indexName = tk.help.HelpIndexName;
    tk.keys.HelpKey();  // the full names are found again
  });
  ASSERT_FALSE(outcome.keysRanOut);
  EXPECT_EQ(textName, "C:\\testhelp.dat");
  EXPECT_EQ(indexName, "C:\\testhelp.ind");
  ASSERT_EQ(Snapshots().size(), 2u);
  EXPECT_EQ(Snapshots()[0].Text(20, 7, 16), "Inhalt der Hilfe");
  EXPECT_EQ(Snapshots()[1], Snapshots()[0]);
}

TEST_F(HelpViewerTest, FilesInTheCurrentDirectoryKeepTheirNames) {
  // Moves the program directory away from the files, so that they can only be found in the current
  // directory. Names found there stay without a path.
  SetProgramDir("prog");
  WriteHelp();  // into the current directory
  std::string textName;
  const RunOutcome outcome = RunToolkit("<snap><Esc>", [&](ui::Toolkit& tk) {
    tk.keys.HelpKey();
    textName = tk.help.HelpTextName;
  });
  ASSERT_FALSE(outcome.keysRanOut);
  EXPECT_EQ(textName, "testhelp.dat");
  EXPECT_EQ(Snapshots().at(0).Text(20, 7, 16), "Inhalt der Hilfe");
}

// The content of an index file and the expected result of loading it. The count is compared only
// if loading succeeds, and the last entry only if there is one.
struct IndexCase {
  const char* name;
  std::string index;
  bool ok;
  std::size_t count;
  std::string lastName;
  int lastPage;
};

std::ostream& operator<<(std::ostream& out, const IndexCase& c) {
  return out << c.name;
}

// Builds 103 good pairs followed by a name without a number. Such a name makes a short index fail,
// so success with exactly 100 entries shows that reading stops at the hundredth pair and never
// judges the rest.
std::string HundredAndMore() {
  std::vector<std::pair<std::string, std::string>> entries;
  for (int i = 1; i <= 103; ++i) entries.emplace_back("T" + std::to_string(i), std::to_string(i));
  return HelpIndex(entries) + "Ohne_Nummer\r\n";
}

class HelpIndexTest : public ToolkitTest, public ::testing::WithParamInterface<IndexCase> {};

TEST_P(HelpIndexTest, IndexFileIsRead) {
  const IndexCase& c = GetParam();
  WriteFile("testhelp.dat", HelpText({{{"Seite"}}}));
  WriteFile("testhelp.ind", c.index);
  // Starts as the opposite of the expected result, so the check fails if the callback does not
  // run.
  bool ok = !c.ok;
  std::vector<ui::HelpIndexEntry> entries;
  RunToolkit("", [&](ui::Toolkit& tk) {
    ok = tk.help.LoadHelpIndex(tk);
    entries = tk.help.HelpIndex();
  });
  EXPECT_EQ(ok, c.ok);
  // Loading reports failure only through its result; it gives no beep even for a malformed file.
  EXPECT_EQ(Beeps(), 0);
  if (!c.ok) return;
  ASSERT_EQ(entries.size(), c.count);
  if (c.count == 0) return;
  EXPECT_EQ(entries.back().name, c.lastName);
  EXPECT_EQ(entries.back().page, c.lastPage);
}

// Names and numbers alternate line by line. An empty line after the last pair counts as a name
// whose number is missing and spoils the whole file, while an entirely empty file is valid with no
// entries. Names are cut to 12 characters, as in Ein_sehr_lan. Numbers may have leading blanks and
// a sign, but nothing after the digits.
INSTANTIATE_TEST_SUITE_P(
    Files, HelpIndexTest,
    ::testing::Values(
        IndexCase{"HundredPairsAndMore", HundredAndMore(), true, 100, "T100", 100},
        IndexCase{"Empty", "", true, 0, "", 0},
        IndexCase{"LeadingBlanksAndSign", "Index\r\n   7\r\nMinus\r\n-3\r\n", true, 2, "Minus", -3},
        IndexCase{"LongNameCut", "Ein_sehr_langer_Name\r\n1\r\n", true, 1, "Ein_sehr_lan", 1},
        IndexCase{"LineFeedsOnly", "Index\n0\nDruck\n2\n", true, 2, "Druck", 2},
        IndexCase{"NameWithoutNumber", "Index\r\n0\r\nDruck\r\n", false, 0, "", 0},
        IndexCase{"EmptyLineAfterTheLastPair", "Index\r\n0\r\n\r\n", false, 0, "", 0},
        IndexCase{"NumberNotDecimal", "Index\r\nnull\r\n", false, 0, "", 0},
        IndexCase{"NumberWithTrailingText", "Index\r\n0x\r\n", false, 0, "", 0}),
    [](const ::testing::TestParamInfo<IndexCase>& info) { return std::string(info.param.name); });

TEST_F(HelpViewerTest, MalformedIndexOpensNothingAndSaysNothing) {
  WriteFile("testhelp.dat", HelpText({{{"Seite"}}}));
  // The entry for Index is complete and would be found, but the unpaired name after it makes the
  // whole index unusable.
  WriteFile("testhelp.ind", "Index\r\n0\r\nDruck\r\n");
  const RunOutcome outcome = OpenHelp("<snap>", "");
  ExpectRestored();
  EXPECT_TRUE(Snapshots().empty()) << outcome;  // nothing waited for a key
  EXPECT_EQ(Beeps(), 0);
}

TEST_F(HelpViewerTest, EmptyIndexFindsNoTopic) {
  WriteFile("testhelp.dat", HelpText({{{"Seite"}}}));
  // An empty index loads without error, unlike a malformed one, so the viewer goes on to look up
  // its topic and reports that it is missing.
  WriteFile("testhelp.ind", "");
  const RunOutcome outcome = OpenHelp("<snap><Enter>", "");
  ASSERT_FALSE(outcome.keysRanOut);
  ExpectRestored();
  EXPECT_EQ(WarningLine(Snapshots().at(0), " Hilfstext >Index< nicht gefunden!"),
            "Achtung!  Hilfstext >Index< nicht gefunden!");
}

TEST_F(HelpViewerTest, PartialLastPageIsNeverShown) {
  // The page lacks the last flag, so PgDn is accepted and leads to page 1, of which the file holds
  // only the 10 characters "angefangen". An incomplete page is treated like one that does not
  // exist.
  WriteFile("testhelp.dat", HelpText({{{"Seite null"}, true, false, ""}}) + "angefangen");
  WriteFile("testhelp.ind", HelpIndex({{"Index", "0"}, {"Rest", "1"}}));
  const RunOutcome outcome = OpenHelp("<PgDn><snap><Enter>", "");
  ASSERT_FALSE(outcome.keysRanOut);
  ExpectRestored();
  EXPECT_EQ(WarningLine(Snapshots().at(0), " Hilfstext >(1)< nicht gefunden!"),
            "Achtung!  Hilfstext >(1)< nicht gefunden!");
}

// A topic list from an outside help file may hold items wider than the list window: the
// menu bar is cut at the window's edge, so neither the frame nor the screen beside it is
// touched, and closing the help gives back every cell.
TEST_F(HelpViewerTest, WideTopicListItemsStayInsideTheListWindow) {
  // The second item has 31 characters, while the list window has 14 columns, 61 to 74.
  WriteFile("testhelp.dat",
            HelpText({{{"Lange Liste"}, true, true, "Index Einsehrlangesthemamitvielentext"}}));
  WriteFile("testhelp.ind", HelpIndex({{"Index", "0"}}));
  // One snapshot is taken with the bar on the short item and one with it on the wide item, as both
  // ways of drawing the long name must be cut.
  OpenHelp("<snap><Down><snap><Esc>", "Index");
  ExpectRestored();
  for (const Snapshot& shown : Snapshots()) {
    for (int row = 7; row <= 21; ++row) {
      // Column 75 is the right frame of the list window, and columns 76 to 80 are the rest of the
      // screen line beside it.
      EXPECT_EQ(shown.Text(75, row, 1), "\xBA") << "row " << row;
      EXPECT_EQ(shown.Text(76, row, 5), before_.Text(76, row, 5)) << "row " << row;
    }
  }
}

}  // namespace
}  // namespace ui_test
