/*
 * Checks four text helpers: repeating a character, walking through words, raising German letters
 * and collecting unprintable codes. Apart from one step-by-step walk, each test runs a local table
 * of cases through a loop, and the message streamed after a check names the failing case. Bytes
 * from 0x80 up are code page 437 codes, not UTF-8.
 */
#include "text/string_helpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace text {
namespace {

TEST(RepeatChar, GivesCountCopiesOrNothing) {
  struct Case {
    int count;
    char character;
    std::string expected;
  };
  // A count of zero or below gives an empty string, so -4 acts like 0.
  const std::vector<Case> cases = {
      {16, '\b', std::string(16, '\b')},       {1, '-', "-"}, {0, '-', ""}, {-4, '-', ""},
      {255, '\xC4', std::string(255, '\xC4')},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RepeatChar(c.count, c.character), c.expected) << "count " << c.count;
  }
}

// Positions count from 1 and each call resumes where the last one stopped. "Guten" fills places 3
// to 7, so the position becomes 8; "Tag" ends at 12, the last place, which gives 13. A further
// call finds no word and leaves 13.
TEST(NextWord, WalksThroughWordsAndStopsAtTheEnd) {
  const std::string text = "  Guten  Tag";
  int16_t position = 1;
  EXPECT_EQ(NextWord(text, position, " "), "Guten");
  EXPECT_EQ(position, 8);
  EXPECT_EQ(NextWord(text, position, " "), "Tag");
  EXPECT_EQ(position, 13);
  EXPECT_EQ(NextWord(text, position, " "), "");
  EXPECT_EQ(position, 13);
}

TEST(NextWord, EdgeCases) {
  struct Case {
    std::string text;
    int16_t position;
    std::string delimiters;
    std::string expectedWord;
    int16_t expectedPosition;
  };
  const std::vector<Case> cases = {
      {"", 1, " ", "", 1},     // empty text: position unchanged
      {"abc", 0, " ", "", 0},  // position below 1: unchanged
      {"abc", -3, " ", "", -3},
      {"abc", 9, " ", "", 9},      // already beyond the end: unchanged
      {"abc   ", 4, " ", "", 7},   // only delimiters left: one past the end
      {"abc", 2, " ", "bc", 4},    // starts inside a word
      {"a,b;c", 1, ",;", "a", 2},  // several delimiters
      {"a,b;c", 2, ",;", "b", 4},
      {"abc", 1, "", "abc", 4},  // no delimiters: the rest is one word
      {"x", 1, " ", "x", 2},
      // Only the first 80 delimiter characters count: the "x" at place 81 is no delimiter.
      {"axb", 1, std::string(80, ' ') + "x", "axb", 4},
      {"axb", 1, std::string(79, ' ') + "x", "a", 2},
  };
  for (const Case& c : cases) {
    // The call advances its argument, so it gets a copy; the case keeps the starting position for
    // the messages.
    int16_t position = c.position;
    EXPECT_EQ(NextWord(c.text, position, c.delimiters), c.expectedWord)
        << "text \"" << c.text << "\" from " << c.position;
    EXPECT_EQ(position, c.expectedPosition) << "text \"" << c.text << "\" from " << c.position;
  }
}

TEST(UpCaseGerman, RaisesLettersAndUmlautsOnly) {
  struct Case {
    char in;
    char out;
  };
  // '@', '[', '`' and '{' are the direct neighbours of the two ASCII letter ranges and catch a
  // bound that is off by one.
  const std::vector<Case> cases = {
      {'a', 'A'},       {'z', 'Z'}, {'m', 'M'}, {'A', 'A'}, {'\x84', '\x8E'},  // ä -> Ä
      {'\x94', '\x99'},                                                        // ö -> Ö
      {'\x81', '\x9A'},                                                        // ü -> Ü
      {'\xE1', '\xE1'},                                                        // ß unchanged
      {'\x82', '\x82'},                                                        // é unchanged
      {'\x8E', '\x8E'}, {'1', '1'}, {'@', '@'}, {'[', '['}, {'`', '`'},       {'{', '{'},
  };
  for (const Case& c : cases) {
    // Going through unsigned char makes a failure print codes from 0 to 255; where char is signed,
    // 0x84 would show as -124.
    EXPECT_EQ(static_cast<int>(static_cast<unsigned char>(UpCaseGerman(c.in))),
              static_cast<int>(static_cast<unsigned char>(c.out)))
        << "code " << static_cast<int>(static_cast<unsigned char>(c.in));
  }
}

TEST(CollectNonPrintable, CollectsCodesOutsideThirtyTwoToOneTwentySix) {
  struct Case {
    std::string text;
    std::string expectedFound;
    bool expectedResult;
  };
  // The first text is split in two literals because a hex escape takes every hex digit that
  // follows: the "e" would join \xE1.
  const std::vector<Case> cases = {
      {"Gr\x81\xE1"
       "e!",
       "\x81\xE1", false},  // Grüße!
      {"", "", true},
      {"Frohes Fest ~ 2024", "", true},
      {"a\tb", "\t", false},
      {"\x7F\x20\x1F", "\x7F\x1F", false},
      {"\xC4\xC4", "\xC4\xC4", false},  // box drawing, repetitions kept
  };
  for (const Case& c : cases) {
    // The old content must be gone afterwards, even when nothing is found.
    std::string found = "stale";
    EXPECT_EQ(CollectNonPrintable(c.text, found), c.expectedResult) << c.text;
    EXPECT_EQ(found, c.expectedFound) << c.text;
  }
}

}  // namespace
}  // namespace text
