/*
 * Compiles holiday sources held in strings and checks the title, the exact file bytes or the
 * error. In the output a rule is reduced to its four-character code; rules marked "^" fill the
 * first section and those marked "*" the special section of three rows, with "0000" in the rows
 * left over. The faulty sources are matched by a fragment of the message, some with the line
 * number in it.
 */
#include "holiday_source.h"

#include <gtest/gtest.h>

#include <string>

namespace datagen {
namespace {

std::string Lines(std::initializer_list<const char*> codes) {
  std::string out;
  for (const char* code : codes) out += std::string(code) + "\r\n";
  return out;
}

TEST(CompileHolidaySet, FillsEachSectionWithEmptyRowsAtItsEnd) {
  // The blank in " 6 1" is part of the code and must survive. The source also mixes both line
  // ends, a rule without a description and trailing blanks; the umlaut is accepted in a
  // description, which is not written to the file.
  const CompiledHolidaySet set = CompileHolidaySet(
      "# Bayern\n\ntitle Bayern (DE-BY)\n^  6 1 Heilige Drei K\xC3\xB6nige\n"
      "^ A-32 Buss- und Bettag\r\n^ 15 8\n* O-47 Fastnachtsdienstag  \n");
  ASSERT_TRUE(set.file.Ok()) << set.file.error;
  EXPECT_EQ(set.title, "Bayern (DE-BY)");
  std::string expected = Lines({" 6 1", "A-32", "15 8"});
  // Starts at 3 because three holiday rules come before the empty rows.
  for (int row = 3; row < kHolidaySectionRows; ++row) expected += "0000\r\n";
  expected += Lines({"O-47", "0000", "0000"});
  EXPECT_EQ(set.file.bytes, expected);
}

TEST(CompileHolidaySet, RejectsWhatTheProgramWouldReadWrongly) {
  std::string tooManyHolidays = "title T\n";
  // The <= makes one rule more than the section holds, 23 for 22 rows.
  for (int row = 0; row <= kHolidaySectionRows; ++row) tooManyHolidays += "^  1 1\n";
  struct Case {
    const char* what;
    std::string source;
    const char* error;
  };
  const Case cases[] = {
      {"no title", "^  1 1 Neujahr\n", "the title line is missing"},
      {"leading zero", "title T\n^ 0105 Mai\n", "line 2: \"0105\" is no day key"},
      {"31 April", "title T\n^ 3104\n", "line 2: \"3104\" is no day key"},
      {"unsigned offset", "title T\n^ O 39\n", "is no day key"},
      {"three-digit offset", "title T\n^ O+100\n", "a blank must follow"},
      {"short code", "title T\n^ O+1\n", "four-character code"},
      {"holiday after a special", "title T\n* O-47\n^  1 1\n", "line 3: holiday rules must"},
      {"23 holidays", tooManyHolidays, "at most 22 holiday rules"},
      {"4 specials", "title T\n* O-47\n* O-48\n* O-49\n* O-50\n", "line 5: at most 3"},
      {"umlaut in the title", "title Th\xC3\xBCringen\n", "printable ASCII"},
      {"stray text", "title T\nNeujahr\n", "line 2: a line is a comment"},
  };
  for (const Case& c : cases) {
    const CompiledHolidaySet set = CompileHolidaySet(c.source);
    // An empty error fails here too, because the fragment is not found in it.
    EXPECT_NE(set.file.error.find(c.error), std::string::npos)
        << c.what << ": got \"" << set.file.error << "\"";
  }
}

}  // namespace
}  // namespace datagen
