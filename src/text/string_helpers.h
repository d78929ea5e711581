#pragma once
// Small operations on short code page 437 strings, shared by the calendar rules, their
// layout, the printed calendars, the input fields, the menus and the alert box.
#include <cstdint>
#include <string>
#include <string_view>

namespace text {

// One of the decimal digits 0 to 9.
inline constexpr bool IsDigit(char character) {
  return character >= '0' && character <= '9';
}

// True when every character of text fits the mask: "X" stands for a digit, every other mask
// character for itself. Only as many positions as the text has are examined, so a shorter
// text fits when its characters do; a text longer than the mask does not fit.
bool FitsDigitMask(std::string_view mask, std::string_view text);

// count copies of character; a count below 1 gives the empty string.
std::string RepeatChar(int count, char character);

// The next word of text at or after position (1-based), a word being a maximal run of
// characters none of which occurs among the first 80 characters of delimiters. Leading
// delimiters are skipped; position is left on the delimiter that ends the word or one past
// the end of the text. An empty text or a position below 1 gives the empty string and leaves
// position unchanged.
std::string NextWord(std::string_view text, int16_t& position, std::string_view delimiters);

// Upper case of a-z and of the umlauts (CP437 84h -> 8Eh, 94h -> 99h, 81h -> 9Ah); every
// other character, sharp s included, is returned unchanged.
char UpCaseGerman(char character);

// found receives, in order and with repetitions, the characters of text whose code is below
// 32 or above 126. Returns true when there are none.
bool CollectNonPrintable(std::string_view text, std::string& found);

}  // namespace text
