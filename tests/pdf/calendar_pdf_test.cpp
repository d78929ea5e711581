// The four printed calendars, as tavo-script prints them through the print command
// tavo-pdf: each laid out for its sheet (the pages, their size and orientation, the font
// size and the row pitch read back from the PDF), the text read back from each page on its
// grid, where the pages break, and the document's title.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "pdf/pdf_filter_run.h"
#include "pdf/poppler_reader.h"
#include "pdf/print_jobs.h"
#include "text/cp437.h"

namespace pdf_test {
namespace {

constexpr double kA4ShortPt = 595.276;
constexpr double kA4LongPt = 841.89;
constexpr double kMarginPt = 10 * 72 / 25.4;
// DejaVu Sans Mono: the advance of a character and the line height (ascender 1901 to
// descender -483), in units of the font size.
constexpr double kAdvanceEm = 1233.0 / 2048;
constexpr double kPitchEm = 2384.0 / 2048;
constexpr double kMaxFontPt = 12;
constexpr double kWritingPitchPt = 4.2 * 72 / 25.4;  // a printer's 6 lines per inch, nearly
constexpr double kTolerancePt = 0.5;

// What sets the font size of a job.
enum class Fit {
  kMaxFont,  // 12 pt, the largest
  kWidth,    // the widest line fills the printable width
  kOnePage,  // the largest font that puts the whole job on one page
};

struct Shape {
  std::string_view job;
  std::size_t pages;
  bool landscape;
  Fit fit;
  // Where the command is given no title: the one tavo-pdf gives the kind it recognises.
  std::string_view title;
};
void PrintTo(const Shape& shape, std::ostream* os) {
  *os << shape.job;
}

constexpr Shape kShapes[] = {
    {"overview", 1, false, Fit::kMaxFont, "\u00DCbersichtskalender 1993"},
    {"month", 1, false, Fit::kOnePage, "Monatskalender"},
    {"appointment", 3, true, Fit::kWidth, "Terminkalender 1993"},
    {"desk-left", 1, false, Fit::kOnePage, "Schreibtischkalender, Blatt 1"},
    {"desk-right", 1, false, Fit::kOnePage, "Schreibtischkalender, Blatt 2"},
};

std::string RightTrimmed(std::string line) {
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

// Lines without their common indent.
std::vector<std::string> Unindented(std::vector<std::string> lines) {
  std::size_t indent = std::string::npos;
  for (const std::string& line : lines) indent = std::min(indent, line.find_first_not_of(' '));
  for (std::string& line : lines) line.erase(0, indent);
  return lines;
}

// The job's own measures: its widest printed line and its rows down to the last printed.
struct JobSize {
  double columns = 0;
  double rows = 0;
};
JobSize SizeOf(const std::string& job) {
  JobSize size;
  const std::vector<std::string> lines = JobLines(job);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::size_t width = RightTrimmed(lines[i]).size();
    size.columns = std::max(size.columns, static_cast<double>(width));
    if (width > 0) size.rows = static_cast<double>(i + 1);
  }
  return size;
}

// The largest font with which the whole job fits one page of A4 in an orientation.
double OnePageFontPt(const JobSize& size, bool landscape) {
  const double width = (landscape ? kA4LongPt : kA4ShortPt) - 2 * kMarginPt;
  const double height = (landscape ? kA4ShortPt : kA4LongPt) - 2 * kMarginPt;
  return std::min(
      {kMaxFontPt, width / (size.columns * kAdvanceEm), height / (size.rows * kPitchEm)});
}

class CalendarPdfTest : public ::testing::TestWithParam<Shape> {
 protected:
  void SetUp() override {
    // The PDF that tavo-pdf made as the program's print command.
    job_ = &CalendarJob(GetParam().job);
    pdf_ = job_->pdf;
  }

