/*
 * Parses the arguments into a TavoCommandLine, then carries it out: an error line, the help, the
 * version, the holiday listing or the run on the terminal. Parsing writes nothing and reads no
 * environment variable; RunTavoCommand does both. It settles whatever can end the command early
 * before it calls RunOnTerminal, so that text goes to the plain streams.
 */
#include "frontend/terminal/tavo_command.h"

#include <array>
#include <cstdlib>
#include <ostream>

#include "command_line/option_parser.h"
#include "os/holiday_sets.h"
#include "os/print_command.h"
#include "os/program_location.h"

namespace frontend::terminal {

namespace {

constexpr char kProgram[] = "tavo";

// The option table; the index of each row names it in ParseTavoCommandLine.
enum Option : std::size_t { kMono, kPrinter, kHolidays, kHelp, kVersion, kOptionCount };
// The rows must stand in the order of Option, since the parser gives back a row index that is
// compared with those names.
constexpr std::array<command_line::OptionRow, kOptionCount> kOptions = {{
    {.name = "mono", .help = "a monochrome adapter (so does a non-empty NO_COLOR)"},
    {.name = "printer",
     .valueName = "CMD",
     .help = "pipe each print job to /bin/sh -c CMD (TAVO_PRINTER; empty: LPT1.PRN)"},
    {.name = "holidays",
     .valueName = "NAME",
     .help = "set or rule file read as KALENDER.DAT (TAVO_HOLIDAYS; list: all sets)"},
    {.name = "help", .shortName = 'h', .help = "show this help and exit"},
    {.name = "version", .help = "show the version and exit"},
}};

// An array with too few initializers still compiles and leaves its last rows empty, so the gap is
// caught here. Two swapped rows are not.
static_assert(command_line::AllRowsNamed(kOptions), "a row of the option table is missing");

}  // namespace

TavoCommandLine ParseTavoCommandLine(const std::vector<std::string>& args) {
  TavoCommandLine command;
  const command_line::ParsedCommandLine parsed = command_line::ParseCommandLine(kOptions, args);
  if (!parsed.error.empty()) {
    command.error = parsed.error;
    return command;
  }
  if (!parsed.operands.empty()) {
    command.error = "unexpected argument '" + parsed.operands.front() + "'";
    return command;
  }
  for (const command_line::ParsedOption& option : parsed.options) {
    switch (option.row) {
      case kMono:
        command.options.monochrome = true;
        break;
      case kPrinter:
        // Even an empty value sets the optional, so --printer with an empty CMD stays distinct
        // from no --printer at all.
        command.printer = option.value.value_or("");
        break;
      case kHolidays:
        command.holidays = option.value.value_or("");
        break;
      case kHelp:
        command.action = TavoAction::kHelp;
        break;
      case kVersion:
        // Help wins in either order: after --help this line leaves the action alone, and a later
        // --help overwrites kVersion.
        if (command.action != TavoAction::kHelp) command.action = TavoAction::kVersion;
        break;
      default:
        break;
    }
  }
  return command;
}

// The option lines come from the table the parser uses; the synopsis above them is written by hand
// and must be changed along with it.
std::string TavoUsage() {
  return "usage: tavo [--mono] [--printer CMD] [--holidays NAME]\n"
         "       tavo --help | --version\n"
         "\n"
         "The calendar for the years 0 to 9999, full-screen on this terminal (at least\n"
         "80 x 25 cells; German user interface). Settings files are read from the current\n"
         "directory and output files are written there; see tavo(1).\n"
         "\n" +
         command_line::OptionHelp(kOptions);
}

int RunTavoCommand(std::string_view startName, const std::vector<std::string>& args,
                   const machine::Program& program, std::ostream& out, std::ostream& err) {
  const TavoCommandLine command = ParseTavoCommandLine(args);
  // An error comes before any action: --help with a stray operand prints no help and returns 2.
  if (!command.error.empty()) {
    err << command_line::CommandLineErrorLine(kProgram, command.error) << '\n';
    return kCommandLineExitCode;
  }
  switch (command.action) {
    case TavoAction::kHelp:
      out << TavoUsage();
      return 0;
    case TavoAction::kVersion:
      out << command_line::VersionLine(kProgram) << '\n';
      return 0;
    case TavoAction::kRun:
      break;
  }
  std::error_code ec;
  // With ec, current_path returns an empty path on failure instead of throwing, so an unreadable
  // current directory does not end the command here.
  const os::ProgramLocation location =
      os::LocateRunningProgram(startName, std::filesystem::current_path(ec));
  const os::HolidayChoice holidays =
      os::ChooseHolidays(command.holidays, std::getenv(os::kHolidaysVariable), location.dir);
  if (!holidays.error.empty()) {
    err << command_line::CommandLineErrorLine(kProgram, holidays.error) << '\n';
    return kCommandLineExitCode;
  }
  if (holidays.list) {
    out << os::HolidaySetListing(location.dir);
    return 0;
  }
  // Text still buffered in out would otherwise be written later, into the full-screen display.
  out.flush();
  TerminalRunOptions options = command.options;
  options.startName = startName;
  options.holidayFile = holidays.file;
  options.printerCommand =
      os::ChoosePrinterCommand(command.printer, std::getenv(os::kPrinterVariable));
  return RunOnTerminal(program, options);
}

}  // namespace frontend::terminal
