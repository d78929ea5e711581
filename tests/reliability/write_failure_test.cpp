// Output that cannot be written: the printer device on a full disk (/dev/full), the
// calendar text file past the file size limit, and both where a directory or a device
// stands in their place. A failed write ends the program with run-time error 101, a file
// that cannot be created with run-time error 5; no other file of the directory is touched,
// and an old calendar text file stays as it was.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <string_view>

#include "support/program_fixture.h"

namespace reliability {
namespace {

namespace fs = std::filesystem;
using test_support::ProgramFixture;

enum class Blocker { kFullDevice, kDirectory, kFifo, kDanglingLink, kFileSizeLimit };

constexpr std::string_view kOldCalendar = "an older calendar\r\n";
constexpr rlim_t kFileSizeLimit = 1000;  // bytes: less than one overview

// A file size limit for the test process while it lives, with SIGXFSZ ignored, so that a
// write past the limit fails with EFBIG as on a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*previous_)(int) = SIG_DFL;
};

struct Case {
  std::string_view id;
  std::string_view target;  // the file that cannot be written
  Blocker blocker;
  std::string_view keys;
  int exitCode;  // 0: an orderly end
  std::string_view haltMessage;
  bool printerPrompt = false;  // the screen at <snap> asks to switch the printer on
};

constexpr std::string_view kPrinterPrompt = "den Drucker einschalten oder ESC";

std::ostream& operator<<(std::ostream& out, const Case& c) {
  return out << c.id;
}

// Every regular file of the directory with its bytes, but the target and the stand-in for
// the program file, which the fixture makes when the program runs.
std::map<std::string, std::string> OtherFiles(const ProgramFixture& fixture,
                                              std::string_view target) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(fixture.WorkDir())) {
    const std::string name = entry.path().filename().string();
    if (name == target || name == "TAVO.EXE" || !entry.is_regular_file()) continue;
    files[name] = fixture.ReadFile(name);
  }
  return files;
}

// Names the files that changed, came or went, without printing their bytes.
void ExpectSameFiles(const std::map<std::string, std::string>& after,
                     const std::map<std::string, std::string>& before) {
  for (const auto& [name, bytes] : before) {
    const auto it = after.find(name);
    if (it == after.end()) {
      ADD_FAILURE() << name << " is gone";
    } else if (it->second != bytes) {
      ADD_FAILURE() << name << " has changed";
    }
  }
  for (const auto& [name, bytes] : after) {
    if (!before.contains(name)) ADD_FAILURE() << name << " has appeared";
  }
}

class WriteFailureTest : public ::testing::TestWithParam<Case> {};

