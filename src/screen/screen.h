#pragma once
// The screen layer of one program run: the console, the video adapter and cursor, text
// output and frames, and the screen windows. Each unit is given the units it uses; what
// concerns several of them at once, the mode change of the start-up, happens here.
// Constructing it starts the console on the machine's screen.
#include <cstdint>

#include "machine/pc.h"
#include "screen/console.h"
#include "screen/screen_windows.h"
#include "screen/text_output.h"
#include "screen/video.h"

namespace screen {

class Screen {
 public:
  explicit Screen(machine::Pc& machinePc)
      : pc(machinePc),
        console(machinePc.Video()),
        video(machinePc.Video()),
        text(machinePc.Video(), video),
        windows(video, console, text) {
    console.Start();
  }
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  // Sets the mode and resets what depends on it, in this order: the adapter state, the
  // console window (the whole screen) and the window list (emptied).
  void SetVideoMode(int16_t mode);
  // The start-up of the screen layer: the mode by the adapter (7 on a monochrome one, else
  // 3) and the cursor.
  void ScreenStartup();

  machine::Pc& pc;
  Console console;
  Video video;
  TextOutput text;
  ScreenWindows windows;
};

}  // namespace screen
