#pragma once
// The appointment calendar: the year as three bands of four months side by side, one
// printed line per day with a ruled writing line behind working days and a dotted one
// behind weekends and public holidays. It goes to the printer only.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "print/printed_year.h"

namespace print {

struct PrintContext;

inline constexpr int16_t kAppointmentBands = 3;
inline constexpr int16_t kAppointmentBandLines = 39;  // the names, days 1 ... 31, 7 empty lines
inline constexpr int16_t kAppointmentMonthsPerBand = 4;
inline constexpr std::size_t kAppointmentColumnWidth = 30;

// The three heading lines (the stars and the spaced year) and the three empty lines after
// them, with their line ends.
std::string AppointmentHeading(std::string_view yearText);
// The month's column of a band line: on line 0 its name, on lines 1 ... 31 the day entry
// (or blanks for a day the month does not have) and a blank; empty on lines 32 ... 38.
std::string AppointmentColumn(const PrintedYear& year, int16_t month, int16_t line);
// Band line 0 ... 38 of band 0 ... 2 without its line end.
std::string AppointmentBandLine(const PrintedYear& year, int16_t band, int16_t line);
// The whole output.
std::string AppointmentBytes(const PrintedYear& year);

// The print menu's "T".
void AppointmentCalendar(PrintContext& ctx);

}  // namespace print
