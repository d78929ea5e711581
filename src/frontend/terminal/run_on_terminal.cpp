/*
 * Builds the chain from terminal to host to emulated PC, runs the program on it and turns each
 * outcome, a normal end or an exception, into an exit code and a message. Both are declared
 * outside the try block, so they outlive the terminal, whose destructor has run by the time the
 * message is printed.
 */
#include "frontend/terminal/run_on_terminal.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <new>
#include <string>
#include <system_error>

#include "frontend/terminal/full_screen_terminal.h"
#include "frontend/terminal/terminal_host.h"
#include "machine/halt.h"
#include "os/holiday_sets.h"
#include "os/program_location.h"
#include "text/cp437.h"

namespace frontend::terminal {

// Takes the result of getenv, which is null for an unset variable. The value itself does not
// count: "0" asks for no colours just as "1" does.
bool NoColourWanted(const char* noColour) {
  return noColour != nullptr && noColour[0] != '\0';
}

os::HostedPcConfig TerminalPcConfig(bool monochrome, std::string_view startName) {
  os::HostedPcConfig config;
  config.monochrome = monochrome;
  std::error_code error;
  config.files.currentDir = std::filesystem::current_path(error);
  // The error_code overload does not throw when the current directory cannot be read, for instance
  // because it was removed; the run then goes on with a relative path.
  if (error) config.files.currentDir = ".";
  // Needs currentDir, so the directory must be settled first.
  const os::ProgramLocation program = os::LocateRunningProgram(startName, config.files.currentDir);
  config.files.programFile = program.file;
  config.files.programDir = program.dir;
  if (program.file) config.executableDir = program.file->parent_path();
  return config;
}

int RunOnTerminal(const machine::Program& program, const TerminalRunOptions& options) {
  int exitCode = 0;
  std::string message;  // code page 437
  try {
    const bool colours = !options.monochrome && !NoColourWanted(std::getenv("NO_COLOR"));
    // Opened before the configuration is made, because the adapter depends on the depth the
    // terminal reports: even with colours wanted, a depth of kNone gives a monochrome PC.
    FullScreenTerminal terminal(colours);
    TerminalHost host(terminal);
    os::HostedPcConfig config =
        TerminalPcConfig(terminal.Depth() == ColourDepth::kNone, options.startName);
    config.printerCommand = options.printerCommand;
    if (options.holidayFile) {
      config.files.standIns.emplace(os::kHolidayFileDosName, *options.holidayFile);
    }
    // Declared after the terminal: a print command still running is ended before the
    // terminal is restored.
    os::HostedPc pc(host, config);
    const machine::RunEnd end = machine::RunProgram(program, pc.Pc());
    exitCode = end.exitCode;
    message = end.message;
  } catch (const std::bad_alloc&) {
    // Outside the program too (the program's own is a Halt of RunProgram already).
    const machine::Halt halt = machine::RuntimeError(machine::RuntimeErrorCode::kMemoryExhausted);
    exitCode = halt.exitCode;
    message = halt.message;
  } catch (const std::exception& error) {
    exitCode = 1;
    message = std::string("tavo: ") + error.what();
  } catch (...) {
    exitCode = 1;
    message = "tavo: unexpected error";
  }
  // The terminal guard is gone here: the terminal is back in its normal mode.
  if (!message.empty()) {
    // Messages from all paths pass through this one conversion, so each catch branch only has to
    // fill in message.
    const std::string line = text::Cp437ToUtf8(message) + "\n";
    std::fputs(line.c_str(), stderr);
  }
  return exitCode;
}

}  // namespace frontend::terminal
