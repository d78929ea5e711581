#pragma once
// The one menu of the program: items separated by blanks, first letters as hot letters,
// horizontal or vertical, framed, in a window, drawn anew or resumed.
#include <cstdint>
#include <string>
#include <string_view>

namespace ui {

class Toolkit;

void BarMenu(Toolkit& toolkit, std::string_view items, int16_t x, int16_t y,
             std::string_view exitKeys, std::string_view style, std::string& result,
             std::string_view topic);

}  // namespace ui
