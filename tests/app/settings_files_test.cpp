// The files of one number per line, read by the whole program on the scripted machine: line i
// of FARBE.DAT holds colour entry i and line i of DRUCHECK.DAT value i of the printer
// check. An empty line before the last value is a line that is not a number (run-time
// error 106), never a reason to take the next line's value; empty lines at the end hold
// no value.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/case_name.h"
#include "support/program_fixture.h"

namespace {

using test_support::ProgramFixture;
using test_support::RunOutcome;

// A colour file of 36 lines, line i holding the value i: no two lines alike, so that a
// shift by one line would show in the menus' colours.
std::vector<std::string> ColourLines() {
  std::vector<std::string> lines;
  for (int entry = 1; entry <= 36; ++entry) lines.push_back(std::to_string(entry));
  return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// The main menu's screen with its attributes, and how the run ended.
struct MainMenu {
  RunOutcome outcome;
  std::string attributes;
};

MainMenu MainMenuWithColourFile(const std::string& file) {
  ProgramFixture fixture;
  fixture.WriteFile("FARBE.DAT", file);
  MainMenu menu;
  menu.outcome = fixture.Run("x<snap><Esc>");
  if (!fixture.Snapshots().empty()) menu.attributes = fixture.Snapshots().front().AttrGrid();
  return menu;
}

void ExpectRuntimeError106(const RunOutcome& outcome) {
  EXPECT_TRUE(outcome.halted);
  EXPECT_EQ(outcome.exitCode, 106);
  EXPECT_EQ(outcome.haltMessage, "Runtime error 106");
}

struct ColourLineCase {
  const char* name;
  std::size_t line;  // 1-based, replaced by text
  const char* text;
};

std::ostream& operator<<(std::ostream& out, const ColourLineCase& c) {
  return out << c.name;
}

class ColourFileLineTest : public ::testing::TestWithParam<ColourLineCase> {};

TEST_P(ColourFileLineTest, ALineWithoutANumberBeforeTheLastValueIsRuntimeError106) {
  const ColourLineCase& c = GetParam();
  std::vector<std::string> lines = ColourLines();
  lines[c.line - 1] = c.text;
  const MainMenu menu = MainMenuWithColourFile(Joined(lines));
  ExpectRuntimeError106(menu.outcome);
  EXPECT_EQ(menu.attributes, "") << "the main menu was shown";
}

INSTANTIATE_TEST_SUITE_P(Lines, ColourFileLineTest,
                         ::testing::Values(ColourLineCase{"EmptyLine13", 13, ""},
                                           ColourLineCase{"BlanksOnLine13", 13, " \t "},
                                           ColourLineCase{"WordOnLine13", 13, "abc"},
                                           ColourLineCase{"EmptyFirstLine", 1, ""},
                                           ColourLineCase{"EmptyLine35", 35, ""}),
                         test_support::NameBy(&ColourLineCase::name));

// Empty lines after the last value change nothing: the menus look as with the file without
// them, whether the file holds all 36 values or only the first 20.
TEST(ColourFileEndTest, EmptyLinesAtTheEndHoldNoValue) {
  const std::vector<std::string> all = ColourLines();
  const std::vector<std::string> first20(all.begin(), all.begin() + 20);
  for (const std::vector<std::string>& lines : {all, first20}) {
    const MainMenu plain = MainMenuWithColourFile(Joined(lines));
    ASSERT_EQ(plain.outcome.exitCode, 0);
    ASSERT_FALSE(plain.attributes.empty());
    const MainMenu builtIn = MainMenuWithColourFile(Joined({"7"}));
    EXPECT_NE(plain.attributes, builtIn.attributes) << "the file's colours do not show";
    for (const char* end : {"\r\n", "\r\n\r\n  \r\n\t\r\n", "\n\n"}) {
      const MainMenu trailing = MainMenuWithColourFile(Joined(lines) + end);
      EXPECT_EQ(trailing.outcome.exitCode, 0) << lines.size() << " lines";
      EXPECT_EQ(trailing.attributes, plain.attributes) << lines.size() << " lines";
    }
  }
}

// The year overview printed with a printer check file: what the printer received, and how
// the run ended.
struct PrintRun {
  RunOutcome outcome;
  std::string printed;
};

PrintRun OverviewWithPrinterCheck(const std::string& file) {
  ProgramFixture fixture;
  fixture.WriteFile("DRUCHECK.DAT", file);
  PrintRun run;
  run.outcome = fixture.Run("xdudd<Esc><Esc><Esc>");
  run.printed = fixture.PrinterBytes();
  return run;
}

// The built-in check is interrupt 17h, function 2, port 0 and the ready status 90h, which
// the scripted printer on port 0 answers.
TEST(PrinterCheckFileTest, LinesOneToFourHoldTheValuesAndLaterLinesAreNeverRead) {
  const PrintRun builtIn = OverviewWithPrinterCheck("23\r\n2\r\n0\r\n144\r\n");
  ASSERT_EQ(builtIn.outcome.exitCode, 0);
  ASSERT_FALSE(builtIn.printed.empty());
  for (const char* rest : {"garbage\r\n", "\r\n\r\n7\r\n", "1.5"}) {
    const PrintRun run = OverviewWithPrinterCheck(std::string("23\r\n2\r\n0\r\n144\r\n") + rest);
    EXPECT_EQ(run.outcome.exitCode, 0) << rest;
    EXPECT_EQ(run.printed, builtIn.printed) << rest;
  }
}

TEST(PrinterCheckFileTest, AnEmptyLineBeforeTheFourthValueIsRuntimeError106) {
  for (const char* file :
       {"23\r\n\r\n2\r\n0\r\n144\r\n", "\r\n23\r\n2\r\n0\r\n144\r\n", "23\r\n2\r\n  \r\n144\r\n"}) {
    SCOPED_TRACE(file);
    const PrintRun run = OverviewWithPrinterCheck(file);
    ExpectRuntimeError106(run.outcome);
    EXPECT_EQ(run.printed, "") << file;
  }
}

// Missing and empty last lines read as 0: the ready status 0 is not what the printer
// answers (90h), so the prompt comes and ESC gives up; a shifted fifth line would have
// made the ready status 144.
TEST(PrinterCheckFileTest, EmptyLastLinesReadAsZero) {
  for (const char* file :
       {"23\r\n2\r\n0\r\n", "23\r\n2\r\n0\r\n\r\n", "23\r\n2\r\n0\r\n\r\n144\r\n"}) {
    const PrintRun run = OverviewWithPrinterCheck(file);
    EXPECT_EQ(run.outcome.exitCode, 0) << file;
    EXPECT_EQ(run.printed, "") << file;
  }
}

}  // namespace
