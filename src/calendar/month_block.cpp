#include "calendar/month_block.h"

#include "text/string_helpers.h"

namespace calendar {

namespace {

using text::IsDigit;

constexpr char kLineFeed = '\n';
constexpr char kBackspace = '\b';
constexpr std::size_t kCellLength = 3;
constexpr int kSectionBoundary = kHolidayRows - kSpecialRows;

// Seven blank rows with their separators, the start of every block.
constexpr std::array<char, kMonthBlockLength> BlankBlock() {
  std::array<char, kMonthBlockLength> block{};
  for (std::size_t i = 0; i < kMonthBlockLength; ++i) {
    const std::size_t inRow = i % kMonthBlockRowStride;
    if (inRow < kMonthBlockRowLength) {
      block[i] = ' ';
    } else {
      block[i] = inRow == kMonthBlockRowLength ? kLineFeed : kBackspace;
    }
  }
  return block;
}

constexpr std::array<char, kMonthBlockLength> kBlankBlock = BlankBlock();

// Each day 1 ... 31 right-aligned in two characters.
constexpr std::array<std::array<char, 2>, 32> DayDigits() {
  std::array<std::array<char, 2>, 32> digits{};
  for (std::size_t day = 0; day < 32; ++day) {
    digits[day][0] = day < 10 ? ' ' : static_cast<char>('0' + day / 10);
    digits[day][1] = static_cast<char>('0' + day % 10);
  }
  return digits;
}

constexpr std::array<std::array<char, 2>, 32> kDayDigits = DayDigits();

// The day whose right-aligned two-character form is "ab", or 0 if there is none.
int DayOfKey(char a, char b) {
  if (a == ' ' && b >= '1' && b <= '9') return b - '0';
  if (a >= '1' && a <= '9' && IsDigit(b)) return (a - '0') * 10 + (b - '0');
  return 0;
}

// marks[d] for every day d of the month: the mark of the first table row whose key is the
// day's key. Equivalent to comparing every day's key with every row, in one pass per row.
std::array<char, 32> DayMarks(const HolidayTable& holidays, int16_t month, int16_t monthLength) {
  std::array<char, 32> marks;
  marks.fill(' ');
  const char monthTens = month < 10 ? ' ' : static_cast<char>('0' + month / 10);
  const char monthUnits = static_cast<char>('0' + month % 10);
  for (std::size_t row = 0; row < kHolidayRows; ++row) {
    const std::string& key = holidays.Days[row];
    if (key.size() != 4 || key[2] != monthTens || key[3] != monthUnits) continue;
    const int day = DayOfKey(key[0], key[1]);
    if (day == 0 || day > monthLength || marks[static_cast<std::size_t>(day)] != ' ') continue;
    marks[static_cast<std::size_t>(day)] = row < kSectionBoundary ? '^' : '*';
  }
  return marks;
}

}  // namespace

std::string BuildMonthBlock(const CalendarState& state, const HolidayTable& holidays,
                            int16_t month) {
  const int16_t leap = state.Facts.Leap;
  const int16_t monthLength = MonthLengthInYear(month, leap);
  const int16_t first = WeekdayInYear(1, month, leap, state.Facts.Jan1Weekday);
  const std::array<char, 32> marks = DayMarks(holidays, month, monthLength);

  std::string block(kBlankBlock.data(), kBlankBlock.size());

  // Days run down the weekday rows of one week column, then on to the next column.
  std::size_t weekday = static_cast<std::size_t>(first - 1);
  std::size_t column = 0;
  for (int day = 1; day <= monthLength; ++day) {
    char* cell = &block[weekday * kMonthBlockRowStride + column * kCellLength];
    const auto index = static_cast<std::size_t>(day);
    cell[0] = kDayDigits[index][0];
    cell[1] = kDayDigits[index][1];
    cell[2] = marks[index];
    if (++weekday == kMonthBlockRows) {
      weekday = 0;
      ++column;
    }
  }
  return block;
}

const std::string& MonthCache::CachedMonthBlock(const CalendarState& state,
                                                const HolidayTable& holidays, int16_t month) {
  std::string& entry = entries_[static_cast<std::size_t>(month - 1)];
  if (entry.empty()) entry = BuildMonthBlock(state, holidays, month);
  return entry;
}

void MonthCache::ClearMonthCache() {
  for (std::string& entry : entries_) entry.clear();
}

bool MonthCache::Empty(int16_t month) const {
  return entries_[static_cast<std::size_t>(month - 1)].empty();
}

}  // namespace calendar
