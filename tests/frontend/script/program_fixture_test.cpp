/*
 * Checks the fixture on which tests run the program: settings made beforehand must reach the
 * machine, and the screen, sounds, printer output and files of a run must be readable afterwards.
 * Run takes a key script and, optionally, a small program to execute in place of the full one,
 * which lets a test probe the machine directly. The order is settings first, then Run, then the
 * accessors. Each fixture has a working directory of its own that disappears with it.
 */
#include "support/program_fixture.h"

#include <gtest/gtest.h>

#include <sstream>

#include "os/dos_files.h"
#include "machine/halt.h"
#include "machine/printer.h"

namespace test_support {
namespace {

namespace fs = std::filesystem;

class ProgramFixtureTest : public ProgramTest {};

// Any key leaves the introductory screen, Esc the main menu.
TEST_F(ProgramFixtureTest, ProgramEndsWithZeroAfterTheEndingKeys) {
  const RunOutcome outcome = Run("x<Esc>");
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_FALSE(outcome.keysRanOut);
  EXPECT_FALSE(outcome.halted);
  const std::string screen = ScreenUtf8();
  // One line break for each of the 25 screen rows, the last one included.
  EXPECT_EQ(std::count(screen.begin(), screen.end(), '\n'), 25);
}

// The introductory screen waits for a key that never comes, and that wait ends the run.
TEST_F(ProgramFixtureTest, ProgramWithoutKeysRunsOutOfThem) {
  const RunOutcome outcome = Run("");
  EXPECT_TRUE(outcome.keysRanOut);
  EXPECT_EQ(outcome.exitCode, frontend::kKeysExhaustedExitCode);
}

TEST_F(ProgramFixtureTest, WrongNotationIsAnError) {
  EXPECT_THROW(Run("<Nope>"), std::invalid_argument);
}

TEST_F(ProgramFixtureTest, HaltGivesItsCodeAndMessage) {
  // The return type is spelled out because a body that only throws would be deduced as void.
  const RunOutcome outcome = Run("", [](machine::Pc&) -> int {
    throw machine::RuntimeError(machine::RuntimeErrorCode::kInvalidNumericFormat);
  });
  EXPECT_TRUE(outcome.halted);
  // The number of the runtime error serves as the exit code and appears again in the message.
  EXPECT_EQ(outcome.exitCode, 106);
  EXPECT_EQ(outcome.haltMessage, "Runtime error 106");
}

// The small program copies what it sees into locals of the test, which can then be compared once
// the run is over.
TEST_F(ProgramFixtureTest, MachineSettingsReachTheProgram) {
  SetDate(2024, 2, 29);
  SetMonochrome();
  SetModelByte(0xFA);
  SetPrinterStatus(machine::printer_status::kOffline);
  machine::CalendarDate today;
  int mode = 0, model = 0, printer = 0;
  Run("", [&](machine::Pc& pc) {
    today = pc.TodayDate();
    mode = pc.Video().Mode();
    model = pc.Video().ModelByte();
    printer = pc.Lpt1().Status(0);
    return 0;
  });
  EXPECT_EQ(today.year, 2024);
  EXPECT_EQ(today.month, 2);
  EXPECT_EQ(today.day, 29);
  EXPECT_EQ(today.weekday, 4);  // Thursday
  EXPECT_EQ(mode, 7);
  EXPECT_EQ(model, 0xFA);
  EXPECT_EQ(printer, machine::printer_status::kOffline);
}

// Without any settings a run starts on Friday, 5 March 1993, in video mode 3, so expected screens
// do not depend on the day of testing.
TEST_F(ProgramFixtureTest, DefaultsAreFixed) {
  machine::CalendarDate today;
  std::optional<machine::FileTime> stamp;
  int mode = 0;
  Run("", [&](machine::Pc& pc) {
    today = pc.TodayDate();
    stamp = pc.Files().Stamp("C:\\TAVO.EXE");
    mode = pc.Video().Mode();
    return 0;
  });
  EXPECT_EQ(today.year, 1993);
  EXPECT_EQ(today.month, 3);
  EXPECT_EQ(today.day, 5);
  EXPECT_EQ(today.weekday, 5);
  // Ends the test if the program file has no stamp, since the lines below dereference it.
  ASSERT_TRUE(stamp.has_value());
  EXPECT_EQ(stamp->year, 1993);
  EXPECT_EQ(stamp->month, 3);
  EXPECT_EQ(stamp->day, 5);
  EXPECT_EQ(stamp->hour, 9);
  EXPECT_EQ(stamp->minute, 5);
  EXPECT_EQ(mode, 3);
}

TEST_F(ProgramFixtureTest, ProgramFileCanBeMissingOrElsewhere) {
  SetProgramStamp(machine::FileTime{2001, 12, 24, 18, 30});
  SetProgramDir("prog");
  std::optional<machine::FileTime> stamp;
  // The program asks for the same path in both runs, although the file on the host lies in "prog"
  // for the first and does not exist for the second.
  auto probe = [&](machine::Pc& pc) {
    stamp = pc.Files().Stamp("C:\\TAVO.EXE");
    return 0;
  };
  Run("", probe);
  ASSERT_TRUE(stamp.has_value());
  EXPECT_EQ(stamp->year, 2001);
  EXPECT_TRUE(fs::exists(WorkDir() / "prog" / "TAVO.EXE"));
  EXPECT_FALSE(FileExists("TAVO.EXE"));

  SetNoProgramFile();
  Run("", probe);
  // The variable still held the stamp of 2001 from the first run, so it can only be empty if the
  // second run overwrote it.
  EXPECT_FALSE(stamp.has_value());
}

TEST_F(ProgramFixtureTest, FilesOfTheWorkingDirectoryAreShared) {
  WriteFile("KALENDER.DAT", "1\r\n2\r\n");
  std::string firstLine;
  Run("", [&](machine::Pc& pc) {
    // Opened in lower case although the file was written in upper case: names must match
    // regardless of case, as under DOS.
    os::TextReader reader(pc.Files(), "kalender.dat");
    firstLine = reader.ReadLine();
    os::TextWriter writer(pc.Files(), "KALENDER.TXT");
    writer.Write("out\r\n");
    writer.Close();
    return 0;
  });
  EXPECT_EQ(firstLine, "1");
  EXPECT_EQ(ReadFile("KALENDER.TXT"), "out\r\n");
  EXPECT_THROW(ReadFile("MISSING.TXT"), std::runtime_error);
}

TEST_F(ProgramFixtureTest, ScreenAccessorsAreOneBased) {
  Run("", [](machine::Pc& pc) {
    const uint8_t text[] = {'M', 0x84, 'r', 'z'};
    // The video calls count rows and columns from 0 and the fixture's accessors from 1, so 2 and 9
    // here are row 3 and column 10 below.
    pc.Video().WriteString(0, 0x1E, text, 4, 2, 9);  // row 3, column 10
    pc.Video().SetCursorPosition(24, 79);
    pc.Video().SetCursorShape(0x20, 0);
    return 0;
  });
  EXPECT_EQ(Text(10, 3, 4), "M\x84rz");
  EXPECT_EQ(RowText(3), "         M\x84rz");
  EXPECT_EQ(Attr(10, 3), 0x1E);
  EXPECT_EQ(Attr(14, 3), 0x07);
  EXPECT_EQ(Cursor(), (CursorInfo{80, 25, 0x20, 0, true}));
  // The single byte 0x84 becomes the two UTF-8 bytes of ä. The line break right after the z shows
  // that trailing blanks are dropped.
  EXPECT_NE(ScreenUtf8().find("M\xC3\xA4rz\n"), std::string::npos);
  // A row of the grid is 80 cells of two hex digits plus a line break, 161 characters. Row 3
  // starts at 322 and column 10 lies 18 further; eight digits cover the four cells written.
  EXPECT_EQ(AttrGrid().substr(2 * 161 + 18, 8), "1E1E1E1E");
  // Four characters from column 78 would end in column 81, one past the edge.
  EXPECT_THROW(Text(78, 1, 4), std::out_of_range);
  EXPECT_THROW(Attr(1, 26), std::out_of_range);
}

TEST_F(ProgramFixtureTest, PrinterRetracesAndSoundAreRecorded) {
  Run("", [](machine::Pc& pc) {
    for (char c : std::string("AB")) {
      machine::Registers regs;
      // The high byte of AX stays 0, which is the BIOS printer function that prints the character
      // in the low byte.
      regs.ax = static_cast<uint16_t>(c);
      pc.Interrupt(0x17, regs);
    }
    for (int i = 0; i < 4; ++i) pc.Video().ReadStatusPort();
    pc.Video().Teletype(7);  // BEL beeps
    pc.Lpt1().Flush();
    return 0;
  });
  EXPECT_EQ(PrinterBytes(), "AB");
  EXPECT_EQ(ReadFile("LPT1.PRN"), "AB");
  EXPECT_EQ(Retraces(), 2u);
  EXPECT_EQ(Beeps(), 1);
  // One beep leaves two events, the tone starting and the tone stopping.
  EXPECT_EQ(Tones().size(), 2u);
}

TEST_F(ProgramFixtureTest, SnapshotsPrintAsUtf8Screens) {
  Run("<snap>x", [](machine::Pc& pc) {
    pc.Video().Teletype(0xC4);  // ─
    // The snapshot is taken when the program waits here, after the character was written. The x
    // then lets the wait return.
    return pc.ReadKeyCode();
  });
  ASSERT_EQ(Snapshots().size(), 1u);
  std::ostringstream out;
  out << Snapshots()[0];
  // A line break, the three bytes of ─, the end of row 1 and the end of the empty row 2 make up
  // the six bytes.
  EXPECT_EQ(out.str().substr(0, 6), "\n\xE2\x94\x80\n\n");
  EXPECT_NE(out.str().find("cursor at column 2, row 1"), std::string::npos);
  EXPECT_EQ(::testing::PrintToString(Run("")), "exit code 250, keys ran out");
}

TEST_F(ProgramFixtureTest, DataFilesAreCopiedWhereTheProgramLooks) {
  SetProgramDir("prog");
  for (const std::string& name : CopyDataFiles()) {
    // The two help files belong beside the program and the other data files in the working
    // directory, so separate directories are needed to tell them apart.
    const bool help = name == kHelpTextFile || name == kHelpIndexFile;
    EXPECT_TRUE(fs::exists((help ? ProgramDir() : WorkDir()) / name)) << name;
  }
}

TEST(ProgramFixtureLifetime, WorkingDirectoryIsRemovedAfterwards) {
  // Declared outside the block so that the path is still there after the fixture is destroyed.
  fs::path dir;
  {
    ProgramFixture fixture;
    dir = fixture.WorkDir();
    fixture.WriteFile("A.TXT", "a");
    fixture.Run("x");
    EXPECT_TRUE(fs::exists(dir / "A.TXT"));
  }
  EXPECT_FALSE(fs::exists(dir));
}

TEST(ProgramFixtureLifetime, EachFixtureHasItsOwnDirectory) {
  ProgramFixture a;
  ProgramFixture b;
  EXPECT_NE(a.WorkDir(), b.WorkDir());
  EXPECT_THROW(a.RowText(1), std::logic_error);  // before any run
}

}  // namespace
}  // namespace test_support
