#pragma once
// A calendar context set up for one year with the built-in holidays, and the printed view
// of it, for the tests of the printed calendars.
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "calendar/calendar_context.h"
#include "print/printed_year.h"

namespace print::testing {

class TestYear {
 public:
  TestYear(int16_t year, std::string yearText)
      : calendar_(std::make_unique<calendar::CalendarContext>()) {
    calendar_->state.CurrentYear = year;
    calendar_->state.YearText = std::move(yearText);
    calendar_->RenewYear();
    year_ = ReadPrintedYear(*calendar_);
  }
  explicit TestYear(int16_t year) : TestYear(year, std::to_string(year)) {}

  // Replaces the year's day keys by the given ones (row 1 ... 25 and key) and lays the
  // months out again.
  TestYear& WithDayKeys(std::initializer_list<std::pair<int, std::string>> keys) {
    calendar_->holidays.Days.fill("");
    for (const auto& [row, key] : keys)
      calendar_->holidays.Days[static_cast<std::size_t>(row - 1)] = key;
    calendar_->cache.ClearMonthCache();
    year_ = ReadPrintedYear(*calendar_);
    return *this;
  }

  const PrintedYear& Year() const { return year_; }
  calendar::CalendarContext& Calendar() { return *calendar_; }

 private:
  std::unique_ptr<calendar::CalendarContext> calendar_;
  PrintedYear year_;
};

}  // namespace print::testing
