// Replays every seed of the fuzz targets and every input of a fault that fuzzing found
// through the targets' entry functions: each must end in an orderly way (a run-time error or
// keys running out count as orderly), with no exception and no failed check.
#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/fuzz_targets.h"

namespace fuzz {
void PrintTo(const Target& target, std::ostream* out) {
  *out << target.name;
}
}  // namespace fuzz

namespace {

namespace fs = std::filesystem;

const fs::path kFuzzDir = TAVO_FUZZ_DIR;

// The inputs in a directory, sorted. A directory that cannot be read, and anything in it
// that is not a file (a folder, a broken link), fail the test instead of being passed over.
std::vector<fs::path> InputsIn(const fs::path& dir) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file()) {
      files.push_back(it->path());
    } else {
      ADD_FAILURE() << it->path().string() << " is not a file, so it is never replayed";
    }
  }
  if (ec) ADD_FAILURE() << dir.string() << ": " << ec.message();
  std::sort(files.begin(), files.end());
  return files;
}

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) ADD_FAILURE() << path.string() << " cannot be read";
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs one input through the target's entry; true when it ended in an orderly way.
bool Replay(const fuzz::Target& target, const fs::path& input) {
  const std::string bytes = ReadBytes(input);
  const fuzz::Bytes data(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  try {
    target.entry(data);
    return true;
  } catch (const std::exception& e) {
    ADD_FAILURE() << input.string() << ": " << e.what();
  } catch (...) {
    ADD_FAILURE() << input.string() << ": an exception of an unknown type";
  }
  return false;
}

// Replays every input and says how many there were and how many ended in an orderly way.
void ReplayAll(const fuzz::Target& target, const std::vector<fs::path>& inputs) {
  std::size_t orderly = 0;
  for (const fs::path& input : inputs) {
    if (Replay(target, input)) ++orderly;
  }
  std::cout << target.name << ": " << orderly << " of " << inputs.size()
            << " inputs ended in an orderly way\n";
  EXPECT_EQ(orderly, inputs.size());
}

class FuzzReplayTest : public ::testing::TestWithParam<fuzz::Target> {};

// Every target has seeds, and each of them runs to an orderly end.
TEST_P(FuzzReplayTest, SeedsRunCleanly) {
  const fs::path dir = kFuzzDir / "corpus" / GetParam().name;
  ASSERT_TRUE(fs::is_directory(dir)) << dir.string() << " is missing: the target has no seeds";
  const std::vector<fs::path> seeds = InputsIn(dir);
  ASSERT_FALSE(seeds.empty()) << dir.string() << " holds no seeds";
  ReplayAll(GetParam(), seeds);
}

// The inputs of faults found in a target stay fixed. A target in which fuzzing has found
// no fault has no directory of them, and its case is skipped, saying so.
TEST_P(FuzzReplayTest, FoundFaultsStayFixed) {
  const fs::path dir = kFuzzDir / "regressions" / GetParam().name;
  if (!fs::exists(dir)) {
    GTEST_SKIP() << "fuzzing has found no fault in " << GetParam().name
                 << " so far, nothing to replay (no directory " << dir.string() << ")";
  }
  const std::vector<fs::path> inputs = InputsIn(dir);
  ASSERT_FALSE(inputs.empty()) << dir.string()
                               << " holds no input: keep the found faults' inputs there";
  ReplayAll(GetParam(), inputs);
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplayTest,
                         ::testing::ValuesIn(fuzz::Targets().begin(), fuzz::Targets().end()),
                         [](const ::testing::TestParamInfo<fuzz::Target>& info) {
                           return std::string(info.param.name);
                         });

// A directory of inputs under a name that no target has would never be replayed.
TEST(FuzzInputDirectoriesTest, EveryDirectoryNamesATarget) {
  for (const char* kind : {"corpus", "regressions"}) {
    ASSERT_TRUE(fs::is_directory(kFuzzDir / kind)) << (kFuzzDir / kind).string();
    std::error_code ec;
    for (fs::directory_iterator it(kFuzzDir / kind, ec), end; !ec && it != end; it.increment(ec)) {
      if (!it->is_directory()) continue;
      const std::string name = it->path().filename().string();
      EXPECT_NO_THROW(fuzz::FindTarget(name)) << kind << "/" << name;
    }
    EXPECT_FALSE(ec) << kind << ": " << ec.message();
  }
}

// The build makes a libFuzzer executable for each name in its list: a target missing there
// would be replayed here but never fuzzed, a name without a target would not build.
TEST(FuzzTargetListTest, TheBuildFuzzesEveryTarget) {
  std::vector<std::string> built;
  std::istringstream names(TAVO_FUZZ_TARGET_NAMES);
  for (std::string name; names >> name;) built.push_back(name);
  std::vector<std::string> targets;
  for (const fuzz::Target& target : fuzz::Targets()) targets.emplace_back(target.name);
  std::sort(built.begin(), built.end());
  std::sort(targets.begin(), targets.end());
  EXPECT_EQ(built, targets);
}

}  // namespace
