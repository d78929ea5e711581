#include "frontend/terminal/signal_guard.h"

#include <curses.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cstring>
#include <exception>

#include "os/job_processes.h"

namespace frontend::terminal {

namespace {

constexpr std::array<int, 4> kTerminatingSignals = {SIGTERM, SIGHUP, SIGQUIT, SIGINT};
constexpr std::array<int, 5> kFatalSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr std::size_t kSignalCount = kTerminatingSignals.size() + kFatalSignals.size();
constexpr std::size_t kMaxResetLength = 256;
constexpr unsigned kRepeatSeconds = 1;

int SignalAt(std::size_t i) {
  return i < kTerminatingSignals.size() ? kTerminatingSignals[i]
                                        : kFatalSignals[i - kTerminatingSignals.size()];
}

// Everything a handler needs. Written only while no handler of ours is installed, except
// pendingSignal, which the handlers set.
struct SignalState {
  volatile std::sig_atomic_t pendingSignal = 0;
  bool active = false;
  bool installed = false;
  int outputFd = -1;
  int ttyFd = -1;
  termios savedModes{};
  std::array<char, kMaxResetLength> reset{};
  std::size_t resetLength = 0;
  std::array<struct sigaction, kSignalCount> previous{};
  struct sigaction previousAlarm {};
  std::terminate_handler previousTerminate = nullptr;
};

SignalState signalState;  // the one process-wide record: see signal_guard.h

void RestoreTerminalSafely() {
  SignalState& s = signalState;
  if (s.resetLength > 0) {
    const ssize_t written = write(s.outputFd, s.reset.data(), s.resetLength);
    (void)written;  // nothing more can be done about a failed write here
  }
  tcsetattr(s.ttyFd, TCSANOW, &s.savedModes);
}

const struct sigaction* PreviousAction(int signal) {
  for (std::size_t i = 0; i < kSignalCount; ++i) {
    if (SignalAt(i) == signal) return &signalState.previous[i];
  }
  return nullptr;
}

extern "C" void OnTerminatingSignal(int signal) {
  signalState.pendingSignal = signal;
  // A signal that came just before a blocking system call (past its last look at the
  // flag) is repeated as SIGALRM a moment later, which interrupts the call.
  alarm(kRepeatSeconds);
}

extern "C" void OnRepeatedSignal(int) {}

extern "C" void OnFatalSignal(int signal) {
  RestoreTerminalSafely();
  const struct sigaction* previous = PreviousAction(signal);
  if (previous != nullptr) {
    sigaction(signal, previous, nullptr);
  } else {
    std::signal(signal, SIG_DFL);
  }
  // Blocked while this handler runs: delivered, to the handler now in place, on return.
  raise(signal);
}

void OnTerminate() {
  endwin();
  RestoreTerminalSafely();
  std::terminate_handler previous = signalState.previousTerminate;
  if (previous != nullptr) previous();
  std::abort();
}

}  // namespace

SignalGuard::SignalGuard() {
  SignalState& s = signalState;
  assert(!s.active && "one SignalGuard at a time");
  s.active = true;
  s.pendingSignal = 0;
  for (std::size_t i = 0; i < kSignalCount; ++i) sigaction(SignalAt(i), nullptr, &s.previous[i]);
}

SignalGuard::~SignalGuard() {
  SignalState& s = signalState;
  if (s.installed) {
    alarm(0);
    sigaction(SIGALRM, &s.previousAlarm, nullptr);
    for (std::size_t i = 0; i < kSignalCount; ++i) sigaction(SignalAt(i), &s.previous[i], nullptr);
    std::set_terminate(s.previousTerminate);
  }
  s = SignalState{};
}

void SignalGuard::Install(int outputFd, int ttyFd, const termios& savedModes,
                          const std::string& resetString) {
  SignalState& s = signalState;
  s.outputFd = outputFd;
  s.ttyFd = ttyFd;
  s.savedModes = savedModes;
  s.resetLength = std::min(resetString.size(), s.reset.size());
  std::memcpy(s.reset.data(), resetString.data(), s.resetLength);

  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: the key wait wakes up at once
  action.sa_handler = OnTerminatingSignal;
  for (const int signal : kTerminatingSignals) sigaction(signal, &action, nullptr);
  action.sa_handler = OnRepeatedSignal;
  sigaction(SIGALRM, &action, &s.previousAlarm);
  action.sa_handler = OnFatalSignal;
  for (const int signal : kFatalSignals) sigaction(signal, &action, nullptr);
  s.previousTerminate = std::set_terminate(OnTerminate);
  s.installed = true;
  os::InstallChildSignal();
}

int SignalGuard::PendingSignal() const {
  return signalState.pendingSignal;
}

}  // namespace frontend::terminal
