#pragma once
// The big-letter font "ACDAT.DAT" from its readable source.
//
// Source format: lines starting with ';' are comments, empty lines are ignored. Each glyph
// is a header line "[c]" naming its character c (codes 32 to 126, each exactly once, in
// any order), followed by 8 rows, top row first, each written "|.....|" with five dots
// between the bars: '#' for a dot and a blank for none. The bars keep trailing blanks
// safe from editors.
//
// Output: 95 records of 40 bytes, record n for code n + 32, each 8 rows of 5 bytes.
#include <string_view>

#include "source_text.h"

namespace datagen {

inline constexpr int kFontFirstCode = 32;
inline constexpr int kFontLastCode = 126;
inline constexpr int kFontGlyphCount = kFontLastCode - kFontFirstCode + 1;
inline constexpr int kGlyphRows = 8;
inline constexpr int kGlyphColumns = 5;
inline constexpr int kGlyphBytes = kGlyphRows * kGlyphColumns;

Compiled CompileFont(std::string_view source);

}  // namespace datagen
