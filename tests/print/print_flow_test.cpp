// The print dialogs run on the scripted machine, with the keys of each test.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "machine/printer.h"
#include "print/appointment_calendar.h"
#include "print/desk_calendar.h"
#include "print/month_calendar.h"
#include "print/overview_calendar.h"
#include "print/print_harness.h"
#include "print/print_menu.h"
#include "print/print_output.h"
#include "print/printed_year.h"

namespace print {
namespace {

using testing::FontPicture;
using testing::PrintRun;

// The key that interrupts an output. It is read away before the question appears, so the answer to
// the question has to follow as a key of its own.
constexpr std::string_view kAnyKey = " ";

// The bytes up to and including the n-th CR LF.
std::string FirstLines(const std::string& bytes, int n) {
  std::size_t at = 0;
  for (int i = 0; i < n; ++i) at = bytes.find("\r\n", at) + 2;
  return bytes.substr(0, at);
}

// One font picture per character, in reading order; an empty text gives an empty list, which is
// what an empty banner line needs.
std::vector<std::string> PicturesOf(std::string_view text) {
  std::vector<std::string> pictures;
  for (const char ch : text) pictures.push_back(FontPicture(ch));
  return pictures;
}

class PrintFlowTest : public ::testing::Test {
 protected:
  // Rows count from 1, as everywhere on this screen; the copy lets a test prove that a dialog
  // restored what it covered.
  std::vector<std::string> Screen() const {
    std::vector<std::string> rows;
    for (int row = 1; row <= 25; ++row) rows.push_back(run.RowText(row));
    return rows;
  }
  // Reads the calendar's current state on each call, so the expected bytes follow the year that is
  // set when the test asks for them.
  PrintedYear Year() { return ReadPrintedYear(run.calendar); }
  // What the printer's file holds: a calendar flushes and closes it at its end.
  std::string Printed() { return run.fixture.PrinterBytes(); }
  // A key pressed while the program is busy: it arrives on the n-th poll after the key
  // before it.
  void PressAtPoll(int n, std::string_view key) {
    run.Type("<polls:" + std::to_string(n) + ">" + std::string(key));
  }
  // What the program showed at the moment: a row's text and the help topic.
  void Capture(std::string& text, int row) {
    run.Then([this, &text, row] { text = run.RowText(row); });
  }
  void CaptureTopic(std::string& topic) {
    run.Then([this, &topic] { topic = run.tk.HelpTopic; });
  }
  // A leftover key means a question was not asked, and a window or list entry left behind would
  // disturb the next dialog. Tests that run several calendars call this after each one, so a
  // failure shows at the run that caused it.
  void ExpectCleanEnd() {
    EXPECT_TRUE(run.ScriptUsedUp());
    EXPECT_EQ(run.tk.windows.MaxMakedWin(), 0);
    EXPECT_EQ(run.tk.windows.BiWaList(), "");
  }

