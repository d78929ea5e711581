/*
 * Checks what the toolkit holds once startup is over: the 36 entries of the colour set, the help
 * file names, the program directory, the help topic and an empty window stack. The colour cases
 * form a table run through one parameterised test, which puts the case's files in place, starts
 * the toolkit and copies the entries out inside the body. Expectations come after RunToolkit has
 * returned and work on the captured values. Two cases stand apart: a colour set built without any
 * startup, and a colour file that makes startup fail.
 */
#include "ui/toolkit.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "toolkit_fixture.h"

namespace ui_test {
namespace {

using Values = std::array<int, 36>;

// The two built-in sets, entry 1 to 36, as the colour table of the dialogs lists them.
// clang-format off
constexpr Values kMonochrome = {
   7, 0,   7, 0,   0, 7,   0, 7,  15, 0,   7, 0,   0, 7,   0, 7,  15, 0,
   7, 0,  15, 0,  15, 0,  15, 0,   7, 0,   0, 7,   0, 7,  15, 0,   7, 0};
// Entries go in twos, foreground before background: 15, 4 gives 4 * 16 + 15 = 0x4F, the fixture's
// kWarningText.
constexpr Values kColour = {
   7, 0,   7, 0,  15, 4,  15, 4,  12, 7,  14, 4,   1, 3,   1, 3,  15, 1,
  14, 3,  11, 1,  11, 1,  13, 0,   5, 0,   0, 6,   0, 6,   0, 7,  12, 6};
// clang-format on

std::string Lines(int first, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += std::to_string(first + i) + "\r\n";
  return text;
}

Values Numbered(int first, int count, const Values& rest) {
  Values values = rest;
  // Entries beyond count keep the values of rest; the bound of 36 keeps a larger count inside the
  // array.
  for (int i = 0; i < count && i < 36; ++i) values[static_cast<std::size_t>(i)] = first + i;
  return values;
}

struct ColourCase {
  const char* name;
  bool monochrome;
  const char* farbe;     // FARBE.DAT, empty: none
  const char* monofarb;  // MONOFARB.DAT, empty: none
  Values expected;
};

std::ostream& operator<<(std::ostream& out, const ColourCase& c) {
  return out << c.name;
}

class ColourSetTest : public ToolkitTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(ColourSetTest, StartupChoosesTheColourSet) {
  const ColourCase& c = GetParam();
  // The adapter and the files must be set before RunToolkit, because startup picks the colour set
  // before the body runs.
  SetMonochrome(c.monochrome);
  if (*c.farbe != '\0') WriteFile("FARBE.DAT", c.farbe);
  if (*c.monofarb != '\0') WriteFile("MONOFARB.DAT", c.monofarb);
  Values values{};
  RunToolkit("", [&](ui::Toolkit& tk) {
    for (int entry = 1; entry <= 36; ++entry)
      values[static_cast<std::size_t>(entry - 1)] = tk.colours[entry];
  });
  EXPECT_EQ(values, c.expected);
}

// ColourCase keeps bare pointers, so the texts need named strings that outlive the test table;
// c_str() of a temporary would dangle.
const std::string kTen = Lines(1, 10);
const std::string kForty = Lines(1, 40);
const std::string kThirtySix = Lines(1, 36);
const std::string kWithBlanksAnd300 = "  300\r\n 7\r\n";
const std::string kTenAndEmptyLines = kTen + "\r\n  \r\n";

// A colour machine without a file gets kColour, but a short FARBE.DAT is filled up from
// kMonochrome, which the ten-line cases pin down.
INSTANTIATE_TEST_SUITE_P(
    Files, ColourSetTest,
    ::testing::Values(
        ColourCase{"ColourWithoutFile", false, "", "", kColour},
        ColourCase{"MonochromeWithoutFile", true, "", "", kMonochrome},
        ColourCase{"MonochromeIgnoresFarbe", true, kThirtySix.c_str(), "", kMonochrome},
        ColourCase{"ColourIgnoresMonofarb", false, "", kThirtySix.c_str(), kColour},
        ColourCase{"MonochromeReadsMonofarb", true, "", kThirtySix.c_str(),
                   Numbered(1, 36, kMonochrome)},
        ColourCase{"TenLinesKeepTheMonochromeRest", false, kTen.c_str(), "",
                   Numbered(1, 10, kMonochrome)},
        ColourCase{"FortyLinesReadTheFirst36", false, kForty.c_str(), "",
                   Numbered(1, 36, kMonochrome)},
        // Empty lines at the end hold no value and change nothing.
        ColourCase{"TrailingEmptyLinesKeepTheRest", false, kTenAndEmptyLines.c_str(), "",
                   Numbered(1, 10, kMonochrome)},
        ColourCase{"LowEightBitsAndLeadingBlanks", false, kWithBlanksAnd300.c_str(), "",
                   [] {
                     Values v = kMonochrome;
                     // 300 is 256 + 44, so its low eight bits leave 44.
                     v[0] = 44;
                     v[1] = 7;
                     return v;
                   }()}),
    [](const ::testing::TestParamInfo<ColourCase>& info) { return std::string(info.param.name); });

TEST(ToolkitDefaults, ColourSetHoldsTheMonochromeSetBeforeStartup) {
  const ui::ColourSet set;
  for (int entry = 1; entry <= 36; ++entry) {
    EXPECT_EQ(set[entry], kMonochrome[static_cast<std::size_t>(entry - 1)]) << "entry " << entry;
  }
}

class ToolkitStartupTest : public ToolkitTest {};

TEST_F(ToolkitStartupTest, StartupSetsNamesDirectoryAndAnEmptyStack) {
  std::string text, index, dir, topic;
  // Start values differ from the expected ones, so a body that never ran cannot pass.
  bool helpActive = true;
  uint8_t windows = 99;
  RunToolkit("", [&](ui::Toolkit& tk) {
    text = tk.help.HelpTextName;
    index = tk.help.HelpIndexName;
    dir = tk.ProgramDir;
    topic = tk.HelpTopic;
    helpActive = tk.keys.HelpOpen();
    windows = tk.windows.MaxMakedWin();
  });
  EXPECT_EQ(text, "testhelp.dat");
  EXPECT_EQ(index, "testhelp.ind");
  EXPECT_EQ(dir, "C:\\");
  EXPECT_EQ(topic, "Index");
  EXPECT_FALSE(helpActive);
  EXPECT_EQ(windows, 0);
}

TEST_F(ToolkitStartupTest, ColourFileWithAWordIsARunTimeError) {
  WriteFile("FARBE.DAT", "7\r\nblau\r\n");
  const RunOutcome outcome = RunToolkit("", [](ui::Toolkit&) {});
  EXPECT_TRUE(outcome.halted);
  EXPECT_NE(outcome.exitCode, 0);
  // The message must carry the same number as the exit code, whichever number that is.
  EXPECT_EQ(outcome.haltMessage, "Runtime error " + std::to_string(outcome.exitCode));
}

}  // namespace
}  // namespace ui_test
