#pragma once
// The ready-made holiday sets in the program directory's folder feiertage/ (NAME.DAT, with
// the titles in titel.txt), and the choice of one by --holidays NAME or TAVO_HOLIDAYS. The
// chosen file is read in place of "KALENDER.DAT" (see FileSystemConfig::standIns).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace os {

// The environment variable that chooses a set when the option is not given.
inline constexpr const char* kHolidaysVariable = "TAVO_HOLIDAYS";
// The DOS name the chosen set's file stands in for.
inline constexpr std::string_view kHolidayFileDosName = "KALENDER.DAT";
// The name that asks for the list of the sets instead of one of them.
inline constexpr std::string_view kListHolidaySets = "list";

struct HolidaySet {
  std::string name;   // the file name without ".DAT"
  std::string title;  // empty when titel.txt names none
};

// The folder of the sets in a program directory.
std::filesystem::path HolidaySetDir(const std::filesystem::path& programDir);

// The sets there, by name.
std::vector<HolidaySet> ListHolidaySets(const std::filesystem::path& programDir);

// One line per set: the name, padded so that the titles line up, and the title.
std::string HolidaySetListing(const std::filesystem::path& programDir);

struct HolidayChoice {
  bool list = false;                          // "list": show the sets and end
  std::optional<std::filesystem::path> file;  // the rule file to read; none: KALENDER.DAT
  std::string error;                          // not empty: no such set or file
};

// The option's value when one was given, else the variable's (null: not set; empty: none).
// A value is a set name, or else the path of a rule file of one's own (relative to the
// current directory of this process).
HolidayChoice ChooseHolidays(const std::optional<std::string>& option, const char* variable,
                             const std::filesystem::path& programDir);

}  // namespace os
