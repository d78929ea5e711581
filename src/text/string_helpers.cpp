/*
 * Small routines on single-byte strings whose umlauts have their code page 437 values: mask check,
 * repetition, word splitting, upper case and a search for unprintable characters. They keep no
 * state between calls; NextWord leaves its progress in the caller's position, so repeated calls
 * with the same variable walk through a text word by word.
 */
#include "text/string_helpers.h"

#include <cstddef>

namespace text {

namespace {

constexpr std::size_t kMaxDelimiters = 80;

constexpr char kSmallAe = '\x84';
constexpr char kCapitalAe = '\x8E';
constexpr char kSmallOe = '\x94';
constexpr char kCapitalOe = '\x99';
constexpr char kSmallUe = '\x81';
constexpr char kCapitalUe = '\x9A';

bool IsDelimiter(char character, std::string_view delimiters) {
  return delimiters.find(character) != std::string_view::npos;
}

}  // namespace

bool FitsDigitMask(std::string_view mask, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The length test comes first, so that mask[i] is not read past the mask's end.
    const bool fits = i < mask.size() && (mask[i] == 'X' ? IsDigit(text[i]) : text[i] == mask[i]);
    if (!fits) return false;
  }
  return true;
}

std::string RepeatChar(int count, char character) {
  // Tested before the cast, which would turn a negative count into a huge size.
  if (count <= 0) return {};
  return std::string(static_cast<std::size_t>(count), character);
}

// With text "@ab@cd", position 1 and the delimiter "@", the word starts at 2 and the scan stops at
// 4: "ab" is returned and position becomes 4.
std::string NextWord(std::string_view text, int16_t& position, std::string_view delimiters) {
  if (text.empty() || position < 1) return {};
  const std::string_view usedDelimiters = delimiters.substr(0, kMaxDelimiters);
  const auto length = static_cast<int>(text.size());
  // Work in int so that a text of 32767 characters cannot overflow the position.
  int current = position;
  // The character at a 1-based position.
  const auto charAt = [text](int at) { return text[static_cast<std::size_t>(at - 1)]; };
  while (current <= length && IsDelimiter(charAt(current), usedDelimiters)) ++current;
  if (current > length) {
    position = static_cast<int16_t>(current);
    return {};
  }
  const int start = current;
  while (current <= length && !IsDelimiter(charAt(current), usedDelimiters)) ++current;
  position = static_cast<int16_t>(current);
  return std::string(
      text.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(current - start)));
}

char UpCaseGerman(char character) {
  // The umlauts need cases of their own: their capitals lie 10, 5 and 25 codes higher, at no
  // common distance.
  switch (character) {
    case kSmallAe:
      return kCapitalAe;
    case kSmallOe:
      return kCapitalOe;
    case kSmallUe:
      return kCapitalUe;
    default:
      break;
  }
  if (character >= 'a' && character <= 'z') return static_cast<char>(character - 'a' + 'A');
  return character;
}

// text must not be a view of found, which is emptied before text is read. Umlauts are collected
// too, their codes being above 126.
bool CollectNonPrintable(std::string_view text, std::string& found) {
  found.clear();
  for (const char character : text) {
    const auto code = static_cast<unsigned char>(character);
    if (code < 32 || code > 126) found += character;
  }
  return found.empty();
}

}  // namespace text
