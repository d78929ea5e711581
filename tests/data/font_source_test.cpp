/*
 * Gives CompileFont sources built in memory and checks the bytes or the error text that come back.
 * FontSource writes a complete source with one glyph open to replacement, so a test can set single
 * dots or put a fault in one place while the other glyphs stay valid. The error cases look for a
 * fragment of the message, and the last test fixes the line number at its start.
 */
#include "font_source.h"

#include <gtest/gtest.h>

#include <string>

namespace datagen {
namespace {

std::string BlankRow() {
  return "|     |\n";
}

// A source with every glyph blank except those given in `special` (character, 8 rows).
std::string FontSource(char special = 0, const std::string& rows = {}) {
  std::string source = "; test font\n";
  for (int code = kFontFirstCode; code <= kFontLastCode; ++code) {
    source += "\n[" + std::string(1, static_cast<char>(code)) + "]\n";
    // The default special of 0 matches no code, which leaves all glyphs blank. The given rows go
    // in unchecked, so callers can pass too few or malformed ones.
    if (code == special) {
      source += rows;
      continue;
    }
    for (int row = 0; row < kGlyphRows; ++row) source += BlankRow();
  }
  return source;
}

TEST(CompileFont, WritesRecordsInCodeOrder) {
  std::string rows = "|#    |\n";
  for (int row = 1; row < kGlyphRows - 1; ++row) rows += BlankRow();
  rows += "|    #|\r\n";  // CR LF line ends are accepted
  // The dots sit in the first column of the first row and the last column of the last. 'A' is
  // record 65 - 32 = 33, so they belong at bytes 1320 and 1359; searching from both ends also
  // shows that there is no dot outside them, and swapped rows or columns would move them.
  const Compiled font = CompileFont(FontSource('A', rows));
  ASSERT_TRUE(font.Ok()) << font.error;
  ASSERT_EQ(font.bytes.size(), 3800u);
  const std::size_t a = static_cast<std::size_t>('A' - 32) * kGlyphBytes;
  EXPECT_EQ(font.bytes.find('#'), a);
  EXPECT_EQ(font.bytes.rfind('#'), a + kGlyphBytes - 1);
}

TEST(CompileFont, RejectsFaultySources) {
  // One row short of a glyph: after a faulty row it makes up the full number, so that the row
  // itself is the fault, and alone it is the glyph that ends too early.
  const std::string sevenRows = [] {
    std::string rows;
    for (int row = 0; row < kGlyphRows - 1; ++row) rows += BlankRow();
    return rows;
  }();
  struct Case {
    const char* what;
    std::string source;
    const char* error;
  };
  // The missing glyph is made by cutting the source before its last header, that of '~'. The
  // duplicate is a complete second 'A' after a complete font, so nothing but the repetition is
  // wrong.
  const Case cases[] = {
      {"missing glyph", FontSource().substr(0, FontSource().rfind("\n[")), "glyph '~' is missing"},
      {"duplicate glyph", FontSource() + "[A]\n" + sevenRows + BlankRow(), "defined twice"},
      {"row with another character", FontSource('B', "|  x  |\n" + sevenRows),
       "only '#' and blanks"},
      {"row too short", FontSource('B', "|    |\n" + sevenRows), "5 dots"},
      {"row without bars", FontSource('B', "  #  \n" + sevenRows), "5 dots"},
      {"seven rows then a header", FontSource('!', sevenRows), "5 dots"},
      {"text instead of a header", "A\n", "glyph header"},
      {"header of a non-ASCII character", "[\xC3]\n", "not printable ASCII"},
  };
  for (const Case& c : cases) {
    const Compiled font = CompileFont(c.source);
    EXPECT_FALSE(font.Ok()) << c.what;
    EXPECT_NE(font.error.find(c.error), std::string::npos) << c.what << ": " << font.error;
  }
}

TEST(CompileFont, ReportsTheLineOfTheFault) {
  // Line 1 comment, line 2 empty, line 3 header of the blank, line 4 its first row.
  const std::string source = "; c\n\n[ ]\n|  !  |\n";
  // rfind with position 0 matches only at the start of the message.
  EXPECT_EQ(CompileFont(source).error.rfind("line 4:", 0), 0u) << CompileFont(source).error;
}

}  // namespace
}  // namespace datagen
