#pragma once
// The month calendar: one month of the current year in big letters on continuous paper,
// the month's name and its seven weekday rows, every character drawn from its 5 x 8
// picture in "ACDAT.DAT". It goes to the printer only.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace print {

struct PrintContext;

inline constexpr std::size_t kMonthTextLines = 8;
inline constexpr std::size_t kMonthTextWidth = 20;

using MonthTextLines = std::array<std::string, kMonthTextLines>;
// The pictures of the 20 characters of each text line.
using MonthPictures = std::array<std::vector<std::string>, kMonthTextLines>;

// Line 0: six blanks and the month's name; lines 1 ... 7: the weekday abbreviation and the
// block row of that weekday. All 20 characters wide.
MonthTextLines MonthCalendarLines(int16_t month, std::string_view block);

// Row 1 ... 8 of a character's picture as printed: its 5 bytes and a blank, with "#" made a
// full block (219) for a printer with block graphics.
std::string MonthCalendarStrip(std::string_view picture, int16_t row, bool graphics);
// The strips of all pictures of a text line for one picture row.
std::string MonthCalendarPictureLine(const std::vector<std::string>& pictures, int16_t row,
                                     bool graphics);
// The whole output: per text line its 8 picture lines and an empty line, each ended by
// CR LF.
std::string MonthCalendarBytes(const MonthPictures& pictures, bool graphics);

// The print menu's "M": asks for the month and the printer's graphics and prints.
void MonthCalendar(PrintContext& ctx);

}  // namespace print
