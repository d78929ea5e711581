/*
 * Turns the readable rule source into a fixed block of CR LF rows and hands back the title
 * separately, since it never enters the bytes. Each line is right-trimmed and sorted by its first
 * characters, and accepted codes and the title collect in one Rules object. The helpers report
 * through their return string, where empty means accepted. The first error ends the run with its
 * line number, and bytes are written only once every line has passed.
 */
#include "holiday_source.h"

#include <array>
#include <vector>

namespace datagen {

namespace {

constexpr std::string_view kTitleKeyword = "title ";
constexpr std::string_view kEmptyRow = "0000";
constexpr std::size_t kCodeLength = 4;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsPrintableAscii(std::string_view text) {
  for (const char c : text) {
    if (c < ' ' || c > '~') return false;
  }
  return true;
}

// A number right-aligned in two characters, a blank instead of a leading zero.
int TwoCharacterNumber(char tens, char units) {
  if (!IsDigit(units)) return 0;
  if (tens == ' ') return units - '0';
  if (tens < '1' || tens > '9') return 0;
  return (tens - '0') * 10 + (units - '0');
}

bool IsDayKey(std::string_view code) {
  // February counts 29 days because a key carries no year, so "29 2" passes and "30 2" fails.
  static constexpr std::array<int, 12> kLongestMonth = {31, 29, 31, 30, 31, 30,
                                                        31, 31, 30, 31, 30, 31};
  const int day = TwoCharacterNumber(code[0], code[1]);
  const int month = TwoCharacterNumber(code[2], code[3]);
  return month >= 1 && month <= 12 && day >= 1 &&
         day <= kLongestMonth[static_cast<std::size_t>(month - 1)];
}

bool IsOffsetRule(std::string_view code) {
  return (code[0] == 'O' || code[0] == 'A') && (code[1] == '+' || code[1] == '-') &&
         IsDigit(code[2]) && IsDigit(code[3]);
}

struct Rules {
  std::vector<std::string> holidays;
  std::vector<std::string> specials;
  std::string title;
};

// Takes one rule line into the rules; the error, if it is not one.
std::string TakeRule(Rules& rules, std::string_view text) {
  const char mark = text[0];
  if (text.size() < 2 + kCodeLength || text[1] != ' ') {
    return "a rule is \"^\" or \"*\", a blank and a four-character code";
  }
  const std::string_view code = text.substr(2, kCodeLength);
  if (!IsDayKey(code) && !IsOffsetRule(code)) {
    return "\"" + std::string(code) + "\" is no day key (\" 6 1\") and no O+NN or A-NN rule";
  }
  // Catches codes that run on, such as "^ 25123", whose first four characters alone would pass as
  // "2512".
  if (text.size() > 2 + kCodeLength && text[2 + kCodeLength] != ' ') {
    return "a blank must follow the four-character code";
  }
  if (mark == '^') {
    // One stored special rule closes the holiday section for the rest of the source.
    if (!rules.specials.empty()) return "holiday rules must come before the special ones";
    if (rules.holidays.size() == kHolidaySectionRows) return "at most 22 holiday rules";
    rules.holidays.emplace_back(code);
    return {};
  }
  if (rules.specials.size() == kSpecialSectionRows) return "at most 3 special rules";
  rules.specials.emplace_back(code);
  return {};
}

std::string TakeTitle(Rules& rules, std::string_view title) {
  // An empty title means none has been seen yet, so an empty one must never be stored.
  if (!rules.title.empty()) return "a second title";
  if (title.empty() || !IsPrintableAscii(title)) return "the title must be printable ASCII";
  rules.title = title;
  return {};
}

std::string TakeLine(Rules& rules, std::string_view text) {
  // Works on trimmed text, so a line of blanks counts as empty; an indented rule or comment is
  // rejected.
  if (text.empty() || text[0] == '#') return {};
  if (text.starts_with(kTitleKeyword)) return TakeTitle(rules, text.substr(kTitleKeyword.size()));
  if (text[0] == '^' || text[0] == '*') return TakeRule(rules, text);
  return "a line is a comment (\"#\"), the title or a rule (\"^\" or \"*\")";
}

void AppendSection(std::string& out, const std::vector<std::string>& codes, int rows) {
  for (int row = 0; row < rows; ++row) {
    const std::size_t index = static_cast<std::size_t>(row);
    // Unused rows get the filler, so the special rules start at row 23 even with few holidays.
    // Codes beyond the row count would be dropped silently; TakeRule's limits prevent that.
    out += index < codes.size() ? std::string_view(codes[index]) : kEmptyRow;
    out += "\r\n";
  }
}

}  // namespace

CompiledHolidaySet CompileHolidaySet(std::string_view source) {
  CompiledHolidaySet result;
  Rules rules;
  for (const SourceLine& line : SplitLines(source)) {
    const std::string error = TakeLine(rules, TrimRight(line.text));
    if (!error.empty()) {
      result.file.error = LineError(line.number, error);
      return result;
    }
  }
  if (rules.title.empty()) {
    result.file.error = "the title line is missing";
    return result;
  }
  AppendSection(result.file.bytes, rules.holidays, kHolidaySectionRows);
  AppendSection(result.file.bytes, rules.specials, kSpecialSectionRows);
  result.title = rules.title;
  return result;
}

}  // namespace datagen