  const PrintJob* job_ = nullptr;
  std::filesystem::path pdf_;
};

TEST_P(CalendarPdfTest, PrintsOnItsPagesOfA4) {
  const std::vector<PageSize> sizes = ReadPageSizes(pdf_);
  ASSERT_EQ(sizes.size(), GetParam().pages);
  for (const PageSize& size : sizes) {
    EXPECT_NEAR(size.widthPt, GetParam().landscape ? kA4LongPt : kA4ShortPt, 0.01);
    EXPECT_NEAR(size.heightPt, GetParam().landscape ? kA4ShortPt : kA4LongPt, 0.01);
  }
}

// Every line that prints comes back, in order, on the grid of its page (columns from the
// leftmost one of the page, blanks at the ends dropped); a page ends where the job has an
// empty line, so a band or a month is never cut.
TEST_P(CalendarPdfTest, GivesBackTheLinesInOrderAndBreaksAtEmptyLines) {
  const std::vector<std::string> jobLines = JobLines(job_->bytes);
  std::vector<std::string> expected;
  std::vector<std::size_t> lineNumber;  // of each expected line in the job
  for (std::size_t i = 0; i < jobLines.size(); ++i) {
    std::string line = RightTrimmed(text::Cp437ToUtf8(jobLines[i]));
    if (line.empty()) continue;
    expected.push_back(line);
    lineNumber.push_back(i);
  }

  const std::vector<PageWords> pages = ReadWords(pdf_);
  ASSERT_EQ(pages.size(), GetParam().pages);
  std::size_t next = 0;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const PageGrid grid = GridOf(pages[p]);
    ASSERT_LE(next + grid.lines.size(), expected.size()) << "page " << p + 1;
    const std::vector<std::string> want(
        expected.begin() + static_cast<std::ptrdiff_t>(next),
        expected.begin() + static_cast<std::ptrdiff_t>(next + grid.lines.size()));
    EXPECT_EQ(grid.lines, Unindented(want)) << "page " << p + 1;
    next += grid.lines.size();
    if (p + 1 < pages.size()) {
      const std::size_t after = lineNumber[next - 1] + 1;
      ASSERT_LT(after, jobLines.size());
      EXPECT_EQ(RightTrimmed(jobLines[after]), "") << "page " << p + 1 << " ends in a block";
    }
  }
  EXPECT_EQ(next, expected.size());
}

// The text keeps 10 mm margins and its rows the font's line height apart; the font is as
// large as the widest line allows, up to 12 pt, or as large as fits the whole job on one
// page, and then larger than the other orientation would allow.
TEST_P(CalendarPdfTest, FillsThePrintableArea) {
  const std::vector<PageSize> sizes = ReadPageSizes(pdf_);
  const std::vector<PageWords> pages = ReadWords(pdf_);
  ASSERT_EQ(sizes.size(), pages.size());
  double widestPt = 0;
  double lowestPt = 0;
  double advancePt = 0;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const PageGrid grid = GridOf(pages[p]);
    advancePt = grid.advancePt;
    // Rows follow at the font's line height.
    EXPECT_NEAR(RowPitchPt(grid), grid.advancePt / kAdvanceEm * kPitchEm, 0.05) << p + 1;
    EXPECT_GE(grid.leftPt, kMarginPt - kTolerancePt);
    EXPECT_GE(grid.rowTopsPt.front(), kMarginPt - kTolerancePt);
    for (const Word& word : pages[p].words) {
      widestPt = std::max(widestPt, word.xMax - grid.leftPt);
      lowestPt = std::max(lowestPt, word.yMax);
      EXPECT_LE(word.xMax, sizes[p].widthPt - kMarginPt + kTolerancePt) << word.text;
      EXPECT_LE(word.yMax, sizes[p].heightPt - kMarginPt + kTolerancePt) << word.text;
    }
  }
  const double fontPt = advancePt / kAdvanceEm;
  const double printableWidthPt = sizes.front().widthPt - 2 * kMarginPt;
  switch (GetParam().fit) {
    case Fit::kMaxFont:
      EXPECT_NEAR(fontPt, kMaxFontPt, 0.05);
      break;
    case Fit::kWidth:
      EXPECT_NEAR(widestPt, printableWidthPt, kTolerancePt);
      break;
    case Fit::kOnePage: {
      const JobSize size = SizeOf(job_->bytes);
      EXPECT_NEAR(fontPt, OnePageFontPt(size, GetParam().landscape), 0.05);
      EXPECT_GT(fontPt, OnePageFontPt(size, !GetParam().landscape) * 1.1);
      break;
    }
  }
}

TEST_P(CalendarPdfTest, IsTitledAfterItsJob) {
  const std::string expected =
      job_->commandTitle.empty() ? std::string(GetParam().title) : job_->commandTitle;
  EXPECT_EQ(InfoField(pdf_, "Title"), expected);
  EXPECT_EQ(InfoField(pdf_, "Author"), "tavo");
  EXPECT_EQ(InfoField(pdf_, "Creator"), "tavo-pdf 4.5");
}

INSTANTIATE_TEST_SUITE_P(FourCalendars, CalendarPdfTest, ::testing::ValuesIn(kShapes),
                         [](const auto& info) {
                           std::string name(info.param.job);
                           std::erase(name, '-');
                           return name;
                         });

// The appointment calendar is written in: its day lines are at least 4.2 mm apart, and
// each page holds one band of four months, the year's title block over the first.
TEST(AppointmentCalendarPdfTest, HasABandOfFourMonthsToAPageWithRoomToWrite) {
  const std::vector<PageWords> pages = ReadWords(CalendarJob("appointment").pdf);
  ASSERT_EQ(pages.size(), 3u);
  const std::vector<std::vector<std::string>> bands = {
      {"Januar", "Februar", "Maerz", "April"},
      {"Mai", "Juni", "Juli", "August"},
      {"September", "Oktober", "November", "Dezember"}};
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const PageGrid grid = GridOf(pages[p]);
    EXPECT_GE(RowPitchPt(grid), kWritingPitchPt) << "page " << p + 1;
    const std::size_t names = p == 0 ? 3 : 0;  // below the title block's three lines
    ASSERT_EQ(grid.lines.size(), names + 32) << "page " << p + 1;  // the names, 31 days
    std::vector<std::string> words;
    for (const Word& word : pages[p].words) {
      if (std::abs(word.yMin - grid.rowTopsPt[names]) < kTolerancePt) words.push_back(word.text);
    }
    EXPECT_EQ(words, bands[p]) << "page " << p + 1;
  }
}

// Asked for across the sheet, the month calendar still prints on one page, in the largest
// font that fits it there.
TEST(MonthCalendarPdfTest, AcrossTheSheetFitsOnePage) {
  const PrintJob& month = CalendarJob("month");
  PdfFilterRun run;
  const ProcessResult result = run.Convert("month", month.bytes, {"--landscape"});
  ASSERT_EQ(result.exitCode, 0) << result;
  const std::vector<PageSize> sizes = ReadPageSizes(run.PdfOf("month"));
  ASSERT_EQ(sizes.size(), 1u);
  EXPECT_NEAR(sizes[0].widthPt, kA4LongPt, 0.01);
  const PageGrid grid = GridOf(ReadWords(run.PdfOf("month")).at(0));
  EXPECT_NEAR(grid.advancePt / kAdvanceEm, OnePageFontPt(SizeOf(month.bytes), true), 0.05);
}

}  // namespace
}  // namespace pdf_test
