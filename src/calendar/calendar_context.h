#pragma once
// The calendar state of one program run with its holidays and month cache, kept together
// because whoever changes the year must renew all three in order.
#include <cstdint>
#include <string>

#include "calendar/date_arithmetic.h"
#include "calendar/holidays.h"
#include "calendar/month_block.h"

namespace calendar {

struct CalendarContext {
  CalendarState state;
  HolidayTable holidays;
  MonthCache cache;

  // The month block of the current year, laid out and cached on first use.
  const std::string& Block(int16_t month) { return cache.CachedMonthBlock(state, holidays, month); }
  // Recomputes the year's facts, prepares its holidays and empties the cache, in that order.
  void RenewYear() {
    state.Facts = ComputeYearFacts(state.CurrentYear);
    PrepareHolidays(holidays, state.CurrentYear);
    cache.ClearMonthCache();
  }
  // Changing to a year by browsing: the year text has no leading zeros.
  void ChangeYear(int16_t year) {
    state.CurrentYear = year;
    state.YearText = std::to_string(year);
    RenewYear();
  }
};

}  // namespace calendar
