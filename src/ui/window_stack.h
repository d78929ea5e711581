#pragma once
// The numbered windows of the dialogs. Windows are numbered in the order they are made;
// only the newest can be discarded and only the topmost shown one hidden. Every error is
// fatal: it is shown in the alert box and the program ends with exit code 0.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "screen/rect.h"
#include "screen/screen_windows.h"
#include "screen/text_output.h"
#include "ui/colour_set.h"

namespace screen {
class Screen;
}

namespace ui {

class Keyboard;

inline constexpr uint8_t MaxAnzWin = 50;

// A window to make: its text area in absolute 1-based screen positions, its text colours
// and its frame, which is drawn one cell outside the text area.
struct WindowDesign {
  screen::Rect area;
  Colours text;  // the foreground may carry machine::kBlinkBit added: blinking text
  int16_t frameStyle = screen::kNoFrame;
  Colours frame;
};

// What a fatal window error asks of the program: the alert box is a dialog drawn on the
// stack, and ending the run is the program's.
class WindowFailure {
 public:
  // A warning alert with the message and the OK button.
  virtual void AlertFailure(std::string_view message) = 0;
  // Ends the program in an orderly way with exit code 0.
  [[noreturn]] virtual void EndProgram() = 0;

 protected:
  ~WindowFailure() = default;
};

class WindowStack {
 public:
  // The screen holds the window records and the console the please-wait text goes to; the
  // keyboard waits for the key after an error that no alert box can show.
  WindowStack(screen::Screen& screen, const ColourSet& colours, Keyboard& keys,
              WindowFailure& failure)
      : screen_(screen), colours_(colours), keys_(keys), failure_(failure) {}
  WindowStack(const WindowStack&) = delete;
  WindowStack& operator=(const WindowStack&) = delete;

  // Makes the next window number; does not touch the screen.
  void Make(const WindowDesign& design);
  void Disp(uint8_t n);
  void Rem();
  void Zap();
  uint8_t TopShownWindow() const;
  // BiWa, short for "Bitte warten!": the please-wait window. With true a blinking one-line window
  // on row 24 is made and shown on top of the stack; with false the newest one is discarded.
  void BiWa(bool on);
  // Empties the table (toolkit start-up).
  void Clear();

  uint8_t MaxMakedWin() const { return maxMakedWin_; }
  bool WindowOK() const { return windowOK_; }
  const std::string& WindowError() const { return windowError_; }
  const std::string& ShownOrder() const { return shownOrder_; }
  const std::string& BiWaList() const { return biWaList_; }
  bool WindowErrorsFatal = true;

 private:
  struct Entry {
    screen::WindowHandle handle = nullptr;
    bool made = false;
    bool shown = false;
  };
  void Report(const char* message);
  // The screen window records beneath the stack.
  screen::ScreenWindows& Records();
  Entry& At(uint8_t n) { return table_[n - 1]; }

  screen::Screen& screen_;
  const ColourSet& colours_;
  Keyboard& keys_;
  WindowFailure& failure_;
  std::array<Entry, MaxAnzWin> table_{};
  uint8_t maxMakedWin_ = 0;
  std::string shownOrder_;
  bool windowOK_ = false;
  std::string windowError_;
  std::string biWaList_;
};

}  // namespace ui
