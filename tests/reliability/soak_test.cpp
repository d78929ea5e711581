// Long seeded random runs of the whole program on the scripted machine: whatever keys
// come, the program neither crashes nor hangs, the main menu always comes back with an
// empty window stack, and a closing run of ESC ends it with exit code 0. A program that
// the random keys end early is started again, so every run uses all of its keys. A failure
// names its seed; the shard that holds the seed runs it again.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <iostream>
#include <random>
#include <sstream>
#include <string>

#include "machine/printer.h"
#include "reliability/observed_run.h"
#include "reliability/soak_script.h"
#include "support/case_name.h"
#include "support/program_fixture.h"

namespace reliability {
namespace {

using test_support::ProgramFixture;

constexpr int kShards = 10;
constexpr int kRunsPerShard = 25;
constexpr int kKeysPerRun = 5000;
constexpr uint32_t kFirstSeed = 1;

bool Chance(std::mt19937& rng, uint32_t percent) {
  return rng() % 100 < percent;
}

// One line per rule, some of them malformed; fewer than 25 lines now and then.
std::string RandomHolidayFile(std::mt19937& rng) {
  static constexpr std::string_view kCodes[] = {
      " 1 1", " 1 5", " 310", "2512", "2612", "3110", "O-02", "O+01", "O+39", "O+50",
      "O+60", "A-28", "A-32", " 6 1", "15 8", " 111", "0000", "O-47", "2412", "0105",
      "O+1",  "A+0",  "O-99", "A-",   "O",    "29 2", "3131", "",     "xxxx", "O+390"};
  const uint32_t lines = 20 + rng() % 11;
  std::string file;
  for (uint32_t i = 0; i < lines; ++i) {
    file.append(kCodes[rng() % std::size(kCodes)]).append("\r\n");
  }
  return file;
}

// 36 colour values, most of them in the palette, some above 15 (stored as they are).
std::string RandomColourFile(std::mt19937& rng) {
  std::string file;
  const uint32_t lines = 10 + rng() % 30;
  for (uint32_t i = 0; i < lines; ++i) {
    const uint32_t value = Chance(rng, 95) ? rng() % 16 : rng() % 300;
    file.append(std::to_string(value)).append("\r\n");
  }
  return file;
}

// Puts the machine and the files of one run together; returns a description for the
// failure message.
std::string RandomSetup(std::mt19937& rng, ProgramFixture& fixture) {
  std::ostringstream setup;
  if (Chance(rng, 50)) {
    const int year = static_cast<int>(rng() % 10000);
    const int month = static_cast<int>(1 + rng() % 12);
    const int day = static_cast<int>(1 + rng() % 28);
    fixture.SetDate(year, month, day);
    setup << "date " << day << "." << month << "." << year;
  } else {
    setup << "date 5.3.1993";
  }
  const bool monochrome = Chance(rng, 25);
  fixture.SetMonochrome(monochrome);
  setup << (monochrome ? ", monochrome" : ", colour");
  if (Chance(rng, 75)) {
    fixture.CopyDataFiles();
    setup << ", data files";
  } else {
    setup << ", no data files";
  }
  if (Chance(rng, 35)) {
    fixture.WriteFile("KALENDER.DAT", RandomHolidayFile(rng));
    setup << ", KALENDER.DAT";
  }
  if (Chance(rng, 30)) {
    fixture.WriteFile("FARBE.DAT", RandomColourFile(rng));
    setup << ", FARBE.DAT";
  }
  if (Chance(rng, 20)) {
    fixture.WriteFile("MONOFARB.DAT", RandomColourFile(rng));
    setup << ", MONOFARB.DAT";
  }
  if (Chance(rng, 15)) {
    // Now and then the second port, where no printer answers.
    fixture.WriteFile("DRUCHECK.DAT",
                      Chance(rng, 50) ? "23\r\n2\r\n0\r\n144\r\n" : "23\r\n2\r\n1\r\n144\r\n");
    setup << ", DRUCHECK.DAT";
  }
  if (Chance(rng, 30)) {
    fixture.SetPrinterStatus(machine::printer_status::kOffline);
    setup << ", printer off";
  }
  return setup.str();
}

struct ShardFigures {
  int runs = 0;
  std::size_t keys = 0;
  int lives = 0;
  int passes = 0;
  std::size_t printedBytes = 0;
};

class SoakTest : public ::testing::TestWithParam<int> {};

TEST_P(SoakTest, RandomKeysNeverBreakTheProgram) {
  const auto start = std::chrono::steady_clock::now();
  ShardFigures figures;
  for (int i = 0; i < kRunsPerShard; ++i) {
    const uint32_t seed = kFirstSeed + static_cast<uint32_t>(GetParam() * kRunsPerShard + i);
    std::mt19937 rng(seed);
    ProgramFixture fixture;
    const std::string setup = RandomSetup(rng, fixture);
    const std::string keys = RandomKeys(rng, kKeysPerRun) + ClosingKeys();
    const ObservedRun run = RunObserved(fixture, keys, kKeysPerRun);
    SCOPED_TRACE("seed " + std::to_string(seed) + " (" + setup + ")");
    EXPECT_FALSE(run.outcome.keysRanOut) << run.outcome;
    EXPECT_FALSE(run.outcome.halted) << run.outcome;
    EXPECT_EQ(run.outcome.exitCode, 0) << run.outcome;
    EXPECT_EQ(run.violation, "");
    EXPECT_GE(run.keysDelivered, static_cast<std::size_t>(kKeysPerRun));
    ++figures.runs;
    figures.keys += run.keysDelivered;
    figures.lives += run.lives;
    figures.passes += run.mainMenuPasses;
    figures.printedBytes += fixture.PrinterBytes().size();
  }
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::steady_clock::now() - start)
                      .count();
  const uint32_t firstSeed = kFirstSeed + static_cast<uint32_t>(GetParam() * kRunsPerShard);
  std::cout << "soak shard " << GetParam() << " (seeds " << firstSeed << " to "
            << firstSeed + kRunsPerShard - 1 << "): " << figures.runs << " runs, " << figures.keys
            << " keys, " << figures.lives << " program runs, " << figures.passes
            << " main menu passes, " << figures.printedBytes << " bytes printed, " << ms << " ms\n";
}

INSTANTIATE_TEST_SUITE_P(Shards, SoakTest, ::testing::Range(0, kShards),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Shard" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace reliability
