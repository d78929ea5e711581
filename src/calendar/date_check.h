#pragma once
// Checking a typed date DD.MM.YYYY: its shape against the date mask, then month and day.
// Only the verdict is given here; the date entry shows the alert that belongs to it.
#include <string_view>

namespace calendar {

// Day in characters 1 and 2, month in 4 and 5, year in 7 to 10.
inline constexpr std::string_view kDateMask = "XX.XX.XXXX";

// The first fault of a date text, in the order they are checked.
enum class DateFault {
  kNone,   // a valid date
  kShape,  // a character does not fit the date mask
  kMonth,  // month 0 or above 12
  kDay,    // day 0 or above the month's length
};

// The text is cut to ten characters; a shorter one is read as far as it goes, a missing
// field counting 0.
DateFault FindDateFault(std::string_view text);

}  // namespace calendar
