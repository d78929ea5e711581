/*
 * Finds the holiday sets in a program directory and turns the user's wish into a HolidayChoice.
 * ChooseHolidays tries the value as the word for the list, then as a set name, then as a path, and
 * reports a miss in the error field instead of throwing. No state is kept: each listing reads the
 * folder and its titles again.
 */
#include "os/holiday_sets.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <system_error>

namespace os {

namespace fs = std::filesystem;

namespace {

constexpr char kSetFolder[] = "feiertage";
constexpr char kSetExtension[] = ".DAT";
constexpr char kTitleFile[] = "titel.txt";
constexpr std::size_t kTitleGap = 2;

bool IsRegularFile(const fs::path& p) {
  // With ec a path that is missing or cannot be examined is simply no regular file.
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

// titel.txt: one "NAME<TAB>TITLE" line per set.
std::map<std::string, std::string> ReadTitles(const fs::path& setDir) {
  std::map<std::string, std::string> titles;
  std::ifstream in(setDir / kTitleFile);
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t tab = line.find('\t');
    // Lines without a tab are ignored, and a name given twice keeps its last title. A missing file
    // yields no titles.
    if (tab != std::string::npos) titles[line.substr(0, tab)] = line.substr(tab + 1);
  }
  return titles;
}

std::string SetNames(const fs::path& programDir) {
  std::string names;
  for (const HolidaySet& set : ListHolidaySets(programDir)) {
    if (!names.empty()) names += ", ";
    names += set.name;
  }
  return names.empty() ? "none" : names;
}

std::optional<fs::path> FindSetFile(const fs::path& programDir, const std::string& name) {
  // A name with a slash is left to ChooseHolidays to try as a path, so a set name cannot lead out
  // of the folder.
  if (name.find('/') != std::string::npos || name == "." || name == "..") return std::nullopt;
  const fs::path file = HolidaySetDir(programDir) / (name + kSetExtension);
  if (!IsRegularFile(file)) return std::nullopt;
  return file;
}

}  // namespace

fs::path HolidaySetDir(const fs::path& programDir) {
  return programDir / kSetFolder;
}

std::vector<HolidaySet> ListHolidaySets(const fs::path& programDir) {
  const fs::path dir = HolidaySetDir(programDir);
  const std::map<std::string, std::string> titles = ReadTitles(dir);
  std::vector<HolidaySet> sets;
  std::error_code ec;
  // A missing folder sets ec, and the list stays empty.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    // The extension has to match in case: a file ending in ".dat" is not listed.
    if (it->path().extension() != kSetExtension || !IsRegularFile(it->path())) continue;
    HolidaySet set{it->path().stem().string(), {}};
    if (const auto title = titles.find(set.name); title != titles.end()) set.title = title->second;
    sets.push_back(std::move(set));
  }
  // Directory entries come in no particular order.
  std::sort(sets.begin(), sets.end(),
            [](const HolidaySet& a, const HolidaySet& b) { return a.name < b.name; });
  return sets;
}

std::string HolidaySetListing(const fs::path& programDir) {
  const std::vector<HolidaySet> sets = ListHolidaySets(programDir);
  std::size_t width = 0;
  for (const HolidaySet& set : sets) width = std::max(width, set.name.size());
  std::string listing;
  for (const HolidaySet& set : sets) {
    listing += set.name;
    // With a longest name of 6, a name of 2 gets 6 - 2 + 2 = 6 blanks, so its title starts at
    // column 8 like the others.
    if (!set.title.empty()) listing += std::string(width - set.name.size() + kTitleGap, ' ');
    listing += set.title + "\n";
  }
  return listing;
}

HolidayChoice ChooseHolidays(const std::optional<std::string>& option, const char* variable,
                             const fs::path& programDir) {
  HolidayChoice choice;
  // An option that is given but empty still overrides the variable and so chooses no set.
  const std::string name = option ? *option : std::string(variable != nullptr ? variable : "");
  if (name.empty()) return choice;
  if (name == kListHolidaySets) {
    choice.list = true;
    return choice;
  }
  // A set goes before a file of the same name in the current directory; "./NAME" reaches the file.
  if (const auto set = FindSetFile(programDir, name)) {
    choice.file = set;
    return choice;
  }
  if (IsRegularFile(name)) {
    std::error_code ec;
    const fs::path absolute = fs::absolute(name, ec);
    choice.file = ec ? fs::path(name) : absolute;
    return choice;
  }
  choice.error = "no holiday set or file '" + name + "' (sets: " + SetNames(programDir) + ")";
  return choice;
}

}  // namespace os
