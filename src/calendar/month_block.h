#pragma once
// The text layout of one month, shared by the screen calendar and every printed calendar.
//
// A month block is 7 rows (Monday ... Sunday) of 18 characters: six 3-character cells, one
// per week, each a day number right-aligned in two characters and its mark (" ", "^" for
// the holiday section, "*" for the special section) or three blanks. Rows are separated by
// a line feed and 18 backspaces, so the text written at a console cursor position appears
// as a 7 x 18 rectangle. Row r (0-based) starts at character 37 * r.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "calendar/date_arithmetic.h"
#include "calendar/holidays.h"

namespace calendar {

inline constexpr std::size_t kMonthBlockRows = 7;
inline constexpr std::size_t kMonthBlockRowLength = 18;
inline constexpr std::size_t kMonthBlockRowStride = 37;  // a row and its separator
inline constexpr std::size_t kMonthBlockLength = 240;
static_assert(kMonthBlockRows * kMonthBlockRowLength + (kMonthBlockRows - 1) * 19 ==
              kMonthBlockLength);

// Monday ... Sunday, stored from index 0.
inline constexpr std::array<std::string_view, 7> WeekdayNames = {
    "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"};

// January ... December, stored from index 0; March is spelled without an umlaut.
inline constexpr std::array<std::string_view, 12> MonthNames = {
    "Januar", "Februar", "Maerz",     "April",   "Mai",      "Juni",
    "Juli",   "August",  "September", "Oktober", "November", "Dezember"};

// The block of month 1 ... 12 of state.CurrentYear, using state.Facts and the day keys of
// the holiday table. A day gets the mark of the first table row whose key equals its own.
std::string BuildMonthBlock(const CalendarState& state, const HolidayTable& holidays,
                            int16_t month);

// The twelve blocks of the current year, built on first use. Emptied whenever the year
// changes, after its holidays are prepared.
class MonthCache {
 public:
  const std::string& CachedMonthBlock(const CalendarState& state, const HolidayTable& holidays,
                                      int16_t month);
  void ClearMonthCache();
  bool Empty(int16_t month) const;

 private:
  std::array<std::string, 12> entries_;
};

}  // namespace calendar
