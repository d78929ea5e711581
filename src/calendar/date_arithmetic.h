#pragma once
// Gregorian calendar arithmetic by closed formulas for the years 0 to 9999 (also before
// 1582, year 0 a leap year). All values are 16-bit signed and divisions truncate toward
// zero. Weekdays are numbered 1 = Monday ... 7 = Sunday.
#include <cstdint>
#include <string>

namespace calendar {

struct YearFacts {
  int16_t CenturyCode = 0;  // 7, 5, 3 or 1 for (year div 100) mod 4 = 0, 1, 2, 3
  int16_t Leap = 0;         // 1 for a leap year, else 0
  int16_t Jan1Weekday = 1;  // weekday of 1 January
};

// The year and month the user works with. Whoever changes CurrentYear recomputes Facts,
// prepares the holidays and empties the month cache, in that order.
struct CalendarState {
  int16_t CurrentYear = 0;   // 0 ... 9999
  int16_t CurrentMonth = 1;  // 1 ... 12
  YearFacts Facts;           // always the facts of CurrentYear
  std::string YearText;      // CurrentYear as shown or as typed (at most 4 characters)
  std::string DateText;      // DD.MM.YYYY (at most 10 characters)
};

// -1, 0 or 1.
int16_t Sign(int16_t x);

// The magnitude of x, in int so that the magnitude of -32768 is not lost.
int Abs(int16_t x);

// Century code, leap flag and weekday of 1 January of a year 0 ... 9999.
YearFacts ComputeYearFacts(int16_t year);

// Number of days of a month 1 ... 12.
int16_t MonthLength(int16_t month, int16_t year);
int16_t MonthLengthInYear(int16_t month, int16_t leap);

// A number congruent modulo 7 to the days from 1 January to the first of the month (not a
// day count: 3 for March of a common year).
int16_t MonthOffset(int16_t month, int16_t year);
int16_t MonthOffsetInYear(int16_t month, int16_t leap);

// Weekday 1 ... 7 of a date. The InYear form takes the facts of the date's year so that
// a caller laying out a whole month does not recompute them per day.
int16_t WeekdayOf(int16_t day, int16_t month, int16_t year);
int16_t WeekdayInYear(int16_t day, int16_t month, int16_t leap, int16_t jan1Weekday);

}  // namespace calendar
