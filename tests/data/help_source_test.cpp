/*
 * Compiles short help sources and checks the pages, the index or the error that CompileHelp
 * returns. Line cuts one line out of the text by its offset and Padded builds the line expected
 * there, so one comparison covers text, padding, marker and line end together. Pages are counted
 * from 0 and lines from 1. The successful cases check the size or the error before they look at
 * lines.
 */
#include "help_source.h"

#include <gtest/gtest.h>

#include <string>

namespace datagen {
namespace {

// Line 1 to 15 of page p of a help text file.
std::string Line(const std::string& text, int page, int line) {
  return text.substr(static_cast<std::size_t>(page) * kHelpPageBytes +
                         static_cast<std::size_t>(line - 1) * kHelpLineBytes,
                     kHelpLineBytes);
}

// "Zeile 1" has 7 characters and gets 33 blanks. The text must not exceed 40 bytes, or the
// subtraction would wrap and the string constructor throw.
std::string Padded(const std::string& text, char marker) {
  return text + std::string(40 - text.size(), ' ') + marker + "\r\n";
}

TEST(CompileHelp, PaginatesTopicsAndWritesTheIndex) {
  std::string source = "; comment\n\n@topic Index\nErste Zeile\n@links Lang Index\n";
  source += "@topic Lang\n";
  for (int i = 1; i <= 14; ++i) source += "Zeile " + std::to_string(i) + "\n";
  source += "\n\n";  // dropped: empty lines at the end of a topic
  const HelpFiles help = CompileHelp(source);
  ASSERT_TRUE(help.Ok()) << help.error;
  EXPECT_EQ(help.index, "Index\r\n0\r\nLang\r\n1\r\n");
  ASSERT_EQ(help.text.size(), 3u * kHelpPageBytes);

  EXPECT_EQ(Line(help.text, 0, 1), Padded("Erste Zeile", 'b'));
  EXPECT_EQ(Line(help.text, 0, 13), Padded("", ' '));
  EXPECT_EQ(Line(help.text, 0, 14), Padded("Lang Index", ' '));
  EXPECT_EQ(Line(help.text, 0, 15), Padded("", 'e'));

  EXPECT_EQ(Line(help.text, 1, 1), Padded("Zeile 1", 'b'));
  EXPECT_EQ(Line(help.text, 1, 13), Padded("Zeile 13", ' '));
  EXPECT_EQ(Line(help.text, 1, 14), Padded("", ' '));
  EXPECT_EQ(Line(help.text, 1, 15), Padded("", ' '));
  EXPECT_EQ(Line(help.text, 2, 1), Padded("Zeile 14", ' '));
  EXPECT_EQ(Line(help.text, 2, 15), Padded("", 'e'));
}

TEST(CompileHelp, PageDirectiveStartsANewPage) {
  // The empty line before @page does not add a page, and the break leaves the topic whole: 'b'
  // stays on page 0 and 'e' moves to page 1.
  const HelpFiles help = CompileHelp("@topic Index\neins\n\n@page\nzwei\n");
  ASSERT_TRUE(help.Ok()) << help.error;
  ASSERT_EQ(help.text.size(), 2u * kHelpPageBytes);
  EXPECT_EQ(Line(help.text, 0, 1), Padded("eins", 'b'));
  EXPECT_EQ(Line(help.text, 0, 15), Padded("", ' '));
  EXPECT_EQ(Line(help.text, 1, 1), Padded("zwei", ' '));
  EXPECT_EQ(Line(help.text, 1, 15), Padded("", 'e'));
}

TEST(CompileHelp, ConvertsToCodePage437) {
  // A 40-character line with umlauts counts characters, not UTF-8 bytes.
  const std::string line = "\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x84\xC3\x96\xC3\x9C\xC3\x9F \xE2\x86\x91" +
                           std::string(31, '.');
  // Seven letters, a blank, an arrow and 31 dots are 40 characters but 49 bytes in UTF-8, so a
  // limit counted in bytes would reject the line. Each of the first nine characters must come out
  // as one byte.
  const HelpFiles help = CompileHelp("@topic Index\n" + line + "\n");
  ASSERT_TRUE(help.Ok()) << help.error;
  EXPECT_EQ(Line(help.text, 0, 1).substr(0, 9), "\x84\x94\x81\x8E\x99\x9A\xE1 \x18");
}

TEST(CompileHelp, TopicListNamesStayApartAcrossTheTwoLines) {
  // With X, line 14 would be full up to its last column and run straight into the first
  // name of line 15, so X goes to line 15.
  std::string source = "@topic Index\ntext\n@links Aaaaaaaaaaaa Bbbbbbbbbbbb Cccccccccccc X Ee\n";
  // The linked names need topics of their own, since a link to an unknown topic is an error.
  for (const char* name : {"Aaaaaaaaaaaa", "Bbbbbbbbbbbb", "Cccccccccccc", "X", "Ee"}) {
    source += "@topic " + std::string(name) + "\nx\n";
  }
  const HelpFiles help = CompileHelp(source);
  ASSERT_TRUE(help.Ok()) << help.error;
  // The three names take 38 columns with their blanks; " X" would bring the line to exactly 40 and
  // leave no blank before "Ee".
  EXPECT_EQ(Line(help.text, 0, 14), Padded("Aaaaaaaaaaaa Bbbbbbbbbbbb Cccccccccccc", ' '));
  EXPECT_EQ(Line(help.text, 0, 15), Padded("X Ee", 'e'));
}

TEST(CompileHelp, RejectsFaultySources) {
  struct Case {
    const char* what;
    std::string source;
    const char* error;
  };
  // The sixteen links are single letters that need 31 columns, so it is their number and not their
  // length that is refused.
  const Case cases[] = {
      {"41 characters", "@topic Index\n" + std::string(41, 'x') + "\n",
       "line 2: the line has 41 characters"},
      {"unknown link", "@topic Index\nx\n@links Index Fehlt\n", "line 3: unknown topic Fehlt"},
      {"duplicate topic", "@topic A\nx\n@topic A\ny\n", "line 3: topic A is defined twice"},
      {"name of 13 characters", "@topic Ausgabe-Medium\nx\n", "1 to 12 printable"},
      {"text before the first topic", "Hallo\n@topic A\nx\n", "line 1: text before"},
      {"topic without text", "@topic A\n\n@topic B\nx\n", "topic A has no text"},
      {"second links", "@topic A\nx\n@links A\n@links A\n", "a second @links"},
      {"sixteen links", "@topic A\nx\n@links A A A A A A A A A A A A A A A A\n", "more than 15"},
      {"list too long",
       "@topic Aaaaaaaaaaaa\nx\n@links " +
           [] {
             std::string names;
             for (int i = 0; i < 7; ++i) names += "Aaaaaaaaaaaa ";
             return names;
           }(),
       "does not fit"},
      {"unknown directive", "@topic A\n@seite\n", "unknown directive @seite"},
      {"control character", "@topic A\na\tb\n", "cannot show"},
      {"no topic", "; nur Kommentar\n", "no topic"},
  };
  for (const Case& c : cases) {
    const HelpFiles help = CompileHelp(c.source);
    EXPECT_FALSE(help.Ok()) << c.what;
    EXPECT_NE(help.error.find(c.error), std::string::npos) << c.what << ": " << help.error;
  }
}

}  // namespace
}  // namespace datagen
