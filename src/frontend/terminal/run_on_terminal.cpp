#include "frontend/terminal/run_on_terminal.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>

#include "frontend/terminal/full_screen_terminal.h"
#include "frontend/terminal/terminal_host.h"
#include "text/cp437.h"

namespace frontend::terminal {

machine::PcConfig TerminalPcConfig(bool monochrome) {
  machine::PcConfig config;
  config.monochrome = monochrome;
  std::error_code error;
  config.files.currentDir = std::filesystem::current_path(error);
  if (error) config.files.currentDir = ".";
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) {
    config.files.programDir = config.files.currentDir;
  } else {
    config.files.programFile = self;
    config.files.programDir = self.parent_path();
  }
  return config;
}

int RunOnTerminal(const machine::Program& program, const std::string& printerCommand) {
  int exitCode = 0;
  std::string message;  // code page 437
  try {
    FullScreenTerminal terminal;
    TerminalHost host(terminal);
    machine::PcConfig config = TerminalPcConfig(terminal.Depth() == ColourDepth::kNone);
    config.printerCommand = printerCommand;
    // Declared after the terminal: a print command still running is ended before the
    // terminal is restored.
    machine::Pc pc(host, config);
    const machine::RunEnd end = machine::RunProgram(program, pc);
    exitCode = end.exitCode;
    message = end.message;
  } catch (const std::exception& error) {
    exitCode = 1;
    message = std::string("tavo: ") + error.what();
  } catch (...) {
    exitCode = 1;
    message = "tavo: unexpected error";
  }
  // The terminal guard is gone here: the terminal is back in its normal mode.
  if (!message.empty()) {
    const std::string line = text::Cp437ToUtf8(message) + "\n";
    std::fputs(line.c_str(), stderr);
  }
  return exitCode;
}

}  // namespace frontend::terminal
