#pragma once
// Screen windows: rectangles with their own colours, cursor and optional frame. Showing one
// saves the cells it covers; hiding the topmost gives them back and returns the console to
// the window below it or to the bare screen. Also the copy of screen rectangles to and from
// cell buffers.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "screen/rect.h"

namespace screen {

class Screen;

inline constexpr std::size_t kCellBufferBytes = 4000;  // 2000 cells of character, attribute
using CellBuffer = std::array<uint8_t, kCellBufferBytes>;

struct ScreenWindow {
  Rect area;  // the text area, after clamping
  int16_t cursorColumn = 1;
  int16_t cursorRow = 1;
  int16_t cursorStart = 12;
  int16_t cursorEnd = 13;
  int16_t textForeground = 7;
  int16_t textBackground = 0;
  int16_t frameStyle = -1;
  int16_t frameForeground = 0;
  int16_t frameBackground = 0;
  std::unique_ptr<CellBuffer> saved;  // the SavedRegion while shown
};

using WindowHandle = ScreenWindow*;

class ScreenWindows {
 public:
  explicit ScreenWindows(Screen& screen) : screen_(screen) {}

  void CopyRegion(int16_t left, int16_t top, int16_t right, int16_t bottom, uint8_t* buffer,
                  bool toScreen);
  WindowHandle MakeScreenWindow(int16_t left, int16_t top, int16_t right, int16_t bottom,
                                int16_t cursorStart, int16_t cursorEnd, int16_t textForeground,
                                int16_t textBackground, int16_t frameStyle, int16_t frameForeground,
                                int16_t frameBackground);
  // False when the window is not on the list or is shown already.
  bool ShowScreenWindow(WindowHandle window);
  bool HideTopScreenWindow();
  bool DiscardScreenWindow(WindowHandle& window);
  void RecolourRun(int16_t left, int16_t right, int16_t row, uint8_t attribute);

  // Empties the window list (the video mode was set).
  void Reset();
  WindowHandle ActiveScreenWindow() const { return active_; }
  std::size_t Count() const { return list_.size(); }
  const ScreenWindow& Desktop() const { return desktop_; }

 private:
  std::size_t IndexOf(WindowHandle window) const;
  void Restore(const ScreenWindow& state);
  void ApplyCursorShape(int16_t start, int16_t end);
  void ApplyTextColours(int16_t foreground, int16_t background);
  Rect ScreenArea(const ScreenWindow& window) const;

  Screen& screen_;
  std::vector<std::unique_ptr<ScreenWindow>> list_;  // bottom first
  WindowHandle active_ = nullptr;
  ScreenWindow desktop_;
};

}  // namespace screen
