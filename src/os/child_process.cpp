#include "os/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <system_error>

extern char** environ;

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
// capture, and dir as its working directory. A failed step throws: a command started
// without it would read the terminal or write onto the screen.
void SetUpActions(SpawnActions& actions, int input, int errors, const std::filesystem::path& dir) {
  Check(posix_spawn_file_actions_adddup2(actions.Get(), input, STDIN_FILENO),
        "posix_spawn_file_actions_adddup2");
  Check(posix_spawn_file_actions_addopen(actions.Get(), STDOUT_FILENO, "/dev/null", O_WRONLY, 0),
        "posix_spawn_file_actions_addopen");
  Check(posix_spawn_file_actions_adddup2(actions.Get(), errors, STDERR_FILENO),
        "posix_spawn_file_actions_adddup2");
  Check(posix_spawn_file_actions_addchdir_np(actions.Get(), dir.c_str()),
        "posix_spawn_file_actions_addchdir_np");
}

// A process group of its own, the signals of kDefaultSignals at their defaults, none
// blocked.
void SetUpAttributes(SpawnAttributes& attributes) {
  sigset_t defaults;
  sigemptyset(&defaults);
  for (const int signal : kDefaultSignals) sigaddset(&defaults, signal);
  sigset_t noneBlocked;
  sigemptyset(&noneBlocked);
  Check(posix_spawnattr_setsigdefault(attributes.Get(), &defaults),
        "posix_spawnattr_setsigdefault");
  Check(posix_spawnattr_setsigmask(attributes.Get(), &noneBlocked), "posix_spawnattr_setsigmask");
  Check(posix_spawnattr_setpgroup(attributes.Get(), 0), "posix_spawnattr_setpgroup");
  Check(posix_spawnattr_setflags(attributes.Get(), POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF |
                                                       POSIX_SPAWN_SETSIGMASK),
        "posix_spawnattr_setflags");
}

// Holds back this thread's signals while it lives, so that a signal handler never runs
// between the start of a command and its record.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &previous_);
  }
  ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t previous_{};
};

// waitid without reaping: true when the process has ended (or is gone).
bool HasEnded(pid_t pid) {
  siginfo_t info{};
  if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0) {
    return errno != EINTR;
  }
  return info.si_pid != 0;
}

// The process groups of the running commands (their shells' process ids), 0 in a free
// slot and kReserved in one taken for a command about to start. A signal handler can reach
// no object, so this is the one process-wide record of the unit; its slots are lock-free
// atomics, safe to read in a handler.
//
// The record has a fixed size, and a command that finds no free slot is not started. A
// record that grew would have to be replaced while a handler may be reading it: the old
// one could never be known unread, so never freed, and a handler that reads a copy being
// filled would miss commands. A printer runs one command at a time, so the limit is never
// met in a run of the program.
constexpr pid_t kReserved = -1;
using GroupRecord = std::array<std::atomic<pid_t>, ChildProcess::kMaxRunning>;
static_assert(std::atomic<pid_t>::is_always_lock_free);

GroupRecord& RunningGroups() {
  static constinit GroupRecord groups{};
  return groups;
}

// A free slot, now reserved; null when every slot is taken.
std::atomic<pid_t>* ReserveSlot() {
  for (std::atomic<pid_t>& slot : RunningGroups()) {
    pid_t free = 0;
    if (slot.compare_exchange_strong(free, kReserved)) return &slot;
  }
  return nullptr;
}

void ForgetGroup(pid_t group) {
  for (std::atomic<pid_t>& slot : RunningGroups()) {
    pid_t recorded = group;
    if (slot.compare_exchange_strong(recorded, 0)) return;
  }
}

bool AnyRecordedShellRunning() {
  for (const std::atomic<pid_t>& slot : RunningGroups()) {
    const pid_t group = slot.load();
    if (group > 0 && !HasEnded(group)) return true;
  }
  return false;
}

}  // namespace

void EndRunningCommands() {
  for (const std::atomic<pid_t>& slot : RunningGroups()) {
    const pid_t group = slot.load();
    if (group <= 0) continue;
    ::kill(-group, SIGTERM);
    ::kill(-group, SIGCONT);
  }
  for (int waitedMs = 0; waitedMs < kGraceMs && AnyRecordedShellRunning();
       waitedMs += kGraceStepMs) {
    SleepMs(kGraceStepMs);
  }
  // The shells stay unreaped, so their process ids still hold the groups.
  for (std::atomic<pid_t>& slot : RunningGroups()) {
    const pid_t group = slot.exchange(0);
    if (group > 0) ::kill(-group, SIGKILL);
  }
}

void ResetChildSignal() {
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_handler = SIG_DFL;
  sigaction(SIGCHLD, &action, nullptr);
}

ChildProcess::ChildProcess(const std::string& command, const std::filesystem::path& dir) {
  auto [inputRead, inputWrite] = MakePipe();
  auto [errorRead, errorWrite] = MakePipe();
  SetNonBlocking(inputWrite.Get());
  SetNonBlocking(errorRead.Get());

  SpawnActions actions;
  SetUpActions(actions, inputRead.Get(), errorWrite.Get(), dir);
  SpawnAttributes attributes;
  SetUpAttributes(attributes);

  std::string shell = "sh";
  std::string option = "-c";
  std::string text = command;
  std::array<char*, 4> argv = {shell.data(), option.data(), text.data(), nullptr};
  // The slot first: a command that could not be recorded is not started. Signals wait
  // until the command is in its slot.
  const SignalsHeld held;
  std::atomic<pid_t>* slot = ReserveSlot();
  if (slot == nullptr) ThrowError(EAGAIN, "too many commands running");
  const int error =
      posix_spawn(&pid_, "/bin/sh", actions.Get(), attributes.Get(), argv.data(), environ);
  if (error != 0) {
    slot->store(0);
    ThrowError(error, "posix_spawn /bin/sh");
  }
  slot->store(pid_);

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
  // The shell's process id keeps the group from being reused until it is reaped.
  ::kill(-pid_, SIGKILL);
  Collect();
  return true;
}

void ChildProcess::Terminate() {
  if (reaped_) return;
  ::kill(-pid_, SIGTERM);
  ::kill(-pid_, SIGCONT);
  for (int waitedMs = 0; waitedMs < kGraceMs && !HasEnded(pid_); waitedMs += kGraceStepMs) {
    SleepMs(kGraceStepMs);
  }
  CheckEnded();
  if (reaped_) return;
  // Still running after the grace period: killed and reaped.
  ::kill(-pid_, SIGKILL);
  Collect();
}

void ChildProcess::Collect() {
  // Forgotten first: once reaped, the group's number may be given to another process.
  ForgetGroup(pid_);
  int status = 0;
  pid_t waited = ::waitpid(pid_, &status, 0);
  while (waited < 0 && errno == EINTR) waited = ::waitpid(pid_, &status, 0);
  Reap(status, waited < 0 ? errno : 0);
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
