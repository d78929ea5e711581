#pragma once
// Holiday tables of the tests' own rules, set up as the holiday file leaves them.
#include <string>
#include <vector>

#include "calendar/holidays.h"

namespace calendar::testing {

// rules: up to 25 codes from row 1; missing rows are "0000".
inline HolidayTable TableOfRules(const std::vector<std::string>& rules, int16_t emptyHolidayRows,
                                 int16_t emptySpecialRows) {
  HolidayTable table;
  for (int row = 0; row < kHolidayRows; ++row) {
    table.Rules[row] = row < static_cast<int>(rules.size()) ? rules[row] : "0000";
  }
  table.Days = table.Rules;
  table.EmptyHolidayRows = emptyHolidayRows;
  table.EmptySpecialRows = emptySpecialRows;
  table.FileLoaded = true;
  return table;
}

}  // namespace calendar::testing
