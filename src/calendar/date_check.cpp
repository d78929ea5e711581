#include "calendar/date_check.h"

#include <string>

#include "calendar/date_arithmetic.h"
#include "ui/alert.h"

namespace calendar {

namespace {

constexpr std::string_view kDateMask = "XX.XX.XXXX";
constexpr std::size_t kDateLength = 10;

// The decimal number in characters first..last (1-based) of the text; missing ones count 0.
int16_t Field(std::string_view text, std::size_t first, std::size_t last) {
  int16_t value = 0;
  for (std::size_t i = first; i <= last && i <= text.size(); ++i) {
    value = static_cast<int16_t>(value * 10 + (text[i - 1] - '0'));
  }
  return value;
}

}  // namespace

bool CheckDigitMask(ui::Toolkit& tk, std::string_view mask, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool fits = i < mask.size() && (mask[i] == 'X' ? (c >= '0' && c <= '9') : c == mask[i]);
    if (fits) continue;
    ui::Warn(tk, "***  A C H T U N G !  Falsche Eingabe! ***@/// Maske:" + std::string(mask) +
                     " ///@/// Nur Ziffern erlaubt!  ///");
    return false;
  }
  return true;
}

bool CheckDateText(ui::Toolkit& tk, std::string_view text) {
  text = text.substr(0, kDateLength);
  if (!CheckDigitMask(tk, kDateMask, text)) {
    ui::Warn(tk, "*** Mach keinen Mist, das gibt`s nicht! ***");
    return false;
  }
  const int16_t year = Field(text, 7, 10);
  const int16_t month = Field(text, 4, 5);
  const int16_t day = Field(text, 1, 2);
  if (month == 0 || month > 12) {
    ui::Warn(tk, "*** Denk doch mal nach, M e n s c h! ***");
    return false;
  }
  if (day == 0 || day > MonthLength(month, year)) {
    ui::Warn(tk, "*** Tut mir leid, das kann nicht sein! ***");
    return false;
  }
  return true;
}

}  // namespace calendar
