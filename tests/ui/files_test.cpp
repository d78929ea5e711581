/*
 * Checks the toolkit functions that deal with files and the printer: finding a data file,
 * formatting the program file's date, and making sure that the printer is ready. The fixture
 * stands in for the machine: file dates, printer status and passing time are set or read through
 * it, so the tests need no real waiting. Where a function puts up a box, a <snap> in the key
 * script or a recorded pause pictures it; where it should stay silent, beeps and virtual time are
 * checked.
 */
#include "ui/files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/printer.h"
#include "support/case_name.h"
#include "toolkit_fixture.h"

namespace ui_test {
namespace {

class FilesTest : public ToolkitTest {};

TEST_F(FilesTest, CheckFileWarnsAboutAMissingFile) {
  bool exists = true;
  const RunOutcome outcome =
      RunToolkit("<snap><Enter>", [&](ui::Toolkit& tk) { exists = ui::CheckFile(tk, "BS.TXT"); });
  ASSERT_FALSE(outcome.keysRanOut);
  EXPECT_FALSE(exists);
  EXPECT_EQ(Snapshots().at(0).Text(2, 24, 40), "Achtung! *** nicht gefunden Datei:BS.TXT");
  EXPECT_EQ(Beeps(), 1);
}

TEST_F(FilesTest, CheckFileOfAnExistingFileSaysNothing) {
  // Written in small letters and looked for in capitals: file names match without regard to case.
  // The flags start at the opposite of what is expected, so a call that did not run would fail.
  WriteFile("bs.txt", "Bild");
  bool exists = false, plain = false, missing = true;
  RunToolkit("", [&](ui::Toolkit& tk) {
    exists = ui::CheckFile(tk, "BS.TXT");
    plain = ui::FileExists(tk, "BS.TXT");
    missing = ui::FileExists(tk, "ACDAT.DAT");
  });
  EXPECT_TRUE(exists);
  EXPECT_TRUE(plain);
  EXPECT_FALSE(missing);
  EXPECT_EQ(Beeps(), 0);
}

// The time is given as year, month, day, hour and minute. The text puts the day first and pads the
// minutes alone, so {1993, 3, 5, 9, 5} becomes "5.3.1993 9:05".
struct StampCase {
  machine::FileTime time;
  const char* text;
};

class ProgramStampTest : public ToolkitTest, public ::testing::WithParamInterface<StampCase> {};

TEST_P(ProgramStampTest, DateAndTimeOfTheProgramFile) {
  SetProgramStamp(GetParam().time);
  std::string stamp;
  RunToolkit("", [&](ui::Toolkit& tk) { stamp = ui::ProgramStamp(tk, "TAVO.EXE"); });
  EXPECT_EQ(stamp, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Stamps, ProgramStampTest,
                         ::testing::Values(StampCase{{1993, 3, 5, 9, 5}, "5.3.1993 9:05"},
                                           StampCase{{1993, 12, 14, 14, 30}, "14.12.1993 14:30"},
                                           StampCase{{2000, 1, 1, 0, 0}, "1.1.2000 0:00"},
                                           StampCase{{1999, 10, 31, 23, 59}, "31.10.1999 23:59"}),
                         test_support::NameBy(&StampCase::text));

TEST_F(FilesTest, ProgramStampLooksInTheProgramDirectory) {
  SetProgramDir("prog");
  std::string stamp;
  RunToolkit("", [&](ui::Toolkit& tk) { stamp = ui::ProgramStamp(tk, "TAVO.EXE"); });
  EXPECT_EQ(stamp, "5.3.1993 9:05");
}

TEST_F(FilesTest, MissingProgramFileEndsTheProgram) {
  SetNoProgramFile();
  bool returned = false;
  const RunOutcome outcome = RunToolkit("<snap><Enter>", [&](ui::Toolkit& tk) {
    ui::ProgramStamp(tk, "TAVO.EXE");
    // Reached only if ProgramStamp comes back. It must not: once Enter has closed the warning, the
    // program halts with exit code 0.
    returned = true;
  });
  EXPECT_FALSE(returned);
  EXPECT_TRUE(outcome.halted);
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_FALSE(outcome.keysRanOut);
  EXPECT_EQ(Snapshots().at(0).Text(2, 24, 42), "Achtung! Programm nicht im aktuellen Pfad!");
}

class PrinterReadyTest : public ToolkitTest {
 protected:
  static constexpr uint8_t kOff = machine::printer_status::kOffline;
};

TEST_F(PrinterReadyTest, ReadyPrinterNeedsNoWindowAndNoPause) {
  bool ready = false;
  Snapshot before, after;
  RunToolkit("", [&](ui::Toolkit& tk) {
    FillScreen(tk);
    before = Now(tk);
    ready = ui::PrinterReady(tk);
    after = Now(tk);
  });
  EXPECT_TRUE(ready);
  EXPECT_EQ(after, before);
  EXPECT_EQ(VirtualTimeMs(), 0);
  EXPECT_EQ(Beeps(), 0);
}

// The whole status byte must equal 90h: 98h has the I/O error bit set as well.
TEST_F(PrinterReadyTest, StatusWithAnErrorBitPromptsAndEscGivesUp) {
  SetPrinterStatus(0x98);
  bool ready = true;
  Snapshot before, after;
  const RunOutcome outcome = RunToolkit("<snap><Esc>", [&](ui::Toolkit& tk) {
    FillScreen(tk);
    before = Now(tk);
    ready = ui::PrinterReady(tk);
    after = Now(tk);
  });
  ASSERT_FALSE(outcome.keysRanOut);
  EXPECT_FALSE(ready);
  EXPECT_EQ(Beeps(), 1);
  EXPECT_EQ(after, before);

  const Snapshot& prompt = Snapshots().at(0);
  EXPECT_EQ(prompt.RowText(21), before.RowText(21));
  EXPECT_EQ(prompt.Text(1, 22, 80), kTopLeft + std::string(78, kHorizontal) + kTopRight);
  EXPECT_EQ(prompt.Text(1, 23, 80),
            kVertical + Padded(" ***  A c h t u n g !  ***", 78) + kVertical);
  EXPECT_EQ(prompt.Text(2, 24, 77),
            "Sie sollten,bevor Sie weitermachen,den Drucker einschalten oder ESC druecken!");
  EXPECT_EQ(prompt.Text(1, 25, 80), kBottomLeft + std::string(78, kHorizontal) + kBottomRight);
  EXPECT_EQ(Attrs(prompt, 2, 27, 23), Same(26, kWarningBlink));
  // The text starts in column 2 and 64 characters precede ESC, which puts it in columns 66 to 68
  // with a colour of its own.
  EXPECT_EQ(Attrs(prompt, 2, 65, 24), Same(64, kWarningText));
  EXPECT_EQ(Attrs(prompt, 66, 68, 24), Same(3, 0x0F));  // entry 9 or entry 10: white on black
  EXPECT_EQ(Attrs(prompt, 69, 78, 24), Same(10, kWarningText));
  EXPECT_EQ(prompt.Attr(1, 23), kWarningText);
}

TEST_F(PrinterReadyTest, SwitchingThePrinterOnClosesThePromptAfterAPleaseWaitSecond) {
  SetPrinterStatus(kOff);
  bool ready = false;
  Snapshot before, after;
  // <printer:on> changes the printer's status instead of sending a key, so the prompt has to
  // notice it by polling.
  const RunOutcome outcome = RunToolkit("x<snap><printer:on>", [&](ui::Toolkit& tk) {
    FillScreen(tk);
    before = Now(tk);
    ready = ui::PrinterReady(tk);
    after = Now(tk);
  });
  ASSERT_FALSE(outcome.keysRanOut);
  EXPECT_TRUE(ready);
  EXPECT_EQ(Beeps(), 1);
  EXPECT_EQ(after, before);
  // Other keys are read and ignored: the prompt is still up after "x".
  EXPECT_EQ(Snapshots().at(0).Text(2, 23, 26), " ***  A c h t u n g !  ***");
  // The beep (200 ms), one timed poll without a key (100 ms) in which the printer comes on,
  // then the please-wait second.
  EXPECT_EQ(VirtualTimeMs(), 200 + 100 + 1000);
  EXPECT_EQ(PrinterBytes(), "");
}

TEST_F(PrinterReadyTest, EscGivesUpWithoutThePleaseWaitSecond) {
  SetPrinterStatus(kOff);
  bool ready = true;
  RunToolkit("<Esc>", [&](ui::Toolkit& tk) { ready = ui::PrinterReady(tk); });
  EXPECT_FALSE(ready);
  // This is the beep alone: ESC is answered before a timed poll runs out.
  EXPECT_EQ(VirtualTimeMs(), 200);
}

TEST_F(PrinterReadyTest, PleaseWaitLineStandsDuringTheSecond) {
  SetPrinterStatus(kOff);
  // Pauses are recorded together with the screen of that moment. The please-wait box is gone again
  // when PrinterReady returns, and no key is read while it stands, so a <snap> could not catch it.
  RecordPauses();
  bool ready = false;
  Snapshot after;
  RunToolkit("<printer:on>", [&](ui::Toolkit& tk) {
    ready = ui::PrinterReady(tk);
    after = Now(tk);
  });
  EXPECT_TRUE(ready);

  const std::vector<test_support::PauseEvent>& pauses = Pauses();
  ASSERT_EQ(pauses.size(), 2u);
  EXPECT_EQ(pauses[0].milliseconds, 200);  // the beep, under the prompt
  EXPECT_EQ(pauses[0].screen.Text(2, 23, 26), " ***  A c h t u n g !  ***");
  EXPECT_EQ(pauses[1].milliseconds, 1000);
  const Snapshot& waiting = pauses[1].screen;
  // The one-line box has its top frame on row 23, where the two-line prompt had its first line, so
  // horizontals there prove the change.
  EXPECT_EQ(waiting.Text(2, 23, 26), std::string(26, kHorizontal));  // the prompt is gone
  EXPECT_EQ(waiting.Text(2, 24, 26), " B i t t e   w a r t e n !");
  EXPECT_EQ(waiting.Attr(2, 24), kWarningBlink);
  EXPECT_EQ(after.RowText(24), "");
}

struct CheckFileCase {
  const char* name;
  const char* drucheck;  // empty: no DRUCHECK.DAT
  uint8_t port0;
  uint8_t port1;
  bool prompt;
};

std::ostream& operator<<(std::ostream& out, const CheckFileCase& c) {
  return out << c.name;
}

class PrinterCheckFileTest : public ToolkitTest,
                             public ::testing::WithParamInterface<CheckFileCase> {};

TEST_P(PrinterCheckFileTest, CheckFileChoosesTheServiceValues) {
  const CheckFileCase& c = GetParam();
  if (*c.drucheck != '\0') WriteFile("DRUCHECK.DAT", c.drucheck);
  SetPrinterStatus(c.port0, 0);
  SetPrinterStatus(c.port1, 1);
  bool ready = false;
  RunToolkit("<snap><Esc>", [&](ui::Toolkit& tk) { ready = ui::PrinterReady(tk); });
  EXPECT_EQ(ready, !c.prompt);
  // A <snap> is carried out only when keys are read, so no picture means that no prompt came up.
  EXPECT_EQ(Snapshots().size(), c.prompt ? 1u : 0u);
}

// Without the file, port 0 must answer 90h. In the file, the third line chooses the port and the
// fourth the status that counts as ready: 144 is 90h, 152 is 98h. Of both numbers the low eight
// bits count, so 257 means port 1 and 400 means 400 - 256 = 144. The last case shows that blanks
// before the first number and a fifth line that is no number change nothing.
INSTANTIATE_TEST_SUITE_P(
    Files, PrinterCheckFileTest,
    ::testing::Values(
        CheckFileCase{"BuiltInUsesPort0", "", 0x90, 0x08, false},
        CheckFileCase{"BuiltInIgnoresPort1", "", 0x08, 0x90, true},
        CheckFileCase{"SecondPort", "23\r\n2\r\n1\r\n144\r\n", 0x08, 0x90, false},
        CheckFileCase{"SecondPortNotReady", "23\r\n2\r\n1\r\n144\r\n", 0x90, 0x08, true},
        CheckFileCase{"LowEightBits", "23\r\n2\r\n257\r\n400\r\n", 0x08, 0x90, false},
        CheckFileCase{"OtherReadyStatus", "23\r\n2\r\n0\r\n152\r\n", 0x98, 0x08, false},
        CheckFileCase{"MoreLinesNotRead", "  23\r\n2\r\n1\r\n144\r\nNonsense\r\n", 0x08, 0x90,
                      false}),
    [](const ::testing::TestParamInfo<CheckFileCase>& info) {
      return std::string(info.param.name);
    });

}  // namespace
}  // namespace ui_test
