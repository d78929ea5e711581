#pragma once
// Code page 437 and Unicode. Used only at the edges: the terminal, the scripted screen
// dump and the build-time generators of the data files.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace text {

// The Unicode character shown for a CP437 code (0 is shown as a blank, 1 as ☺, ...).
char32_t Cp437ToUnicode(uint8_t code);
// The CP437 code of a Unicode character, if it has one. Control characters below 32 map
// to themselves; the glyphs of codes 1 to 31 and 127 map back to their codes too.
std::optional<uint8_t> UnicodeToCp437(char32_t ch);

// UTF-8 of a whole CP437 string.
std::string Cp437ToUtf8(std::string_view cp437);
// Converts UTF-8 text to CP437; invalid UTF-8 (text/utf8.h) and characters without a CP437
// form are reported by returning nothing.
std::optional<std::string> Utf8ToCp437(std::string_view utf8);

}  // namespace text
