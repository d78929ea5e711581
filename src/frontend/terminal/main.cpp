// tavo: the calendar on the emulated PC, on this terminal.
#include "app/program.h"
#include "frontend/terminal/run_on_terminal.h"

int main() {
  return frontend::terminal::RunOnTerminal(app::Run);
}
