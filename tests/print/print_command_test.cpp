// The printer with a print command, on the scripted machine: every job reaches the command
// as printed, a failed job is reported after the calendar, a missing command is a printer
// that is switched off, ESC ends a command that takes too long with all it started, what a
// command left running at its normal end is the user's, and the command runs in the
// directory the program is in.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/child_signal_ignored.h"
#include "support/program_fixture.h"

namespace {

using test_support::ProgramFixture;
using test_support::ProgramTest;

// The keys from the title screen into the print menu, and from there out of the program.
constexpr std::string_view kToPrintMenu = "xd";
constexpr std::string_view kOut = "<Esc><Esc><Esc>";
// Keys typed while the program waits for a print command reach that wait (ESC ends the
// command, others are dropped); the keys after <jobend> come once the command has ended.
constexpr std::string_view kJobEnd = "<jobend>";
constexpr std::string_view kOverview = "udd";
constexpr std::string_view kDesk = "sFamilie<Enter>Kalender<Enter><Enter>d<jobend>d";
// Keeps each job in a file of its own: job0, job1, ...
constexpr std::string_view kKeepJobs = "n=$(ls | grep -c '^job'); cat > job$n";
constexpr std::string_view kPrintMenuItem = "Uebersichts-k.";

std::string Keys(std::string_view calendar, std::string_view after = "") {
  return std::string(kToPrintMenu) + std::string(calendar) + std::string(after) + std::string(kOut);
}

// What the calendar sends to the printer file, LPT1.PRN.
std::string FilePrinted(std::string_view calendar) {
  ProgramFixture fixture;
  fixture.CopyDataFiles();
  const auto outcome = fixture.Run(Keys(calendar));
  EXPECT_EQ(outcome.exitCode, 0);
  return fixture.PrinterBytes();
}

bool ScreenHas(const test_support::ScreenSnapshot& screen, std::string_view text) {
  for (int row = 1; row <= 25; ++row) {
    if (screen.RowText(row).find(text) != std::string::npos) return true;
  }
  return false;
}

// Gone and reaped: neither running nor a zombie.
bool ProcessGone(const std::string& pidText) {
  const pid_t pid = static_cast<pid_t>(std::stol(pidText));
  return ::kill(pid, 0) != 0 && errno == ESRCH;
}

// Running: there, and no zombie.
bool ProcessRunning(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  const std::size_t nameEnd = line.rfind(')');
  return nameEnd != std::string::npos && line.compare(nameEnd, 3, ") Z") != 0;
}

// Waits up to 10 s for a file of the working directory.
bool WaitForFile(const ProgramFixture& fixture, std::string_view name) {
  for (int i = 0; i < 1000; ++i) {
    if (fixture.FileExists(name)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

class PrintCommandTest : public ProgramTest {
 protected:
  PrintCommandTest() { CopyDataFiles(); }
  std::vector<std::string> Jobs() const {
    std::vector<std::string> jobs;
    for (int n = 0; FileExists("job" + std::to_string(n)); ++n) {
      jobs.push_back(ReadFile("job" + std::to_string(n)));
    }
    return jobs;
  }
};

// --- Jobs ---

struct Calendar {
  std::string_view name;
  std::string_view keys;
  int jobs;
};
void PrintTo(const Calendar& calendar, std::ostream* os) {
  *os << calendar.name;
}

class CalendarJobTest : public ::testing::TestWithParam<Calendar>, public ProgramFixture {
 public:
  using ProgramFixture::Run;
};

// Each job reaches the command exactly as the printer file would have it; the desk
// calendar's two passes are two jobs, the first the left half's 100 lines.
TEST_P(CalendarJobTest, EachJobReachesTheCommandAsPrinted) {
  const std::string expected = FilePrinted(GetParam().keys);
  ASSERT_FALSE(expected.empty());
  CopyDataFiles();
  SetPrinterCommand(std::string(kKeepJobs));
  const auto outcome = Run(Keys(GetParam().keys, kJobEnd));
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_FALSE(outcome.keysRanOut);
  EXPECT_FALSE(FileExists("LPT1.PRN"));
  std::vector<std::string> jobs;
  for (int n = 0; FileExists("job" + std::to_string(n)); ++n) {
    jobs.push_back(ReadFile("job" + std::to_string(n)));
  }
  ASSERT_EQ(jobs.size(), static_cast<std::size_t>(GetParam().jobs));
  std::string all;
  for (const std::string& job : jobs) all += job;
  EXPECT_EQ(all, expected);
  if (jobs.size() == 2) {
    EXPECT_EQ(jobs[0].size(), 100u * 117u);  // 115 columns and CR LF
  }
}

constexpr Calendar kCalendars[] = {
    {"overview", kOverview, 1},
    {"month", "m<Enter>j<Enter>d", 1},
    {"appointment", "td", 1},
    {"desk", kDesk, 2},
};
INSTANTIATE_TEST_SUITE_P(FourCalendars, CalendarJobTest, ::testing::ValuesIn(kCalendars),
                         [](const auto& info) { return std::string(info.param.name); });

// A break-off ends the job: the command gets the lines printed so far, the next calendar
// is a new job.
TEST_F(PrintCommandTest, ABreakOffEndsTheJobAndTheNextCalendarIsANewOne) {
  SetPrinterCommand(std::string(kKeepJobs));
  // A key before the ninth band line, answered "Abbruch"; then a whole overview.
  const auto outcome = Run(Keys(std::string(kOverview) + "<polls:9> a<jobend>" +
                                std::string(kOverview) + std::string(kJobEnd)));
  EXPECT_EQ(outcome.exitCode, 0);
  const std::vector<std::string> jobs = Jobs();
  ASSERT_EQ(jobs.size(), 2u);
  const std::string whole = FilePrinted(kOverview);
  EXPECT_EQ(jobs[1], whole);
  EXPECT_LT(jobs[0].size(), whole.size());
  EXPECT_EQ(whole.substr(0, jobs[0].size()), jobs[0]);
}

// --- Failed jobs ---

struct Failure {
  std::string_view name;
  std::string_view command;
  std::vector<std::string_view> lines;  // of the warning, in order
  // When not empty, a last line of the warning, "Meldung: " and the shell's own message,
  // which must name this; the wording of that message is the shell's, not the program's.
  std::string_view shellMessageNames = "";
};
void PrintTo(const Failure& failure, std::ostream* os) {
  *os << failure.name;
}

class FailedJobTest : public ::testing::TestWithParam<Failure>, public ProgramFixture {
 public:
  using ProgramFixture::Run;
};

// After the calendar a warning names the failure, the command and the first line of its
// error output; OK brings the print menu back and the program goes on.
TEST_P(FailedJobTest, IsReportedAfterTheCalendar) {
  CopyDataFiles();
  SetPrinterCommand(std::string(GetParam().command));
  const auto outcome = Run(Keys(kOverview, "<jobend><snap><Enter><snap>"));
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_FALSE(outcome.keysRanOut);
  ASSERT_EQ(Snapshots().size(), 2u);
  const auto& warning = Snapshots()[0];
  const std::string_view named = GetParam().shellMessageNames;
  const int exact = static_cast<int>(GetParam().lines.size());
  const int lines = exact + (named.empty() ? 0 : 1);
  for (int i = 0; i < exact; ++i) {
    const int row = 25 - lines + i;
    EXPECT_EQ(warning.Text(2, row, static_cast<int>(GetParam().lines[i].size())),
              GetParam().lines[i])
        << "row " << row;
  }
  if (!named.empty()) {
    // The message ends before the four columns kept for the OK button.
    const std::string message = warning.Text(2, 24, 73);
    EXPECT_TRUE(message.starts_with("Meldung: ")) << message;
    EXPECT_NE(message.find(named, 9), std::string::npos) << message;
  }
  EXPECT_EQ(warning.Text(2, 25 - lines, 8), "Achtung!");
  EXPECT_NE(warning.RowText(24).find("OK"), std::string::npos) << warning.RowText(24);
  EXPECT_GE(Beeps(), 1);
  EXPECT_TRUE(ScreenHas(Snapshots()[1], kPrintMenuItem));
  EXPECT_FALSE(ScreenHas(Snapshots()[1], "Achtung"));
}

const Failure kFailures[] = {
    {"exit_status",
     "sh -c 'echo kaputt >&2; exit 3'",
     {"Achtung! Druck fehlgeschlagen: Befehl endete mit Status 3",
      "Befehl: sh -c 'echo kaputt >&2; exit 3'", "Meldung: kaputt"}},
    {"stops_reading_at_once",
     "true",
     {"Achtung! Druck fehlgeschlagen: Befehl hat nicht alles gelesen", "Befehl: true"}},
    {"killed",
     "echo weg >&2; kill -KILL $$",
     {"Achtung! Druck fehlgeschlagen: Befehl durch Signal 9 beendet",
      "Befehl: echo weg >&2; kill -KILL $$", "Meldung: weg"}},
    // Status 127 is the shell's for a command it cannot find, whichever shell /bin/sh is; its
    // message names the program as the shell likes (dash "./fehlt", bash the full path).
    {"not_found_by_the_shell",
     "exec ./fehlt",
     {"Achtung! Druck fehlgeschlagen: Befehl endete mit Status 127", "Befehl: exec ./fehlt"},
     "fehlt"},
    // Each byte of invalid UTF-8 is a "?": an overlong "D", a surrogate, a sequence cut short.
    {"invalid_utf8_in_the_error_output",
     "printf 'a\\301\\204b\\355\\240\\200c\\342\\202d' >&2; exit 1",
     {"Achtung! Druck fehlgeschlagen: Befehl endete mit Status 1",
      "Befehl: printf 'a\\301\\204b\\355\\240\\200c\\342\\202d' >&2; exit 1",
      "Meldung: a??b???c??d"}},
};
INSTANTIATE_TEST_SUITE_P(Commands, FailedJobTest, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// Outside text is fitted to the alert's lines: the command is cut with "..." at 77
// characters, the error line at 69 so that the OK button keeps its room; UTF-8 becomes code
// page 437, control characters blanks and the alert's line break "@" a "?".
TEST_F(PrintCommandTest, LongOutsideTextIsFittedToTheAlertsLines) {
  const std::string padding(80, 'x');
  SetPrinterCommand("printf 'Gr\\303\\274\\303\\237e\\tan user@host %s\\n' " + padding +
                    " >&2; exit 1 #" + padding);
  const auto outcome = Run(Keys(kOverview, "<jobend><snap><Enter>"));
  EXPECT_EQ(outcome.exitCode, 0);
  ASSERT_EQ(Snapshots().size(), 1u);
  const auto& warning = Snapshots()[0];
  const std::string command = warning.Text(2, 23, 78);
  EXPECT_EQ(command.substr(0, 21), "Befehl: printf 'Gr\\30");
  EXPECT_EQ(command.substr(74), "... ");
  const std::string error = warning.Text(2, 24, 78);
  EXPECT_EQ(error.substr(0, 29),
            "Meldung: Gr\x81\xE1"
            "e an user?host x");
  EXPECT_EQ(error.substr(66, 3), "...");
  EXPECT_EQ(error.substr(74, 2), "OK");  // after the four blanks kept for it
}

// A failed first pass ends the desk calendar with the warning: the second is not asked for.
TEST_F(PrintCommandTest, AFailedFirstPassEndsTheDeskCalendar) {
  SetPrinterCommand("cat > /dev/null; exit 1");
  const auto outcome = Run(Keys("sFamilie<Enter><Enter><Enter>d", "<jobend><snap><Enter><snap>"));
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_FALSE(outcome.keysRanOut);
  ASSERT_EQ(Snapshots().size(), 2u);
  EXPECT_TRUE(ScreenHas(Snapshots()[0], "Befehl endete mit Status 1"));
  EXPECT_FALSE(ScreenHas(Snapshots()[1], "bereitmachen"));
  EXPECT_TRUE(ScreenHas(Snapshots()[1], kPrintMenuItem));
}

using test_support::ChildSignalIgnored;

// With SIGCHLD ignored in the machine's process (the front ends set it back to its default
// at start-up; this fixture does not) the command's end cannot be learnt: a failed job,
// not one that went well.
TEST_F(PrintCommandTest, AnEndThatCannotBeLearntIsAFailedJob) {
  const ChildSignalIgnored ignored;
  SetPrinterCommand("cat > /dev/null");
  const auto outcome = Run(Keys(kOverview, "<jobend><snap><Enter><snap>"));
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_FALSE(outcome.keysRanOut);
  ASSERT_EQ(Snapshots().size(), 2u);
  const auto& warning = Snapshots()[0];
  EXPECT_EQ(warning.Text(2, 23, 66),
            "Achtung! Druck fehlgeschlagen: Ende des Befehls nicht zu ermitteln");
  EXPECT_EQ(warning.Text(2, 24, 23), "Befehl: cat > /dev/null");
  EXPECT_TRUE(ScreenHas(Snapshots()[1], kPrintMenuItem));
}

// --- Readiness ---

// A command whose program is not there is a printer that is switched off: the printer
// prompt waits, and putting the program in place switches the printer on.
TEST_F(PrintCommandTest, AMissingProgramIsAPrinterSwitchedOffUntilItIsInstalled) {
  SetPrinterCommand("./drucker --neu");
  StartMachine(std::string(kToPrintMenu) + "ud<snap>");
  Then([this] {
    WriteFile("drucker", "#!/bin/sh\ncat > gedruckt\n");
    std::filesystem::permissions(WorkDir() / "drucker", std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::add);
  });
  Type("d<jobend><snap>" + std::string(kOut));
  const auto outcome = Machine().Run();
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_FALSE(outcome.keysRanOut);
  ASSERT_EQ(Snapshots().size(), 2u);
  EXPECT_TRUE(ScreenHas(Snapshots()[0], "den Drucker einschalten oder ESC"));
  EXPECT_TRUE(ScreenHas(Snapshots()[1], kPrintMenuItem));
  ASSERT_TRUE(FileExists("gedruckt"));
  EXPECT_EQ(ReadFile("gedruckt"), FilePrinted(kOverview));
}

// Without error output the command's line is the last and keeps the OK button's room too.
TEST_F(PrintCommandTest, ALongCommandWithoutErrorOutputLeavesRoomForOk) {
  SetPrinterCommand("exit 4 #" + std::string(100, 'x'));
  const auto outcome = Run(Keys(kOverview, "<jobend><snap><Enter>"));
  EXPECT_EQ(outcome.exitCode, 0);
  ASSERT_EQ(Snapshots().size(), 1u);
  const std::string command = Snapshots()[0].Text(2, 24, 78);
  EXPECT_EQ(command.substr(0, 16), "Befehl: exit 4 #");
  EXPECT_EQ(command.substr(66, 3), "...");
  EXPECT_EQ(command.substr(74, 2), "OK");
}

// ESC in the printer prompt gives up as before; nothing is run.
TEST_F(PrintCommandTest, EscInThePromptOfAMissingProgramPrintsNothing) {
  SetPrinterCommand("kein-solcher-drucker-da | lp");
  const auto outcome = Run(Keys("ud<snap><Esc><snap>"));
  EXPECT_EQ(outcome.exitCode, 0);
  ASSERT_EQ(Snapshots().size(), 2u);
  EXPECT_TRUE(ScreenHas(Snapshots()[0], "den Drucker einschalten oder ESC"));
  EXPECT_TRUE(ScreenHas(Snapshots()[1], kPrintMenuItem));
  EXPECT_FALSE(FileExists("LPT1.PRN"));
}

// --- A command that takes its time ---

// The program waits for the command at the end of the job; ESC then ends it (no process
// is left) and counts as a break-off: no warning, and no second pass of the desk calendar.
struct SlowCase {
  std::string_view name;
  std::string_view keys;
  int polls;  // the ESC comes on this poll after "Druck": past the printing, in the wait
};
void PrintTo(const SlowCase& slow, std::ostream* os) {
  *os << slow.name;
}

class SlowCommandTest : public ::testing::TestWithParam<SlowCase>, public ProgramFixture {
 public:
  using ProgramFixture::Run;
};

TEST_P(SlowCommandTest, EscDuringTheWaitEndsTheCommand) {
  CopyDataFiles();
  SetPrinterCommand("echo $$ > pid; cat > gedruckt; exec sleep 30");
  const auto start = std::chrono::steady_clock::now();
  const auto outcome =
      Run(Keys(GetParam().keys, "<polls:" + std::to_string(GetParam().polls) + "><Esc><snap>"));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_FALSE(outcome.keysRanOut);
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(ScreenHas(Snapshots()[0], kPrintMenuItem));
  EXPECT_FALSE(ScreenHas(Snapshots()[0], "Achtung"));
  EXPECT_FALSE(ScreenHas(Snapshots()[0], "bereitmachen"));
  ASSERT_TRUE(FileExists("pid"));
  EXPECT_TRUE(ProcessGone(ReadFile("pid")));
  // The whole job had been printed before the ESC: the first pass's 100 lines for the desk.
  const std::string printed = ReadFile("gedruckt");
  EXPECT_EQ(printed, FilePrinted(GetParam().keys).substr(0, printed.size()));
  EXPECT_GT(printed.size(), 2000u);
}

constexpr SlowCase kSlowCases[] = {
    {"overview", kOverview, 80},
    {"desk_first_pass", "sFamilie<Enter><Enter><Enter>d", 150},
};
INSTANTIATE_TEST_SUITE_P(Calendars, SlowCommandTest, ::testing::ValuesIn(kSlowCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A key typed while the program waits for the command reaches that wait, as a user's: ESC
// ends the command and everything it started, processes that left its process group too
// (one in a session of its own, and the orphan of one, which this process adopted and has
// reaped).
TEST_F(PrintCommandTest, EscTypedDuringTheWaitEndsEverythingTheCommandStarted) {
  SetPrinterCommand(
      "echo $$ > pid; setsid sleep 30 & echo $! > enkel; (setsid sleep 30 & echo $! > waise); "
      ": > bereit; cat > /dev/null; sleep 30");
  const auto start = std::chrono::steady_clock::now();
  StartMachine(std::string(kToPrintMenu) + std::string(kOverview));
  // In the wait: everything started before the ESC.
  Then([this] { WaitForFile(*this, "bereit"); });
  Type("<Esc><snap>" + std::string(kOut));
  const auto outcome = Machine().Run();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_FALSE(outcome.keysRanOut);
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(ScreenHas(Snapshots()[0], kPrintMenuItem));
  EXPECT_FALSE(ScreenHas(Snapshots()[0], "Achtung"));
  for (const char* name : {"pid", "enkel", "waise"}) {
    ASSERT_TRUE(FileExists(name)) << name;
    EXPECT_TRUE(ProcessGone(ReadFile(name))) << name;
  }
}

// The keys after <jobend> come once the command has ended: the wait is not broken off.
TEST_F(PrintCommandTest, KeysAfterJobEndComeOnceTheCommandHasEnded) {
  SetPrinterCommand("cat > /dev/null; sleep 1; : > fertig");
  const auto outcome = Run(Keys(kOverview, "<jobend><snap>"));
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_FALSE(outcome.keysRanOut);
  EXPECT_TRUE(FileExists("fertig"));
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(ScreenHas(Snapshots()[0], kPrintMenuItem));
  EXPECT_FALSE(ScreenHas(Snapshots()[0], "B i t t e"));
  EXPECT_FALSE(ScreenHas(Snapshots()[0], "Achtung"));
}

// At a normal end what the command left running in the background is the user's, in its
// process group or in a session of its own.
TEST_F(PrintCommandTest, WhatANormalEndLeftRunningIsTheUsers) {
  SetPrinterCommand(
      "sleep 30 & echo $! > hinten; setsid sleep 30 & echo $! > enkel; cat > /dev/null");
  const auto outcome = Run(Keys(kOverview, kJobEnd));
  EXPECT_EQ(outcome.exitCode, 0);
  for (const char* name : {"hinten", "enkel"}) {
    ASSERT_TRUE(WaitForFile(*this, name)) << name;
    const pid_t pid = static_cast<pid_t>(std::stol(ReadFile(name)));
    EXPECT_TRUE(ProcessRunning(pid)) << name;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);  // adopted by this process
  }
}

// --- Where the command runs ---

// The directory the program is in, after it was moved away and a new one took its name.
class MovedDirectoryTest : public PrintCommandTest {
 protected:
  MovedDirectoryTest() : moved_(WorkDir().string() + ".verschoben") {}
  ~MovedDirectoryTest() override {
    std::error_code error;
    std::filesystem::remove_all(moved_, error);
  }
  // In the print menu: the directory moved (and removed, if asked), a new one in its place.
  void MoveInThePrintMenu(bool remove) {
    StartMachine(std::string(kToPrintMenu));
    Then([this, remove] {
      std::filesystem::rename(WorkDir(), moved_);
      if (remove) std::filesystem::remove_all(moved_);
      std::filesystem::create_directory(WorkDir());
    });
  }
  const std::filesystem::path moved_;
};

TEST_F(MovedDirectoryTest, TheCommandRunsInTheDirectoryTheProgramIsIn) {
  SetPrinterCommand("cat > gedruckt");
  MoveInThePrintMenu(false);
  Type(std::string(kOverview) + std::string(kJobEnd) + std::string(kOut));
  const auto outcome = Machine().Run();
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_FALSE(FileExists("gedruckt"));
  EXPECT_TRUE(std::filesystem::is_regular_file(moved_ / "gedruckt"));
}

// With the directory removed, the warning names the directory and why it cannot be entered.
TEST_F(MovedDirectoryTest, ARemovedDirectoryIsReportedAsSuch) {
  SetPrinterCommand("cat > gedruckt");
  MoveInThePrintMenu(true);
  Type(std::string(kOverview) + "<jobend><snap><Enter><snap>" + std::string(kOut));
  const auto outcome = Machine().Run();
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_FALSE(outcome.keysRanOut);
  ASSERT_EQ(Snapshots().size(), 2u);
  const auto& warning = Snapshots()[0];
  EXPECT_EQ(warning.Text(2, 22, 67),
            "Achtung! Druck fehlgeschlagen: Arbeitsverzeichnis nicht zu betreten");
  EXPECT_EQ(warning.Text(2, 23, 22), "Befehl: cat > gedruckt");
  // The directory's name as it was, and the reason (cut with "..." when the name is long).
  const std::string message = warning.Text(2, 24, 69);
  const std::string expected = "Meldung: " + WorkDir().string() + ": No such file or directory";
  if (expected.size() <= message.size()) {
    EXPECT_EQ(message.substr(0, expected.size()), expected);
  } else {
    EXPECT_EQ(message.substr(0, 66), expected.substr(0, 66));
    EXPECT_EQ(message.substr(66), "...");
  }
  EXPECT_TRUE(ScreenHas(Snapshots()[1], kPrintMenuItem));
  EXPECT_FALSE(FileExists("gedruckt"));
}

}  // namespace
