// The four printed calendars, as the program prints them through the print command
// tavo-pdf: the pages and their size, the text read back from each page on its grid, and
// where the pages break.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "pdf/pdf_filter_run.h"
#include "pdf/poppler_reader.h"
#include "pdf/print_jobs.h"
#include "text/cp437.h"

namespace pdf_test {
namespace {

constexpr double kA4WidthPt = 595.276;
constexpr double kA4HeightPt = 841.89;
constexpr double kMarginPt = 10 * 72 / 25.4;
constexpr double kPrintableWidthPt = kA4WidthPt - 2 * kMarginPt;
constexpr double kMaxFontAdvancePt = 12 * 1233.0 / 2048;  // DejaVu Sans Mono at 12 pt
constexpr double kTolerancePt = 0.5;

// What sets the font size of a job.
enum class Fit {
  kMaxFont,  // 12 pt, the largest
  kWidth,    // the widest line fills the printable width
  kHeight,   // a job a little too long for a page at full width is set to fit one page
};

struct Shape {
  std::string_view job;
  std::size_t pages;
  Fit fit;
};
void PrintTo(const Shape& shape, std::ostream* os) {
  *os << shape.job;
}

constexpr Shape kShapes[] = {
    {"overview", 1, Fit::kMaxFont},  {"month", 1, Fit::kWidth},
    {"appointment", 2, Fit::kWidth}, {"desk-left", 1, Fit::kHeight},
    {"desk-right", 1, Fit::kHeight},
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

TEST_P(CalendarPdfTest, PrintsOnItsPagesOfA4Portrait) {
  const std::vector<PageSize> sizes = ReadPageSizes(pdf_);
  ASSERT_EQ(sizes.size(), GetParam().pages);
  for (const PageSize& size : sizes) {
    EXPECT_NEAR(size.widthPt, kA4WidthPt, 0.01);
    EXPECT_NEAR(size.heightPt, kA4HeightPt, 0.01);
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

// The text keeps 10 mm margins; the font is as large as the widest line allows, up to
// 12 pt, or as large as fits the job on one page.
TEST_P(CalendarPdfTest, FillsThePrintableArea) {
  double widestPt = 0;
  double lowestPt = 0;
  double advancePt = 0;
  for (const PageWords& page : ReadWords(pdf_)) {
    const PageGrid grid = GridOf(page);
    advancePt = grid.advancePt;
    EXPECT_GE(grid.leftPt, kMarginPt - kTolerancePt);
    EXPECT_GE(grid.rowTopsPt.front(), kMarginPt - kTolerancePt);
    for (const Word& word : page.words) {
      widestPt = std::max(widestPt, word.xMax - grid.leftPt);
      lowestPt = std::max(lowestPt, word.yMax);
      EXPECT_LE(word.xMax, kA4WidthPt - kMarginPt + kTolerancePt) << word.text;
    }
  }
  EXPECT_LE(lowestPt, kA4HeightPt - kMarginPt + kTolerancePt);
  switch (GetParam().fit) {
    case Fit::kMaxFont:
      EXPECT_NEAR(advancePt, kMaxFontAdvancePt, 0.05);
      break;
    case Fit::kWidth:
      EXPECT_NEAR(widestPt, kPrintableWidthPt, kTolerancePt);
      break;
    case Fit::kHeight:
      EXPECT_LT(widestPt, kPrintableWidthPt - 10 * advancePt);
      EXPECT_NEAR(lowestPt, kA4HeightPt - kMarginPt, 3 * advancePt);
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(FourCalendars, CalendarPdfTest, ::testing::ValuesIn(kShapes),
                         [](const auto& info) {
                           std::string name(info.param.job);
                           std::erase(name, '-');
                           return name;
                         });

}  // namespace
}  // namespace pdf_test
