#pragma once
// The overview calendar: the whole year on one sheet, four bands of three months, each
// month as the seven weekday rows of its block, boxed by bars and hyphens, 64 columns wide.
// It goes to the printer or into "KALENDER.TXT".
#include <cstdint>
#include <string>
#include <string_view>

#include "print/print_output.h"
#include "print/printed_year.h"

namespace print {

struct PrintContext;

inline constexpr int16_t kOverviewLines = 35;
inline constexpr std::size_t kOverviewWidth = 64;

// Line 1 ... 35 without its line end: 1 the heading, 2 empty, 3 + 8q the separator of band
// q, 4 + 8q ... 10 + 8q its weekday lines, 35 the closing line.
std::string OverviewLine(const PrintedYear& year, int16_t line);
// CR LF after every line but the closing one, which the printer ends with LF CR LF and the
// text file with CR LF CR LF.
std::string_view OverviewLineEnd(int16_t line, OutputMedium medium);
// The whole output for a medium.
std::string OverviewBytes(const PrintedYear& year, OutputMedium medium);

// The print menu's "U": asks for the medium and writes the overview of the current year.
void OverviewCalendar(PrintContext& ctx);

}  // namespace print
