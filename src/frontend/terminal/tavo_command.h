#pragma once
// The command tavo: its command line, then the program on this terminal.
//
//   tavo [--mono] [--printer CMD] [--holidays NAME]
//   tavo --help | --version
//
// --help and --version print to standard output and exit 0 without opening the terminal;
// --holidays list prints the holiday sets the same way; a command-line error (also a
// holiday set that does not exist) is one line on standard error and exit status 2.
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/terminal/run_on_terminal.h"

namespace frontend::terminal {

inline constexpr int kCommandLineExitCode = 2;

enum class TavoAction { kRun, kHelp, kVersion };

struct TavoCommandLine {
  TavoAction action = TavoAction::kRun;
  TerminalRunOptions options;
  std::optional<std::string> printer;   // --printer; none: TAVO_PRINTER decides
  std::optional<std::string> holidays;  // --holidays; none: TAVO_HOLIDAYS decides
  std::string error;                    // empty: the command line is fine
};

// args without the program name.
TavoCommandLine ParseTavoCommandLine(const std::vector<std::string>& args);
std::string TavoUsage();

// The whole command: startName is the name it was started by (argv[0]), args the rest;
// returns the exit status.
int RunTavoCommand(std::string_view startName, const std::vector<std::string>& args,
                   const machine::Program& program, std::ostream& out, std::ostream& err);

}  // namespace frontend::terminal
