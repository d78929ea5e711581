#pragma once
// A ready-made holiday rule file ("KALENDER.DAT" form) from its readable source.
//
// The source holds comment lines ("#"), empty lines, one title line and the rules in order:
//
//   title Bayern (DE-BY)
//   ^  6 1 Heilige Drei Koenige
//   ^ O+60 Fronleichnam
//   * O-47 Fastnachtsdienstag
//
// A rule line is its section's mark ("^" holiday, "*" special day), a blank, the rule code
// in exactly four characters (a day key such as " 6 1" or "2512", or "O" or "A" with a
// signed two-digit number of days after Easter Sunday or the Advent anchor), then a blank
// and the holiday's name. Holiday rules come first (at most 22), then the special ones (at
// most 3). The title is printable ASCII.
//
// The output is the 25 lines the program reads, CR LF each: the holiday rules, "0000" up
// to line 22, the special rules, "0000" up to line 25.
#include <string>
#include <string_view>

#include "source_text.h"

namespace datagen {

inline constexpr int kHolidaySectionRows = 22;
inline constexpr int kSpecialSectionRows = 3;

struct CompiledHolidaySet {
  Compiled file;
  std::string title;
};

CompiledHolidaySet CompileHolidaySet(std::string_view source);

}  // namespace datagen
