#include "calendar/date_shift.h"

#include "calendar/date_arithmetic.h"

namespace calendar {

namespace {

int16_t YearLength(int16_t year) {
  return static_cast<int16_t>(365 + ComputeYearFacts(year).Leap);
}

int16_t Length(int16_t month, int16_t year) {
  return MonthLengthInYear(month, ComputeYearFacts(year).Leap);
}

// The month that a step of whole months in direction s leaves: the date's own month going
// forwards, the month before it going backwards.
int16_t LengthOfMonthLeft(int16_t month, int16_t year, int16_t s) {
  if (s > 0) return Length(month, year);
  if (month == 1) return Length(12, static_cast<int16_t>(year - 1));
  return Length(static_cast<int16_t>(month - 1), year);
}

void NextMonth(int16_t& month, int16_t& year) {
  ++month;
  if (month == 13) {
    month = 1;
    ++year;
  }
}

void PreviousMonth(int16_t& month, int16_t& year) {
  --month;
  if (month == 0) {
    month = 12;
    --year;
  }
}

}  // namespace

void ShiftDate(int16_t& day, int16_t& month, int16_t& year, int16_t n) {
  // 29 February is treated as the day after 28 February so that whole years can be walked.
  if (month == 2 && day == 29) {
    day = 28;
    ++n;
  }
  if (n == 0) return;

  const int16_t s = Sign(n);
  const int16_t after = month * 100 + day > 229 ? 1 : -1;
  // Offset of the year whose 29 February a step of one whole year can cross.
  const int16_t yo = Sign(static_cast<int16_t>(after + s));

  while (Abs(n) >= YearLength(static_cast<int16_t>(year + yo))) {
    const int16_t yearBefore = year;
    year = static_cast<int16_t>(year + s);
    n = static_cast<int16_t>(n - s * YearLength(static_cast<int16_t>(yearBefore + yo)));
  }

  int16_t monthLeft = LengthOfMonthLeft(month, year, s);
  while (Abs(n) >= monthLeft && (s > 0 || -n > day)) {
    if (s > 0) {
      NextMonth(month, year);
    } else {
      PreviousMonth(month, year);
    }
    n = static_cast<int16_t>(n - s * monthLeft);
    monthLeft = LengthOfMonthLeft(month, year, s);
  }

  day = static_cast<int16_t>(day + n);
  while (day > Length(month, year)) {
    day = static_cast<int16_t>(day - Length(month, year));
    NextMonth(month, year);
  }
  while (day < 1) {
    PreviousMonth(month, year);
    day = static_cast<int16_t>(day + Length(month, year));
  }
}

}  // namespace calendar
