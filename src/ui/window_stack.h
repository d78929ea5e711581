#pragma once
// The numbered windows of the dialogs. Windows are numbered in the order they are made;
// only the newest can be discarded and only the topmost shown one hidden. Every error is
// fatal: it is shown in the alert box and the program ends with exit code 0.
#include <array>
#include <cstdint>
#include <string>

#include "screen/screen_windows.h"

namespace ui {

class Toolkit;

inline constexpr uint8_t MaxAnzWin = 50;

class WindowStack {
 public:
  explicit WindowStack(Toolkit& toolkit) : toolkit_(toolkit) {}

  void Make(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t textFg, int16_t textBg,
            int16_t frameStyle, int16_t frameFg, int16_t frameBg);
  void Disp(uint8_t n);
  void Rem();
  void Zap();
  uint8_t TopShownWindow() const;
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
  Entry& At(uint8_t n) { return table_[n - 1]; }

  Toolkit& toolkit_;
  std::array<Entry, MaxAnzWin> table_{};
  uint8_t maxMakedWin_ = 0;
  std::string shownOrder_;
  bool windowOK_ = false;
  std::string windowError_;
  std::string biWaList_;
};

}  // namespace ui
