// The print command's child process on its own: how each end is told (exit status, signal,
// input left unread), the bounded error capture, commands that leave processes behind, a
// parent that ignores SIGCHLD, and the record that EndRunningCommands reaches.
#include "os/child_process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "support/child_signal_ignored.h"
#include "support/temp_dir.h"

namespace os {
namespace {

using test_support::TempDir;

extern "C" char** environ;

// A temporary directory for a command to run in, with its descriptor.
class RunDir : public TempDir {
 public:
  RunDir() : fd_(::open(Path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {}
  int Fd() const { return fd_.Get(); }

 private:
  FileDescriptor fd_;
};

std::vector<std::string> OwnEnvironment() {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) environment.emplace_back(*entry);
  return environment;
}

// The commands that would outlast these bounds sleep for 60 s: a hang fails the test
// instead of holding up the suite.
constexpr int kPumpMs = 50;
constexpr int kMaxPumps = 400;  // up to 20 s
constexpr int kPollMs = 10;
constexpr int kMaxPolls = 500;  // 5 s

void SleepMs(int milliseconds) {
  timespec pause{0, static_cast<long>(milliseconds) * 1'000'000L};
  nanosleep(&pause, nullptr);
}

bool PumpUntilEnded(ChildProcess& child) {
  for (int i = 0; i < kMaxPumps; ++i) {
    if (child.Pump(kPumpMs)) return true;
  }
  return false;
}

bool WaitForFile(const std::filesystem::path& file) {
  for (int i = 0; i < kMaxPolls; ++i) {
    if (std::filesystem::exists(file)) return true;
    SleepMs(kPollMs);
  }
  return false;
}

// Gone, or a zombie that only waits for its new parent to reap it.
bool ProcessGoneNow(pid_t pid) {
  if (::kill(pid, 0) != 0) return errno == ESRCH;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  const std::size_t nameEnd = line.rfind(')');
  return nameEnd != std::string::npos && line.compare(nameEnd, 3, ") Z") == 0;
}

bool ProcessGone(pid_t pid) {
  for (int i = 0; i < kMaxPolls; ++i) {
    if (ProcessGoneNow(pid)) return true;
    SleepMs(kPollMs);
  }
  return false;
}

// Running: there, and not a zombie.
bool ProcessRunning(pid_t pid) {
  return !ProcessGoneNow(pid);
}

pid_t PidIn(const TempDir& dir, const std::string& name) {
  return static_cast<pid_t>(std::stol(dir.Read(name)));
}

// Ends a process that a test left running, and reaps it if it is a child of the test.
void EndLeftover(pid_t pid) {
  ::kill(pid, SIGKILL);
  ProcessGone(pid);
  ::waitpid(pid, nullptr, WNOHANG);
}

// --- How a command ends ---

struct EndCase {
  std::string name{};
  std::string command{};
  std::string input{};  // written, then the input is closed
  // The command writes the file "bereit" once it is set up, and is then ended with
  // Terminate rather than waited for.
  bool terminate = false;
  bool exited = false;
  int code = 0;
  int signal = 0;
  bool leftInputUnread = false;
  std::string firstErrorLine{};
  // The command starts a process that would outlive it, its id in "enkel": ended with
  // the command, or, at the command's normal end, left running as the user's.
  enum class Leftover { kNone, kEnded, kRunning };
  Leftover grandchild = Leftover::kNone;
};
void PrintTo(const EndCase& end, std::ostream* os) {
  *os << end.name;
}

class ChildEndTest : public ::testing::TestWithParam<EndCase> {};

TEST_P(ChildEndTest, IsToldAsItHappened) {
  const EndCase& c = GetParam();
  const RunDir dir;
  ChildProcess child(c.command, dir.Fd(), OwnEnvironment());
  if (c.terminate) {
    ASSERT_TRUE(WaitForFile(dir.Path() / "bereit"));
    child.Terminate();
  } else {
    child.Write(c.input);
    child.CloseInput();
    ASSERT_TRUE(PumpUntilEnded(child));
  }
  ASSERT_TRUE(child.Ended());
  const ChildEnd& end = child.End();
  EXPECT_EQ(end.waitError, 0);
  EXPECT_EQ(end.exited, c.exited);
  EXPECT_EQ(end.code, c.code);
  EXPECT_EQ(end.signal, c.signal);
  EXPECT_EQ(end.leftInputUnread, c.leftInputUnread);
  EXPECT_EQ(child.FirstErrorLine(), c.firstErrorLine);
  if (c.grandchild != EndCase::Leftover::kNone) {
    ASSERT_TRUE(WaitForFile(dir.Path() / "enkel"));
    const pid_t grandchild = PidIn(dir, "enkel");
    if (c.grandchild == EndCase::Leftover::kEnded) {
      EXPECT_TRUE(ProcessGone(grandchild));
    } else {
      EXPECT_TRUE(ProcessRunning(grandchild));
      EndLeftover(grandchild);
    }
  }
}

const std::string kLongInput(200'000, 'x');  // more than a pipe holds
const std::string kLongErrorLine(ChildProcess::kMaxErrorCapture, 'x');

const EndCase kEnds[] = {
    {.name = "reads_all_and_exits_0",
     .command = "cat > /dev/null",
     .input = kLongInput,
     .exited = true},
    {.name = "exit_status",
     .command = "cat > /dev/null; echo kaputt >&2; exit 3",
     .input = "Seite 1\r\n\f",
     .exited = true,
     .code = 3,
     .firstErrorLine = "kaputt"},
    {.name = "killed_by_a_signal",
     .command = "echo weg >&2; kill -KILL $$",
     .signal = SIGKILL,
     .firstErrorLine = "weg"},
    {.name = "input_left_unread",
     .command = "exit 0",
     .input = "Seite 1",
     .exited = true,
     .leftInputUnread = true},
    {.name = "input_read_in_part",
     .command = "head -c 10 > /dev/null",
     .input = kLongInput,
     .exited = true,
     .leftInputUnread = true},
    // More than the pipe holds: the command is not held up by a full pipe, and the
    // capture keeps the first 4 KiB.
    {.name = "much_error_output_keeps_the_first_line",
     .command = "printf '\\nkaputt\\r\\n' >&2; head -c 200000 /dev/zero | tr '\\0' x >&2",
     .exited = true,
     .firstErrorLine = "kaputt"},
    {.name = "an_error_line_past_4_kib_is_cut",
     .command = "head -c 200000 /dev/zero | tr '\\0' x >&2; exit 1",
     .exited = true,
     .code = 1,
     .firstErrorLine = kLongErrorLine},
    // The grandchild holds the error pipe open: the end of the shell ends the job, and at
    // that normal end the grandchild is the user's.
    {.name = "grandchild_keeps_the_pipe_open",
     .command = "sleep 60 & echo $! > enkel; cat > /dev/null; exit 5",
     .input = "Seite 1",
     .exited = true,
     .code = 5,
     .grandchild = EndCase::Leftover::kRunning},
    // Left running in a session of its own and orphaned (adopted by this process).
    {.name = "orphan_left_in_a_session_of_its_own",
     .command = "(setsid sleep 60 & echo $! > enkel); cat > /dev/null",
     .exited = true,
     .grandchild = EndCase::Leftover::kRunning},
    {.name = "terminated",
     .command = "sleep 60 & echo $! > enkel; : > bereit; sleep 60",
     .terminate = true,
     .signal = SIGTERM,
     .grandchild = EndCase::Leftover::kEnded},
    // Processes that left the command's process group are ended with it: one in a session
    // of its own, and an orphan of such a process.
    {.name = "terminated_with_a_session_of_its_own",
     .command = "setsid sleep 60 & echo $! > enkel; : > bereit; sleep 60",
     .terminate = true,
     .signal = SIGTERM,
     .grandchild = EndCase::Leftover::kEnded},
    {.name = "terminated_with_an_orphan",
     .command = "(setsid sh -c 'sleep 60' & echo $! > enkel); : > bereit; sleep 60",
     .terminate = true,
     .signal = SIGTERM,
     .grandchild = EndCase::Leftover::kEnded},
    {.name = "terminated_ignoring_sigterm",
     .command = "trap '' TERM; : > bereit; sleep 60",
     .terminate = true,
     .signal = SIGKILL},
};
INSTANTIATE_TEST_SUITE_P(Commands, ChildEndTest, ::testing::ValuesIn(kEnds),
                         [](const auto& info) { return info.param.name; });

// --- What a command leaves running ---

// At a normal end what the command left running is the user's: the end of a later command
// does not touch it. Once it ends, this process, which adopted it, reaps it.
TEST(ChildLeftoverTest, IsTheUsersAfterANormalEndAndReapedWhenItEnds) {
  const RunDir dir;
  ChildProcess viewer("(setsid sleep 60 & echo $! > enkel); cat > /dev/null", dir.Fd(),
                      OwnEnvironment());
  viewer.CloseInput();
  ASSERT_TRUE(PumpUntilEnded(viewer));
  ASSERT_TRUE(WaitForFile(dir.Path() / "enkel"));
  const pid_t leftover = PidIn(dir, "enkel");

  ChildProcess later(": > bereit; sleep 60", dir.Fd(), OwnEnvironment());
  ASSERT_TRUE(WaitForFile(dir.Path() / "bereit"));
  later.Terminate();
  EXPECT_TRUE(ProcessRunning(leftover));

  ::kill(leftover, SIGTERM);
  bool reaped = false;
  for (int i = 0; i < kMaxPolls && !reaped; ++i) {
    ReapAdopted();
    reaped = ::kill(leftover, 0) != 0 && errno == ESRCH;
    if (!reaped) SleepMs(kPollMs);
  }
  EXPECT_TRUE(reaped) << "the ended leftover is still a zombie of this process";
}

// --- SIGCHLD ---

using test_support::ChildSignalIgnored;

ChildEnd EndOf(const std::string& command) {
  const RunDir dir;
  ChildProcess child(command, dir.Fd(), OwnEnvironment());
  child.CloseInput();
  EXPECT_TRUE(PumpUntilEnded(child));
  return child.End();
}

// With SIGCHLD ignored the kernel reaps the shell: its end is unknown, never an exit with
// status 0. The front ends' start-up reset brings the status back.
TEST(ChildSignalTest, IgnoredMakesTheEndUnknownUntilTheStartUpReset) {
  const ChildSignalIgnored ignored;
  const ChildEnd unknown = EndOf("exit 3");
  EXPECT_EQ(unknown.waitError, ECHILD);
  EXPECT_FALSE(unknown.exited);
  EXPECT_EQ(unknown.signal, 0);

  InstallChildSignal();
  const ChildEnd known = EndOf("exit 3");
  EXPECT_EQ(known.waitError, 0);
  EXPECT_TRUE(known.exited);
  EXPECT_EQ(known.code, 3);
}

// --- Starting, and the record of running commands ---

// A command that cannot enter its directory is a WorkingDirectoryError with its errno, and
// gives its slot back: more failed starts than there are slots all fail for their own
// reason. A directory that was removed is not entered at all.
TEST(ChildStartTest, AFailedStartThrowsWithItsErrnoAndKeepsNoSlot) {
  const RunDir dir;
  dir.Write("datei", "");
  const FileDescriptor file(::open((dir.Path() / "datei").c_str(), O_PATH | O_CLOEXEC));
  for (std::size_t i = 0; i <= ChildProcess::kMaxRunning; ++i) {
    try {
      ChildProcess child("true", file.Get(), OwnEnvironment());
      ADD_FAILURE() << "started in a file";
    } catch (const WorkingDirectoryError& error) {
      EXPECT_EQ(error.code().value(), ENOTDIR) << error.what();
    }
  }
  std::filesystem::create_directory(dir.Path() / "weg");
  const FileDescriptor removed(::open((dir.Path() / "weg").c_str(), O_PATH | O_DIRECTORY));
  std::filesystem::remove(dir.Path() / "weg");
  try {
    ChildProcess child("true", removed.Get(), OwnEnvironment());
    ADD_FAILURE() << "started in a removed directory";
  } catch (const WorkingDirectoryError& error) {
    EXPECT_EQ(error.code().value(), ENOENT) << error.what();
  }
  ChildProcess child("exit 0", dir.Fd(), OwnEnvironment());
  EXPECT_TRUE(PumpUntilEnded(child));
}

// Every running command is recorded for EndRunningCommands. One more than the record holds
// is not started at all; once a command has ended, its slot takes the next.
TEST(ChildStartTest, OneMoreThanTheRecordHoldsIsRefusedAndEveryRecordedOneIsEnded) {
  const RunDir dir;
  std::vector<std::unique_ptr<ChildProcess>> running;
  const auto start = [&](const std::string& name) {
    running.push_back(
        std::make_unique<ChildProcess>(": > " + name + "; sleep 60", dir.Fd(), OwnEnvironment()));
    return WaitForFile(dir.Path() / name);
  };
  for (std::size_t i = 0; i < ChildProcess::kMaxRunning; ++i) {
    ASSERT_TRUE(start("laeuft" + std::to_string(i)));
  }
  try {
    ChildProcess refused(": > abgewiesen", dir.Fd(), OwnEnvironment());
    ADD_FAILURE() << "a command past the record was started";
  } catch (const std::system_error& error) {
    EXPECT_EQ(error.code().value(), EAGAIN) << error.what();
  }
  running.pop_back();
  ASSERT_TRUE(start("nachgefolgt"));

  EndRunningCommands();
  for (const std::unique_ptr<ChildProcess>& child : running) {
    ASSERT_TRUE(PumpUntilEnded(*child));
    EXPECT_EQ(child->End().signal, SIGTERM);
  }
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "abgewiesen"));
}

}  // namespace
}  // namespace os
