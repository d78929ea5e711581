#pragma once
// Labelled input fields that return only valid input: a mask field, a whole-number field
// checked by PruZahl and a yes/no field.
#include <cstdint>
#include <string>
#include <string_view>

namespace ui {
class Toolkit;
}

namespace input {

class Editor;

// Ctrl-Z, Up, Ctrl-Enter (line feed), Down, Enter, ESC.
inline constexpr std::string_view FieldExitKeys = "\x1A\x05\x0A\x18\x0D\x1B";

// Whether the text fits the digit mask (text::FitsDigitMask: "X" a digit, every other mask
// character itself, only the text's own positions examined); a text that does not is
// reported in the alert box, which names the mask.
bool MaskCheck(ui::Toolkit& toolkit, std::string_view mask, std::string_view text);
void MaskInput(Editor& editor, std::string_view prompt, std::string_view mask, std::string& text,
               int16_t column, int16_t row, uint8_t& endKey);
// Kind "i" or "l" whole number, "r" real number; errorPos receives the 1-based position
// where the text stops being a number (0 or less: valid).
bool PruZahl(ui::Toolkit& toolkit, char kind, std::string_view text, int16_t& errorPos);
void NumberInput(Editor& editor, std::string_view prompt, int16_t& value, int16_t width,
                 int16_t column, int16_t row, uint8_t& endKey);
void YesNoInput(Editor& editor, std::string_view prompt, uint8_t& answer, int16_t column,
                int16_t row, uint8_t& endKey);

}  // namespace input
