#include "text/print_job_words.h"

namespace text {

namespace {

// The months as a title spells them; the month blocks write March without its umlaut.
constexpr std::array<std::string_view, 12> kTitleMonths = {
    "Januar", "Februar", "M\x84rz",   "April",   "Mai",      "Juni",
    "Juli",   "August",  "September", "Oktober", "November", "Dezember"};

}  // namespace

std::string_view PaperInGerman(std::string_view paper) {
  if (paper == kA4SquarePaper) return "A4 quadrat";
  if (paper == kFanfoldLandscapePaper) return "Leporello A4 quer";
  return {};
}

std::string PrintJobTitle(std::string_view german, int month, std::string_view year, int pass) {
  std::string title(german);
  if (month >= 1 && month <= 12) {
    title.append(" ").append(kTitleMonths[static_cast<std::size_t>(month - 1)]);
  }
  if (!year.empty()) title.append(" ").append(year);
  if (pass > 0) title.append(", Blatt ").append(std::to_string(pass));
  return title;
}

}  // namespace text
