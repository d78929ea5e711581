#include "frontend/script/script_machine.h"

#include "app/program.h"
#include "machine/halt.h"

namespace frontend {

ScriptMachine::ScriptMachine(std::vector<ScriptItem> script,
                             std::optional<machine::CalendarDate> today, machine::PcConfig config)
    : host_(std::move(script), today), pc_(host_, std::move(config)) {
  host_.Attach(pc_);
}

ScriptOutcome ScriptMachine::Run() {
  return Run(app::Run);
}

ScriptOutcome ScriptMachine::Run(const Program& program) {
  ScriptOutcome outcome;
  try {
    outcome.exitCode = program(pc_);
  } catch (const machine::Halt& halt) {
    outcome.exitCode = halt.exitCode;
    outcome.halted = true;
    outcome.haltMessage = halt.message;
  } catch (const machine::InputClosed& closed) {
    outcome.exitCode = closed.exitCode;
    outcome.keysRanOut = true;
  }
  return outcome;
}

std::ostream& operator<<(std::ostream& out, const ScriptOutcome& outcome) {
  out << "exit code " << outcome.exitCode;
  if (outcome.keysRanOut) out << ", keys ran out";
  if (outcome.halted) out << ", halted \"" << outcome.haltMessage << "\"";
  return out;
}

}  // namespace frontend
