// Each printed calendar's whole output built in memory, without dialogs or pauses.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "calendar/calendar_context.h"
#include "print/appointment_calendar.h"
#include "print/desk_calendar.h"
#include "print/month_calendar.h"
#include "print/overview_calendar.h"
#include "print/print_output.h"
#include "print/printed_year.h"

namespace {

// RenewYear works from CurrentYear, so the year must be set before the call. It leaves YearText
// alone, which is why the text is filled in here as well.
calendar::CalendarContext Calendar2024() {
  calendar::CalendarContext calendar;
  calendar.state.CurrentYear = 2024;
  calendar.state.YearText = "2024";
  calendar.RenewYear();
  return calendar;
}

// A picture of dots with the character itself in its middle row.
std::string Picture(char ch) {
  // The length stays 40 because five characters are exchanged for five: 'A' gives 15 marks, then
  // AAAAA, then 20 more marks.
  std::string picture(40, '#');
  picture.replace(15, 5, std::string(5, ch));
  return picture;
}

// The result holds one picture per character in text order, blanks included, so a text of 14
// characters yields 14 pictures.
std::vector<std::string> Pictures(std::string_view text) {
  std::vector<std::string> pictures;
  for (const char ch : text) pictures.push_back(Picture(ch));
  return pictures;
}

void BM_OverviewCalendar(benchmark::State& state) {
  calendar::CalendarContext calendar = Calendar2024();
  // The year is read ahead of the loop, so the time measured is that of building the output bytes
  // alone.
  const print::PrintedYear year = print::ReadPrintedYear(calendar);
  for (auto _ : state) {
    benchmark::DoNotOptimize(print::OverviewBytes(year, print::OutputMedium::kPrinter));
  }
}
BENCHMARK(BM_OverviewCalendar)->Unit(benchmark::kMicrosecond);

// The same with the month blocks laid out anew, as after a change of year.
void BM_OverviewCalendarWithNewBlocks(benchmark::State& state) {
  calendar::CalendarContext calendar = Calendar2024();
  for (auto _ : state) {
    // Without emptying the cache, passes after the first would find their blocks already laid out.
    // Facts and holidays can stay, since the year does not change.
    calendar.cache.ClearMonthCache();
    const print::PrintedYear year = print::ReadPrintedYear(calendar);
    benchmark::DoNotOptimize(print::OverviewBytes(year, print::OutputMedium::kTextFile));
  }
}
BENCHMARK(BM_OverviewCalendarWithNewBlocks)->Unit(benchmark::kMicrosecond);

void BM_AppointmentCalendar(benchmark::State& state) {
  calendar::CalendarContext calendar = Calendar2024();
  const print::PrintedYear year = print::ReadPrintedYear(calendar);
  // DoNotOptimize makes the otherwise unused bytes count as used, so that the timed call cannot be
  // optimized away.
  for (auto _ : state) benchmark::DoNotOptimize(print::AppointmentBytes(year));
}
BENCHMARK(BM_AppointmentCalendar)->Unit(benchmark::kMicrosecond);

void BM_MonthCalendar(benchmark::State& state) {
  calendar::CalendarContext calendar = Calendar2024();
  // Block lays out September and caches it. This and the conversion of each text line into
  // pictures happen before timing starts.
  const print::MonthTextLines lines = print::MonthCalendarLines(9, calendar.Block(9));
  print::MonthPictures pictures;
  for (std::size_t t = 0; t < print::kMonthTextLines; ++t) pictures[t] = Pictures(lines[t]);
  for (auto _ : state) benchmark::DoNotOptimize(print::MonthCalendarBytes(pictures, true));
}
BENCHMARK(BM_MonthCalendar)->Unit(benchmark::kMicrosecond);

// Both passes of a page with a full picture (30 lines of 191 characters) and four banner
// lines of 14 characters.
void BM_DeskCalendarBothPasses(benchmark::State& state) {
  calendar::CalendarContext calendar = Calendar2024();
  const print::PrintedYear year = print::ReadPrintedYear(calendar);
  print::BannerPictures banner;
  for (auto& line : banner) line = Pictures("ABCDEFGHIJKLMN");
  const std::vector<std::string> picture(30, std::string(191, '*'));
  for (auto _ : state) {
    // The second pass is appended to the first, so one iteration covers a whole page.
    std::string bytes = print::DeskPassBytes(1, year, banner, picture);
    bytes += print::DeskPassBytes(2, year, banner, picture);
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_DeskCalendarBothPasses)->Unit(benchmark::kMicrosecond);

}  // namespace
