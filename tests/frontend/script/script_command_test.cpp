/*
 * Tests the command line for scripted runs in three layers: single option values, whole option
 * lists and the complete command. The value parsers answer bad input with an empty optional, the
 * list parser with an error text that is empty on success, and the command with an exit code and a
 * message on its error stream. The command runs inside the test process on string streams, so
 * keys, screens and errors can be compared as text.
 */
#include "frontend/script/script_command.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "frontend/script/script_host.h"
#include "support/program_fixture.h"

namespace frontend {
namespace {

namespace fs = std::filesystem;

// Keys that end the program: any key leaves the introductory screen, Esc the main menu.
constexpr char kEndingKeys[] = "x<Esc>";

// A final line break adds no empty entry, while blank lines in between count. A printed screen
// therefore gives 25 entries even if most of its rows are empty.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(ScriptOptionValues, DatesStampsAndModelBytes) {
  const auto date = ParseIsoDate("2024-02-29");
  ASSERT_TRUE(date.has_value());
  EXPECT_EQ(date->year, 2024);
  EXPECT_EQ(date->weekday, 4);
  EXPECT_EQ(ParseIsoDate("0-1-1")->weekday, 6);  // a Saturday, in the proleptic calendar
  EXPECT_EQ(ParseIsoDate("9999-12-31")->weekday, 5);
  EXPECT_TRUE(ParseIsoDate("2000-02-29").has_value());
  EXPECT_TRUE(ParseIsoDate("0-2-29").has_value());
  // Covers the leap year rule from the failing side, 1900 against 2000 above, then months and days
  // out of range, a missing day, trailing text and a year past 9999.
  for (const char* bad : {"2023-02-29", "1900-02-29", "1993-13-01", "1993-00-10", "1993-04-31",
                          "1993-01-00", "1993-3", "1993-03-05x", "", "10000-1-1"}) {
    EXPECT_FALSE(ParseIsoDate(bad).has_value()) << bad;
  }

  const auto stamp = ParseStamp("5.3.1993 9:05");
  ASSERT_TRUE(stamp.has_value());
  EXPECT_EQ(stamp->day, 5);
  EXPECT_EQ(stamp->month, 3);
  EXPECT_EQ(stamp->year, 1993);
  EXPECT_EQ(stamp->hour, 9);
  EXPECT_EQ(stamp->minute, 5);
  // The time is required, the day must exist in its month, and hours end at 23 and minutes at 59.
  for (const char* bad : {"5.3.1993", "31.4.1993 9:05", "5.3.1993 24:00", "5.3.1993 9:60"}) {
    EXPECT_FALSE(ParseStamp(bad).has_value()) << bad;
  }

  // The value is hexadecimal with or without a 0x prefix or an h suffix and must fit in one byte,
  // so "100", which is 256, is refused.
  EXPECT_EQ(ParseModelByte("FC"), 0xFC);
  EXPECT_EQ(ParseModelByte("0xfa"), 0xFA);
  EXPECT_EQ(ParseModelByte("F8h"), 0xF8);
  EXPECT_FALSE(ParseModelByte("100").has_value());
  EXPECT_FALSE(ParseModelByte("xy").has_value());
}

TEST(ScriptOptions, ParsesEveryOption) {
  // Mixes both ways of giving a value, as the next argument and after an equals sign.
  const ParsedOptions parsed = ParseScriptOptions(
      {"--date", "1999-12-31", "--mono", "--model=FA", "--dir", "work", "--program-dir", "prog",
       "--no-program-file", "--stamp", "1.1.2000 0:00", "--attrs", "--keys", "k.txt"});
  ASSERT_EQ(parsed.error, "");
  const ScriptOptions& o = parsed.options;
  EXPECT_EQ(o.date->day, 31);
  EXPECT_TRUE(o.monochrome);
  EXPECT_EQ(o.modelByte, 0xFA);
  EXPECT_EQ(o.dir, "work");
  EXPECT_EQ(o.programDir, fs::path("prog"));
  EXPECT_FALSE(o.programFile);
  EXPECT_EQ(o.stamp->year, 2000);
  EXPECT_TRUE(o.attrs);
  EXPECT_EQ(o.keysFile, fs::path("k.txt"));
}

TEST(ScriptOptions, RejectsWrongCommandLines) {
  // Besides unknown options and bad values, this has a stray word, an option whose value is
  // missing and a switch that was given a value it does not take.
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"--bogus"},
                                             {"file"},
                                             {"--date"},
                                             {"--date", "tomorrow"},
                                             {"--model", "G1"},
                                             {"--mono=1"},
                                             {"--stamp", "9:05"}}) {
    EXPECT_NE(ParseScriptOptions(args).error, "") << args[0];
  }
}

