#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "calendar/date_arithmetic.h"
#include "calendar/holidays.h"
#include "calendar/month_block.h"

namespace {

// All twelve months of every year 0 ... 9999, preparing each year's holidays first, as a
// change of year does. One item is one month block.
void BM_BuildMonthBlockAllYears(benchmark::State& benchState) {
  constexpr int kYears = 10000;
  std::size_t checksum = 0;
  for (auto _ : benchState) {
    calendar::HolidayTable holidays;
    calendar::CalendarState state;
    for (int year = 0; year < kYears; ++year) {
      state.CurrentYear = static_cast<int16_t>(year);
      state.Facts = calendar::ComputeYearFacts(state.CurrentYear);
      calendar::PrepareHolidays(holidays, state.CurrentYear);
      for (int16_t month = 1; month <= 12; ++month) {
        const std::string block = calendar::BuildMonthBlock(state, holidays, month);
        checksum += static_cast<unsigned char>(block[2]);
      }
    }
  }
  benchmark::DoNotOptimize(checksum);
  const auto blocks = static_cast<int64_t>(benchState.iterations()) * kYears * 12;
  benchState.SetItemsProcessed(blocks);
  benchState.counters["time_per_block"] = benchmark::Counter(
      static_cast<double>(blocks), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BuildMonthBlockAllYears)->Unit(benchmark::kMillisecond);

// One block alone, the holidays of its year prepared once.
void BM_BuildMonthBlockMay2024(benchmark::State& benchState) {
  calendar::CalendarState state;
  state.CurrentYear = 2024;
  state.Facts = calendar::ComputeYearFacts(state.CurrentYear);
  calendar::HolidayTable holidays;
  calendar::PrepareHolidays(holidays, state.CurrentYear);
  for (auto _ : benchState) {
    benchmark::DoNotOptimize(calendar::BuildMonthBlock(state, holidays, 5));
  }
}
BENCHMARK(BM_BuildMonthBlockMay2024);

// The holidays of one year, for comparison with the cost of its twelve blocks.
void BM_PrepareHolidays(benchmark::State& benchState) {
  calendar::HolidayTable holidays;
  int16_t year = 1500;
  for (auto _ : benchState) {
    calendar::PrepareHolidays(holidays, year);
    benchmark::DoNotOptimize(holidays.Days[6].data());
    year = static_cast<int16_t>(year == 2399 ? 1500 : year + 1);
  }
}
BENCHMARK(BM_PrepareHolidays);

}  // namespace
