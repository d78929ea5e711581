/*
 * Converts between a plain day, month and year struct and the day count of std::chrono::sys_days.
 * Tests turn a Date into days with ToSysDays, add or subtract there and come back through
 * FromSysDays; the weekday helper takes the same route. The stream operator makes failed
 * comparisons readable.
 */
#pragma once
// A calendar date for tests, with the proleptic Gregorian calendar of std::chrono as the
// independent reference.
#include <chrono>
#include <cstdint>
#include <ostream>

namespace calendar::testing {

struct Date {
  int16_t day;
  int16_t month;
  int16_t year;
  bool operator==(const Date&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Date& date) {
  return out << date.day << '.' << date.month << '.' << date.year;
}

inline std::chrono::sys_days ToSysDays(const Date& date) {
  return std::chrono::year_month_day{std::chrono::year{date.year},
                                     std::chrono::month{static_cast<unsigned>(date.month)},
                                     std::chrono::day{static_cast<unsigned>(date.day)}};
}

inline Date FromSysDays(std::chrono::sys_days days) {
  const std::chrono::year_month_day ymd{days};
  return {static_cast<int16_t>(static_cast<unsigned>(ymd.day())),
          static_cast<int16_t>(static_cast<unsigned>(ymd.month())),
          static_cast<int16_t>(static_cast<int>(ymd.year()))};
}

// 1 = Monday ... 7 = Sunday.
inline int IsoWeekday(const Date& date) {
  return static_cast<int>(std::chrono::weekday{ToSysDays(date)}.iso_encoding());
}

inline int DaysInMonth(int month, int year) {
  const std::chrono::year_month_day_last last{
      std::chrono::year{year},
      std::chrono::month_day_last{std::chrono::month{static_cast<unsigned>(month)}}};
  return static_cast<int>(static_cast<unsigned>(last.day()));
}

}  // namespace calendar::testing
