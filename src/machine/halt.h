#pragma once
// How a program run ends from deep inside: an orderly end with an exit code, or a
// run-time error whose message the front end prints after it has restored the terminal.
#include <string>

namespace machine {

struct Halt {
  int exitCode = 0;
  std::string message;  // empty for an orderly end
};

// Run-time error numbers, as a DOS program of this kind reports them.
enum class RuntimeErrorCode : int {
  kFileNotFound = 2,
  kPathNotFound = 3,
  kAccessDenied = 5,
  kReadError = 100,
  kWriteError = 101,
  kFileNotOpen = 103,
  kInvalidNumericFormat = 106,
  kMemoryExhausted = 203,
};

Halt RuntimeError(RuntimeErrorCode code);

// Thrown by a front end when no more input can come (the script ran out, the terminal hung up).
struct InputClosed {
  int exitCode = 0;
};

}  // namespace machine
