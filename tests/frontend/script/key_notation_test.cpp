/*
 * Feeds key scripts to ParseKeyNotation and compares what comes back with expected items or with
 * an expected error position. Two tables hold fixed scripts, one for those that parse and one for
 * those that fail, while the plain tests build their scripts in loops or from random bytes. A
 * result can carry items and an error together, so a failed parse is also checked for what it
 * gathered before the fault. The last test goes the other way and prints items back as notation.
 */
#include "frontend/script/key_notation.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "machine/printer.h"
#include "support/case_name.h"

namespace frontend {
namespace {

// Takes an int so that character literals and codes above 127 such as 0x84 can both be passed. The
// cast keeps only the low eight bits, so a code past 255 would wrap unnoticed.
machine::Key Plain(int code) {
  return machine::Key::Plain(static_cast<uint8_t>(code));
}
// F1 is Ext(59), whereas Plain(59) would be the semicolon: the same number means a different key
// in each helper.
machine::Key Ext(int scan) {
  return machine::Key::Extended(static_cast<uint8_t>(scan));
}

// The items must match the whole parse in order. Line breaks in a script give no key, so
// "a\nb\r\nc" expects just three items.
struct NotationCase {
  std::string script;
  std::vector<ScriptItem> items;
};

// GoogleTest finds this operator through the parameter's namespace when it prints a case, so a
// failure shows the script rather than the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const NotationCase& c) {
  return out << c.script;
}

class KeyNotationCases : public ::testing::TestWithParam<NotationCase> {};

TEST_P(KeyNotationCases, ParsesToItems) {
  const ParsedScript parsed = ParseKeyNotation(GetParam().script);
  // The streamed text is evaluated only when the assertion fails, so the error is not dereferenced
  // while it is empty.
  ASSERT_TRUE(parsed.Ok()) << *parsed.error;
  EXPECT_EQ(parsed.items, GetParam().items);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Keys, KeyNotationCases, ::testing::Values(
    NotationCase{"", {}},
    NotationCase{"aZ 9", {Plain('a'), Plain('Z'), Plain(' '), Plain('9')}},
    NotationCase{"\xC3\xA4\xC3\x9F\xE2\x94\x80", {Plain(0x84), Plain(0xE1), Plain(0xC4)}},  // ä ß ─
    NotationCase{">", {Plain('>')}},
    NotationCase{"<lt><LT>", {Plain('<'), Plain('<')}},
    NotationCase{"a\nb\r\nc", {Plain('a'), Plain('b'), Plain('c')}},
    NotationCase{"<Enter><Esc><Tab><Bksp>", {Plain(13), Plain(27), Plain(9), Plain(8)}},
    NotationCase{"<enter><ESC>", {Plain(13), Plain(27)}},
    NotationCase{"<F1><F2><F9><F10><F11><F12>",
                 {Ext(59), Ext(60), Ext(67), Ext(68), Ext(133), Ext(134)}},
    NotationCase{"<Up><Down><Left><Right>", {Ext(72), Ext(80), Ext(75), Ext(77)}},
    NotationCase{"<Home><End><PgUp><PgDn><Ins><Del>",
                 {Ext(71), Ext(79), Ext(73), Ext(81), Ext(82), Ext(83)}},
    NotationCase{"<C-Left><C-Right>", {Ext(115), Ext(116)}},
    NotationCase{"<C-a><C-s><C-z><C-A>", {Plain(1), Plain(19), Plain(26), Plain(1)}},
    NotationCase{"<A-x><A-X>", {Ext(45), Ext(45)}},
    NotationCase{"<scan:0><scan:59><scan:255>", {Ext(0), Ext(59), Ext(255)}},
    NotationCase{"<key:0><key:10><key:255>", {Plain(0), Plain(10), Plain(255)}},
    NotationCase{"<snap>", {SnapDirective{}}},
    NotationCase{"<printer:on><printer:off>",
                 {PrinterDirective{0, machine::printer_status::kReady},
                  PrinterDirective{0, machine::printer_status::kOffline}}},
    NotationCase{"<printer:1:90><printer:3:8><printer:0:Ff>",
                 {PrinterDirective{1, 0x90}, PrinterDirective{3, 0x08}, PrinterDirective{0, 0xFF}}},
    NotationCase{"<polls:1><polls:1000000>", {PollsDirective{1}, PollsDirective{1000000}}},
    NotationCase{"D<polls:20><Esc>\n<snap>",
                 {Plain('D'), PollsDirective{20}, Plain(27), SnapDirective{}}},
    NotationCase{"d<jobend><JobEnd>x", {Plain('d'), JobEndDirective{}, JobEndDirective{}, Plain('x')}}),
    test_support::PrintedName());
// clang-format on

// The Alt scan codes follow the rows of the PC keyboard.
TEST(KeyNotation, AltLettersFollowTheKeyboardRows) {
  // Each row pairs its letters with the scan code of the first one, and the codes rise by one
  // along the row. The letter s is at index 1 of the row starting at 30, so <A-s> must give scan
  // code 31.
  const std::pair<std::string, int> rows[] = {
      {"qwertyuiop", 16}, {"asdfghjkl", 30}, {"zxcvbnm", 44}};
  for (const auto& [letters, first] : rows) {
    for (std::size_t i = 0; i < letters.size(); ++i) {
      const std::string script = std::string("<A-") + letters[i] + ">";
      const ParsedScript parsed = ParseKeyNotation(script);
      ASSERT_TRUE(parsed.Ok()) << script;
      EXPECT_EQ(parsed.items, std::vector<ScriptItem>{Ext(first + static_cast<int>(i))}) << script;
    }
  }
}

// The expected code is the distance from 'a' plus one: c gives 3 and z gives 26.
TEST(KeyNotation, ControlLettersAreCodesOneToTwentySix) {
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    const ParsedScript parsed = ParseKeyNotation(std::string("<C-") + letter + ">");
    ASSERT_TRUE(parsed.Ok());
    EXPECT_EQ(parsed.items, std::vector<ScriptItem>{Plain(letter - 'a' + 1)});
  }
}