// The command in-process, in a directory of its own.
class TavoScriptCommand : public test_support::ProgramTest {
 protected:
  int Command(std::vector<std::string> args, const std::string& keys) {
    // Goes in front, so that a --dir passed by a test comes later and wins. The case with a
    // missing directory depends on this.
    args.insert(args.begin(), {"--dir", WorkDir().string()});
    std::istringstream in(keys);
    // Tests call this more than once, and each call must leave only its own output to compare.
    out_.str("");
    err_.str("");
    return RunTavoScript(args, in, out_, err_, WorkDir() / "tavo-script");
  }
  std::ostringstream out_;
  std::ostringstream err_;
};

TEST_F(TavoScriptCommand, PrintsTheFinalScreenAndTheProgramsExitCode) {
  EXPECT_EQ(Command({}, kEndingKeys), 0);
  EXPECT_EQ(Lines(out_.str()).size(), 25u);
  EXPECT_EQ(err_.str(), "");
}

// The screen is printed in this case too, so a script that ends early still shows where the
// program stood.
TEST_F(TavoScriptCommand, KeysRunningOutExitWith250) {
  EXPECT_EQ(Command({}, ""), kKeysExhaustedExitCode);
  EXPECT_EQ(Lines(out_.str()).size(), 25u);
}

TEST_F(TavoScriptCommand, AttributesFollowTheirSeparator) {
  EXPECT_EQ(Command({"--attrs"}, kEndingKeys), 0);
  const auto lines = Lines(out_.str());
  // 25 screen rows, the separator at index 25 and 25 attribute rows make 51 lines. An attribute
  // row has two hex digits for each of 80 cells, 160 in all.
  ASSERT_EQ(lines.size(), 51u);
  EXPECT_EQ(lines[25], kAttributeSeparator);
  for (std::size_t i = 26; i < 51; ++i) {
    EXPECT_EQ(lines[i].size(), 160u) << "line " << i + 1;
    EXPECT_EQ(lines[i].find_first_not_of("0123456789ABCDEF"), std::string::npos) << lines[i];
  }
}

TEST_F(TavoScriptCommand, SnapPrintsTheScreenBeforeTheEnd) {
  EXPECT_EQ(Command({}, std::string("<snap>") + kEndingKeys), 0);
  const auto lines = Lines(out_.str());
  // The snapshot's 25 rows, one separator and the 25 rows of the final screen.
  ASSERT_EQ(lines.size(), 51u);
  EXPECT_EQ(lines[25], kSnapSeparator);
}

// An empty key file is a valid script that runs out of keys, whereas a file that cannot be found
// is a usage error.
TEST_F(TavoScriptCommand, KeysComeFromAFileWhenGiven) {
  WriteFile("keys.txt", "");
  EXPECT_EQ(Command({"--keys", (WorkDir() / "keys.txt").string()}, "x"), kKeysExhaustedExitCode);
  EXPECT_EQ(Command({"--keys", (WorkDir() / "none.txt").string()}, "x"), kUsageExitCode);
}

TEST_F(TavoScriptCommand, ErrorsHaveTheirOwnExitCodes) {
  EXPECT_EQ(Command({}, "ab\n<Bogus>"), kNotationExitCode);
  EXPECT_NE(err_.str().find("line 2, column 1"), std::string::npos) << err_.str();
  // The notation is checked before anything is printed, so a wrong tag on the second line leaves
  // no screen behind, even though valid keys precede it.
  EXPECT_EQ(out_.str(), "");
  EXPECT_EQ(Command({"--dir", (WorkDir() / "none").string()}, "x"), kUsageExitCode);
  EXPECT_EQ(Command({"--frobnicate"}, "x"), kUsageExitCode);
  EXPECT_NE(err_.str().find("--frobnicate"), std::string::npos);
}

TEST_F(TavoScriptCommand, HelpNamesTheExitCodes) {
  EXPECT_EQ(Command({"--help"}, ""), 0);
  EXPECT_NE(out_.str().find("250"), std::string::npos);
  EXPECT_NE(out_.str().find("<polls:N>"), std::string::npos);
}

}  // namespace
}  // namespace frontend
