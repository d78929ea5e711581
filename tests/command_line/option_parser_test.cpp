// The command-line conventions shared by the programs, on a table of options shaped like
// theirs: long options in full and abbreviated, values after "=" and as the next argument,
// short options alone and grouped, "--", operands and the errors.
#include "command_line/option_parser.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "support/case_name.h"

namespace command_line {
namespace {

// "print" is a prefix of "printer", "portrait" and "paper" share "p".
constexpr std::array<OptionRow, 7> kRows = {{
    {.name = "output", .valueName = "FILE", .shortName = 'o', .help = "write to FILE"},
    {.name = "paper", .valueName = "NAME", .help = "the paper size"},
    {.name = "portrait", .help = "print upright"},
    {.name = "print", .help = "print at once"},
    {.name = "printer", .valueName = "CMD", .help = "the print command"},
    {.name = "help", .shortName = 'h', .help = "show this help and exit"},
    {.name = "version", .help = "show the version and exit"},
}};

// The parsed options as "name" or "name=value", in the order given.
std::vector<std::string> Named(const ParsedCommandLine& parsed) {
  std::vector<std::string> named;
  for (const ParsedOption& option : parsed.options) {
    std::string text = kRows.at(option.row).name;
    if (option.value) text += "=" + *option.value;
    named.push_back(std::move(text));
  }
  return named;
}

struct ParseCase {
  std::vector<std::string> args;
  std::vector<std::string> options;   // as Named gives them
  std::vector<std::string> operands;  // when there is no error
  std::string error;                  // empty: none
};

std::ostream& operator<<(std::ostream& out, const ParseCase& c) {
  for (const std::string& arg : c.args) out << arg << " ";
  return out;
}

class ParseCommandLineTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseCommandLineTest, GivesTheOptionsInOrderTheOperandsOrTheError) {
  const ParseCase& c = GetParam();
  const ParsedCommandLine parsed = ParseCommandLine(kRows, c.args);
  EXPECT_EQ(parsed.error, c.error);
  if (!c.error.empty()) return;
  EXPECT_EQ(Named(parsed), c.options);
  EXPECT_EQ(parsed.operands, c.operands);
}

// clang-format off
const ParseCase kCases[] = {
    {{}, {}, {}, ""},
    // Long options in full; a repeated option comes each time.
    {{"--portrait", "--version", "--portrait"}, {"portrait", "version", "portrait"}, {}, ""},
    // A value after "=" or as the next argument, whatever that argument looks like.
    {{"--output=a.pdf"}, {"output=a.pdf"}, {}, ""},
    {{"--output", "a.pdf"}, {"output=a.pdf"}, {}, ""},
    {{"--output="}, {"output="}, {}, ""},
    {{"--paper=a=b"}, {"paper=a=b"}, {}, ""},
    {{"--output", "--help"}, {"output=--help"}, {}, ""},
    {{"--output", "--"}, {"output=--"}, {}, ""},
    {{"--printer", ""}, {"printer="}, {}, ""},
    // Abbreviations: a unique prefix is the option, an exact name wins over longer ones.
    {{"--out=a.pdf"}, {"output=a.pdf"}, {}, ""},
    {{"--v"}, {"version"}, {}, ""},
    {{"--po"}, {"portrait"}, {}, ""},
    {{"--pa", "A4"}, {"paper=A4"}, {}, ""},
    {{"--print"}, {"print"}, {}, ""},
    {{"--printe=lp"}, {"printer=lp"}, {}, ""},
    {{"--p"}, {}, {}, "ambiguous option '--p'"},
    {{"--pri"}, {}, {}, "ambiguous option '--pri'"},
    {{"--pr=lp"}, {}, {}, "ambiguous option '--pr'"},
    // Short options, alone, with a value attached or next, and grouped.
    {{"-h"}, {"help"}, {}, ""},
    {{"-o", "a.pdf"}, {"output=a.pdf"}, {}, ""},
    {{"-oa.pdf"}, {"output=a.pdf"}, {}, ""},
    {{"-ho", "a.pdf"}, {"help", "output=a.pdf"}, {}, ""},
    // A missing value, named as typed: a short option short, a long one in full.
    {{"--output"}, {}, {}, "option '--output' needs a value"},
    {{"--out"}, {}, {}, "option '--output' needs a value"},
    {{"--portrait", "--printer"}, {}, {}, "option '--printer' needs a value"},
    {{"-o"}, {}, {}, "option '-o' needs a value"},
    {{"-ho"}, {}, {}, "option '-o' needs a value"},
    // A value for a flag.
    {{"--portrait=yes"}, {}, {}, "option '--portrait' takes no value"},
    {{"--vers="}, {}, {}, "option '--version' takes no value"},
    // Unknown options.
    {{"--bogus"}, {}, {}, "unknown option '--bogus'"},
    {{"--bogus=1"}, {}, {}, "unknown option '--bogus'"},
    {{"--outputs"}, {}, {}, "unknown option '--outputs'"},
    {{"-x"}, {}, {}, "unknown option '-x'"},
    {{"-hx"}, {}, {}, "unknown option '-x'"},
    {{"--portrait", "-p"}, {}, {}, "unknown option '-p'"},
    // Operands; "--" ends the options, "-" is an operand.
    {{"a.prn"}, {}, {"a.prn"}, ""},
    {{"-"}, {}, {"-"}, ""},
    {{"--portrait", "a.prn", "b.prn"}, {"portrait"}, {"a.prn", "b.prn"}, ""},
    {{"--"}, {}, {}, ""},
    {{"--", "--help", "-o"}, {}, {"--help", "-o"}, ""},
    {{"--", "--"}, {}, {"--"}, ""},
    {{"-h", "--", "--bogus"}, {"help"}, {"--bogus"}, ""},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Args, ParseCommandLineTest, ::testing::ValuesIn(kCases),
                         test_support::PrintedName{.numbered = true});

// getopt_long keeps its place between calls, in the arguments and inside a group of short
// options; each parse starts afresh whatever the one before stopped at.
TEST(ParseCommandLineStateTest, EachParseStartsAfresh) {
  ASSERT_EQ(ParseCommandLine(kRows, {"--bogus", "--portrait", "x"}).error,
            "unknown option '--bogus'");
  ParsedCommandLine parsed = ParseCommandLine(kRows, {"--portrait"});
  EXPECT_EQ(parsed.error, "");
  EXPECT_EQ(Named(parsed), std::vector<std::string>{"portrait"});

  ASSERT_EQ(ParseCommandLine(kRows, {"-hxh"}).error, "unknown option '-x'");
  parsed = ParseCommandLine(kRows, {"-h", "a.prn"});
  EXPECT_EQ(parsed.error, "");
  EXPECT_EQ(Named(parsed), std::vector<std::string>{"help"});
  EXPECT_EQ(parsed.operands, std::vector<std::string>{"a.prn"});
}

TEST(OptionHelpTest, LinesUpTheDescriptionsAfterTheWidestForm) {
  EXPECT_EQ(OptionHelp(kRows),
            "  -o, --output FILE  write to FILE\n"
            "      --paper NAME   the paper size\n"
            "      --portrait     print upright\n"
            "      --print        print at once\n"
            "      --printer CMD  the print command\n"
            "  -h, --help         show this help and exit\n"
            "      --version      show the version and exit\n");
}

// A description that would pass 80 columns goes on at its column, broken at blanks; a word
// is never split, and one line holds as many words as fit.
TEST(OptionHelpTest, BreaksALongDescriptionAtBlanksWithinEightyColumns) {
  constexpr std::array<OptionRow, 2> rows = {{
      {.name = "holidays",
       .valueName = "NAME",
       .help = "set or rule file read as KALENDER.DAT in place of the rules of the current "
               "directory (TAVO_HOLIDAYS; list: all sets)"},
      {.name = "mono", .help = "fills the line to its very last column, the eightieth: ok"},
  }};
  EXPECT_EQ(OptionHelp(rows),
            "      --holidays NAME  set or rule file read as KALENDER.DAT in place of the\n"
            "                       rules of the current directory (TAVO_HOLIDAYS; list: all\n"
            "                       sets)\n"
            "      --mono           fills the line to its very last column, the eightieth: ok\n");
}

TEST(CommandLineErrorLineTest, NamesTheProgramAndItsHelp) {
  EXPECT_EQ(CommandLineErrorLine("tavo-pdf", "unknown option '-x'"),
            "tavo-pdf: unknown option '-x' (see tavo-pdf --help)");
}

}  // namespace
}  // namespace command_line