  // The framework builds a new fixture for each test, so files, printer output and kept answers
  // carry over only between runs within one test.
  PrintRun run;
};

// --- Overview calendar, the medium question and the break-off check ---

TEST_F(PrintFlowTest, OverviewIntoTheTextFileReplacesAnOldFile) {
  // Old bytes left before or after the calendar would break the exact comparison below.
  run.WriteFile("KALENDER.TXT", std::string(5000, 'x'));
  const std::vector<std::string> before = Screen();
  std::string question;
  std::string topic;
  Capture(question, 23);
  CaptureTopic(topic);
  run.Type("k");
  OverviewCalendar(run.ctx);
  // The literal is split after \x94 because the next letter, c, is a hex digit and would be read
  // as part of the escape.
  EXPECT_NE(question.find("M\x94"
                          "chten Sie die Ausgabe auf Drucker oder Datei 'KALENDER.TXT'?"),
            std::string::npos)
      << question;
  EXPECT_EQ(topic, "Ausgabe-Medi");  // help topics keep their first 12 characters
  EXPECT_EQ(run.ReadFile("KALENDER.TXT"), OverviewBytes(Year(), OutputMedium::kTextFile));
  EXPECT_EQ(Printed(), "");
  EXPECT_EQ(Screen(), before);
  ExpectCleanEnd();
}

TEST_F(PrintFlowTest, EscInTheMediumQuestionMeansThePrinter) {
  std::string preparation;
  std::string topic;
  // This Esc answers the medium question only. The preparation question still follows, and its key
  // is the d below.
  run.Type("<Esc>");
  Capture(preparation, 23);
  CaptureTopic(topic);
  run.Type("d");
  OverviewCalendar(run.ctx);
  EXPECT_NE(preparation.find("Bitte Drucker bereitmachen (A4 quadrat)!"), std::string::npos);
  EXPECT_EQ(topic, "Drucken_Ja");
  // The printer is flushed and closed at the end of the calendar.
  EXPECT_EQ(Printed(), OverviewBytes(Year(), OutputMedium::kPrinter));
  EXPECT_FALSE(run.FileExists("KALENDER.TXT"));
  ExpectCleanEnd();
}

TEST_F(PrintFlowTest, KeyDuringOutputAnsweredWithWeiterGoesOn) {
  std::string warning;
  std::string topic;
  run.Type("k");
  PressAtPoll(9, kAnyKey);  // before line 11, the first of the second band
  Capture(warning, 23);
  CaptureTopic(topic);
  run.Type("w");
  OverviewCalendar(run.ctx);
  EXPECT_NE(warning.find("Achtung! Sie haben eine Taste gedr\x81"
                         "ckt!"),
            std::string::npos)
      << warning;
  EXPECT_EQ(topic, "WeiterDruck");
  // The whole calendar must match, so the line that was due when the key arrived is neither lost
  // nor printed twice.
  EXPECT_EQ(run.ReadFile("KALENDER.TXT"), OverviewBytes(Year(), OutputMedium::kTextFile));
  ExpectCleanEnd();
}

TEST_F(PrintFlowTest, BreakOffKeepsTheLinesWrittenSoFar) {
  // Esc counts as the break-off answer. The second round writes over the file of the first, so
  // both are compared with the same ten lines.
  for (const std::string_view answer : {"a", "<Esc>"}) {
    run.Type("k");
    PressAtPoll(9, kAnyKey);
    run.Type(answer);
    OverviewCalendar(run.ctx);
    // The heading, the empty line and the first band.
    EXPECT_EQ(run.ReadFile("KALENDER.TXT"),
              FirstLines(OverviewBytes(Year(), OutputMedium::kTextFile), 10))
        << answer;
    ExpectCleanEnd();
  }
}

TEST_F(PrintFlowTest, ExtendedKeyDuringPrintingIsDroppedWhole) {
  // An extended key is two codes in the buffer: both are read before the question, so the
  // Right key does not move the question's bar from "Weiter" to "Abbruch".
  run.Type("k");
  // Enter takes the item the bar starts on. A second code left in the buffer would have moved the
  // bar first, and the file would end early.
  PressAtPoll(3, "<Right>");
  run.Type("<Enter>");
  OverviewCalendar(run.ctx);
  EXPECT_EQ(run.ReadFile("KALENDER.TXT"), OverviewBytes(Year(), OutputMedium::kTextFile));
  ExpectCleanEnd();
}

// --- Printer readiness and preparation ---

TEST_F(PrintFlowTest, PrinterSwitchedOnWhileThePromptWaits) {
  run.pc.Lpt1().SetStatus(0, machine::printer_status::kOffline);
  std::string prompt;
  // Runs while the printer prompt is waiting: it notes the prompt, then takes the offline status
  // away. The prompt ends without a key, so the d below is left for the preparation question.
  run.Then([this, &prompt] {
    prompt = run.RowText(24);
    run.pc.Lpt1().SetStatus(0, std::nullopt);
  });
  run.Type("d");
  AppointmentCalendar(run.ctx);
  EXPECT_NE(prompt.find("Sie sollten,bevor Sie weitermachen,den Drucker einschalten oder ESC "
                        "druecken!"),
            std::string::npos)
      << prompt;
  EXPECT_EQ(run.fixture.Beeps(), 1);
  EXPECT_EQ(run.PausedMs(), 200 + 1000);  // the beep, then the please-wait line for 1 s
  EXPECT_EQ(Printed(), AppointmentBytes(Year()));
  ExpectCleanEnd();
}

TEST_F(PrintFlowTest, NoOutputWhenThePrinterStaysOffOrThePreparationIsCancelled) {
  struct Case {
    const char* what;
    bool offline;
    std::string keys;
  };
  const Case cases[] = {
      {"ESC at the printer prompt", true, "<Esc>"},
      {"Abbruch in the preparation", false, "a"},
      {"ESC in the preparation", false, "<Esc>"},
  };
  using Calendar = void (*)(PrintContext&);
  // Two calendars with three cases each give six runs, none of which may send a byte to the
  // printer.
  const std::array<std::pair<const char*, Calendar>, 2> calendars = {
      {{"appointment", AppointmentCalendar}, {"overview on the printer", OverviewCalendar}}};
  for (const auto& [name, calendar] : calendars) {
    for (const Case& c : cases) {
      // Set for each case, since the offline status of the case before would otherwise still hold.
      run.pc.Lpt1().SetStatus(
          0, c.offline ? std::optional<uint8_t>(machine::printer_status::kOffline) : std::nullopt);
      // Only the overview asks for the medium first, so it needs one key more than the appointment
      // calendar.
      if (calendar == OverviewCalendar) run.Type("d");  // the medium: Drucker
      run.Type(c.keys);
      calendar(run.ctx);
      EXPECT_EQ(Printed(), "") << name << ": " << c.what;
      ExpectCleanEnd();
    }
  }
}

TEST_F(PrintFlowTest, AppointmentBreakOffStopsInTheMiddleOfALine) {
  run.Type("d");
  PressAtPoll(3, kAnyKey);  // before the third month column of day line 1
  run.Type("<Esc>");
  AppointmentCalendar(run.ctx);
  const PrintedYear year = Year();
  // One poll per month column: at the third, January and February of day 1 are out. No CR LF
  // follows them, unlike in the month calendar, which ends its line.
  EXPECT_EQ(Printed(), AppointmentHeading("2024") + AppointmentBandLine(year, 0, 0) + "\r\n" +
                           AppointmentColumn(year, 1, 1) + AppointmentColumn(year, 2, 1));
  ExpectCleanEnd();
}

// --- Month calendar ---

class MonthCalendarFlowTest : public PrintFlowTest {
 protected:
  MonthCalendarFlowTest() { run.WriteTestFont(); }
  // Builds the expected bytes from the text lines and their font pictures. Call it after the run,
  // when the year is settled.
  std::string Expected(int16_t month, bool graphics) {
    const MonthTextLines lines = MonthCalendarLines(month, Year().Block(month));
    MonthPictures pictures;
    for (std::size_t t = 0; t < kMonthTextLines; ++t) pictures[t] = PicturesOf(lines[t]);
    return MonthCalendarBytes(pictures, graphics);
  }
};

TEST_F(MonthCalendarFlowTest, MonthOutsideOneToTwelveIsAskedAgain) {
  std::string first;
  std::string second;
  std::string topic;
  run.Type("0<Enter>");
  Capture(first, 24);
  CaptureTopic(topic);
  // The first Enter closes the warning, then 13 tries the other side of the range.
  run.Type("<Enter>13<Enter>");
  Capture(second, 24);
  // Ctrl-Y empties the field, so that 9 is not joined to the refused 13.
  run.Type("<Enter><C-y>9<Enter>");  // month 9
  run.Type("<Enter>");               // graphics: no
  run.Type("d");
  MonthCalendar(run.ctx);
  EXPECT_NE(first.find("Achtung! Nur 1 bis 12 bitte!"), std::string::npos) << first;
  EXPECT_NE(second.find("Achtung! Nur 1 bis 12 bitte!"), std::string::npos) << second;
  EXPECT_EQ(topic, "Mon_falsch");
  EXPECT_EQ(run.ctx.monthCalendar.month, 9);
  EXPECT_EQ(Printed(), Expected(9, false));
  // The question rows are cleared.
  EXPECT_EQ(run.Text(10, 7, 41), std::string(41, ' '));
  EXPECT_EQ(run.Text(10, 8, 41), std::string(41, ' '));
  ExpectCleanEnd();
}

TEST_F(MonthCalendarFlowTest, AnswersAreKeptForTheNextMonthCalendar) {
  std::string monthRow;
  run.Type("<C-y>5<Enter>");
  run.Type("j<Enter>");  // graphics: yes
  run.Type("d");
  MonthCalendar(run.ctx);
  EXPECT_EQ(Printed(), Expected(5, true));
  Capture(monthRow, 7);
  // Two Enters accept the kept answers unchanged, month 5 and graphics yes.
  run.Type("<Enter><Enter>");
  run.Type("a");  // no output the second time
  MonthCalendar(run.ctx);
  // Column 10 of the screen is index 9 of the row text. The field is two places wide, so a
  // one-digit month is followed by one filler character, 0xB0.
  EXPECT_EQ(monthRow.substr(9, 38), "F\x81r welchen Monat?                : 5\xB0");
  EXPECT_EQ(run.ctx.monthCalendar.month, 5);
  EXPECT_EQ(run.ctx.monthCalendar.graphics, 1);
  // Still the bytes of the first calendar alone: the cancelled second one added nothing.
  EXPECT_EQ(Printed(), Expected(5, true));
  ExpectCleanEnd();
}

TEST_F(MonthCalendarFlowTest, BreakOffEndsTheCurrentPrintedLine) {
  run.Type("<Enter><Enter>");  // January, no graphics
  run.Type("d");
  PressAtPoll(5, kAnyKey);  // before the fifth strip of the first line
  run.Type("a");
  MonthCalendar(run.ctx);
  const std::string firstLine = Expected(1, false).substr(0, 120);
  // Four strips are out when the key is seen, 24 bytes or 6 per strip. The CR LF then closes the
  // unfinished line.
  EXPECT_EQ(Printed(), firstLine.substr(0, 24) + "\r\n");
  ExpectCleanEnd();
}

TEST_F(MonthCalendarFlowTest, MissingFontIsReportedBeforeTheQuestions) {
  std::filesystem::remove(run.fixture.WorkDir() / "ACDAT.DAT");
  std::string warning;
  Capture(warning, 24);
  // Closes the warning. No keys are scripted for the month and graphics questions, so they must
  // not be asked.
  run.Type("<Enter>");
  MonthCalendar(run.ctx);
  EXPECT_NE(warning.find("Achtung! *** nicht gefunden Datei:ACDAT.DAT"), std::string::npos)
      << warning;
  EXPECT_EQ(run.Text(10, 7, 41), std::string(41, ' '));
  EXPECT_EQ(Printed(), "");
  ExpectCleanEnd();
}

// --- Desk calendar ---

class DeskCalendarFlowTest : public PrintFlowTest {
 protected:
  DeskCalendarFlowTest() {
    run.WriteTestFont();
    run.WriteFile("BS.TXT", "  /\\\r\n /  \\\r\n/____\\\r\n");
  }
  // The picture lines repeat those written to BS.TXT in the constructor, without CR LF; change
  // both together.
  std::string Expected(int16_t pass, const BannerTexts& banner) {
    BannerPictures pictures;
    for (std::size_t i = 0; i < kBannerLines; ++i) pictures[i] = PicturesOf(banner[i]);
    return DeskPassBytes(pass, Year(), pictures, {"  /\\", " /  \\", "/____\\"});
  }
};

TEST_F(DeskCalendarFlowTest, BannerWithAnUmlautIsRefusedAndEditedAgain) {
  std::array<std::string, 9> sketch;
  std::array<std::string, 5> hints;
  // Queued before the first key, so the sketch and the hints are seen with the input fields still
  // empty.
  run.Then([&] {
    for (int i = 0; i < 9; ++i) sketch[static_cast<std::size_t>(i)] = run.Text(20, 5 + i, 40);
    for (int i = 0; i < 5; ++i) hints[static_cast<std::size_t>(i)] = run.Text(5, 5 + i, 14);
  });
  std::array<std::string, 3> alert;
  std::string topic;
  run.Type("Gr<key:129>n<Enter>");  // code 129: an umlaut
  run.Then([&] {
    for (int i = 0; i < 3; ++i) alert[static_cast<std::size_t>(i)] = run.RowText(22 + i);
    topic = run.tk.HelpTopic;
  });
  // Closes the alert; the refused text is still in the field, so Ctrl-Y clears it before the new
  // one is typed.
  run.Type("<Enter>");
  run.Type("<C-y>Gruen<Enter>");
  run.Type("<Enter>");    // banner line 2 stays empty
  run.Type("Tavo<C-x>");  // line 3, left with Down
  run.Type("dd");         // both passes
  DeskCalendar(run.ctx);

  EXPECT_EQ(sketch[0], "/~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~\\");
  EXPECT_EQ(sketch[1], "|      #########       " + std::string(14, '\xB0') + "  |");
  EXPECT_EQ(sketch[2], "|      #########       ______________  |");
  EXPECT_EQ(sketch[4], "|                                      |");
  EXPECT_EQ(sketch[7], "|  ### ### ### ###    ### ### ### ###  |");
  EXPECT_EQ(sketch[8], "\\______________________________________/");
  EXPECT_EQ(hints[0], "Welcher Text? ");
  EXPECT_EQ(hints[4], "Codes!        ");
  EXPECT_NE(alert[0].find("Achtung! Bitte verwenden Sie nicht die Zeichen"), std::string::npos)
      << alert[0];
  // Code 129 is 0x81; index 1 of the row text is column 2.
  EXPECT_EQ(alert[1].substr(1, 2), "\x81 ");
  EXPECT_NE(alert[2].find("bei Ihrer Eingabe!"), std::string::npos) << alert[2];
  EXPECT_EQ(topic, "FalschZeich");

  // Three lines are typed; the fourth is the year, which the program supplies.
  const BannerTexts banner = {"Gruen", "", "Tavo", "2024"};
  EXPECT_EQ(Printed(), Expected(1, banner) + Expected(2, banner));
  // The input rows are cleared in the normal colours.
  const ui::ColourSet& colours = run.tk.colours;
  // A screen attribute holds the background in the high four bits and the foreground in the low
  // four: background 1 and foreground 7 give 23.
  const uint8_t normal = static_cast<uint8_t>(colours.Background(ui::ColourPair::kNormal) * 16 +
                                              colours.Foreground(ui::ColourPair::kNormal));
  for (int row = 5; row <= 13; ++row) {
    EXPECT_EQ(run.RowText(row), std::string(80, ' ')) << row;
    EXPECT_EQ(run.Attr(1, row), normal) << row;
  }
  ExpectCleanEnd();
}

TEST_F(DeskCalendarFlowTest, EscInTheBannerEditorBeepsAndEditingGoesOn) {
  run.Type("<Esc>A<Enter>");
  run.Type("<Esc><Enter>");
  run.Type("<Enter>");
  run.Type("dd");
  DeskCalendar(run.ctx);
  EXPECT_EQ(run.fixture.Beeps(), 2);
  const BannerTexts banner = {"A", "", "", "2024"};
  EXPECT_EQ(Printed(), Expected(1, banner) + Expected(2, banner));
  ExpectCleanEnd();
}

TEST_F(DeskCalendarFlowTest, PreparationIsAskedBeforeEachPassUnderThePleaseWaitLine) {
  std::string biWaDuringSecondQuestion;
  run.Type("<Enter><Enter><Enter>");
  run.Type("d");
  // Placed between the two answers, so it runs after the first pass, while the second question
  // waits.
  run.Then([&] { biWaDuringSecondQuestion = run.tk.windows.BiWaList(); });
  run.Type("a");  // the right half is not printed
  DeskCalendar(run.ctx);
  EXPECT_EQ(biWaDuringSecondQuestion.size(), 1u);
  EXPECT_EQ(Printed(), Expected(1, {"", "", "", "2024"}));
  ExpectCleanEnd();
}

TEST_F(DeskCalendarFlowTest, BreakOffInTheFirstPass) {
  run.Type("<Enter><Enter><Enter>");
  run.Type("d");
  PressAtPoll(11, kAnyKey);  // before page line 11
  run.Type("a");
  DeskCalendar(run.ctx);
  // One poll per page line here, so the eleventh finds ten complete lines printed.
  EXPECT_EQ(Printed(), FirstLines(Expected(1, {"", "", "", "2024"}), 10));
  ExpectCleanEnd();
}

TEST_F(DeskCalendarFlowTest, MissingFilesAreReportedWithoutOutput) {
  // The order matters: BS.TXT stays removed in the second round, where both files are missing and
  // ACDAT.DAT is the one reported. With the names swapped, the second round would still report
  // ACDAT.DAT and fail.
  for (const char* name : {"BS.TXT", "ACDAT.DAT"}) {
    std::filesystem::remove(run.fixture.WorkDir() / name);
    std::string warning;
    Capture(warning, 24);
    run.Type("<Enter>");
    DeskCalendar(run.ctx);
    EXPECT_NE(warning.find(std::string("*** nicht gefunden Datei:") + name), std::string::npos)
        << warning;
    EXPECT_EQ(Printed(), "");
    ExpectCleanEnd();
  }
}

TEST_F(DeskCalendarFlowTest, EmptyPictureFileLeavesThePictureAreaBlank) {
  run.WriteFile("BS.TXT", "");
  run.Type("<Enter><Enter><Enter>");
  run.Type("dd");
  DeskCalendar(run.ctx);
  BannerPictures pictures;
  // The three typed banner lines stay empty lists; only the year has pictures.
  pictures[3] = PicturesOf("2024");
  EXPECT_EQ(Printed(),
            DeskPassBytes(1, Year(), pictures, {}) + DeskPassBytes(2, Year(), pictures, {}));
  ExpectCleanEnd();
}

// --- Print menu ---

TEST_F(PrintFlowTest, MenuFollowsTheYearAndStaysOnTheItemUsedLast) {
  std::array<std::string, 5> items;
  run.Then([&] {
    for (int i = 0; i < 5; ++i) items[static_cast<std::size_t>(i)] = run.Text(34, 19 + i, 15);
  });
  run.Type("t");
  run.Type("a");  // appointment calendar: preparation cancelled
  uint8_t termin = 0;
  uint8_t first = 0;
  // Looks at the menu after the cancelled calendar has returned to it. The two rows differ in
  // attribute only if the bar is on one of them.
  run.Then([&] {
    termin = run.Attr(34, 21);
    first = run.Attr(34, 19);
  });
  run.Type("j");
  run.Type("0800<Enter>");
  std::string lastItem;
  Capture(lastItem, 23);
  run.Type("<Esc>");
  PrintMenu(run.ctx);

  EXPECT_EQ(items[0], "Uebersichts-k. ");
  EXPECT_EQ(items[3], "Schreibtisch-k.");
  EXPECT_EQ(items[4], "Jahr(2024)     ");
  EXPECT_NE(termin, first);  // the bar is back on "Termin-k."
  // Index 33 is column 34, where the menu items start. The item shows the year with four digits,
  // while the state below holds the number 800.
  EXPECT_EQ(lastItem.substr(33, 10), "Jahr(0800)");
  EXPECT_EQ(run.calendar.state.CurrentYear, 800);
  ExpectCleanEnd();
}

}  // namespace
}  // namespace print
