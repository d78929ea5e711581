/*
 * Composes the year as text, one band of months after the other, and prints it or returns it as
 * bytes. ProduceAppointments is the one loop behind both ways; it gets its text from
 * AppointmentColumn and AppointmentBandLine and hands it to a sink. The months stand side by side
 * only because their columns are equally wide, so a change to a column's text must keep its width.
 */
#include "print/appointment_calendar.h"

#include "calendar/calendar_context.h"
#include "print/calendar_sink.h"
#include "print/job_description.h"
#include "print/print_context.h"
#include "print/print_dialogs.h"
#include "print/print_output.h"
#include "ui/files.h"
#include "ui/toolkit.h"

namespace print {

namespace {

constexpr std::size_t kStarIndent = 46;
constexpr std::size_t kStarCount = 18;
constexpr std::size_t kSpacedYearField = 65;
constexpr std::string_view kAfterHeading = "\r\n\n\n\r\n";  // leaves three empty lines
constexpr std::size_t kNameIndent = 6;
constexpr int16_t kLastDayLine = 31;
constexpr int16_t kDayFill = 23;
// With the blank added after it, this makes the 30 characters of a column.
constexpr std::size_t kDayEntryWidth = 29;
constexpr std::size_t kHeadingReserve = 256;  // the heading takes 202 bytes

// text right-aligned in a field of width characters; a longer text is not cut.
std::string PadLeft(std::string_view text, std::size_t width) {
  std::string padded(text.size() < width ? width - text.size() : 0, ' ');
  padded.append(text);
  return padded;
}

bool IsDayLine(int16_t line) {
  return line >= 1 && line <= kLastDayLine;
}

// Band and column count from 0, months from 1: band 2, column 3 is 2 * 4 + 3 + 1 = 12.
int16_t MonthOfBand(int16_t band, int16_t column) {
  return static_cast<int16_t>(band * kAppointmentMonthsPerBand + column + 1);
}

// The heading and the bands; a break-off before a month column stops in the middle of the
// line.
template <typename Sink>
void ProduceAppointments(const PrintedYear& year, Sink& sink) {
  sink.Write(AppointmentHeading(year.yearText));
  for (int16_t band = 0; band < kAppointmentBands; ++band) {
    for (int16_t line = 0; line < kAppointmentBandLines; ++line) {
      // Day lines go out month by month, so that printing can stop before any of the 12 * 31 = 372
      // entries. The other lines are written whole.
      if (IsDayLine(line)) {
        for (int16_t column = 0; column < kAppointmentMonthsPerBand; ++column) {
          if (!sink.GoOn()) return;
          sink.Write(AppointmentColumn(year, MonthOfBand(band, column), line));
        }
      } else {
        sink.Write(AppointmentBandLine(year, band, line));
      }
      sink.Write(kLineEnd);
    }
  }
}

}  // namespace

// The year 1990 becomes "***  1  9  9  0  ***", 20 characters that end at column 65. The stars
// cover columns 47 to 64, so the year line stands out by one column on both sides.
std::string AppointmentHeading(std::string_view yearText) {
  const std::string stars = std::string(kStarIndent, ' ') + std::string(kStarCount, '*');
  std::string spaced = "***";
  for (const char ch : yearText) spaced.append("  ").push_back(ch);
  spaced.append("  ***");
  std::string heading = stars;
  heading.append(kLineEnd).append(PadLeft(spaced, kSpacedYearField)).append(kLineEnd);
  heading.append(stars).append(kAfterHeading);
  return heading;
}

std::string AppointmentColumn(const PrintedYear& year, int16_t month, int16_t line) {
  if (line == 0) {
    return PadRight(std::string(kNameIndent, ' ') + std::string(MonthName(month)),
                    kAppointmentColumnWidth);
  }
  if (!IsDayLine(line)) return {};
  // A cell of three blanks marks a day the month does not have. It is filled with blanks rather
  // than left out, or the months to its right would move left on that line.
  std::string column = DayCell(year, month, line) == "   " ? std::string(kDayEntryWidth, ' ')
                                                           : DayEntry(year, month, line, kDayFill);
  column.push_back(' ');
  return column;
}

std::string AppointmentBandLine(const PrintedYear& year, int16_t band, int16_t line) {
  std::string text;
  text.reserve(kAppointmentColumnWidth * kAppointmentMonthsPerBand);
  for (int16_t column = 0; column < kAppointmentMonthsPerBand; ++column) {
    text.append(AppointmentColumn(year, MonthOfBand(band, column), line));
  }
  return text;
}

std::string AppointmentBytes(const PrintedYear& year) {
  // 3 * 39 lines of 122 bytes and the heading's 256 make 14,530 bytes. This is more than needed,
  // as the empty lines hold only their line ends; a smaller figure would merely cost a
  // reallocation.
  ByteSink sink(kHeadingReserve +
                static_cast<std::size_t>(kAppointmentBands * kAppointmentBandLines) *
                    (kAppointmentColumnWidth * kAppointmentMonthsPerBand + 2));
  ProduceAppointments(year, sink);
  return sink.Take();
}

void AppointmentCalendar(PrintContext& ctx) {
  ui::Toolkit& tk = ctx.tk;
  if (!ui::PrinterReady(tk)) return;
  if (!PrinterPreparation(tk, kPrepareA4, kPrepareA4Buttons)) return;
  // Switched on only after both early returns, so that the BiWa(false) below is reached every
  // time.
  tk.windows.BiWa(true);
  PrintOutput output(tk);
  output.Describe(AppointmentJob(ctx.calendar.state.CurrentYear));
  PrintingSink sink(tk, output);
  ProduceAppointments(ReadPrintedYear(ctx.calendar), sink);
  // The output is closed after a break-off too, as ProduceAppointments simply returns early.
  const JobOutcome outcome = output.Close();
  tk.windows.BiWa(false);
  ReportPrintJob(tk, outcome);
}

}  // namespace print
