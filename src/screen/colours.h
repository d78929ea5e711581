#pragma once
#include <cstdint>

namespace screen {

// A foreground and a background, 0 to 15, as the window and text-output calls take them.
// A window's foreground may carry machine::kBlinkBit added: blinking text.
struct Colours {
  int16_t foreground = 0;
  int16_t background = 0;
  friend bool operator==(const Colours&, const Colours&) = default;
};

}  // namespace screen
