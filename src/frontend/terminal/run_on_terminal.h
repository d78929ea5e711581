#pragma once
// One program run on the emulated PC on this terminal, with the one exit path: whatever
// way the program ends, the terminal is restored first, then a message, if any, goes to
// standard error on a line of its own.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "machine/program_run.h"
#include "os/hosted_pc.h"

namespace frontend::terminal {

// What the command line chose for the run.
struct TerminalRunOptions {
  bool monochrome = false;  // a monochrome adapter whatever the terminal can show
  // The print command in force (os::ChoosePrinterCommand); empty: the printer file.
  std::string printerCommand;
  // The name the program was started by (argv[0]): it tells the executable where /proc
  // does not.
  std::string startName;
  // The holiday set read in place of KALENDER.DAT (os::ChooseHolidays); none: KALENDER.DAT.
  std::optional<std::filesystem::path> holidayFile;
};

// A non-empty NO_COLOR asks for no colours (the common convention).
bool NoColourWanted(const char* noColour);

// The PC of this process: files in the current directory, the running executable as the
// program file and its program directory (os/program_location.h).
os::HostedPcConfig TerminalPcConfig(bool monochrome, std::string_view startName);

// Runs the program and gives the exit code: the program's own, a Halt's, 128 + the signal
// that ended the input, or 1 when the terminal could not be opened or is not fit. The PC
// has a monochrome adapter with --mono, with NO_COLOR set and not empty, and where the
// terminal has no colours.
int RunOnTerminal(const machine::Program& program, const TerminalRunOptions& options);

}  // namespace frontend::terminal
