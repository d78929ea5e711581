#pragma once
// Two one-line editors at a fixed place of the screen: LineEdit, free text in insert or
// replace mode, and MaskEdit, an overtype editor whose cursor visits only the positions a
// mask marks with X. Both end only on one of the caller's exit keys and hand it back.
#include <cstdint>
#include <string>
#include <string_view>

namespace ui {
class Toolkit;
}

namespace input {

// The characters that end a word for the word moves of LineEdit.
inline constexpr std::string_view WordSeparators = " +-*/=!\"/()?\\'~#<>|,;.:-";
static_assert(WordSeparators.size() == 24);

class Editor {
 public:
  explicit Editor(ui::Toolkit& toolkit) : tk(toolkit) {}

  void LineEdit(std::string& text, int16_t fieldLength, int16_t column, int16_t row,
                std::string_view exitKeys, uint8_t& endKey);
  void MaskEdit(std::string& text, std::string_view mask, int16_t column, int16_t row,
                std::string_view exitKeys, uint8_t& endKey);

  ui::Toolkit& tk;
  // Program-wide: the mode chosen with Ins in one field is the mode of the next.
  bool InsertMode = false;
};

}  // namespace input
