#pragma once
// The dialog toolkit of one program run: window stack, colours, keys, help and the
// toolkit-wide values (current help topic, program directory, printer check values).
//
// The parts hold only what they use. The two calls that go upward, from a part to the
// dialogs built on the parts, are answered here: F1 shows the help, and a fatal window
// error is shown in an alert before the program ends.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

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

class Toolkit final : private HelpOpener, private WindowFailure {
 public:
  Toolkit(machine::Pc& machinePc, screen::Screen& screenLayer)
      : pc(machinePc),
        screen(screenLayer),
        keys(machinePc, *this),
        windows(screenLayer, colours, keys, *this) {}
  Toolkit(const Toolkit&) = delete;
  Toolkit& operator=(const Toolkit&) = delete;

  void ToolkitStartup();
  // Ends the program in an orderly way with exit code 0.
  [[noreturn]] void EndProgram() override;

  machine::Pc& pc;
  screen::Screen& screen;
  ColourSet colours;
  Keyboard keys;
  WindowStack windows;
  HelpViewer help;
  std::string HelpTopic = "Index";
  std::string ProgramDir;
  PrinterCheck printerCheck;

 private:
  void ShowHelp() override;
  void AlertFailure(std::string_view message) override;
};

void LoadColourFile(Toolkit& toolkit, const std::string& name);

}  // namespace ui
