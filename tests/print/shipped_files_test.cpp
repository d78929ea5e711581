// Where the month and the desk calendar find the font and the picture that ship with the
// program: in the current directory when it holds them (a user's own files win), otherwise
// in the program directory, where an installed program has them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/program_fixture.h"

namespace print {
namespace {

namespace fs = std::filesystem;
using test_support::kFontFile;
using test_support::kPictureFile;

struct CalendarKeys {
  const char* name;
  const char* keys;  // from the introductory screen to the end of the program
};

constexpr CalendarKeys kCalendars[] = {
    {"Month", "xdm<Enter><Enter>d<Esc><Esc>"},
    {"Desk", "xdsHallo<Enter><Enter><Enter>dd<Esc><Esc>"},
};

class ShippedFilesTest : public test_support::ProgramFixture,
                         public ::testing::TestWithParam<CalendarKeys> {
 public:
  using ProgramFixture::Run;

 protected:
  ShippedFilesTest() {
    SetProgramDir("program");
    CopyDataFiles();
  }

  // The shipped font and picture go from the working directory to the program directory.
  void MoveToProgramDir() {
    for (const std::string_view name : {kFontFile, kPictureFile}) {
      fs::rename(WorkDir() / name, ProgramDir() / name);
    }
  }

  std::string Print() {
    const test_support::RunOutcome outcome = Run(GetParam().keys);
    EXPECT_EQ(outcome.exitCode, 0);
    return PrinterBytes();
  }
};

TEST_P(ShippedFilesTest, ProgramDirectoryServesWhenTheCurrentOneHasNone) {
  const std::string fromWorkDir = Print();
  ASSERT_FALSE(fromWorkDir.empty());
  MoveToProgramDir();
  EXPECT_EQ(Print(), fromWorkDir);
}

TEST_P(ShippedFilesTest, OwnFontInTheCurrentDirectoryWins) {
  const std::string shipped = Print();
  MoveToProgramDir();
  WriteFile(kFontFile, std::string(256 * 40, 'Q'));
  const std::string own = Print();
  EXPECT_NE(own, shipped);
  EXPECT_NE(own.find("QQQQQ"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Calendars, ShippedFilesTest, ::testing::ValuesIn(kCalendars),
                         [](const ::testing::TestParamInfo<CalendarKeys>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace print
