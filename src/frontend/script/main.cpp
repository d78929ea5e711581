// tavo-script: the calendar on a scripted machine, for tests and for looking at screens.
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "frontend/script/script_command.h"
#include "frontend/script/script_signals.h"

int main(int argc, char** argv) {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", ec);
  if (ec && argc > 0) exe = std::filesystem::absolute(argv[0], ec);
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const frontend::ScriptSignalGuard signals;
  return frontend::RunTavoScript(args, std::cin, std::cout, std::cerr, exe);
}
