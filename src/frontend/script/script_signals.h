#pragma once
// The terminating signals of tavo-script.
//
// SIGTERM, SIGHUP, SIGINT and SIGQUIT end tavo-script at once with the signal's status, as
// they do by default, whatever it is waiting for. A print command runs in a process group
// of its own and would outlive the program, so the handler ends the running commands first
// (os::EndRunningCommands), then takes the default action. A signal that was ignored
// when the guard was made stays ignored.
//
// SIGCHLD is set to a handler for the rest of the run (os::InstallChildSignal), so
// that the print command's end can be learnt even when tavo-script was started with it
// ignored, and what the command left behind is reaped.
#include <array>
#include <csignal>

namespace frontend {

class ScriptSignalGuard {
 public:
  ScriptSignalGuard();
  // Puts back the dispositions found at construction.
  ~ScriptSignalGuard();
  ScriptSignalGuard(const ScriptSignalGuard&) = delete;
  ScriptSignalGuard& operator=(const ScriptSignalGuard&) = delete;

  static constexpr std::array<int, 4> kSignals = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};

 private:
  std::array<struct sigaction, kSignals.size()> previous_{};
  std::array<bool, kSignals.size()> installed_{};
};

}  // namespace frontend
