#include "os/job_processes.h"

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <ctime>

#include "os/process_table.h"
#include "os/signals_held.h"

namespace os {

namespace {

constexpr pid_t kReserved = -1;
constexpr int kGraceMs = 500;
constexpr int kGraceStepMs = 5;
// Bounds of a job's walk: members kept, and walks until no new member turns up (a child
// listed before its parent is found by the next walk).
constexpr std::size_t kMaxMembers = 1024;
constexpr int kMaxWalks = 16;

static_assert(std::atomic<pid_t>::is_always_lock_free);

template <std::size_t N>
using PidRecord = std::array<std::atomic<pid_t>, N>;

// The record has a fixed size: one that grew would have to be replaced while a handler
// may be reading it.
PidRecord<kMaxRunningShells>& Shells() {
  static constinit PidRecord<kMaxRunningShells> shells{};
  return shells;
}

PidRecord<kMaxReleasedSessions>& Released() {
  static constinit PidRecord<kMaxReleasedSessions> released{};
  return released;
}

template <std::size_t N>
bool Holds(const PidRecord<N>& record, pid_t pid) {
  for (const std::atomic<pid_t>& slot : record) {
    if (slot.load() == pid) return true;
  }
  return false;
}

template <std::size_t N>
void Clear(PidRecord<N>& record, pid_t pid) {
  for (std::atomic<pid_t>& slot : record) {
    pid_t held = pid;
    slot.compare_exchange_strong(held, 0);
  }
}

void Release(pid_t session) {
  if (session <= 0 || Holds(Released(), session)) return;
  for (std::atomic<pid_t>& slot : Released()) {
    pid_t free = 0;
    if (slot.compare_exchange_strong(free, session)) return;
  }
}

void SleepMs(int milliseconds) {
  timespec pause{0, static_cast<long>(milliseconds) * 1'000'000L};
  nanosleep(&pause, nullptr);
}

// A process adopted by this process: a child of it in another session (the commands'
// processes are never in this one) that is no recorded shell.
bool Adopted(const ProcessEntry& entry, pid_t self, pid_t ownSession) {
  return entry.parent == self && entry.session != ownSession && !Holds(Shells(), entry.pid);
}

// The processes of the job of a shell, gathered by walks of the process table.
class JobMembers {
 public:
  explicit JobMembers(pid_t shell) : shell_(shell), self_(::getpid()), ownSession_(::getsid(0)) {
    Gather();
  }

  const ProcessEntry* begin() const { return members_.data(); }
  const ProcessEntry* end() const { return members_.data() + count_; }

 private:
  void Gather() {
    for (int walk = 0; walk < kMaxWalks; ++walk) {
      const std::size_t before = count_;
      auto visit = [this](const ProcessEntry& entry) {
        if (count_ < members_.size() && !Contains(entry.pid) && IsMember(entry)) {
          members_[count_++] = entry;
        }
      };
      if (!ForEachProcess(visit) || count_ == before) return;
    }
  }

  bool Contains(pid_t pid) const {
    for (std::size_t i = 0; i < count_; ++i) {
      if (members_[i].pid == pid) return true;
    }
    return false;
  }

  bool IsMember(const ProcessEntry& entry) const {
    if (entry.pid == self_) return false;
    if (entry.pid == shell_ || entry.session == shell_ || Contains(entry.parent)) return true;
    // Adopted, not released, and not in the session of another running command.
    return Adopted(entry, self_, ownSession_) && !Holds(Released(), entry.session) &&
           !Holds(Shells(), entry.session);
  }

  pid_t shell_;
  pid_t self_;
  pid_t ownSession_;
  std::array<ProcessEntry, kMaxMembers> members_{};
  std::size_t count_ = 0;
};

bool AnyRecordedJobAlive() {
  for (const std::atomic<pid_t>& slot : Shells()) {
    const pid_t shell = slot.load();
    if (shell > 0 && JobAlive(shell)) return true;
  }
  return false;
}

extern "C" void OnChildSignal(int /*signal*/) {
  const int savedErrno = errno;
  ReapAdopted();
  errno = savedErrno;
}

}  // namespace

void BecomeSubreaper() {
  ::prctl(PR_SET_CHILD_SUBREAPER, 1UL, 0UL, 0UL, 0UL);
}

std::atomic<pid_t>* ReserveShellSlot() {
  for (std::atomic<pid_t>& slot : Shells()) {
    pid_t free = 0;
    if (slot.compare_exchange_strong(free, kReserved)) return &slot;
  }
  return nullptr;
}

void ForgetShell(pid_t shell) {
  Clear(Shells(), shell);
}

void SignalJob(pid_t shell, int signal) {
  const SignalsHeld held(SignalsHeld::Which::kChild);
  // The group first: it is reached even without /proc.
  ::kill(-shell, signal);
  for (const ProcessEntry& member : JobMembers(shell)) {
    if (!member.Ended()) ::kill(member.pid, signal);
  }
}

bool JobAlive(pid_t shell) {
  const SignalsHeld held(SignalsHeld::Which::kChild);
  for (const ProcessEntry& member : JobMembers(shell)) {
    if (!member.Ended()) return true;
  }
  return false;
}

void ReleaseJob(pid_t shell) {
  const SignalsHeld held(SignalsHeld::Which::kChild);
  Release(shell);
  for (const ProcessEntry& member : JobMembers(shell)) Release(member.session);
}

void ForgetReleased(pid_t session) {
  Clear(Released(), session);
}

void ReapAdopted() {
  const SignalsHeld held(SignalsHeld::Which::kChild);
  const pid_t self = ::getpid();
  const pid_t ownSession = ::getsid(0);
  std::array<bool, kMaxReleasedSessions> seen{};
  auto visit = [&](const ProcessEntry& entry) {
    if (entry.Ended() && Adopted(entry, self, ownSession)) ::waitpid(entry.pid, nullptr, WNOHANG);
    for (std::size_t i = 0; i < seen.size(); ++i) {
      if (Released()[i].load() == entry.session) seen[i] = true;
    }
  };
  if (!ForEachProcess(visit)) return;
  for (std::size_t i = 0; i < seen.size(); ++i) {
    const pid_t session = Released()[i].load();
    if (!seen[i] && session > 0) Clear(Released(), session);
  }
}

void EndRunningCommands() {
  for (const std::atomic<pid_t>& slot : Shells()) {
    const pid_t shell = slot.load();
    if (shell <= 0) continue;
    SignalJob(shell, SIGTERM);
    SignalJob(shell, SIGCONT);
  }
  for (int waitedMs = 0; waitedMs < kGraceMs && AnyRecordedJobAlive(); waitedMs += kGraceStepMs) {
    SleepMs(kGraceStepMs);
  }
  // The shells stay unreaped and recorded, so their process ids still hold the groups and
  // sessions, and no reaping of adopted processes takes them from their waiters.
  for (const std::atomic<pid_t>& slot : Shells()) {
    const pid_t shell = slot.load();
    if (shell > 0) SignalJob(shell, SIGKILL);
  }
}

void InstallChildSignal() {
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART | SA_NOCLDSTOP;
  action.sa_handler = OnChildSignal;
  sigaction(SIGCHLD, &action, nullptr);
}

}  // namespace os
