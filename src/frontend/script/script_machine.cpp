/*
 * Wires a ScriptHost to an emulated PC, runs a program on it and turns the way the run ended into
 * a ScriptOutcome.
 */
#include "frontend/script/script_machine.h"

#include "app/program.h"

namespace frontend {

ScriptMachine::ScriptMachine(std::vector<ScriptItem> script,
                             std::optional<machine::CalendarDate> today, os::HostedPcConfig config)
    : host_(std::move(script), today), pc_(host_, std::move(config)) {
  // Attaching starts the script, which may use the printer or the screen at once, so it has to
  // wait until pc_ is built.
  host_.Attach(pc_.Pc());
}

ScriptOutcome ScriptMachine::Run() {
  return Run(app::Run);
}

ScriptOutcome ScriptMachine::Run(const Program& program) {
  const machine::RunEnd end = machine::RunProgram(program, pc_.Pc());
  return ScriptOutcome{end.exitCode, end.inputClosed, end.halted, end.message};
}

std::ostream& operator<<(std::ostream& out, const ScriptOutcome& outcome) {
  out << "exit code " << outcome.exitCode;
  if (outcome.keysRanOut) out << ", keys ran out";
  if (outcome.halted) out << ", halted \"" << outcome.haltMessage << "\"";
  return out;
}

}  // namespace frontend
