#pragma once
// The video adapter and the hardware cursor, through the video BIOS: the text mode in force,
// the screen width, the cursor's shape, visibility and position, and the retrace wait.
#include <cstdint>

#include "machine/video_bios.h"
#include "screen/rect.h"

namespace screen {

struct CursorReading {
  int16_t column = 1;  // absolute, 1-based
  int16_t row = 1;
  int16_t start = 0;  // raw start byte; bits 4-5 set: hidden
  int16_t end = 0;
};

class Video {
 public:
  explicit Video(machine::VideoBios& bios) : bios_(bios) {}

  bool IsMonochrome() const;
  // The adapter's part of a mode change: the BIOS mode, the equipment bits, VideoMode,
  // ScreenColumns and CurrentRect. Screen::SetVideoMode also resets the console window and
  // the window list, which depend on the mode.
  void SetMode(int16_t mode);
  // Scan lines for a 14-line cell (0..13), scaled for the 8-line cells of modes below 4.
  void SetCursorShape(int16_t start, int16_t end);
  void SetCursorHidden(bool hidden);
  // The cursor of the screen layer's start-up: lines 12 to 13, shown.
  void StartCursor();
  void PlaceCursor(int16_t column, int16_t row);
  CursorReading ReadCursor() const;
  // The character under the cursor; foreground attribute and 0Fh, background attribute >> 4.
  uint8_t ReadCell(int16_t& foreground, int16_t& background) const;
  void WaitForRetrace();

  int16_t VideoMode() const { return videoMode_; }
  int16_t ScreenColumns() const { return screenColumns_; }
  const Rect& CurrentRect() const { return currentRect_; }
  void SetCurrentRect(const Rect& rect) { currentRect_ = rect; }
  bool CursorHidden() const { return cursorHidden_; }
  uint8_t* VideoMemory() { return bios_.Memory(); }

 private:
  machine::VideoBios& bios_;
  int16_t videoMode_ = 7;
  int16_t screenColumns_ = 80;
  Rect currentRect_;
  bool cursorHidden_ = false;
};

}  // namespace screen
