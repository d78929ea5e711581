#pragma once
// The 25 holiday rules and their day keys for the current year.
//
// A rule code is a day key (" 1 5" is 1 May), "O" or "A" (also lower case) followed by a
// whole number of up to three characters (days after Easter Sunday or after the Advent
// anchor, before it when negative), or "0000" for an empty row. Any other text is kept as
// it is and marks a day only if it equals that day's key.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace calendar {

struct DayMonth {
  int16_t day;
  int16_t month;
};

// Gregorian Easter Sunday, for the years 1500 to 2399 only.
DayMonth EasterSunday(int16_t year);

// The Sunday on or before 24 December of the year.
DayMonth AdventAnchor(int16_t year);

// Four characters: day and month, each right-aligned in two with a blank instead of a
// leading zero (" 1 5" is 1 May, "2512" is 25 December).
std::string DayKey(int16_t day, int16_t month);

// Rows 1 to 22 (index 0 to 21) form the holiday section, marked "^" in the calendars; the
// last three rows the special section, marked "*".
inline constexpr int kHolidayRows = 25;
inline constexpr int kSpecialRows = 3;

struct HolidayTable {
  std::array<std::string, kHolidayRows> Rules;  // the rule codes
  std::array<std::string, kHolidayRows> Days;   // day key of each rule for the current year
  int16_t EmptyHolidayRows = 0;                 // "0000" rows at the end of the holiday section
  int16_t EmptySpecialRows = 0;                 // "0000" rows at the end of the special section
  bool FileLoaded = false;                      // the rules came from the holiday file
};

// The rule set used while no holiday file was read.
const std::array<std::string_view, kHolidayRows>& BuiltInRules();

// Fills Days for the year (loading the built-in rules first while no file was read). Only
// the rows before each section's empty rows are evaluated. Easter and Advent rules mark
// nothing outside the years 1500 to 2399; a rule whose number cannot be read keeps its text.
void PrepareHolidays(HolidayTable& table, int16_t year);

}  // namespace calendar
