/*
 * Switches the video mode first, since the console's full-screen window takes its width from the
 * adapter afterwards.
 */
#include "screen/screen.h"

namespace screen {

void Screen::SetVideoMode(int16_t mode) {
  video.SetMode(mode);
  console.SetWindow(1, 1, video.ScreenColumns(), machine::kScreenRows);
  windows.Reset();
}

void Screen::ScreenStartup() {
  SetVideoMode(video.IsMonochrome() ? 7 : 3);
  video.StartCursor();
}

}  // namespace screen
