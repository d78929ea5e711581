#pragma once
// A shell command run as a child process that takes bytes on its standard input: the print
// command of the printer port.
//
// The command runs as /bin/sh -c COMMAND in a session of its own, so it has no controlling
// terminal (opening /dev/tty fails) and its shell leads a process group of its own. Ending
// it ends everything it started (see job_processes.h): a pipeline such as "tavo-pdf | lp",
// and processes that left its group or session. When it ends by itself, what it left
// running in the background is the user's and is not ended. Its standard output goes to
// /dev/null and its standard error into a bounded capture: neither reaches the screen.
// Every descriptor of the parent is close-on-exec.
//
// Nothing here blocks for long. Write queues the bytes and passes on what the pipe takes
// at once; Pump waits a bounded time for the pipe, the error output and the end of the
// command. The parent keeps a read end of the input pipe open, so a write never meets a
// pipe without a reader (no SIGPIPE, no EPIPE), and bytes the command left unread can be
// seen when it has ended.
//
// A front end that does not unwind on a terminating signal ends the running commands from
// its signal handler with EndRunningCommands (job_processes.h): each command's shell is
// recorded while the command runs, and a command that cannot be recorded is not started.
//
// The command's end is learnt by waiting for its shell; the front ends set SIGCHLD to the
// handler of InstallChildSignal at start-up, which reaps what this process adopts and
// leaves the shells to their waiters.
#include <sys/types.h>

#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "os/file_descriptor.h"
#include "os/job_processes.h"

namespace os {

// How the command ended.
struct ChildEnd {
  bool exited = false;  // by exit: code holds the exit status; otherwise signal is set
  int code = 0;
  int signal = 0;
  // The errno of a failed wait for the shell (0: none): how it ended is not known, and
  // neither exited nor signal is set.
  int waitError = 0;
  bool leftInputUnread = false;  // bytes of its input were still queued or in the pipe
};

// The command's working directory cannot be entered: it has been removed, or may not be
// searched. The error's code tells why.
class WorkingDirectoryError : public std::system_error {
 public:
  using std::system_error::system_error;
};

class ChildProcess {
 public:
  static constexpr std::size_t kMaxErrorCapture = 4096;
  // How many commands can run at once (each is recorded for EndRunningCommands).
  static constexpr std::size_t kMaxRunning = kMaxRunningShells;

  // Starts the command in the directory of dirFd (a descriptor, so the directory is found
  // wherever it has been moved) with exactly the environment given ("NAME=value" each).
  // Throws WorkingDirectoryError when the directory cannot be entered, and
  // std::system_error when the command cannot be started otherwise, with EAGAIN when
  // kMaxRunning commands are running already.
  ChildProcess(const std::string& command, int dirFd, std::vector<std::string> environment);
  // A command still running is ended (Terminate); an ended one is reaped.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Queues bytes for the command's input and writes what the pipe takes now.
  void Write(std::string_view bytes);
  // The input ends once the queue is written: the command then reads end of file.
  void CloseInput();
  // Moves queued input and error output for up to timeoutMs (0: only what is ready) and
  // returns true once the command has ended. A signal that interrupts the wait returns
  // early.
  bool Pump(int timeoutMs);
  // Ends the command and everything it started: SIGTERM (and SIGCONT), SIGKILL after a
  // short grace, then it is reaped. Does nothing once it has ended.
  void Terminate();

  bool Ended() const { return reaped_; }
  // Valid once Ended().
  const ChildEnd& End() const { return end_; }
  // The first line of the error output so far (raw bytes, without its line end).
  std::string FirstErrorLine() const;

 private:
  void WriteQueued();
  void ReadErrors();
  // True when the shell has ended; it is then reaped, and what it left running is
  // released to the user.
  bool CheckEnded();
  // Waits for the ended shell and takes its status.
  void Collect();
  // waitError: the errno of a failed wait, 0 when status holds the shell's.
  void Reap(int status, int waitError);

  pid_t pid_ = -1;
  FileDescriptor input_;       // write end of the command's standard input
  FileDescriptor inputProbe_;  // a read end kept open: see the header comment
  FileDescriptor errors_;      // read end of its standard error
  std::string queued_;
  bool closeInput_ = false;
  std::string errorText_;
  bool reaped_ = false;
  ChildEnd end_;
};

}  // namespace os
