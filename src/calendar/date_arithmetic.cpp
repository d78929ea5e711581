/*
 * Derives month lengths, offsets and weekdays from the leap flag and the weekday of 1 January that
 * ComputeYearFacts works out. The forms taking a year compute these facts and pass them to the
 * InYear forms. Nothing is stored and no argument is checked.
 */
#include "calendar/date_arithmetic.h"

namespace calendar {

int16_t Sign(int16_t x) {
  if (x < 0) return -1;
  if (x > 0) return 1;
  return 0;
}

int Abs(int16_t x) {
  return x < 0 ? -x : x;
}

YearFacts ComputeYearFacts(int16_t year) {
  YearFacts facts;
  facts.CenturyCode = static_cast<int16_t>(7 - 2 * ((year / 100) % 4));
  // For 2024 this gives 1 - 0 + 1 - 1 = 1, for 1900 it gives 0 - 0 + 1 - 1 = 0.
  facts.Leap = static_cast<int16_t>(Sign(static_cast<int16_t>(year % 100)) -
                                    Sign(static_cast<int16_t>(year % 4)) + 1 -
                                    Sign(static_cast<int16_t>(year % 400)));
  const int16_t y2 = static_cast<int16_t>(year % 100);
  // Leap is subtracted because y2 / 4 already counts this year's leap day, which falls after 1
  // January. For 2024: (24 + 7 + 6 + 6 - 1) % 7 + 1 = 1, a Monday.
  facts.Jan1Weekday =
      static_cast<int16_t>(((y2 + facts.CenturyCode + y2 / 4 + 6 - facts.Leap) % 7) + 1);
  return facts;
}

int16_t MonthLength(int16_t month, int16_t year) {
  return MonthLengthInYear(month, ComputeYearFacts(year).Leap);
}

int16_t MonthLengthInYear(int16_t month, int16_t leap) {
  // 31 or 30 by the alternation that restarts in August; February loses 2 - leap days.
  const auto notFebruary = static_cast<int16_t>(Abs(Sign(static_cast<int16_t>(month - 2))));
  return static_cast<int16_t>(((month + month / 8) % 2) + 30 - (1 - notFebruary) * (2 - leap));
}

int16_t MonthOffset(int16_t month, int16_t year) {
  return MonthOffsetInYear(month, ComputeYearFacts(year).Leap);
}

int16_t MonthOffsetInYear(int16_t month, int16_t leap) {
  return static_cast<int16_t>(2 * (month - 2) + (month + month / 9) / 2 + (month < 3 ? 2 : 0) +
                              (month > 2 ? leap : 0));
}

int16_t WeekdayOf(int16_t day, int16_t month, int16_t year) {
  const YearFacts facts = ComputeYearFacts(year);
  return WeekdayInYear(day, month, facts.Leap, facts.Jan1Weekday);
}

int16_t WeekdayInYear(int16_t day, int16_t month, int16_t leap, int16_t jan1Weekday) {
  // 29 February 2024: (3 + 29 + 1 + 5) % 7 + 1 = 4, a Thursday.
  return static_cast<int16_t>(((MonthOffsetInYear(month, leap) + day + jan1Weekday + 5) % 7) + 1);
}

}  // namespace calendar
