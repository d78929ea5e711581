#pragma once
// The screen layer of one program run: the console, the video adapter and cursor, text
// output and frames, and the screen windows. Each unit reaches its siblings through the
// Screen that owns it. Constructing it starts the console on the machine's screen.
#include "machine/pc.h"
#include "screen/console.h"
#include "screen/screen_windows.h"
#include "screen/text_output.h"
#include "screen/video.h"

namespace screen {

class Screen {
 public:
  explicit Screen(machine::Pc& pc)
      : pc(pc), console(*this), video(*this), text(*this), windows(*this) {
    console.Start();
  }
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  machine::Pc& pc;
  Console console;
  Video video;
  TextOutput text;
  ScreenWindows windows;
};

}  // namespace screen
