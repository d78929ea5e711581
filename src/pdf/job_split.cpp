#include "pdf/job_split.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "pdf/job_rows.h"

namespace pdf {

namespace {

using namespace std::string_view_literals;

// The first lines of the year overview.
constexpr std::size_t kOverviewIndent = 25;
constexpr std::string_view kOverviewYearOpen = "***  ";
constexpr std::string_view kOverviewYearClose = "  ***";
constexpr std::string_view kOverviewFirstRule = "-------Januar---";
constexpr std::size_t kMaxYearDigits = 4;  // the years 0 to 9999

// The title block of the appointment calendar.
constexpr std::size_t kStarIndent = 46;
constexpr std::size_t kStarCount = 18;
constexpr std::string_view kSpacedYearOpen = "***";
constexpr std::string_view kSpacedYearClose = "  ***";

// The month calendar's band: rows of strips, each a picture column of five and a blank.
constexpr std::size_t kMonthWidth = 120;
constexpr std::size_t kStripWidth = 6;
constexpr std::size_t kNameIndent = 6 * kStripWidth;
constexpr std::size_t kBandRows = 8;

// The top of the desk calendar's frame, on the first sheet: two rows of X, the upper one
// shorter and indented further; the second sheet's rows are the same mirrored.
constexpr std::size_t kFrameTopIndent = 18;
constexpr std::size_t kFrameTopLength = 97;
constexpr std::size_t kFrameSecondIndent = 16;
constexpr std::size_t kFrameSecondLength = 99;

// The line at pos without its end, pos moved past the end (CR LF, LF, CR or form feed).
std::string_view TakeLine(std::string_view input, std::size_t& pos) {
  const std::size_t end = LineEnd(input, pos);
  const std::string_view line = input.substr(pos, end - pos);
  pos = end + 1;
  if (end < input.size() && input[end] == '\r' && pos < input.size() && input[pos] == '\n') ++pos;
  pos = std::min(pos, input.size());
  return line;
}

// The first lines at the start of a text.
template <std::size_t N>
std::array<std::string_view, N> FirstLines(std::string_view text) {
  std::array<std::string_view, N> lines{};
  std::size_t pos = 0;
  for (std::string_view& line : lines) {
    if (pos >= text.size()) break;
    line = TakeLine(text, pos);
  }
  return lines;
}

std::string_view Trimmed(std::string_view line) {
  return line.substr(0, PrintedWidth(line));
}

bool IsRun(std::string_view text, char ch) {
  return std::all_of(text.begin(), text.end(), [ch](char c) { return c == ch; });
}

// blanks, then a run of ch, and nothing printed after it.
bool IsIndentedRun(std::string_view line, std::size_t blanks, char ch, std::size_t length) {
  line = Trimmed(line);
  return line.size() == blanks + length && IsBlank(line.substr(0, blanks)) &&
         IsRun(line.substr(blanks), ch);
}

bool IsDigits(std::string_view text) {
  return !text.empty() && text.size() <= kMaxYearDigits &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<JobDescription> Overview(std::string_view text) {
  const auto lines = FirstLines<3>(text);
  const std::string_view heading = Trimmed(lines[0]);
  const std::size_t open = kOverviewIndent + kOverviewYearOpen.size();
  if (heading.size() <= open + kOverviewYearClose.size() ||
      !IsBlank(heading.substr(0, kOverviewIndent)) ||
      heading.substr(kOverviewIndent, kOverviewYearOpen.size()) != kOverviewYearOpen ||
      !heading.ends_with(kOverviewYearClose) || !IsBlank(lines[1]) ||
      !lines[2].starts_with(kOverviewFirstRule)) {
    return std::nullopt;
  }
  const std::string_view year =
      heading.substr(open, heading.size() - open - kOverviewYearClose.size());
  if (!IsDigits(year)) return std::nullopt;
  JobDescription job;
  job.kind = JobKind::kOverview;
  job.year = year;
  return job;
}

// The year of "***  2  0  2  7  ***" after blanks.
std::optional<std::string> SpacedYear(std::string_view line) {
  line = Trimmed(line);
  line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
  if (!line.starts_with(kSpacedYearOpen) || !line.ends_with(kSpacedYearClose)) return std::nullopt;
  line = line.substr(kSpacedYearOpen.size(),
                     line.size() - kSpacedYearOpen.size() - kSpacedYearClose.size());
  std::string year;
  for (; line.size() >= 3 && line.substr(0, 2) == "  "; line.remove_prefix(3)) {
    year.push_back(line[2]);
  }
  if (!line.empty() || !IsDigits(year)) return std::nullopt;
  return year;
}

std::optional<JobDescription> Appointment(std::string_view text) {
  const auto lines = FirstLines<3>(text);
  if (!IsIndentedRun(lines[0], kStarIndent, '*', kStarCount) || lines[2] != lines[0]) {
    return std::nullopt;
  }
  const std::optional<std::string> year = SpacedYear(lines[1]);
  if (!year) return std::nullopt;
  JobDescription job;
  job.kind = JobKind::kAppointment;
  job.year = *year;
  return job;
}

// A row of a band of the month calendar: 20 strips whose sixth columns are blank, printed
// in one character (dot) only; the name's indent blank where it is.
bool IsBandRow(std::string_view row, char& dot, bool nameIndent) {
  if (row.size() != kMonthWidth) return false;
  if (nameIndent && !IsBlank(row.substr(0, kNameIndent))) return false;
  for (std::size_t column = 0; column < row.size(); ++column) {
    const char ch = row[column];
    if (IsBlankCode(ch)) continue;
    if (column % kStripWidth == kStripWidth - 1) return false;
    if (dot == '\0') dot = ch;
    if (ch != dot) return false;
  }
  return true;
}

std::optional<JobDescription> Month(std::string_view text) {
  const auto lines = FirstLines<kBandRows + 1>(text);
  char dot = '\0';
  for (std::size_t row = 0; row < kBandRows; ++row) {
    if (!IsBandRow(lines[row], dot, true)) return std::nullopt;
  }
  if (dot == '\0' || !lines[kBandRows].empty()) return std::nullopt;
  JobDescription job;
  job.kind = JobKind::kMonth;
  return job;
}

std::optional<JobDescription> Desk(std::string_view text) {
  const auto lines = FirstLines<2>(text);
  JobDescription job;
  job.kind = JobKind::kDesk;
  if (IsIndentedRun(lines[0], kFrameTopIndent, 'X', kFrameTopLength) &&
      IsIndentedRun(lines[1], kFrameSecondIndent, 'X', kFrameSecondLength)) {
    job.pass = 1;
    return job;
  }
  if (IsIndentedRun(lines[0], 0, 'X', kFrameTopLength) &&
      IsIndentedRun(lines[1], 0, 'X', kFrameSecondLength)) {
    job.pass = 2;
    return job;
  }
  return std::nullopt;
}

// The job that begins at the start of text, if one does.
std::optional<JobDescription> JobBeginning(std::string_view text) {
  // Each calendar's first character tells which of them it may be.
  const std::size_t first = text.find_first_not_of(" \0"sv);
  if (first == std::string_view::npos) return std::nullopt;
  switch (text[first]) {
    case '*':
      if (first == kOverviewIndent) return Overview(text);
      return first == kStarIndent ? Appointment(text) : std::nullopt;
    case 'X':
      return first == 0 || first == kFrameTopIndent ? Desk(text) : std::nullopt;
    case '\r':
    case '\n':
    case '\f':
      return std::nullopt;
    default:
      return first >= kNameIndent && first < kMonthWidth ? Month(text) : std::nullopt;
  }
}

bool PrintsSomething(std::string_view text) {
  return text.find_first_not_of(" \0\r\n\f\x1A"sv) != std::string_view::npos;
}

}  // namespace

std::vector<JobPart> SplitJobs(std::string_view input) {
  std::vector<JobPart> parts;
  std::size_t partStart = 0;
  JobDescription current;  // of the part that begins at partStart
  for (std::size_t pos = 0; pos < input.size(); TakeLine(input, pos)) {
    const std::optional<JobDescription> job = JobBeginning(input.substr(pos));
    if (!job) continue;
    const std::string_view before = input.substr(partStart, pos - partStart);
    if (!parts.empty() || current.kind || PrintsSomething(before)) {
      parts.push_back({before, current});
      partStart = pos;
    }
    current = *job;
  }
  parts.push_back({input.substr(partStart), current});
  return parts;
}

}  // namespace pdf
