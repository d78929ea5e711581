#pragma once
// What every printed calendar reads of the current year: the twelve month blocks, the
// year's facts and its text, and the texts the calendars cut out of the blocks.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "calendar/date_arithmetic.h"

namespace calendar {
struct CalendarContext;
}

namespace print {

struct PrintedYear {
  std::array<std::string_view, 12> blocks;  // the MonthBlock of months 1 ... 12, from index 0
  calendar::YearFacts facts;
  std::string_view yearText;

  std::string_view Block(int16_t month) const {
    return blocks[static_cast<std::size_t>(month - 1)];
  }
};

// The current year of the calendar, its blocks taken from the month cache (months missing
// there are laid out and stored first). The views stay valid until the year changes.
PrintedYear ReadPrintedYear(calendar::CalendarContext& calendar);

// "Mo" ... "So" for weekday 1 (Monday) ... 7 (Sunday).
std::string_view WeekdayAbbreviation(int16_t weekday);
// The month's name, "Januar" ... "Dezember", month 1 ... 12.
std::string_view MonthName(int16_t month);

// The 18 characters of row weekday (1 ... 7) of a month block: six week cells.
std::string_view MonthBlockRow(std::string_view block, int16_t weekday);

// The three characters (day number and mark) of day d of the month in its block; three
// blanks for a day the month does not have.
std::string_view DayCell(const PrintedYear& year, int16_t month, int16_t day);

// Day d of a month as the appointment and desk calendars print it: the day number, a point,
// the mark, the weekday abbreviation and fillCount fill characters ("." on Saturdays,
// Sundays and days marked "^", "_" otherwise): 6 + fillCount characters.
std::string DayEntry(const PrintedYear& year, int16_t month, int16_t day, int16_t fillCount);

// text, cut or filled with blanks to width characters.
std::string PadRight(std::string_view text, std::size_t width);

}  // namespace print
