/*
 * Checks PruZahl on one text as each of the kinds 'i', 'l' and 'r' without computing the right
 * answer itself. CheckKind holds the verdict and the error position against rules that follow from
 * the text: IsPlainNumber finds texts that must pass, HasForeignCharacter texts that must fail,
 * and StrtodTakesAll limits what may pass as a real number.
 */
#include "fuzz/number_check_entry.h"

#include <cerrno>
#include <cstdlib>
#include <string>

#include "input/checked_input.h"
#include "ui/toolkit.h"

namespace fuzz {

namespace {

constexpr std::size_t kMaxText = 255;
// The largest such number, 999999999, is below 2147483647, so size alone is no reason to reject
// it.
constexpr std::size_t kMaxPlainDigits = 9;
constexpr std::string_view kNumberCharacters = " +-.0123456789$abcdefABCDEF";

// Blanks, an optional sign and one to nine decimal digits: a whole number that every kind
// accepts.
bool IsPlainNumber(std::string_view text) {
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) return false;
  if (text[i] == '+' || text[i] == '-') ++i;
  const std::string_view digits = text.substr(i);
  return !digits.empty() && digits.size() <= kMaxPlainDigits &&
         digits.find_first_not_of("0123456789") == std::string_view::npos;
}

// A character that no kind of number holds.
bool HasForeignCharacter(std::string_view text) {
  return text.find_first_not_of(kNumberCharacters) != std::string_view::npos;
}

// The C library reads the whole text as a real number.
bool StrtodTakesAll(std::string_view text) {
  const std::string copy(text);
  char* end = nullptr;
  errno = 0;
  std::strtod(copy.c_str(), &end);
  return end == copy.c_str() + copy.size();
}

void CheckKind(ui::Toolkit& tk, char kind, std::string_view text) {
  // Lies outside the allowed range, so a position that PruZahl leaves unset is reported below.
  int16_t errorPos = -100;
  const bool valid = input::PruZahl(tk, kind, text, errorPos);
  const auto size = static_cast<int16_t>(text.size());
  const auto fail = [&](std::string_view what) {
    Fail(std::string("PruZahl '") + kind + "' of \"" + std::string(text) + "\" (error position " +
         std::to_string(errorPos) + "): " + std::string(what));
  };
  // One past the end is allowed for a text that stops too soon: "+" as a whole number gives 2.
  if (errorPos < 0 || errorPos > size + 1) fail("error position outside the text");
  if (valid != (errorPos < 1)) fail("result and error position disagree");
  if (!valid && IsPlainNumber(text)) fail("rejects a plain whole number");
  if (valid && HasForeignCharacter(text)) fail("accepts a character of no number");
  if (kind != 'r') return;
  // For a real number the position past the end moves back, so "1." gives 2 and not 3.
  if (errorPos > size) fail("error position past the last character");
  if (valid && !text.empty() && !StrtodTakesAll(text)) fail("accepts what strtod does not");
}

}  // namespace

void FuzzNumberCheck(Bytes data) {
  const std::string_view text = AsText(data).substr(0, kMaxText);
  // One Enter for the alert of each of the three kinds.
  const MachineRun run{{}, FixedKeys("<Enter><Enter><Enter>")};
  RunWithToolkit(run, [text](ui::Toolkit& tk) {
    for (const char kind : {'i', 'l', 'r'}) CheckKind(tk, kind, text);
  });
}

}  // namespace fuzz
