#include "os/file_descriptor.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "support/temp_dir.h"

namespace os {
namespace {

using test_support::TempDir;

// What the stop check throws once it has been called.
struct Stopped {};

// SIGALRM every 50 ms with a handler that interrupts system calls (no SA_RESTART), as a
// front end's terminating signals do, for as long as the object lives.
class InterruptingTimer {
 public:
  InterruptingTimer() {
    struct sigaction action {};
    action.sa_handler = [](int) {};
    sigemptyset(&action.sa_mask);
    sigaction(SIGALRM, &action, &previous_);
    const itimerval every50ms{{0, 50'000}, {0, 50'000}};
    setitimer(ITIMER_REAL, &every50ms, nullptr);
  }
  ~InterruptingTimer() {
    const itimerval off{};
    setitimer(ITIMER_REAL, &off, nullptr);
    sigaction(SIGALRM, &previous_, nullptr);
  }
  InterruptingTimer(const InterruptingTimer&) = delete;
  InterruptingTimer& operator=(const InterruptingTimer&) = delete;

 private:
  struct sigaction previous_ {};
};

class FileDescriptorTest : public testing::Test {
 protected:
  // Counts its calls and throws from the given call on.
  StopCheck StopOnCall(int call) {
    return [this, call] {
      if (++stopCalls >= call) throw Stopped{};
    };
  }

  TempDir dir;
  int stopCalls = 0;
};

TEST_F(FileDescriptorTest, AReadThatNeverGetsDataEndsWhenTheStopCheckThrows) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const FileDescriptor readEnd(fds[0]);
  const FileDescriptor writeEnd(fds[1]);  // held open: the read waits for ever
  const InterruptingTimer timer;
  char buffer[16];
  EXPECT_THROW(ReadSome(readEnd, buffer, sizeof buffer, StopOnCall(3)), Stopped);
  // Checked before the read and after each interruption, which it lets pass the first time.
  EXPECT_EQ(stopCalls, 3);
}

TEST_F(FileDescriptorTest, AnOpenThatWaitsForALeaseEndsWhenTheStopCheckThrows) {
  const auto path = dir.Write("KALENDER.DAT", " 1 1\r\n");
  const FileDescriptor holder(open(path.c_str(), O_RDWR));
  const auto previous = std::signal(SIGIO, SIG_IGN);  // the holder's notice of the open
  if (fcntl(holder.Get(), F_SETLEASE, F_WRLCK) == 0) {
    const InterruptingTimer timer;
    EXPECT_THROW(OpenRegularForReading(path, StopOnCall(3)), Stopped);
    EXPECT_EQ(stopCalls, 3);  // before the open without waiting, the waiting one, its retry
    fcntl(holder.Get(), F_SETLEASE, F_UNLCK);
  }
  std::signal(SIGIO, previous);
  if (stopCalls == 0) GTEST_SKIP() << "no file leases here";
}

TEST_F(FileDescriptorTest, OnlyRegularFilesOpenForReading) {
  const auto file = dir.Write("FILE", "abc");
  const auto fifo = dir.Path() / "FIFO";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_TRUE(OpenRegularForReading(file, {}).has_value());
  EXPECT_FALSE(OpenRegularForReading(fifo, {}).has_value());  // at once, without a writer
  EXPECT_FALSE(OpenRegularForReading(dir.Path(), {}).has_value());
  EXPECT_FALSE(OpenRegularForReading("/dev/zero", {}).has_value());
  EXPECT_FALSE(OpenRegularForReading(dir.Path() / "MISSING", {}).has_value());
}

TEST_F(FileDescriptorTest, ReadAtGivesWhatTheFileHoldsFromTheOffset) {
  const auto file = OpenRegularForReading(dir.Write("FILE", "0123456789"), {});
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(FileSize(*file), 10u);
  std::string buffer(4, '.');
  EXPECT_EQ(ReadAt(*file, buffer.data(), 4, 3, {}), 4u);
  EXPECT_EQ(buffer, "3456");
  EXPECT_EQ(ReadAt(*file, buffer.data(), 4, 8, {}), 2u);
  EXPECT_EQ(ReadAt(*file, buffer.data(), 4, 20, {}), 0u);
}

}  // namespace
}  // namespace os
