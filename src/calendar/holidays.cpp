/*
 * Turns rule codes into the day keys of one year. PrepareHolidays computes the two movable anchors
 * once, then has EvaluateRow read each code from Rules and write the resulting date to Days. Codes
 * starting with O count from Easter Sunday, those with A from the Advent anchor, and others stay
 * as they are. Rules remain untouched by the evaluation, so another year can be prepared from the
 * same table.
 */
#include "calendar/holidays.h"

#include <algorithm>
#include <optional>

#include "calendar/date_arithmetic.h"
#include "calendar/date_shift.h"
#include "text/string_helpers.h"

namespace calendar {

namespace {

using text::IsDigit;

// clang-format off
constexpr std::array<std::string_view, kHolidayRows> kBuiltInRules = {
    " 1 1", " 1 5", " 310", "2512", "2612", "3110", "O-02", "O+01", "O+39", "O+50",
    "O+60", "A-28", "A-32", " 6 1", "15 8", " 111", "0000", "0000", "0000", "0000",
    "0000", "0000",
    "O-47", "0000", "0000",
};
// clang-format on
static_assert(kBuiltInRules.size() == kHolidayRows);

// These counts must match the "0000" rows that close each section of the built-in table, because
// the evaluation skips that many.
constexpr int16_t kBuiltInEmptyHolidayRows = 6;
constexpr int16_t kBuiltInEmptySpecialRows = 2;

struct EasterConstants {
  int16_t n;
  int16_t m;
  int16_t c;
};

// Indexed by century - 15, for the years 1500 to 2399.
// clang-format off
constexpr std::array<EasterConstants, 9> kEasterConstants = {{
    {10, 202, 1},  // 15
    {10, 202, 1},  // 16
    {11, 203, 0},  // 17
    {12, 203, 0},  // 18
    {13, 204, 1},  // 19
    {13, 204, 1},  // 20
    {14, 204, 1},  // 21
    {15, 205, 1},  // 22
    {16, 206, 0},  // 23
}};
// clang-format on

constexpr int16_t kFirstEasterCentury = 15;
constexpr int16_t kLastEasterCentury = 23;

// The years 1500 to 2399 are those the Easter table covers.
bool HasMovableHolidays(int16_t year) {
  const int16_t century = static_cast<int16_t>(year / 100);
  return century >= kFirstEasterCentury && century <= kLastEasterCentury;
}

// Characters 2 to 4 of an "O" or "A" code: leading blanks, an optional sign, then at least
// one digit and nothing else.
std::optional<int16_t> ReadRuleNumber(std::string_view code) {
  // The code must not be empty, which AnchorOf has ensured by then. "O+39" gives 39 and "A-28"
  // gives -28, while a lone "O" has no digits and gives no number.
  const std::string_view number = code.substr(1, 3);
  std::size_t i = 0;
  while (i < number.size() && number[i] == ' ') ++i;
  int16_t sign = 1;
  if (i < number.size() && (number[i] == '+' || number[i] == '-')) {
    if (number[i] == '-') sign = -1;
    ++i;
  }
  if (i == number.size()) return std::nullopt;
  int16_t value = 0;
  for (; i < number.size(); ++i) {
    if (!IsDigit(number[i])) return std::nullopt;
    value = static_cast<int16_t>(value * 10 + (number[i] - '0'));
  }
  return static_cast<int16_t>(sign * value);
}

// The blank padding makes keys match the fixed codes: 5 becomes " 5". Values outside 0 to 99 are
// written in full.
void AppendRightAligned2(std::string& out, int16_t value) {
  if (value >= 0 && value <= 99) {
    out += value < 10 ? ' ' : static_cast<char>('0' + value / 10);
    out += static_cast<char>('0' + value % 10);
    return;
  }
  out += std::to_string(value);
}

enum class Anchor { kNone, kEaster, kAdvent };

Anchor AnchorOf(std::string_view code) {
  if (code.empty()) return Anchor::kNone;
  if (code[0] == 'O' || code[0] == 'o') return Anchor::kEaster;
  if (code[0] == 'A' || code[0] == 'a') return Anchor::kAdvent;
  return Anchor::kNone;
}

struct MovableAnchors {
  DayMonth easter;
  DayMonth advent;
};

void EvaluateRow(HolidayTable& table, int row, int16_t year,
                 const std::optional<MovableAnchors>& anchors) {
  const auto index = static_cast<std::size_t>(row);  // rows 0 ... kHolidayRows - 1
  const std::string& code = table.Rules[index];
  const Anchor anchor = AnchorOf(code);
  if (anchor == Anchor::kNone) return;
  if (!anchors) {
    // Outside the years of the Easter table the row must match no day at all.
    if (!table.Days[index].empty()) table.Days[index][0] = '\0';
    return;
  }
  const std::optional<int16_t> offset = ReadRuleNumber(code);
  // An unreadable number leaves the row's text in Days as it was.
  if (!offset) return;
  DayMonth date = anchor == Anchor::kEaster ? anchors->easter : anchors->advent;
  // The year of the result is dropped: a rule that leads into another year marks that day
  // and month in this one.
  int16_t shiftedYear = year;
  // With "O+39" in 2024, 31 March moves to 9 May and the row becomes " 9 5".
  ShiftDate(date.day, date.month, shiftedYear, *offset);
  table.Days[index] = DayKey(date.day, date.month);
}

}  // namespace

// For 2024: g = 10, d = (204 - 110) % 30 = 4, e = 2521 % 7 = 1 and t = 31, so Easter falls on 31
// March.
DayMonth EasterSunday(int16_t year) {
  // Clamping keeps the table index valid; years outside the table use its nearest century.
  const int16_t century =
      std::clamp(static_cast<int16_t>(year / 100), kFirstEasterCentury, kLastEasterCentury);
  const EasterConstants& k = kEasterConstants[static_cast<std::size_t>(century - 15)];
  const int16_t q = static_cast<int16_t>(year / 4);
  const int16_t g = static_cast<int16_t>(year % 19);
  // g is at most 18, so 11 * g stays below every m in the table and the remainder cannot be
  // negative.
  int16_t d = static_cast<int16_t>((k.m - 11 * g) % 30);
  if (d >= 28) d = static_cast<int16_t>(d - k.c);
  const int16_t e = static_cast<int16_t>((year + q + d - k.n) % 7);
  const int16_t t = static_cast<int16_t>(d + 28 - e);
  // t counts days from the start of March, so 35 would mean 4 April.
  if (t <= 31) return {t, 3};
  return {static_cast<int16_t>(t - 31), 4};
}

// Yields the Sunday on or before 24 December. In 2024 that day is a Tuesday, so w = 2 leads to 22
// December; a Sunday gives 7 % 7 = 0 and stays.
DayMonth AdventAnchor(int16_t year) {
  DayMonth date{24, 12};
  const int16_t w = static_cast<int16_t>(WeekdayOf(date.day, date.month, year) % 7);
  int16_t shiftedYear = year;
  ShiftDate(date.day, date.month, shiftedYear, static_cast<int16_t>(-w));
  return date;
}

// Fixed widths keep keys without a separator distinct: 1 November is " 111", 11 January is "11 1".
std::string DayKey(int16_t day, int16_t month) {
  std::string key;
  AppendRightAligned2(key, day);
  AppendRightAligned2(key, month);
  return key;
}

const std::array<std::string_view, kHolidayRows>& BuiltInRules() {
  return kBuiltInRules;
}

void PrepareHolidays(HolidayTable& table, int16_t year) {
  // Built-in codes are copied afresh on each call, which also clears the dates of the previous
  // year. Rules from a file are kept.
  if (!table.FileLoaded) {
    for (std::size_t row = 0; row < kHolidayRows; ++row) {
      table.Rules[row] = kBuiltInRules[row];
      table.Days[row] = kBuiltInRules[row];
    }
    table.EmptyHolidayRows = kBuiltInEmptyHolidayRows;
    table.EmptySpecialRows = kBuiltInEmptySpecialRows;
  }

  std::optional<MovableAnchors> anchors;
  if (HasMovableHolidays(year)) anchors = MovableAnchors{EasterSunday(year), AdventAnchor(year)};

  // The empty rows of each section are expected at its end and are not evaluated.
  constexpr int kSectionBoundary = kHolidayRows - kSpecialRows;
  // The clamps keep both ends inside their sections whatever the counters hold. With the built-in
  // counts, rows 0 to 15 and row 22 are evaluated.
  const int holidayEnd =
      kSectionBoundary - std::clamp<int>(table.EmptyHolidayRows, 0, kSectionBoundary);
  const int specialEnd = kHolidayRows - std::clamp<int>(table.EmptySpecialRows, 0, kSpecialRows);
  for (int row = 0; row < holidayEnd; ++row) EvaluateRow(table, row, year, anchors);
  for (int row = kSectionBoundary; row < specialEnd; ++row) EvaluateRow(table, row, year, anchors);
}

}  // namespace calendar
