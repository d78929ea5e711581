#include "os/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <system_error>
#include <vector>

#include "os/job_processes.h"
#include "os/signals_held.h"

namespace os {

namespace {

constexpr int kGraceMs = 500;
constexpr int kGraceStepMs = 5;
constexpr std::size_t kReadChunk = 1024;
// Signals whose disposition the command gets back at their defaults, whatever this
// process does with them.
constexpr std::array<int, 9> kDefaultSignals = {SIGPIPE, SIGTERM, SIGINT,  SIGHUP, SIGQUIT,
                                                SIGCHLD, SIGTSTP, SIGTTIN, SIGTTOU};

[[noreturn]] void ThrowError(int error, const char* what) {
  throw std::system_error(error, std::generic_category(), what);
}

// For the calls that return an error number rather than setting errno.
void Check(int error, const char* what) {
  if (error != 0) ThrowError(error, what);
}

void SetNonBlocking(int fd) {
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0) ThrowError(errno, "fcntl");
}

std::array<FileDescriptor, 2> MakePipe() {
  std::array<int, 2> fds{};
  if (pipe2(fds.data(), O_CLOEXEC) != 0) ThrowError(errno, "pipe2");
  return {FileDescriptor(fds[0]), FileDescriptor(fds[1])};
}

void SleepMs(int milliseconds) {
  timespec pause{0, static_cast<long>(milliseconds) * 1'000'000L};
  nanosleep(&pause, nullptr);
}

// The spawn file actions, destroyed with the object.
class SpawnActions {
 public:
  SpawnActions() {
    Check(posix_spawn_file_actions_init(&actions_), "posix_spawn_file_actions_init");
  }
  ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
  SpawnActions(const SpawnActions&) = delete;
  SpawnActions& operator=(const SpawnActions&) = delete;

  posix_spawn_file_actions_t* Get() { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
};

// The spawn attributes, destroyed with the object.
class SpawnAttributes {
 public:
  SpawnAttributes() { Check(posix_spawnattr_init(&attributes_), "posix_spawnattr_init"); }
  ~SpawnAttributes() { posix_spawnattr_destroy(&attributes_); }
  SpawnAttributes(const SpawnAttributes&) = delete;
  SpawnAttributes& operator=(const SpawnAttributes&) = delete;

  posix_spawnattr_t* Get() { return &attributes_; }

 private:
  posix_spawnattr_t attributes_;
};

// The command's descriptors: input from the pipe, output to /dev/null, errors into the
// capture, and the directory of dirFd as its working directory. A failed step throws: a
// command started without it would read the terminal or write onto the screen.
void SetUpActions(SpawnActions& actions, int input, int errors, int dirFd) {
  Check(posix_spawn_file_actions_adddup2(actions.Get(), input, STDIN_FILENO),
        "posix_spawn_file_actions_adddup2");
  Check(posix_spawn_file_actions_addopen(actions.Get(), STDOUT_FILENO, "/dev/null", O_WRONLY, 0),
        "posix_spawn_file_actions_addopen");
  Check(posix_spawn_file_actions_adddup2(actions.Get(), errors, STDERR_FILENO),
        "posix_spawn_file_actions_adddup2");
  Check(posix_spawn_file_actions_addfchdir_np(actions.Get(), dirFd),
        "posix_spawn_file_actions_addfchdir_np");
}

// A session of its own (so no controlling terminal, and a process group of its own led by
// the shell), the signals of kDefaultSignals at their defaults, none blocked.
void SetUpAttributes(SpawnAttributes& attributes) {
  sigset_t defaults;
  sigemptyset(&defaults);
  for (const int signal : kDefaultSignals) sigaddset(&defaults, signal);
  sigset_t noneBlocked;
  sigemptyset(&noneBlocked);
  Check(posix_spawnattr_setsigdefault(attributes.Get(), &defaults),
        "posix_spawnattr_setsigdefault");
  Check(posix_spawnattr_setsigmask(attributes.Get(), &noneBlocked), "posix_spawnattr_setsigmask");
  Check(posix_spawnattr_setflags(
            attributes.Get(), POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK),
        "posix_spawnattr_setflags");
}

// A directory that has been removed is not entered: the command would find nothing in it.
void CheckDirectory(int dirFd) {
  struct stat st {};
  if (::fstat(dirFd, &st) != 0) throw WorkingDirectoryError(errno, std::generic_category());
  if (st.st_nlink == 0) throw WorkingDirectoryError(ENOENT, std::generic_category());
}

// After a failed start: the directory's fault when it cannot be searched.
void CheckDirectorySearchable(int dirFd) {
  if (::faccessat(dirFd, ".", X_OK, 0) != 0) {
    throw WorkingDirectoryError(errno, std::generic_category());
  }
}

// waitid without reaping: true when the process has ended (or is gone).
bool HasEnded(pid_t pid) {
  siginfo_t info{};
  if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0) {
    return errno != EINTR;
  }
  return info.si_pid != 0;
}

}  // namespace