struct ErrorCase {
  std::string script;
  std::size_t line;
  std::size_t column;
  std::string messagePart;
};

std::ostream& operator<<(std::ostream& out, const ErrorCase& c) {
  return out << c.script;
}

class KeyNotationErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(KeyNotationErrors, ReportsPosition) {
  const ParsedScript parsed = ParseKeyNotation(GetParam().script);
  // Has to stop the test here, because the checks below dereference the error.
  ASSERT_FALSE(parsed.Ok());
  EXPECT_EQ(parsed.error->line, GetParam().line);
  EXPECT_EQ(parsed.error->column, GetParam().column);
  // Looks for a part of the message only, so the rest of its wording may change without touching
  // the table.
  EXPECT_NE(parsed.error->message.find(GetParam().messagePart), std::string::npos)
      << parsed.error->message;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Errors, KeyNotationErrors, ::testing::Values(
    ErrorCase{"<Foo>", 1, 1, "unknown key name <Foo>"},
    ErrorCase{"ab<Entr>", 1, 3, "unknown"},
    ErrorCase{"\xC3\xA4" "b<Foo>", 1, 3, "unknown"},  // columns count characters
    ErrorCase{"ab\ncd\n  <x>", 3, 3, "unknown"},
    ErrorCase{"a<", 1, 2, "unclosed"},
    ErrorCase{"<Enter", 1, 1, "<lt>"},
    ErrorCase{"<Ent\ner>", 1, 1, "unclosed"},
    ErrorCase{"<" + std::string(40, 'a') + ">", 1, 1, "unclosed"},
    ErrorCase{"x\xE2\x82\xAC", 1, 2, "U+20AC"},  // the euro sign has no CP437 form
    ErrorCase{"x\xFFy", 1, 2, "invalid UTF-8"},
    ErrorCase{"\xC3", 1, 1, "invalid UTF-8"},
    ErrorCase{"x\xC1\x84<snap>", 1, 2, "invalid UTF-8"},  // an overlong "D" is no "D"
    ErrorCase{"ab\n\xED\xA0\x80", 2, 1, "invalid UTF-8"},  // a surrogate
    ErrorCase{"\xF4\x90\x80\x80", 1, 1, "invalid UTF-8"},  // past U+10FFFF
    ErrorCase{"\xEF\xBF\xBD", 1, 1, "U+FFFD"},  // valid UTF-8 without a CP437 form
    ErrorCase{"<key:256>", 1, 1, "0..255"},
    ErrorCase{"<key:-1>", 1, 1, "0..255"},
    ErrorCase{"<scan:>", 1, 1, "0..255"},
    ErrorCase{"<scan:0x3B>", 1, 1, "0..255"},
    ErrorCase{"<polls:0>", 1, 1, "polls"},
    ErrorCase{"<polls:1000001>", 1, 1, "polls"},
    ErrorCase{"<printer:4:90>", 1, 1, "port"},
    ErrorCase{"<printer:0:123>", 1, 1, "hex"},
    ErrorCase{"<printer:0:>", 1, 1, "hex"},
    ErrorCase{"<printer:maybe>", 1, 1, "printer"},
    ErrorCase{"<C-1>", 1, 1, "unknown"},
    ErrorCase{"<>", 1, 1, "unknown"}),
    test_support::PrintedName{.numbered = true});
