// Code page 437 and Unicode: each byte's character, the way back, and the characters that
// stand in for others or have no code page 437 form.
#include "text/cp437.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "text/utf8.h"

namespace text {
namespace {

std::string Utf8Of(char32_t ch) {
  std::string bytes;
  AppendUtf8(bytes, ch);
  return bytes;
}

TEST(Cp437, EveryByteComesBackFromItsUtf8) {
  for (int code = 1; code <= 255; ++code) {
    const std::string byte(1, static_cast<char>(code));
    EXPECT_EQ(Utf8ToCp437(Cp437ToUtf8(byte)), byte) << "code " << code;
  }
  // 0 is shown as a blank, and so comes back as one.
  EXPECT_EQ(Cp437ToUtf8(std::string(1, '\0')), " ");
  EXPECT_EQ(Utf8ToCp437(Cp437ToUtf8(std::string(1, '\0'))), " ");
}

TEST(Cp437, CodesOneTo255ShowAsDistinctCharacters) {
  std::set<char32_t> shown;
  for (int code = 1; code <= 255; ++code) shown.insert(Cp437ToUnicode(static_cast<uint8_t>(code)));
  EXPECT_EQ(shown.size(), 255u);
  // A few by their published names: smiley, house, a umlaut, box line, sharp s, no-break space.
  EXPECT_EQ(Cp437ToUnicode(0x01), U'\u263A');
  EXPECT_EQ(Cp437ToUnicode(0x7F), U'\u2302');
  EXPECT_EQ(Cp437ToUnicode(0x84), U'\u00E4');
  EXPECT_EQ(Cp437ToUnicode(0xC4), U'\u2500');
  EXPECT_EQ(Cp437ToUnicode(0xE1), U'\u00DF');
  EXPECT_EQ(Cp437ToUnicode(0xFF), U'\u00A0');
  EXPECT_EQ(Cp437ToUtf8("Gr\x81\xE1"), "Gr\xC3\xBC\xC3\x9F");
}

TEST(Cp437, StandInsMapToTheirCodes) {
  // Control characters are their own codes, as are DEL and the no-break space; beta is
  // typed for the sharp s, which code page 437 shows alike.
  for (char32_t ch = 0; ch < 0x20; ++ch) {
    EXPECT_EQ(UnicodeToCp437(ch), static_cast<uint8_t>(ch)) << static_cast<unsigned>(ch);
  }
  EXPECT_EQ(UnicodeToCp437(0x7F), 0x7F);
  EXPECT_EQ(UnicodeToCp437(U'\u00A0'), 0xFF);
  EXPECT_EQ(UnicodeToCp437(U'\u03B2'), 0xE1);
  EXPECT_EQ(UnicodeToCp437(U' '), 0x20);
  EXPECT_EQ(Utf8ToCp437("\xCE\xB2"), "\xE1");
}

TEST(Cp437, CharactersWithoutAFormAreRefused) {
  for (const char32_t ch : {U'\u20AC', U'\u00C0', U'\u0131', U'\uFFFD', U'\U0001F600'}) {
    EXPECT_EQ(UnicodeToCp437(ch), std::nullopt) << std::hex << static_cast<unsigned>(ch);
    EXPECT_EQ(Utf8ToCp437("a" + Utf8Of(ch)), std::nullopt) << std::hex << static_cast<unsigned>(ch);
  }
}

TEST(Cp437, InvalidUtf8IsRefused) {
  for (const char* bad :
       {"x\xC1\x84", "\xED\xA0\x80", "\xE0\x80\x80", "\xF4\x90\x80\x80", "\xC3", "\x80", "\xFF"}) {
    EXPECT_EQ(Utf8ToCp437(bad), std::nullopt) << bad;
  }
  EXPECT_EQ(Utf8ToCp437("M\xC3\xA4rz"), "M\x84rz");
}

}  // namespace
}  // namespace text
