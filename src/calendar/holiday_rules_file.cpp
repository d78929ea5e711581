/*
 * Distributes the file's codes over the two sections of the table, gathering empty lines at each
 * section's end, where PrepareHolidays skips as many rows as the counters say.
 */
#include "calendar/holiday_rules_file.h"

#include <string_view>

namespace calendar {

namespace {

constexpr std::string_view kEmptyRow = "0000";
constexpr int kSectionBoundary = kHolidayRows - kSpecialRows;

}  // namespace

int16_t ReadHolidayLines(HolidayTable& table, const std::vector<std::string>& lines) {
  table.FileLoaded = true;
  table.EmptyHolidayRows = 0;
  table.EmptySpecialRows = 0;

  int16_t used = 0;
  for (const std::string& line : lines) {
    if (used >= kHolidayRows) break;
    const std::string_view code = std::string_view(line).substr(0, kHolidayCodeLength);
    ++used;
    if (code != kEmptyRow) {
      table.Days[static_cast<std::size_t>(used - 1)] = code;
    } else if (used <= kSectionBoundary) {
      // The first empty line among the first 22 goes to index 21, the second to index 20.
      table.Days[static_cast<std::size_t>(kSectionBoundary - 1 - table.EmptyHolidayRows)] =
          kEmptyRow;
      ++table.EmptyHolidayRows;
    } else {
      table.Days[static_cast<std::size_t>(kHolidayRows - 1 - table.EmptySpecialRows)] = kEmptyRow;
      ++table.EmptySpecialRows;
    }
  }

  // Rows of a short file's missing lines are empty; the counters stay as read.
  for (auto row = static_cast<std::size_t>(used); row < kHolidayRows; ++row) {
    table.Days[row] = kEmptyRow;
  }

  // EvaluateRow later overwrites Days with the dates of one year, so Rules must keep the codes for
  // the next year.
  table.Rules = table.Days;
  return used;
}

}  // namespace calendar