ChildProcess::ChildProcess(const std::string& command, int dirFd,
                           std::vector<std::string> environment) {
  CheckDirectory(dirFd);
  auto [inputRead, inputWrite] = MakePipe();
  auto [errorRead, errorWrite] = MakePipe();
  SetNonBlocking(inputWrite.Get());
  SetNonBlocking(errorRead.Get());

  SpawnActions actions;
  SetUpActions(actions, inputRead.Get(), errorWrite.Get(), dirFd);
  SpawnAttributes attributes;
  SetUpAttributes(attributes);

  std::string shell = "sh";
  std::string option = "-c";
  std::string text = command;
  std::array<char*, 4> argv = {shell.data(), option.data(), text.data(), nullptr};
  std::vector<char*> envp;
  envp.reserve(environment.size() + 1);
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);

  // What the commands before left behind is reaped, and what this one leaves is adopted.
  BecomeSubreaper();
  ReapAdopted();
  // The slot first: a command that could not be recorded is not started. Signals wait
  // until the command is in its slot.
  const SignalsHeld held(SignalsHeld::Which::kAll);
  std::atomic<pid_t>* slot = ReserveShellSlot();
  if (slot == nullptr) ThrowError(EAGAIN, "too many commands running");
  const int error =
      posix_spawn(&pid_, "/bin/sh", actions.Get(), attributes.Get(), argv.data(), envp.data());
  if (error != 0) {
    slot->store(0);
    CheckDirectorySearchable(dirFd);
    ThrowError(error, "posix_spawn /bin/sh");
  }
  slot->store(pid_);
  ForgetReleased(pid_);

  input_ = std::move(inputWrite);
  inputProbe_ = std::move(inputRead);
  errors_ = std::move(errorRead);
}

ChildProcess::~ChildProcess() {
  Terminate();
}

void ChildProcess::Write(std::string_view bytes) {
  if (reaped_ || closeInput_) {
    end_.leftInputUnread = end_.leftInputUnread || !bytes.empty();
    return;
  }
  queued_.append(bytes);
  WriteQueued();
  ReadErrors();
}

void ChildProcess::CloseInput() {
  closeInput_ = true;
  WriteQueued();
}

void ChildProcess::WriteQueued() {
  while (!queued_.empty() && input_.IsOpen()) {
    const ssize_t written = ::write(input_.Get(), queued_.data(), queued_.size());
    if (written > 0) {
      queued_.erase(0, static_cast<std::size_t>(written));
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    // The pipe is broken (it cannot be while the probe is open): the rest is lost.
    end_.leftInputUnread = true;
    queued_.clear();
  }
  if (closeInput_ && queued_.empty()) input_.Close();
}

void ChildProcess::ReadErrors() {
  std::array<char, kReadChunk> buffer{};
  while (errors_.IsOpen()) {
    const ssize_t got = ::read(errors_.Get(), buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return;  // nothing more now
    if (got == 0) {
      errors_.Close();
      return;
    }
    const std::size_t room = kMaxErrorCapture - errorText_.size();
    errorText_.append(buffer.data(), std::min(room, static_cast<std::size_t>(got)));
  }
}

bool ChildProcess::Pump(int timeoutMs) {
  if (reaped_) return true;
  WriteQueued();
  ReadErrors();
  if (CheckEnded()) return true;
  if (timeoutMs > 0) {
    std::array<pollfd, 2> fds{};
    nfds_t count = 0;
    if (input_.IsOpen() && !queued_.empty()) fds[count++] = {input_.Get(), POLLOUT, 0};
    if (errors_.IsOpen()) fds[count++] = {errors_.Get(), POLLIN, 0};
    ::poll(fds.data(), count, timeoutMs);
    WriteQueued();
    ReadErrors();
  }
  return CheckEnded();
}

bool ChildProcess::CheckEnded() {
  if (reaped_) return true;
  if (!HasEnded(pid_)) return false;
  // A normal end: what the command left running is the user's. Released while the
  // shell's process id still holds its session.
  ReleaseJob(pid_);
  Collect();
  return true;
}

void ChildProcess::Terminate() {
  if (reaped_) return;
  SignalJob(pid_, SIGTERM);
  SignalJob(pid_, SIGCONT);
  for (int waitedMs = 0; waitedMs < kGraceMs && JobAlive(pid_); waitedMs += kGraceStepMs) {
    SleepMs(kGraceStepMs);
  }
  // What is still running after the grace period is killed. The shell is reaped after it,
  // its process id holding the group and the session until then.
  SignalJob(pid_, SIGKILL);
  for (int waitedMs = 0; waitedMs < kGraceMs && JobAlive(pid_); waitedMs += kGraceStepMs) {
    SleepMs(kGraceStepMs);
  }
  Collect();
}

void ChildProcess::Collect() {
  // Forgotten first: once reaped, the group's number may be given to another process.
  // SIGCHLD waits meanwhile: its handler reaps the processes that are no recorded shell.
  {
    const SignalsHeld held(SignalsHeld::Which::kChild);
    ForgetShell(pid_);
    int status = 0;
    pid_t waited = ::waitpid(pid_, &status, 0);
    while (waited < 0 && errno == EINTR) waited = ::waitpid(pid_, &status, 0);
    Reap(status, waited < 0 ? errno : 0);
  }
  ReapAdopted();
}

void ChildProcess::Reap(int status, int waitError) {
  reaped_ = true;
  // A failed wait left status as it was: it says nothing of how the command ended.
  end_.waitError = waitError;
  end_.exited = waitError == 0 && WIFEXITED(status);
  end_.code = end_.exited ? WEXITSTATUS(status) : 0;
  end_.signal = waitError == 0 && WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  int unread = 0;
  if (inputProbe_.IsOpen() && ::ioctl(inputProbe_.Get(), FIONREAD, &unread) == 0 && unread > 0) {
    end_.leftInputUnread = true;
  }
  if (!queued_.empty()) end_.leftInputUnread = true;
  queued_.clear();
  input_.Close();
  inputProbe_.Close();
  ReadErrors();
  errors_.Close();
}

std::string ChildProcess::FirstErrorLine() const {
  std::size_t start = errorText_.find_first_not_of("\r\n");
  if (start == std::string::npos) return {};
  const std::size_t end = errorText_.find_first_of("\r\n", start);
  return errorText_.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

}  // namespace os
