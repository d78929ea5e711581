#pragma once
// One program run on the emulated PC on this terminal, with the one exit path: whatever
// way the program ends, the terminal is restored first, then a message, if any, goes to
// standard error on a line of its own.
#include <string>

#include "machine/pc.h"
#include "machine/program_run.h"

namespace frontend::terminal {

// The PC of this process: files in the current directory, the program's own directory
// from /proc/self/exe; a monochrome adapter where the terminal has no colours.
machine::PcConfig TerminalPcConfig(bool monochrome);

// Runs the program and gives the exit code: the program's own, a Halt's, 128 + the signal
// that ended the input, or 1 when the terminal could not be opened. printerCommand is the
// print command (machine::ChoosePrinterCommand), empty for the printer file.
int RunOnTerminal(const machine::Program& program, const std::string& printerCommand = {});

}  // namespace frontend::terminal
