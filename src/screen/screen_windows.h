#pragma once
// Screen windows: rectangles with their own colours, cursor and optional frame. Showing one
// saves the cells it covers; hiding the topmost gives them back and returns the console to
// the window below it or to the bare screen. Also the copy of screen rectangles to and from
// cell buffers.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "screen/colours.h"
#include "screen/rect.h"
#include "screen/text_output.h"

namespace screen {

class Console;
class Video;

inline constexpr std::size_t kCellBufferBytes = 4000;  // 2000 cells of character, attribute
using CellBuffer = std::array<uint8_t, kCellBufferBytes>;

// Scan lines as Video::SetCursorShape takes them; a start with bit 4 or 5 set hides the
// cursor, and its low four bits are then the start line.
struct CursorShape {
  int16_t start = 12;
  int16_t end = 13;
};

// What a screen window is made with. The frame, of a FrameStyle, lies one cell outside the
// text area.
struct WindowLayout {
  Rect area;  // the text area, absolute screen coordinates
  CursorShape cursor;
  Colours text{7, 0};
  int16_t frameStyle = kNoFrame;
  Colours frame;
};

struct ScreenWindow {
  WindowLayout layout;  // the area after clamping; no frame where there is no room for one
  int16_t cursorColumn = 1;
  int16_t cursorRow = 1;
  std::unique_ptr<CellBuffer> saved;  // the SavedRegion while shown
};

using WindowHandle = ScreenWindow*;

class ScreenWindows {
 public:
  ScreenWindows(Video& video, Console& console, TextOutput& text)
      : video_(video), console_(console), text_(text) {}

  void CopyRegion(int16_t left, int16_t top, int16_t right, int16_t bottom, uint8_t* buffer,
                  bool toScreen);
  WindowHandle MakeScreenWindow(const WindowLayout& layout);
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
  void ApplyCursorShape(const CursorShape& shape);
  void ApplyTextColours(const Colours& colours);
  Rect ScreenArea(const ScreenWindow& window) const;

  Video& video_;
  Console& console_;
  TextOutput& text_;
  std::vector<std::unique_ptr<ScreenWindow>> list_;  // bottom first
  WindowHandle active_ = nullptr;
  ScreenWindow desktop_;
};

}  // namespace screen
