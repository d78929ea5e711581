// Every data file as a 4 GB sparse file (all zero bytes, one line without an end), read by
// the real tavo-script at the point where the program reads it: the peak memory stays far
// below the file's size, and the program ends the way such a file calls for. A record file
// is read by record, so that it takes no time at all; a text file is read a block at a
// time, so that skipping its one long line takes as long as reading 4 GB from the page
// cache. Memory exhaustion in the program is run-time error 203.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <new>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "support/program_fixture.h"

namespace reliability {
namespace {

namespace fs = std::filesystem;
using test_support::ProgramFixture;

constexpr off_t kHugeBytes = off_t{4} << 30;
#if defined(__SANITIZE_ADDRESS__)
#define TAVO_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAVO_ADDRESS_SANITIZER 1
#endif
#endif
#ifdef TAVO_ADDRESS_SANITIZER
// The sanitizer's shadow memory and quarantine come on top; still far below the file.
constexpr long kMaxRssKiB = 256 * 1024;
#else
constexpr long kMaxRssKiB = 20 * 1024;
#endif
// Bounds against a hang, far above what a sound reader takes.
constexpr auto kRecordFileBound = std::chrono::seconds(10);
constexpr auto kTextFileBound = std::chrono::seconds(120);

struct Case {
  std::string_view file;
  bool recordFile;
  bool monochrome;
  std::string_view keys;
  int exitCode;
  std::string_view outcome;  // in words
};

std::ostream& operator<<(std::ostream& out, const Case& c) {
  return out << c.file << ": " << c.outcome;
}

struct ChildEnd {
  int status = 0;
  long maxRssKiB = 0;
  std::chrono::milliseconds took{};
  bool timedOut = false;
};

// Runs tavo-script with the arguments and its output thrown away; kills it past the bound.
ChildEnd RunTavoScript(const std::vector<std::string>& args, std::chrono::seconds bound) {
  std::vector<char*> argv;
  std::string exe = TAVO_SCRIPT;
  argv.push_back(exe.data());
  std::vector<std::string> copies = args;
  for (std::string& arg : copies) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    const int devNull = open("/dev/null", O_RDWR);
    dup2(devNull, STDIN_FILENO);
    dup2(devNull, STDOUT_FILENO);
    dup2(devNull, STDERR_FILENO);
    execv(argv[0], argv.data());
    _exit(127);
  }
  ChildEnd end;
  rusage usage{};
  for (;;) {
    const pid_t done = wait4(pid, &end.status, WNOHANG, &usage);
    if (done == pid) break;
    if (done < 0) {
      ADD_FAILURE() << "wait4 failed";
      return end;
    }
    if (std::chrono::steady_clock::now() - start > bound) {
      end.timedOut = true;
      kill(pid, SIGKILL);
      wait4(pid, &end.status, 0, &usage);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  end.took = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - start);
  end.maxRssKiB = usage.ru_maxrss;
  return end;
}

class HugeFileTest : public ::testing::TestWithParam<Case> {};

TEST_P(HugeFileTest, IsReadInBoundedMemory) {
  const Case& c = GetParam();
  ProgramFixture fixture;
  fixture.CopyDataFiles();
  const fs::path file = fixture.WorkDir() / c.file;
  fs::remove(file);
  const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  const bool sparse = ftruncate(fd, kHugeBytes) == 0;
  close(fd);
  if (!sparse) GTEST_SKIP() << "no 4 GB sparse file here";
  fixture.WriteFile("keys.txt", c.keys);
  std::vector<std::string> args = {"--date",        "1993-03-05",
                                   "--stamp",       "5.3.1993 9:05",
                                   "--dir",         fixture.WorkDir().string(),
                                   "--program-dir", fixture.ProgramDir().string(),
                                   "--keys",        (fixture.WorkDir() / "keys.txt").string()};
  if (c.monochrome) args.emplace_back("--mono");

  const ChildEnd end = RunTavoScript(args, c.recordFile ? kRecordFileBound : kTextFileBound);
  RecordProperty("milliseconds", static_cast<int>(end.took.count()));
  RecordProperty("max_rss_kib", static_cast<int>(end.maxRssKiB));
  EXPECT_FALSE(end.timedOut) << "still running after " << end.took.count() << " ms";
  ASSERT_TRUE(WIFEXITED(end.status)) << "status " << end.status;
  EXPECT_EQ(WEXITSTATUS(end.status), c.exitCode);
  EXPECT_LT(end.maxRssKiB, kMaxRssKiB);
}

// Keys as in the bad-file table: an alert at start-up takes the Enter, the introductory
// screen the "x"; F1 opens the help; "dm" the month calendar, "ds" the desk calendar.
// clang-format off
const Case kCases[] = {
    {"KALENDER.DAT", false, false, "<Enter>x<Esc>", 0, "one line: the warning, no holidays"},
    {"FARBE.DAT", false, false, "x<Esc>", 106, "a zero byte is no number: Runtime error 106"},
    {"MONOFARB.DAT", false, true, "x<Esc>", 106, "Runtime error 106"},
    {"DRUCHECK.DAT", false, false, "xdud<Esc><Esc><Esc><Esc>", 106, "Runtime error 106"},
    {"TAVOHELP.IND", false, false, "x<F1><Esc><Esc>", 0, "a name without a page: no help"},
    {"BS.TXT", false, false, "xdsHallo<Enter><Enter><Enter>dd<Esc><Esc><Esc><Esc>", 0, "printed with a blank picture, twice read"},
    {"TAVOHELP.DAT", true, false, "x<F1><PgDn><Esc><Esc>", 0, "6.6 million blank pages, two shown"},
    {"ACDAT.DAT", true, false, "xdm<Enter><Enter>d<Esc><Esc><Esc><Esc>", 0, "blank pictures printed"},
};
// clang-format on

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name(info.param.file);
  for (char& ch : name) {
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Files, HugeFileTest, ::testing::ValuesIn(kCases), CaseName);

TEST(MemoryExhaustionTest, EndsWithRuntimeError203) {
  ProgramFixture fixture;
  const auto outcome = fixture.Run("x", [](machine::Pc& pc) -> int {
    pc.ReadKeyCode();
    throw std::bad_alloc();
  });
  EXPECT_EQ(outcome.exitCode, 203);
  EXPECT_TRUE(outcome.halted);
  EXPECT_EQ(outcome.haltMessage, "Runtime error 203");
}

}  // namespace
}  // namespace reliability
