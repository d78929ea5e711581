#include "input/checked_input.h"

#include <cmath>
#include <string>

#include "input/decimal_real.h"
#include "input/line_editor.h"
#include "text/string_helpers.h"
#include "ui/alert.h"
#include "ui/toolkit.h"

namespace input {

namespace {

using text::IsDigit;

constexpr std::string_view kWrongInput = "*** Falsche Eingabe! Bitte korrigieren! ***";
constexpr std::string_view kMaskLine = "/// Maske:";
constexpr std::string_view kDigitsOnly = "/// Nur Ziffern erlaubt! ///";
constexpr std::string_view kKindError = "Fehler : Parameteruebergabe an PruZahl nicht {i,r}";
constexpr std::string_view kYes = "Ja  ";
constexpr std::string_view kNo = "Nein";
constexpr std::size_t kMaxText = 80;
constexpr double kBoundI = 65536.0;
constexpr double kBoundL = 2147483647.0;
constexpr uint64_t kDecimalLimit = 2147483648u;  // a decimal magnitude may not reach it
constexpr uint64_t kHexLimit = 0xFFFFFFFFu;      // a hexadecimal value fills 32 bits at most

// The result of a number conversion: error position 0 when the whole text was a number,
// otherwise the 1-based position where it stops being one.
template <typename T>
struct Conversion {
  int16_t errorPos = 0;
  T value = 0;
};

int16_t Position(std::size_t index) {
  return static_cast<int16_t>(index + 1);
}

int DigitValue(char c, bool hex) {
  if (IsDigit(c)) return c - '0';
  if (!hex) return -1;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::size_t SkipBlanks(std::string_view text, std::size_t i) {
  while (i < text.size() && text[i] == ' ') ++i;
  return i;
}

std::size_t SkipSign(std::string_view text, std::size_t i) {
  return i < text.size() && (text[i] == '+' || text[i] == '-') ? i + 1 : i;
}

// Blanks, an optional sign, then decimal digits or "$" and hexadecimal digits.
Conversion<int32_t> WholeNumber(std::string_view text) {
  std::size_t i = SkipBlanks(text, 0);
  const bool negative = i < text.size() && text[i] == '-';
  i = SkipSign(text, i);
  const bool hex = i < text.size() && text[i] == '$';
  if (hex) ++i;
  if (i == text.size()) return {Position(i)};  // a digit is still required
  uint64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    const int digit = DigitValue(text[i], hex);
    if (digit < 0) return {Position(i)};
    magnitude = magnitude * (hex ? 16 : 10) + static_cast<uint64_t>(digit);
    if (hex ? magnitude > kHexLimit : magnitude >= kDecimalLimit) return {Position(i)};
  }
  const auto bits = static_cast<uint32_t>(negative ? 0 - magnitude : magnitude);
  return {0, static_cast<int32_t>(bits)};
}

// Where a run of digits starting at i ends; at least one digit is required.
bool SkipDigits(std::string_view text, std::size_t& i) {
  const std::size_t start = i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  return i > start;
}

// Blanks, an optional sign, digits, an optional point with fraction digits and an optional
// exponent with its own sign.
Conversion<double> RealNumber(std::string_view text) {
  const std::size_t begin = SkipBlanks(text, 0);
  std::size_t i = SkipSign(text, begin);
  if (!SkipDigits(text, i)) return {Position(i)};
  if (i < text.size() && text[i] == '.') {
    ++i;
    if (!SkipDigits(text, i)) return {Position(i)};
  }
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    i = SkipSign(text, i + 1);
    if (!SkipDigits(text, i)) return {Position(i)};
  }
  if (i < text.size()) return {Position(i)};
  // The sign is applied here.
  const bool negative = text[begin] == '-';
  const double value = DecimalToDouble(text.substr(SkipSign(text, begin)));
  return {0, negative ? -value : value};
}

bool IsFieldExitKey(uint8_t code) {
  return FieldExitKeys.find(static_cast<char>(code)) != std::string_view::npos;
}

[[noreturn]] void KindError(ui::Toolkit& tk) {
  screen::Console& console = tk.screen.console;
  console.MoveTo(1, 25);
  console.Write("\r\n");
  console.Write(kKindError);
  console.Write("\r\n");
  tk.EndProgram();
}

std::string RightAligned(int value, int16_t width) {
  std::string text = std::to_string(value);
  if (static_cast<int>(text.size()) < width) {
    text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  }
  return text;
}

char UpCaseAscii(uint8_t code) {
  const auto c = static_cast<char>(code);
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

bool MaskCheck(ui::Toolkit& tk, std::string_view mask, std::string_view text) {
  if (text::FitsDigitMask(mask, text)) return true;
  std::string message(kWrongInput);
  message += '@';
  message += kMaskLine;
  message += mask;
  message += '@';
  message += kDigitsOnly;
  ui::Warn(tk, message);
  return false;
}

void MaskInput(Editor& editor, std::string_view prompt, std::string_view mask, std::string& text,
               int16_t column, int16_t row, uint8_t& endKey) {
  screen::Console& console = editor.tk.screen.console;
  const auto fieldColumn = static_cast<int16_t>(column + static_cast<int16_t>(prompt.size()));
  console.MoveTo(column, row);
  console.Write(prompt);
  console.Write(text);
  // An exit key does not leave a field that holds an invalid text.
  do {
    editor.MaskEdit(text, mask, fieldColumn, row, FieldExitKeys, endKey);
    if (text.size() < mask.size()) {
      text += mask.substr(text.size());
      if (text.size() > kMaxText) text.resize(kMaxText);
    }
    console.MoveTo(fieldColumn, row);
    console.Write(text);
  } while (!MaskCheck(editor.tk, mask, text));
}

bool PruZahl(ui::Toolkit& tk, char kind, std::string_view text, int16_t& errorPos) {
  errorPos = 1;
  if (kind == 'i' || kind == 'l') {
    errorPos = WholeNumber(text).errorPos;
    const Conversion<double> real = RealNumber(text);
    const double bound = kind == 'i' ? kBoundI : kBoundL;
    if (real.errorPos == 0 && errorPos > 0 && real.value < bound) --errorPos;
  } else if (kind == 'r') {
    errorPos = RealNumber(text).errorPos;
    // A fault just past the end is reported on the last character. The empty text has no
    // last character: its fault at position 1 becomes 0, so it passes as a real number.
    if (errorPos > static_cast<int16_t>(text.size())) --errorPos;
  } else {
    KindError(tk);
  }
  if (errorPos < 1) return true;
  ui::Warn(tk, kWrongInput);
  return false;
}

void NumberInput(Editor& editor, std::string_view prompt, int16_t& value, int16_t width,
                 int16_t column, int16_t row, uint8_t& endKey) {
  screen::Console& console = editor.tk.screen.console;
  const auto fieldColumn = static_cast<int16_t>(column + static_cast<int16_t>(prompt.size()));
  std::string text = std::to_string(value);
  console.MoveTo(column, row);
  console.Write(prompt);
  console.Write(text);
  for (;;) {
    editor.LineEdit(text, width, fieldColumn, row, FieldExitKeys, endKey);
    if (text.empty()) text.push_back('0');
    const Conversion<int32_t> whole = WholeNumber(text);
    // Outside the 16-bit range the value wraps; the only caller's field is two digits wide.
    value = whole.errorPos == 0 ? static_cast<int16_t>(whole.value) : int16_t{0};
    int16_t errorPos = 0;
    const bool valid = PruZahl(editor.tk, 'i', text, errorPos);
    // The "!" shows the user in the next edit where the fault is.
    if (errorPos > 0 && errorPos <= static_cast<int16_t>(text.size())) {
      text[static_cast<std::size_t>(errorPos - 1)] = '!';
    }
    if (valid) break;
  }
  console.MoveTo(fieldColumn, row);
  console.Write(RightAligned(value, width));
}

void YesNoInput(Editor& editor, std::string_view prompt, uint8_t& answer, int16_t column,
                int16_t row, uint8_t& endKey) {
  ui::Toolkit& tk = editor.tk;
  screen::Console& console = tk.screen.console;
  const auto fieldColumn = static_cast<int16_t>(column + static_cast<int16_t>(prompt.size()));
  console.MoveTo(column, row);
  console.Write(prompt);
  for (;;) {
    console.Write(answer != 0 ? kYes : kNo);
    console.MoveTo(fieldColumn, row);
    const ui::Key pressed = ui::Keyboard::MapKey(tk.keys.GetKey());
    const uint8_t code = pressed.code;
    endKey = code;
    const bool exit = IsFieldExitKey(code);
    if (pressed.extended) {
      if (!exit) tk.keys.Beep();
    } else {
      switch (UpCaseAscii(code)) {
        case 'J':
        case 'T':
        case 'Y':
          answer = 1;
          break;
        case 'F':
        case 'N':
          answer = 0;
          break;
        case ' ':
          answer = answer != 0 ? 0 : 1;
          break;
        default:
          if (!exit) tk.keys.Beep();
      }
    }
    if (exit) return;
  }
}

}  // namespace input
