/*
 * Folds a program's return, a Halt, InputClosed or exhausted memory into one RunEnd, so that the
 * caller need not catch these itself.
 */
#include "machine/program_run.h"

#include <new>

#include "machine/halt.h"

namespace machine {

RunEnd RunProgram(const Program& program, Pc& pc) {
  RunEnd end;
  try {
    end.exitCode = program(pc);
  } catch (const Halt& halt) {
    end.exitCode = halt.exitCode;
    end.halted = true;
    end.message = halt.message;
  } catch (const InputClosed& closed) {
    end.exitCode = closed.exitCode;
    end.inputClosed = true;
  } catch (const std::bad_alloc&) {
    // Gives the same result as a thrown Halt: exit code 203 with its message.
    const Halt halt = RuntimeError(RuntimeErrorCode::kMemoryExhausted);
    end.exitCode = halt.exitCode;
    end.halted = true;
    end.message = halt.message;
  }
  return end;
}

}  // namespace machine
