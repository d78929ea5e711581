/*
 * Computes the year sheet from the line number alone: OverviewLine supplies the text and
 * OverviewLineEnd the ending. ProduceOverview joins the two for a sink, so the copy in memory and
 * the real output follow the same path. OverviewCalendar settles the medium before it opens
 * anything, then writes, closes and reports.
 */
#include "print/overview_calendar.h"

#include <optional>

#include "calendar/calendar_context.h"
#include "print/calendar_sink.h"
#include "print/job_description.h"
#include "print/print_context.h"
#include "print/print_dialogs.h"
#include "ui/toolkit.h"

namespace print {

namespace {

constexpr int16_t kHeadingLine = 1;
constexpr int16_t kFirstBandLine = 3;
constexpr int16_t kBandLines = 8;
constexpr int16_t kBands = 4;
constexpr int16_t kMonthsPerBand = 3;
// Three months take 63 columns; the bar that ends a weekday line is the 64th.
constexpr std::size_t kMonthWidth = 21;
constexpr std::size_t kNameColumn = 7;  // 0-based column of a month's name in its 21 columns
constexpr std::string_view kHeadingIndent = "                         ";  // 25 blanks
constexpr std::string_view kPrinterClosingEnd = "\n\r\n";
constexpr std::string_view kFileClosingEnd = "\r\n\r\n";

std::string Heading(std::string_view yearText) {
  std::string line(kHeadingIndent);
  line.append("***  ").append(yearText).append("  ***");
  return line;
}

std::string BandSeparator(int16_t band) {
  std::string line(kOverviewWidth, '-');
  for (int16_t k = 0; k < kMonthsPerBand; ++k) {
    const std::string_view name = MonthName(static_cast<int16_t>(band * kMonthsPerBand + k + 1));
    // Overwrites as many hyphens as the name is long, so the line stays 64 wide. The names start
    // at columns 7, 28 and 49; band 1 with k = 2 gives month 6.
    line.replace(static_cast<std::size_t>(k) * kMonthWidth + kNameColumn, name.size(), name);
  }
  return line;
}

std::string WeekdayLine(const PrintedYear& year, int16_t band, int16_t weekday) {
  std::string line;
  line.reserve(kOverviewWidth);
  for (int16_t k = 0; k < kMonthsPerBand; ++k) {
    line.push_back('|');
    line.append(WeekdayAbbreviation(weekday));
    line.append(
        MonthBlockRow(year.Block(static_cast<int16_t>(band * kMonthsPerBand + k + 1)), weekday));
  }
  line.push_back('|');
  return line;
}

// The overview line by line; a break-off before a band line ends it there.
template <typename Sink>
void ProduceOverview(const PrintedYear& year, OutputMedium medium, Sink& sink) {
  for (int16_t line = 1; line <= kOverviewLines; ++line) {
    // The heading, the empty line and the closing line are written without asking. A break-off
    // also leaves out the closing line.
    if (line >= kFirstBandLine && line < kOverviewLines && !sink.GoOn()) return;
    sink.Write(OverviewLine(year, line));
    sink.Write(OverviewLineEnd(line, medium));
  }
}

}  // namespace

std::string OverviewLine(const PrintedYear& year, int16_t line) {
  if (line == kHeadingLine) return Heading(year.yearText);
  if (line < kFirstBandLine) return {};
  // Must come before the band arithmetic, where (35 - 3) / 8 = 4 would name a band that does not
  // exist.
  if (line == kOverviewLines) return std::string(kOverviewWidth, '-');
  const auto band = static_cast<int16_t>((line - kFirstBandLine) / kBandLines);
  const auto inBand = static_cast<int16_t>((line - kFirstBandLine) % kBandLines);
  if (band >= kBands) return {};
  if (inBand == 0) return BandSeparator(band);
  return WeekdayLine(year, band, inBand);
}

std::string_view OverviewLineEnd(int16_t line, OutputMedium medium) {
  if (line < kOverviewLines) return kLineEnd;
  return medium == OutputMedium::kPrinter ? kPrinterClosingEnd : kFileClosingEnd;
}

std::string OverviewBytes(const PrintedYear& year, OutputMedium medium) {
  ByteSink sink(static_cast<std::size_t>(kOverviewLines) * (kOverviewWidth + 2));
  ProduceOverview(year, medium, sink);
  return sink.Take();
}

void OverviewCalendar(PrintContext& ctx) {
  ui::Toolkit& tk = ctx.tk;
  const std::optional<OutputMedium> medium = ChooseOutputMedium(tk);
  if (!medium) return;
  // A PrintOutput cannot be copied, so the optional lets either constructor build it in place.
  std::optional<PrintOutput> output;
  if (*medium == OutputMedium::kTextFile) {
    // Opening empties an existing text file, so this waits until the medium is chosen.
    output.emplace(tk.pc.Files(), kCalendarTextFile);
  } else {
    output.emplace(tk);
    output->Describe(OverviewJob(ctx.calendar.state.CurrentYear));
  }
  tk.windows.BiWa(true);
  PrintingSink sink(tk, *output);
  ProduceOverview(ReadPrintedYear(ctx.calendar), output->Medium(), sink);
  // Closed while BiWa is still on, because a print command is waited for here.
  const JobOutcome outcome = output->Close();
  tk.windows.BiWa(false);
  ReportPrintJob(tk, outcome);
}

}  // namespace print
