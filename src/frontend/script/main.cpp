// tavo-script: the calendar on a scripted machine, for tests and for looking at screens.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "frontend/script/script_command.h"
#include "frontend/script/script_signals.h"
#include "os/program_location.h"

int main(int argc, char** argv) {
  const std::filesystem::path exe =
      os::RunningExecutable(argc > 0 ? argv[0] : "").value_or(std::filesystem::path());
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const frontend::ScriptSignalGuard signals;
  return frontend::RunTavoScript(args, std::cin, std::cout, std::cerr, exe);
}
