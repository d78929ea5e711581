#pragma once
// Filling the holiday table from the lines of the holiday file "KALENDER.DAT".
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "calendar/holidays.h"

namespace calendar {

// Only the first four characters of a line hold its rule code.
inline constexpr std::size_t kHolidayCodeLength = 4;

// Puts the first four characters of each of the first 25 lines into the table: a rule keeps
// the row of its line, a "0000" line is placed at the end of its section (rows 22, 21, ...
// for lines 1 to 22, rows 25, 24, 23 for lines 23 to 25) and counted there. Rows after the
// last line read become "0000"; rows no line wrote keep their text. Then Rules := Days and
// FileLoaded := true. Returns the number of lines used; below 25 the file is short and the
// caller warns the user.
int16_t ReadHolidayLines(HolidayTable& table, const std::vector<std::string>& lines);

}  // namespace calendar
