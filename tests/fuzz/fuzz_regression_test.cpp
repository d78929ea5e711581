// Replays every seed of the fuzz targets and every input of a fault that fuzzing found
// through the targets' entry functions: each must end in an orderly way (a run-time error or
// keys running out count as orderly), with no exception and no failed check.
#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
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

std::vector<fs::path> FilesIn(const fs::path& dir) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file()) files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Replay(const fuzz::Target& target, const fs::path& input) {
  const std::string bytes = ReadBytes(input);
  const fuzz::Bytes data(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  try {
    target.entry(data);
  } catch (const std::exception& e) {
    ADD_FAILURE() << input.string() << ": " << e.what();
  } catch (...) {
    ADD_FAILURE() << input.string() << ": an exception of an unknown type";
  }
}

class FuzzReplayTest : public ::testing::TestWithParam<fuzz::Target> {};

TEST_P(FuzzReplayTest, SeedsRunCleanly) {
  const std::vector<fs::path> seeds = FilesIn(kFuzzDir / "corpus" / GetParam().name);
  EXPECT_FALSE(seeds.empty()) << "the target has no seeds";
  for (const fs::path& seed : seeds) Replay(GetParam(), seed);
}

TEST_P(FuzzReplayTest, FoundFaultsStayFixed) {
  for (const fs::path& input : FilesIn(kFuzzDir / "regressions" / GetParam().name)) {
    Replay(GetParam(), input);
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplayTest,
                         ::testing::ValuesIn(fuzz::Targets().begin(), fuzz::Targets().end()),
                         [](const ::testing::TestParamInfo<fuzz::Target>& info) {
                           return std::string(info.param.name);
                         });

// A directory of inputs under a name that no target has would never be replayed.
TEST(FuzzInputDirectoriesTest, EveryDirectoryNamesATarget) {
  for (const char* kind : {"corpus", "regressions"}) {
    std::error_code ec;
    for (fs::directory_iterator it(kFuzzDir / kind, ec), end; !ec && it != end; it.increment(ec)) {
      if (!it->is_directory()) continue;
      const std::string name = it->path().filename().string();
      EXPECT_NO_THROW(fuzz::FindTarget(name)) << kind << "/" << name;
    }
  }
}

}  // namespace