TEST_P(WriteFailureTest, EndsWithTheRuntimeErrorAndKeepsTheOtherFiles) {
  const Case& c = GetParam();
  ProgramFixture fixture;
  fixture.CopyDataFiles();
  fixture.WriteFile("KALENDER.DAT", " 1 1\r\n");  // short: one warning at start-up
  fixture.WriteFile("FARBE.DAT", "7\r\n0\r\n");
  if (c.target != "KALENDER.TXT" || c.blocker == Blocker::kFileSizeLimit) {
    fixture.WriteFile("KALENDER.TXT", kOldCalendar);
  }
  if (c.target != "LPT1.PRN") fixture.WriteFile("LPT1.PRN", "printed before\r\n");
  const fs::path target = fixture.WorkDir() / c.target;
  if (c.blocker == Blocker::kFullDevice) {
    std::error_code ec;
    fs::create_symlink("/dev/full", target, ec);
    if (ec || !fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  } else if (c.blocker == Blocker::kDirectory) {
    fs::create_directory(target);
  } else if (c.blocker == Blocker::kFifo) {
    ASSERT_EQ(mkfifo(target.c_str(), 0600), 0);  // nobody reads it: an open would wait
  } else if (c.blocker == Blocker::kDanglingLink) {
    fs::create_symlink("gone/LPT1.PRN", target);
  }
  const auto before = OtherFiles(fixture, c.target);

  const auto outcome = [&] {
    if (c.blocker != Blocker::kFileSizeLimit) return fixture.Run(c.keys);
    const FileSizeLimit limit(kFileSizeLimit);
    return fixture.Run(c.keys);
  }();
  EXPECT_FALSE(outcome.keysRanOut) << outcome;
  EXPECT_EQ(outcome.exitCode, c.exitCode) << outcome;
  EXPECT_EQ(outcome.halted, !c.haltMessage.empty()) << outcome;
  EXPECT_EQ(outcome.haltMessage, c.haltMessage);
  ExpectSameFiles(OtherFiles(fixture, c.target), before);
  if (c.exitCode == 0) {
    EXPECT_EQ(fixture.PrinterBytes(), "");
  }
  if (c.printerPrompt) {
    ASSERT_EQ(fixture.Snapshots().size(), 1u);
    EXPECT_NE(fixture.Snapshots().front().Utf8().find(kPrinterPrompt), std::string::npos);
  }
  if (c.blocker == Blocker::kDirectory) {
    EXPECT_TRUE(fs::is_directory(target));
    EXPECT_TRUE(fs::is_empty(target));
  }
  if (c.blocker == Blocker::kFifo) {
    EXPECT_TRUE(fs::is_fifo(target));
  }
  if (c.blocker == Blocker::kDanglingLink) {
    EXPECT_TRUE(fs::is_symlink(target));
    EXPECT_FALSE(fs::exists(target));
  }
  if (c.blocker == Blocker::kFileSizeLimit) {
    EXPECT_EQ(fixture.ReadFile(c.target), kOldCalendar);
  }
}

// The keys: Enter for the start-up warning of the short holiday file, "x" for the
// introductory screen, then the print menu.
// clang-format off
const Case kCases[] = {
    {"OverviewOnAFullPrinter", "LPT1.PRN", Blocker::kFullDevice, "<Enter>xdudd<Esc><Esc><Esc>", 101, "Runtime error 101"},
    {"MonthCalendarOnAFullPrinter", "LPT1.PRN", Blocker::kFullDevice, "<Enter>xdm<Enter><Enter>d<Esc><Esc><Esc>", 101, "Runtime error 101"},
    {"AppointmentCalendarOnAFullPrinter", "LPT1.PRN", Blocker::kFullDevice, "<Enter>xdtd<Esc><Esc><Esc>", 101, "Runtime error 101"},
    {"DeskCalendarOnAFullPrinter", "LPT1.PRN", Blocker::kFullDevice, "<Enter>xds<Enter><Enter><Enter>dd<Esc><Esc><Esc>", 101, "Runtime error 101"},
    // The new calendar is written beside the old one, which stays as it was.
    {"OverviewPastTheFileSizeLimit", "KALENDER.TXT", Blocker::kFileSizeLimit, "<Enter>xduk<Esc><Esc><Esc>", 101, "Runtime error 101"},
    // A device in the place of the text file is refused before anything is written.
    {"OverviewIntoADevice", "KALENDER.TXT", Blocker::kFullDevice, "<Enter>xduk<Esc><Esc><Esc>", 5, "Runtime error 5"},
    // A directory in the place of the text file: it cannot be created (access denied).
    {"OverviewIntoADirectory", "KALENDER.TXT", Blocker::kDirectory, "<Enter>xduk<Esc><Esc><Esc>", 5, "Runtime error 5"},
    // A FIFO is refused at once, never opened (which would wait for a reader).
    {"OverviewIntoAFifo", "KALENDER.TXT", Blocker::kFifo, "<Enter>xduk<Esc><Esc><Esc>", 5, "Runtime error 5"},
    // A printer device that cannot be opened reports the printer as off: the prompt comes
    // and ESC gives up, nothing is printed.
    {"PrinterDeviceIsADirectory", "LPT1.PRN", Blocker::kDirectory, "<Enter>xdud<snap><Esc><Esc><Esc><Esc>", 0, "", true},
    {"PrinterDeviceIsADanglingLink", "LPT1.PRN", Blocker::kDanglingLink, "<Enter>xdud<snap><Esc><Esc><Esc><Esc>", 0, "", true},
    {"PrinterDeviceIsAFifo", "LPT1.PRN", Blocker::kFifo, "<Enter>xdud<snap><Esc><Esc><Esc><Esc>", 0, "", true},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Outputs, WriteFailureTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace reliability
