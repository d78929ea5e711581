#pragma once
// The one menu of the program: items separated by blanks, first letters as hot letters,
// horizontal or vertical, framed, in a window, drawn anew or resumed.
#include <cstdint>
#include <string>
#include <string_view>

namespace ui {

class Toolkit;

struct MenuDesign {
  // Words separated by blanks; a horizontal menu shows each at its column in the string.
  std::string_view items;
  // Top left corner: of the frame for a framed menu, else of the bar.
  int16_t column = 1;
  int16_t row = 1;
  // Key codes (after MapKey, below 128) that end the menu and come back as the choice.
  std::string_view exitKeys;
  // Letters: h horizontal, r framed, w in a window of its own, n drawn anew (and taken off
  // when left), o no hot letters. Without n a choice still on the screen is resumed.
  std::string_view style;
  // The help topic while the menu runs; empty keeps the current one.
  std::string_view topic;
};

// Returns the chosen item's text, an exit key as a one-character text, or empty after ESC.
// The item that previous starts (the caller's last choice) is highlighted first, so that a
// menu shown again resumes where it was left.
std::string BarMenu(Toolkit& toolkit, const MenuDesign& menu, std::string_view previous = {});

}  // namespace ui
