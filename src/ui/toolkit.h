#pragma once
// The dialog toolkit of one program run: window stack, colours, keys, help and the
// toolkit-wide values (current help topic, program directory, printer check values).
#include <array>
#include <cstdint>
#include <string>

#include "machine/pc.h"
#include "screen/screen.h"
#include "ui/colour_set.h"
#include "ui/help_viewer.h"
#include "ui/keyboard.h"
#include "ui/window_stack.h"

namespace ui {

// Interrupt, function, port and ready status of the printer check.
struct PrinterCheck {
  std::array<uint8_t, 4> values = {23, 2, 0, 144};
  uint8_t Interrupt() const { return values[0]; }
  uint8_t Function() const { return values[1]; }
  uint8_t Port() const { return values[2]; }
  uint8_t ReadyStatus() const { return values[3]; }
};

class Toolkit {
 public:
  Toolkit(machine::Pc& machinePc, screen::Screen& screenLayer)
      : pc(machinePc), screen(screenLayer), windows(*this), keys(*this), help(*this) {}
  Toolkit(const Toolkit&) = delete;
  Toolkit& operator=(const Toolkit&) = delete;

  void ToolkitStartup();
  // Ends the program in an orderly way with exit code 0.
  [[noreturn]] void EndProgram();

  machine::Pc& pc;
  screen::Screen& screen;
  ColourSet colours;
  WindowStack windows;
  Keyboard keys;
  HelpViewer help;
  std::string HelpTopic = "Index";
  std::string ProgramDir;
  PrinterCheck printerCheck;
};

void LoadColourFile(Toolkit& toolkit, const std::string& name);

}  // namespace ui
