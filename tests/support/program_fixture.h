#pragma once
// Runs the calendar program on the scripted machine for a screen-level test: a fresh
// working directory per fixture, the machine's settings, the keys in key notation, and
// after the run the screen, the sound, the printer and the files to assert on.
//
//   class MainMenuTest : public test_support::ProgramTest {};
//   TEST_F(MainMenuTest, EscEnds) {
//     EXPECT_EQ(Run("<Enter><Esc>").exitCode, 0);
//     EXPECT_EQ(RowText(1), "...");
//   }
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/script/screen_snapshot.h"
#include "frontend/script/script_host.h"
#include "frontend/script/script_machine.h"
#include "os/dos_files.h"
#include "machine/host.h"
#include "support/temp_dir.h"
#include "support/toolkit_program.h"
#include "ui/toolkit.h"

namespace test_support {

using frontend::CursorInfo;
using frontend::PauseEvent;
using frontend::ScreenSnapshot;
using frontend::ToneEvent;
using RunOutcome = frontend::ScriptOutcome;

// The data files shipped with the program, as the build generates them.
inline constexpr std::string_view kFontFile = "ACDAT.DAT";
inline constexpr std::string_view kPictureFile = "BS.TXT";
inline constexpr std::string_view kHelpTextFile = "TAVOHELP.DAT";
inline constexpr std::string_view kHelpIndexFile = "TAVOHELP.IND";

// Defaults that keep the screens of a test run the same on every day.
inline constexpr machine::CalendarDate kDefaultDate{1993, 3, 5, 5};  // Friday, 5.3.1993
inline constexpr machine::FileTime kDefaultStamp{1993, 3, 5, 9, 5};  // 5.3.1993 9:05

class ProgramFixture {
 public:
  ProgramFixture();
  ProgramFixture(const ProgramFixture&) = delete;
  ProgramFixture& operator=(const ProgramFixture&) = delete;

  // Files of the working directory (the program's current directory).
  const std::filesystem::path& WorkDir() const { return dir_.Path(); }
  void WriteFile(std::string_view name, std::string_view bytes);
  // The whole file; throws std::runtime_error when it cannot be read.
  std::string ReadFile(std::string_view name) const;
  bool FileExists(std::string_view name) const;

  // Settings for the next run.
  void SetDate(int year, int month, int day);
  void SetMonochrome(bool monochrome = true) { monochrome_ = monochrome; }
  void SetModelByte(uint8_t model) { modelByte_ = model; }
  // A fixed printer status byte for a port (default: port 0 ready, the others absent).
  void SetPrinterStatus(uint8_t status, uint16_t port = 0);
  // A print command that takes each print job instead of LPT1.PRN (run in the working
  // directory).
  void SetPrinterCommand(std::string command) { printerCommand_ = std::move(command); }
  void SetProgramStamp(machine::FileTime stamp) { stamp_ = stamp; }
  // The program's directory; a relative one lies inside the working directory.
  void SetProgramDir(const std::filesystem::path& dir);
  const std::filesystem::path& ProgramDir() const { return programDir_; }
  // Without a program file TAVO.EXE; otherwise a stand-in is made in the program directory.
  void SetNoProgramFile() { programFile_ = false; }
  // The host records the program's pauses, each with the screen at its start (Pauses).
  void RecordPauses() { recordPauses_ = true; }
  // Copies the shipped data files that the build has made: the font and the picture into
  // the working directory, the help files into the program directory. Returns the names
  // of those copied.
  std::vector<std::string> CopyDataFiles();

  // Runs the calendar program with keys in key notation (std::invalid_argument when the
  // notation is wrong). A fixture can run several times; each run gets a new machine on
  // the same directories.
  RunOutcome Run(std::string_view keys);
  RunOutcome Run(std::string_view keys, const frontend::Program& program);
  // Runs a body on a started screen layer and toolkit instead of the whole program.
  RunOutcome RunToolkit(std::string_view keys, const ToolkitBody& body);

  // For a test that drives parts of the program itself, keeping them from case to case: a
  // machine with the settings and keys so far, on which the test builds those parts. It
  // takes the place of the machine of an earlier run. When the program waits for a key
  // after the keys have run out, the host throws machine::InputClosed.
  frontend::ScriptMachine& StartMachine(std::string_view keys = "");
  // During a run or on a started machine: more keys at the end of the script, and an action
  // there that a poll on which the program waits runs instead of delivering a key (the test
  // looks at the program's state or changes the machine at that point).
  void Type(std::string_view keys);
  void Then(std::function<void()> action);

  // After a run: the final screen (1-based columns and rows; CP437 text).
  const ScreenSnapshot& Screen() const;
  std::string Text(int column, int row, int length) const {
    return Screen().Text(column, row, length);
  }
  std::string RowText(int row) const { return Screen().RowText(row); }
  uint8_t Attr(int column, int row) const { return Screen().Attr(column, row); }
  CursorInfo Cursor() const { return Screen().cursor; }
  std::string ScreenUtf8() const { return Screen().Utf8(); }
  std::string AttrGrid() const { return Screen().AttrGrid(); }
  // The screens recorded at each <snap>.
  const std::vector<ScreenSnapshot>& Snapshots() const;

  int Beeps() const { return Host().Beeps(); }
  const std::vector<ToneEvent>& Tones() const { return Host().Tones(); }
  // The program's pauses, each with the screen at its start; empty without RecordPauses.
  const std::vector<PauseEvent>& Pauses() const { return Host().Pauses(); }
  int64_t VirtualTimeMs() const { return Host().NowMs(); }
  uint64_t Retraces() const;
  // What the printer's file LPT1.PRN gained in the run (or so far on a started machine,
  // where a calendar has closed the file at its end): every byte sent to the printer.
  std::string PrinterBytes() const;

  // The machine of the last run, for anything not covered above.
  frontend::ScriptMachine& Machine() const;

 private:
  const frontend::ScriptHost& Host() const { return Machine().Host(); }
  os::HostedPcConfig MakeConfig();
  // A new machine with the settings and the script, in the place of the one before.
  void MakeMachine(std::string_view keys);

  TempDir dir_;  // first, so that it goes last, after the machine has closed its files
  std::filesystem::path programDir_;
  machine::CalendarDate date_ = kDefaultDate;
  bool monochrome_ = false;
  uint8_t modelByte_ = 0xFC;
  std::vector<std::pair<uint16_t, uint8_t>> printerStatus_;
  machine::FileTime stamp_ = kDefaultStamp;
  bool programFile_ = true;
  std::string printerCommand_;
  bool recordPauses_ = false;

  std::unique_ptr<frontend::ScriptMachine> machine_;
  std::uintmax_t printerStart_ = 0;  // the size of LPT1.PRN when the machine was made
  std::optional<ScreenSnapshot> screen_;
};

// The fixture as a GoogleTest fixture: TEST_F(ProgramTest, ...) or a class derived from it.
// (A parameterised test derives from ProgramFixture and TestWithParam alike and needs the
// same using-declaration, since ::testing::Test has a Run of its own.)
class ProgramTest : public ::testing::Test, public ProgramFixture {
 public:
  using ProgramFixture::Run;
};

}  // namespace test_support
