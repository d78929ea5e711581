#pragma once
// One scripted run: the emulated PC driven by a ScriptHost, and the outcome of running a
// program on it.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "frontend/script/script_host.h"
#include "machine/program_run.h"
#include "os/hosted_pc.h"

namespace frontend {

struct ScriptOutcome {
  int exitCode = 0;
  bool keysRanOut = false;  // the host closed the input (exit code kKeysExhaustedExitCode)
  bool halted = false;      // the program left through machine::Halt
  std::string haltMessage;
  bool operator==(const ScriptOutcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ScriptOutcome& outcome);

using Program = machine::Program;

class ScriptMachine {
 public:
  ScriptMachine(std::vector<ScriptItem> script, std::optional<machine::CalendarDate> today,
                os::HostedPcConfig config);
  ScriptMachine(const ScriptMachine&) = delete;
  ScriptMachine& operator=(const ScriptMachine&) = delete;

  // Runs the calendar program.
  ScriptOutcome Run();
  // Runs any program on this machine (tests of the host use small ones).
  ScriptOutcome Run(const Program& program);

  ScriptHost& Host() { return host_; }
  const ScriptHost& Host() const { return host_; }
  machine::Pc& Machine() { return pc_.Pc(); }
  const machine::VideoBios& Video() const { return pc_.Pc().Video(); }

 private:
  ScriptHost host_;
  os::HostedPc pc_;
};

}  // namespace frontend
