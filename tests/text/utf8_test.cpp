// Strict UTF-8: every code point round-trips, and each byte of an invalid sequence is one
// fault, whether the text is read whole or a byte at a time.
#include "text/utf8.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace text {
namespace {

// The text as decoded: ASCII as itself, other characters as {U+XXXX}, each fault as "?".
std::string Decoded(std::string_view utf8) {
  std::string shown;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const std::optional<char32_t> ch = DecodeUtf8(utf8, pos);
    if (!ch) {
      shown += '?';
    } else if (*ch < 0x80) {
      shown += static_cast<char>(*ch);
    } else {
      char name[16];
      std::snprintf(name, sizeof name, "{U+%04X}", static_cast<unsigned>(*ch));
      shown += name;
    }
  }
  return shown;
}

// The characters that the byte-at-a-time decoder gives, a byte that breaks a character off
// being read anew (as the terminal reads); whether a character is still begun at the end.
struct FedCharacters {
  std::vector<char32_t> characters;
  bool pending = false;
};

FedCharacters Fed(std::string_view utf8) {
  Utf8Decoder decoder;
  FedCharacters fed;
  for (const char c : utf8) {
    const auto byte = static_cast<uint8_t>(c);
    Utf8Decoder::Step step = decoder.Feed(byte);
    if (step.outcome == Utf8Decoder::Outcome::kBrokenOff) step = decoder.Feed(byte);
    if (step.outcome == Utf8Decoder::Outcome::kCharacter) fed.characters.push_back(step.character);
  }
  fed.pending = decoder.Pending();
  return fed;
}

std::vector<char32_t> ValidCharacters(std::string_view utf8) {
  std::vector<char32_t> characters;
  for (std::size_t pos = 0; pos < utf8.size();) {
    if (const auto ch = DecodeUtf8(utf8, pos)) characters.push_back(*ch);
  }
  return characters;
}

TEST(Utf8, EveryCodePointRoundTripsInItsShortestForm) {
  for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
    if (cp == 0xD800) cp = 0xE000;  // surrogates have no UTF-8 form
    const auto code = static_cast<unsigned>(cp);
    std::string bytes;
    AppendUtf8(bytes, cp);
    const std::size_t length = cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
    ASSERT_EQ(bytes.size(), length) << std::hex << code;
    std::size_t pos = 0;
    ASSERT_EQ(DecodeUtf8(bytes, pos), cp) << std::hex << code;
    ASSERT_EQ(pos, bytes.size()) << std::hex << code;
    const FedCharacters fed = Fed(bytes);
    ASSERT_EQ(fed.characters, std::vector<char32_t>{cp}) << std::hex << code;
  }
}

TEST(Utf8, TheEdgesOfEachLengthAreValid) {
  EXPECT_EQ(Decoded("\x7F\xC2\x80\xDF\xBF"), "\x7F{U+0080}{U+07FF}");
  EXPECT_EQ(Decoded("\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBF"),
            "{U+0800}{U+D7FF}{U+E000}{U+FFFF}");
  EXPECT_EQ(Decoded("\xF0\x90\x80\x80\xF4\x8F\xBF\xBF"), "{U+10000}{U+10FFFF}");
}

struct InvalidCase {
  const char* name;
  std::string bytes;
  std::string decoded;
};

void PrintTo(const InvalidCase& c, std::ostream* out) {
  *out << c.name;
}

class Utf8Invalid : public testing::TestWithParam<InvalidCase> {};

TEST_P(Utf8Invalid, EachByteIsOneFaultAndTakesNoValidCharacterWithIt) {
  const InvalidCase& c = GetParam();
  EXPECT_EQ(Decoded(c.bytes), c.decoded);
  // Byte by byte the same characters come out, the invalid bytes dropped.
  EXPECT_EQ(Fed(c.bytes).characters, ValidCharacters(c.bytes));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Sequences, Utf8Invalid, testing::Values(
    InvalidCase{"overlong_nul", "\xC0\x80", "??"},
    InvalidCase{"overlong_D", "x\xC1\x84y", "x??y"},
    InvalidCase{"overlong_three_bytes", "\xE0\x80\x80", "???"},
    InvalidCase{"overlong_U_07FF", "\xE0\x9F\xBF", "???"},
    InvalidCase{"overlong_four_bytes", "\xF0\x80\x80\x80", "????"},
    InvalidCase{"overlong_U_FFFF", "\xF0\x8F\xBF\xBF", "????"},
    InvalidCase{"first_surrogate", "\xED\xA0\x80", "???"},
    InvalidCase{"last_surrogate", "\xED\xBF\xBF", "???"},
    InvalidCase{"past_U_10FFFF", "\xF4\x90\x80\x80", "????"},
    InvalidCase{"lead_F5", "\xF5\x80\x80\x80", "????"},
    InvalidCase{"lead_F8", "\xF8\x88\x80\x80\x80", "?????"},
    InvalidCase{"lead_FE_FF", "a\xFE\xFF" "b", "a??b"},
    InvalidCase{"stray_continuations", "\x80\xBF" "a\x80", "??a?"},
    InvalidCase{"cut_short_at_the_end", "a\xF0\x9F\x98", "a???"},
    InvalidCase{"cut_short_by_ASCII", "\xE2\x82x", "??x"},
    InvalidCase{"cut_short_by_a_character", "\xE2\x82\xC3\xA4", "??{U+00E4}"},
    InvalidCase{"cut_short_by_a_lead_byte", "\xC3\xE2\x82\xAC", "?{U+20AC}"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(Utf8Decoder, TellsABegunCharacterAndDropsItOnReset) {
  Utf8Decoder decoder;
  EXPECT_EQ(decoder.Feed(0xE2).outcome, Utf8Decoder::Outcome::kPending);
  EXPECT_EQ(decoder.Feed(0x82).outcome, Utf8Decoder::Outcome::kPending);
  EXPECT_TRUE(decoder.Pending());
  decoder.Reset();
  EXPECT_FALSE(decoder.Pending());
  EXPECT_EQ(decoder.Feed(0xAC).outcome, Utf8Decoder::Outcome::kInvalid);  // now a stray byte
  EXPECT_EQ(decoder.Feed(0xED).outcome, Utf8Decoder::Outcome::kPending);
  EXPECT_EQ(decoder.Feed(0xA0).outcome, Utf8Decoder::Outcome::kBrokenOff);  // a surrogate
  EXPECT_FALSE(decoder.Pending());
  EXPECT_TRUE(Fed("\xF0\x9F\x98").pending);
}

}  // namespace
}  // namespace text
