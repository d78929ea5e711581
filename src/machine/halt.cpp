/*
 * Carries a run-time error number into both exit code and message: kWriteError gives 101 and
 * "Runtime error 101".
 */
#include "machine/halt.h"

namespace machine {

Halt RuntimeError(RuntimeErrorCode code) {
  const int number = static_cast<int>(code);
  return Halt{number, "Runtime error " + std::to_string(number)};
}

}  // namespace machine
