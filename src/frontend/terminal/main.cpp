// tavo: the calendar on the emulated PC, on this terminal.
#include <iostream>
#include <string>
#include <vector>

#include "app/program.h"
#include "frontend/terminal/tavo_command.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  return frontend::terminal::RunTavoCommand(argc > 0 ? argv[0] : "", args, app::Run, std::cout,
                                            std::cerr);
}
