/*
 * Checks which directory is taken as the program's own, first for made-up layouts under a
 * temporary root and then for the running test itself. An executable in bin whose neighbour
 * share/tavo exists belongs to that data directory; otherwise the directory of the executable is
 * used.
 */
#include "os/program_location.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace os {
namespace {

namespace fs = std::filesystem;

struct LocationCase {
  const char* name;
  const char* executable;  // relative to a temporary root
  const char* dataDir;     // made there; "" for none
  const char* programDir;  // expected, relative to the root
};

// BinWithoutData has a share directory but no tavo in it, and AnyOtherDirectory has the data but
// its executable is not in bin. Both fall back to the executable's directory.
constexpr LocationCase kLocations[] = {
    {"Installed", "usr/bin/tavo", "usr/share/tavo", "usr/share/tavo"},
    {"InstalledElsewhere", "opt/x/bin/tavo-script", "opt/x/share/tavo", "opt/x/share/tavo"},
    {"BuildTree", "build/bin/tavo", "", "build/bin"},
    {"BinWithoutData", "usr/bin/tavo", "usr/share/other", "usr/bin"},
    {"AnyOtherDirectory", "home/user/tavo/tavo", "home/user/share/tavo", "home/user/tavo"},
};

class ProgramLocationTest : public ::testing::TestWithParam<LocationCase> {};

TEST_P(ProgramLocationTest, ProgramDirectoryOfAnExecutable) {
  const LocationCase& c = GetParam();
  const test_support::TempDir root;
  root.Write(c.executable, "");
  if (c.dataDir[0] != '\0') fs::create_directories(root.Path() / c.dataDir);
  EXPECT_EQ(ProgramDirFor(root.Path() / c.executable), root.Path() / c.programDir);
}

INSTANTIATE_TEST_SUITE_P(Layouts, ProgramLocationTest, ::testing::ValuesIn(kLocations),
                         [](const ::testing::TestParamInfo<LocationCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(RunningProgram, IsThisTestWithItsOwnDirectory) {
  const ProgramLocation location = LocateRunningProgram("", "/fallback");
  ASSERT_TRUE(location.file.has_value());
  // This is the file name of the test executable, so renaming that breaks the test.
  EXPECT_EQ(location.file->filename(), "os_tests");
  EXPECT_EQ(location.dir, location.file->parent_path());
}

}  // namespace
}  // namespace os
