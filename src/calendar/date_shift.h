#pragma once
// Moving a date by a number of days without a day count: whole years, then whole months,
// then the remaining days.
#include <cstdint>

namespace calendar {

// Replaces the valid date day.month.year by the date n days later (earlier for a negative
// n). The result is the plain Gregorian one whenever it lies in the years 1 to 9999.
void ShiftDate(int16_t& day, int16_t& month, int16_t& year, int16_t n);

}  // namespace calendar
