#pragma once
// One program run on the emulated PC, to whichever end it takes: its own return, a Halt or
// InputClosed. Both front ends run programs through RunProgram, so that they catch these
// ends in one place and alike.
#include <functional>
#include <string>

namespace machine {

class Pc;

// A program on the emulated PC; what it returns is the exit code of its orderly end.
using Program = std::function<int(Pc&)>;

// How one program run ended.
struct RunEnd {
  int exitCode = 0;
  bool halted = false;       // through a Halt
  bool inputClosed = false;  // through InputClosed
  std::string message;       // the Halt's message (code page 437); empty otherwise
};

// Runs the program on the PC to its end. Memory exhaustion anywhere in the program ends it
// as a run-time error (203), as a Halt would. Any other exception passes on to the front
// end, which alone knows what becomes of it.
RunEnd RunProgram(const Program& program, Pc& pc);

}  // namespace machine
