/*
 * Cuts the texts that calendars print out of month blocks collected once for the year.
 * ReadPrintedYear fills the PrintedYear that the day functions take; a day's place in its block is
 * then computed from the year's facts, not searched for. Most results are views into the blocks or
 * name tables, while DayEntry and PadRight build strings of their own.
 */
#include "print/printed_year.h"

#include "calendar/calendar_context.h"
#include "calendar/month_block.h"

namespace print {

namespace {

constexpr char kHolidayMark = '^';
constexpr char kRuledFill = '_';
constexpr char kDottedFill = '.';
constexpr std::size_t kCellLength = 3;
constexpr std::size_t kWeekdayAbbreviationLength = 2;

struct CellPlace {
  int16_t weekday;
  std::size_t offset;  // 0-based position of the cell in the month block
};

// Row: the day's weekday; week column: (first + d - 2) div 7 with first the weekday of the
// 1st.
CellPlace PlaceOfDay(const PrintedYear& year, int16_t month, int16_t day) {
  const int16_t leap = year.facts.Leap;
  const int16_t jan1 = year.facts.Jan1Weekday;
  const int16_t weekday = calendar::WeekdayInYear(day, month, leap, jan1);
  const int16_t first = calendar::WeekdayInYear(1, month, leap, jan1);
  // Both numbers count from 1, hence the 2 taken off. With the 1st on a Wednesday (3), Sunday the
  // 5th gives 6 / 7 = 0, and Monday the 6th gives 7 / 7 = 1, the next column.
  const auto week = static_cast<std::size_t>((first + day - 2) / 7);
  return {weekday, week * kCellLength +
                       static_cast<std::size_t>(weekday - 1) * calendar::kMonthBlockRowStride};
}

}  // namespace

PrintedYear ReadPrintedYear(calendar::CalendarContext& calendar) {
  PrintedYear year;
  for (int16_t month = 1; month <= 12; ++month) {
    year.blocks[static_cast<std::size_t>(month - 1)] = calendar.Block(month);
  }
  year.facts = calendar.state.Facts;
  year.yearText = calendar.state.YearText;
  return year;
}

std::string_view WeekdayAbbreviation(int16_t weekday) {
  return calendar::WeekdayNames[static_cast<std::size_t>(weekday - 1)].substr(
      0, kWeekdayAbbreviationLength);
}

std::string_view MonthName(int16_t month) {
  return calendar::MonthNames[static_cast<std::size_t>(month - 1)];
}

std::string_view MonthBlockRow(std::string_view block, int16_t weekday) {
  return block.substr(static_cast<std::size_t>(weekday - 1) * calendar::kMonthBlockRowStride,
                      calendar::kMonthBlockRowLength);
}

std::string_view DayCell(const PrintedYear& year, int16_t month, int16_t day) {
  return year.Block(month).substr(PlaceOfDay(year, month, day).offset, kCellLength);
}

std::string DayEntry(const PrintedYear& year, int16_t month, int16_t day, int16_t fillCount) {
  // The weekday is needed as well as the cell, so the place is kept here; going through DayCell
  // would mean computing it twice.
  const CellPlace place = PlaceOfDay(year, month, day);
  const std::string_view cell = year.Block(month).substr(place.offset, kCellLength);
  const char mark = cell[2];
  const bool dotted = place.weekday >= 6 || mark == kHolidayMark;
  std::string entry;
  entry.reserve(6 + static_cast<std::size_t>(fillCount > 0 ? fillCount : 0));
  entry.append(cell.substr(0, 2));
  entry.push_back('.');
  entry.push_back(mark);
  entry.append(WeekdayAbbreviation(place.weekday));
  // Zero or less leaves the bare six characters; without this test a negative count would turn
  // into a huge std::size_t.
  if (fillCount > 0)
    entry.append(static_cast<std::size_t>(fillCount), dotted ? kDottedFill : kRuledFill);
  return entry;
}

std::string PadRight(std::string_view text, std::size_t width) {
  std::string padded(text.substr(0, width));
  padded.resize(width, ' ');
  return padded;
}

}  // namespace print
