#pragma once
#include <cstdint>

namespace screen {

// A screen rectangle in 1-based absolute coordinates.
struct Rect {
  int16_t left = 1;
  int16_t top = 1;
  int16_t right = 80;
  int16_t bottom = 25;
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace screen
