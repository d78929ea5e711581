/*
 * Splits a typed date into its fields once it fits the mask and returns the first fault found, so
 * later checks can rely on the earlier ones.
 */
#include "calendar/date_check.h"

#include <cstddef>
#include <cstdint>

#include "calendar/date_arithmetic.h"
#include "text/string_helpers.h"

namespace calendar {

namespace {

constexpr std::size_t kDateLength = 10;

// The decimal number in characters first..last (1-based) of the text; missing ones count 0.
int16_t Field(std::string_view text, std::size_t first, std::size_t last) {
  int16_t value = 0;
  // The second bound stops at the end of a short text, so no character beyond it is read.
  for (std::size_t i = first; i <= last && i <= text.size(); ++i) {
    value = static_cast<int16_t>(value * 10 + (text[i - 1] - '0'));
  }
  return value;
}

}  // namespace

DateFault FindDateFault(std::string_view text) {
  text = text.substr(0, kDateLength);
  if (!text::FitsDigitMask(kDateMask, text)) return DateFault::kShape;
  const int16_t year = Field(text, 7, 10);
  const int16_t month = Field(text, 4, 5);
  const int16_t day = Field(text, 1, 2);
  if (month == 0 || month > 12) return DateFault::kMonth;
  // MonthLength expects a month from 1 to 12, so the month is checked first. "29.02.2023" fails
  // here, as that February has 28 days.
  if (day == 0 || day > MonthLength(month, year)) return DateFault::kDay;
  return DateFault::kNone;
}

}  // namespace calendar