// clang-format on

TEST(KeyNotation, KeepsTheItemsBeforeAnError) {
  // The tag opens at column 3, after a and b have become items. The c behind it must not appear,
  // since parsing ends at the error.
  const ParsedScript parsed = ParseKeyNotation("ab<Foo>c");
  ASSERT_FALSE(parsed.Ok());
  EXPECT_EQ(parsed.items, (std::vector<ScriptItem>{Plain('a'), Plain('b')}));
  EXPECT_EQ(parsed.error->Describe(), "line 1, column 3: unknown key name <Foo>");
}

// Arbitrary input always ends in items or an error, never in more items than bytes.
TEST(KeyNotation, IsTotalOnArbitraryInput) {
  // Mixes the characters of tags with line breaks, the two halves of a UTF-8 character and stray
  // bytes, so random scripts run into both broken tags and broken encoding.
  const std::string alphabet = "<>:-ab019FAscnkeyplotr\n\r\xC3\xA4\xFF\x80 ";
  // The fixed seed repeats the same scripts on each run with the same standard library, so a
  // failure can be reproduced.
  std::mt19937 random(1234);
  // Both bounds of the distribution are inclusive, hence the size minus one.
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::uniform_int_distribution<int> length(0, 40);
  for (int round = 0; round < 20000; ++round) {
    std::string script;
    // The length is drawn once, before the first step. A draw of 0 leaves the script empty, which
    // is a valid input too.
    for (int n = length(random); n > 0; --n) script.push_back(alphabet[pick(random)]);
    const ParsedScript parsed = ParseKeyNotation(script);
    // Checked before looking at the error, because the items gathered ahead of one must keep to
    // the limit as well.
    EXPECT_LE(parsed.items.size(), script.size());
    if (parsed.error) {
      EXPECT_GE(parsed.error->line, 1u);
      EXPECT_GE(parsed.error->column, 1u);
      EXPECT_FALSE(parsed.error->message.empty());
    }
  }
}

// Keys print by number and not by name: F1 comes out as <scan:59> and Enter as <key:13>, which the
// parser reads back as the same keys.
TEST(KeyNotation, ItemsPrintInNotation) {
  std::ostringstream out;
  out << ScriptItem{Ext(59)} << ScriptItem{Plain(13)} << ScriptItem{SnapDirective{}}
      << ScriptItem{PrinterDirective{1, 0x90}} << ScriptItem{PollsDirective{4}}
      << ScriptItem{JobEndDirective{}};
  EXPECT_EQ(out.str(), "<scan:59><key:13><snap><printer:1:90><polls:4><jobend>");
}

}  // namespace
}  // namespace frontend
