/*
 * Makes the terminating signals end running print commands before they end the program, for as
 * long as a guard lives.
 */
#include "frontend/script/script_signals.h"

#include "os/job_processes.h"

namespace frontend {

namespace {

extern "C" void OnTerminatingSignal(int signal) {
  os::EndRunningCommands();
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  // The default action has to be back before raise, or the handler would be entered again instead
  // of the process ending.
  action.sa_handler = SIG_DFL;
  sigaction(signal, &action, nullptr);
  // Blocked while this handler runs: delivered, with the default action, on return.
  raise(signal);
}

}  // namespace

ScriptSignalGuard::ScriptSignalGuard() {
  os::InstallChildSignal();
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  action.sa_handler = OnTerminatingSignal;
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    if (sigaction(kSignals[i], nullptr, &previous_[i]) != 0) continue;
    if (previous_[i].sa_handler == SIG_IGN) continue;
    // Marks only what was really replaced, so that the destructor leaves the other signals alone.
    installed_[i] = sigaction(kSignals[i], &action, nullptr) == 0;
  }
}

ScriptSignalGuard::~ScriptSignalGuard() {
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    if (installed_[i]) sigaction(kSignals[i], &previous_[i], nullptr);
  }
}

}  // namespace frontend
