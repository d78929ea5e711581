// A small program on the terminal front end for the end-to-end test: a few code page 437
// glyphs in known colours, then the codes of the last key read as decimal text ("0 59"
// after F1), and the video mode (7 where the terminal has no colours). ESC ends it with
// exit code 0; "h" ends it with a run-time error; "z" discards a window from the empty window
// stack of a dialog toolkit, a fatal error that shows its alert and ends the program with
// exit code 0 after a key.
#include <string>

#include "frontend/terminal/run_on_terminal.h"
#include "machine/halt.h"
#include "machine/pc.h"
#include "screen/screen.h"
#include "ui/toolkit.h"

namespace {

constexpr uint8_t kFrameAttr = 0x1E;  // yellow on blue
constexpr uint8_t kGlyphAttr = 0x4F;  // white on red
constexpr uint8_t kTextAttr = 0x07;
constexpr int kKeyRow = 4;
constexpr int kModeRow = 6;

void Write(machine::Pc& pc, int row, int column, const std::string& text, uint8_t attr) {
  pc.Video().WriteString(0, attr, reinterpret_cast<const uint8_t*>(text.data()),
                         static_cast<int>(text.size()), row, column);
}

void ShowKey(machine::Pc& pc, const std::string& codes) {
  std::string line = "Taste: " + codes;
  line.resize(24, ' ');
  Write(pc, kKeyRow, 0, line, kTextAttr);
}

// The window stack's error path: the alert, a key, then the orderly end that the toolkit
// throws.
int ZapEmptyWindowStack(machine::Pc& pc) {
  screen::Screen screen(pc);
  ui::Toolkit toolkit(pc, screen);
  toolkit.ToolkitStartup();
  toolkit.windows.Zap();
  return 1;  // not reached: the error is fatal
}

int Probe(machine::Pc& pc) {
  Write(pc, 0, 0, "\xC9\xCD\xCD\xCD\xBB", kFrameAttr);
  Write(pc, 1, 0, "\xBA", kFrameAttr);
  Write(pc, 1, 1, "\xB1\x01\x18", kGlyphAttr);
  Write(pc, 1, 4, "\xBA", kFrameAttr);
  Write(pc, 2, 0, "\xC8\xCD\xCD\xCD\xBC", kFrameAttr);
  ShowKey(pc, "-");
  Write(pc, kModeRow, 0, "Modus " + std::to_string(pc.Video().Mode()), kTextAttr);
  pc.Video().SetCursorPosition(kKeyRow, 30);
  for (;;) {
    const uint8_t code = pc.ReadKeyCode();
    if (code == 27) return 0;
    if (code == 'h') throw machine::Halt{7, "Runtime error 7"};
    if (code == 'z') return ZapEmptyWindowStack(pc);
    if (code == 0) {
      ShowKey(pc, "0 " + std::to_string(pc.ReadKeyCode()));
    } else {
      ShowKey(pc, std::to_string(code));
    }
  }
}

}  // namespace

int main() {
  return frontend::terminal::RunOnTerminal(Probe, {});
}
