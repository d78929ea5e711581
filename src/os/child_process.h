#pragma once
// A shell command run as a child process that takes bytes on its standard input: the print
// command of the printer port.
//
// The command runs as /bin/sh -c COMMAND in a process group of its own, so that ending it
// ends everything it started (a pipeline such as "tavo-pdf | lp" as well). Its standard
// output goes to /dev/null and its standard error into a bounded capture: neither reaches
// the screen. Every descriptor of the parent is close-on-exec.
//
// Nothing here blocks for long. Write queues the bytes and passes on what the pipe takes
// at once; Pump waits a bounded time for the pipe, the error output and the end of the
// command. The parent keeps a read end of the input pipe open, so a write never meets a
// pipe without a reader (no SIGPIPE, no EPIPE), and bytes the command left unread can be
// seen when it has ended.
//
// A front end that does not unwind on a terminating signal ends the running commands from
// its signal handler with EndRunningCommands: each command's process group is recorded
// while the command runs, and a command that cannot be recorded is not started.
//
// The command's end is learnt by waiting for its shell, which needs SIGCHLD at its default
// disposition: the front ends call ResetChildSignal at start-up.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "os/file_descriptor.h"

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

// Ends the process groups of all commands of this process still running: SIGTERM and
// SIGCONT, then SIGKILL to what is left after a short grace. Async-signal-safe; the ended
// commands are not reaped (the process is about to end).
void EndRunningCommands();

// Sets SIGCHLD to its default disposition for the rest of the run. A parent may hand it on
// ignored, and then the kernel reaps an ended command before its status can be read.
void ResetChildSignal();

class ChildProcess {
 public:
  static constexpr std::size_t kMaxErrorCapture = 4096;
  // How many commands can run at once (each is recorded for EndRunningCommands).
  static constexpr std::size_t kMaxRunning = 8;

  // Starts the command in dir. Throws std::system_error when it cannot be started, with
  // EAGAIN when kMaxRunning commands are running already.
  ChildProcess(const std::string& command, const std::filesystem::path& dir);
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
  // Ends the command: SIGTERM (and SIGCONT) to its process group, SIGKILL after a short
  // grace, then it is reaped. Does nothing once it has ended.
  void Terminate();

  bool Ended() const { return reaped_; }
  // Valid once Ended().
  const ChildEnd& End() const { return end_; }
  // The first line of the error output so far (raw bytes, without its line end).
  std::string FirstErrorLine() const;

 private:
  void WriteQueued();
  void ReadErrors();
  // True when the shell has ended; it is then reaped, after the rest of its process group
  // has been killed while its process id still holds the group.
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
