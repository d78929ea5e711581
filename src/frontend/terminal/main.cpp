// tavo: the calendar on the emulated PC, on this terminal.
//
//   tavo [--printer CMD]
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "app/program.h"
#include "frontend/terminal/run_on_terminal.h"
#include "machine/printer.h"

int main(int argc, char** argv) {
  std::optional<std::string> printer;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--printer" && i + 1 < argc) {
      printer = argv[++i];
    } else if (arg.starts_with("--printer=")) {
      printer = std::string(arg.substr(std::string_view("--printer=").size()));
    } else {
      std::fputs("usage: tavo [--printer CMD]\n", stderr);
      return 2;
    }
  }
  const std::string command =
      machine::ChoosePrinterCommand(printer, std::getenv(machine::kPrinterVariable));
  return frontend::terminal::RunOnTerminal(app::Run, command);
}
