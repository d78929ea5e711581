#pragma once
// Signals while the terminal is in full-screen mode.
//
// SIGTERM, SIGHUP, SIGQUIT and SIGINT sent from outside only note the signal; the key wait
// or the file operation it interrupts sees it and leaves through the normal exit path,
// which restores the terminal. One that arrives just before a blocking call is repeated a
// second later as SIGALRM, which interrupts that call. (In raw
// mode Ctrl-C is a key, not a signal.) On SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT the
// handler does only async-signal-safe work: it writes the reset string prepared at
// start-up, puts back the saved terminal modes, reinstates the handler that was there
// before (the default, or a sanitizer's, whose report then comes through) and raises the
// signal again. std::terminate also restores the terminal before the program dies.
//
// A signal handler can reach no object, so the guard keeps its state in the one
// process-wide record of signal_guard.cpp; at most one guard is alive at a time.
#include <termios.h>

#include <csignal>
#include <string>

namespace frontend::terminal {

class SignalGuard {
 public:
  // Records the current dispositions; nothing is installed yet.
  SignalGuard();
  // Restores the dispositions and the terminate handler found at construction.
  ~SignalGuard();
  SignalGuard(const SignalGuard&) = delete;
  SignalGuard& operator=(const SignalGuard&) = delete;

  // Installs the handlers. resetString goes to outputFd on a fatal signal and before
  // std::terminate; savedModes are the terminal modes of ttyFd from before full-screen mode.
  // SIGCHLD is set to a handler for the rest of the run (os::InstallChildSignal): the
  // print command's end can then be learnt even when tavo was started with it ignored,
  // and what the command left behind is reaped.
  void Install(int outputFd, int ttyFd, const termios& savedModes, const std::string& resetString);

  // The terminating signal that arrived since Install, 0 if none.
  int PendingSignal() const;
};

}  // namespace frontend::terminal
