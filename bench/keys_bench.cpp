// CPU time per key handled by the whole program on the scripted machine.
//
// Each iteration runs the program once: start-up, the keys of the case repeated Arg times,
// and the keys that end it. The "per_key" counter divides the iteration's time by the
// number of repeated keys ("per_repeat" by the number of repeats, where a repeat is more than
// one key), so that the start-up's share shrinks as Arg grows; BM_StartAndEnd shows that
// share on its own.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "support/program_fixture.h"

namespace {

struct KeyCase {
  std::string_view prefix;  // from the start to the place of the case
  std::string_view repeat;  // repeated Arg times
  int keysPerRepeat;
  std::string_view suffix;  // back to the main menu and out
};

std::string Script(const KeyCase& keyCase, int64_t repeats) {
  std::string script(keyCase.prefix);
  for (int64_t i = 0; i < repeats; ++i) script += keyCase.repeat;
  script += keyCase.suffix;
  return script;
}

void RunCase(benchmark::State& state, const KeyCase& keyCase) {
  test_support::ProgramFixture fixture;
  fixture.CopyDataFiles();
  const int64_t repeats = state.range(0);
  const std::string script = Script(keyCase, repeats);
  for (auto _ : state) {
    const test_support::RunOutcome outcome = fixture.Run(script);
    if (outcome.exitCode != 0 || outcome.keysRanOut || outcome.halted) {
      state.SkipWithError("the program did not end through its main menu");
      return;
    }
  }
  const auto perIteration = [](double count) {
    return benchmark::Counter(
        count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  };
  state.counters["per_key"] = perIteration(static_cast<double>(repeats * keyCase.keysPerRepeat));
  if (keyCase.keysPerRepeat > 1) {
    state.counters["per_repeat"] = perIteration(static_cast<double>(repeats));
  }
}

// The screen calendar, one month on with each key: the month block of the next month.
void BM_BrowseMonths(benchmark::State& state) {
  RunCase(state, {"<Enter>A", "<Right>", 1, "<Esc><Esc>"});
}
BENCHMARK(BM_BrowseMonths)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The screen calendar, one year on with each key: the year's facts, its holidays and a
// fresh month cache.
void BM_BrowseYears(benchmark::State& state) {
  RunCase(state, {"<Enter>A", "<Down>", 1, "<Esc><Esc>"});
}
BENCHMARK(BM_BrowseYears)->Arg(1000)->Unit(benchmark::kMicrosecond);

// F1 in the main menu opens the help viewer on its topic; ESC closes it again.
void BM_HelpOpenClose(benchmark::State& state) {
  RunCase(state, {"<Enter>", "<F1><Esc>", 2, "<Esc>"});
}
BENCHMARK(BM_HelpOpenClose)->Arg(500)->Unit(benchmark::kMicrosecond);

// U in the print menu opens the alert box asking for the output medium; ESC closes it.
void BM_AlertOpenClose(benchmark::State& state) {
  RunCase(state, {"<Enter>D", "U<Esc>", 2, "<Esc><Esc>"});
}
BENCHMARK(BM_AlertOpenClose)->Arg(500)->Unit(benchmark::kMicrosecond);

// Start-up, the main menu and the end alone: the fixed share of every case above.
void BM_StartAndEnd(benchmark::State& state) {
  test_support::ProgramFixture fixture;
  fixture.CopyDataFiles();
  for (auto _ : state) {
    const test_support::RunOutcome outcome = fixture.Run("<Enter><Esc>");
    if (outcome.exitCode != 0 || outcome.keysRanOut) {
      state.SkipWithError("the program did not end through its main menu");
      return;
    }
  }
}
BENCHMARK(BM_StartAndEnd)->Unit(benchmark::kMicrosecond);

}  // namespace
