// Printing later: LPT1.PRN holds the jobs of a run back to back, and tavo-pdf given that
// file begins a page at each job, each laid out as it is when printed alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "pdf/pdf_filter_run.h"
#include "pdf/poppler_reader.h"
#include "pdf/print_jobs.h"

namespace pdf_test {
namespace {

// A page as it reads back: its size, its font (the advance of a character) and its lines.
struct PageLook {
  PageSize size;
  double advancePt = 0;
  std::vector<std::string> lines;
};

std::vector<PageLook> LookOf(const std::filesystem::path& pdf) {
  const std::vector<PageSize> sizes = ReadPageSizes(pdf);
  const std::vector<PageWords> words = ReadWords(pdf);
  EXPECT_EQ(sizes.size(), words.size());
  std::vector<PageLook> pages;
  for (std::size_t p = 0; p < sizes.size() && p < words.size(); ++p) {
    const PageGrid grid = GridOf(words[p]);
    pages.push_back({sizes[p], grid.advancePt, grid.lines});
  }
  return pages;
}

// The pages of the jobs printed one by one, in this order.
std::vector<PageLook> LookOfJobs(const std::vector<std::string>& names) {
  std::vector<PageLook> pages;
  for (const std::string& name : names) {
    const std::vector<PageLook> job = LookOf(CalendarJob(name).pdf);
    pages.insert(pages.end(), job.begin(), job.end());
  }
  return pages;
}

void ExpectSamePages(const std::vector<PageLook>& actual, const std::vector<PageLook>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t p = 0; p < actual.size(); ++p) {
    EXPECT_NEAR(actual[p].size.widthPt, expected[p].size.widthPt, 0.01) << "page " << p + 1;
    EXPECT_NEAR(actual[p].size.heightPt, expected[p].size.heightPt, 0.01) << "page " << p + 1;
    EXPECT_NEAR(actual[p].advancePt, expected[p].advancePt, 0.001) << "page " << p + 1;
    EXPECT_EQ(actual[p].lines, expected[p].lines) << "page " << p + 1;
  }
}

std::string Joined(const std::vector<std::string>& names) {
  std::string bytes;
  for (const std::string& name : names) bytes += CalendarJob(name).bytes;
  return bytes;
}

const std::vector<std::string> kOneRun = {"overview", "month", "appointment", "desk-left",
                                          "desk-right"};

// One run printing the four calendars without a print command leaves exactly their jobs in
// LPT1.PRN, one after the other; tavo-pdf gives each its own pages, as printed alone.
TEST(PrinterFileTest, TheFourCalendarsOfOneRunEachBeginTheirOwnPages) {
  const std::string& file = PrinterFileOfAllJobs();
  ASSERT_EQ(file, Joined(kOneRun));
  PdfFilterRun run;
  const ProcessResult result = run.Convert("LPT1", file);
  ASSERT_EQ(result.exitCode, 0) << result;
  ExpectSamePages(LookOf(run.PdfOf("LPT1")), LookOfJobs(kOneRun));
  EXPECT_EQ(InfoField(run.PdfOf("LPT1"), "Title"),
            "\u00DCbersichtskalender 1993 / Monatskalender / Terminkalender 1993 / "
            "Schreibtischkalender, Blatt 1 / Schreibtischkalender, Blatt 2");
  EXPECT_EQ(InfoField(run.PdfOf("LPT1"), "Subject"), "5 Druckauftr\u00E4ge");
  EXPECT_EQ(InfoField(run.PdfOf("LPT1"), "Author"), "tavo");
}

// Each kind after each kind, the same one twice in a row too, and the desk calendar's
// second sheet without its first.
TEST(PrinterFileTest, EveryKindBeginsAPageAfterEveryKind) {
  const std::vector<std::string> order = {"month",       "month",       "desk-right", "appointment",
                                          "overview",    "overview",    "desk-left",  "month",
                                          "appointment", "appointment", "desk-left",  "desk-left"};
  PdfFilterRun run;
  ASSERT_EQ(run.Convert("jobs", Joined(order)).exitCode, 0);
  ExpectSamePages(LookOf(run.PdfOf("jobs")), LookOfJobs(order));
}

// The month calendar for a printer without graphics prints its letters in the font's dots
// (#) where the graphics printer gets full blocks; it begins its page all the same.
TEST(PrinterFileTest, TheMonthCalendarWithoutGraphicsBeginsItsPage) {
  std::string month = CalendarJob("month").bytes;
  std::replace(month.begin(), month.end(), '\xDB', '#');
  PdfFilterRun run;
  ASSERT_EQ(run.Convert("jobs", CalendarJob("overview").bytes + month).exitCode, 0);
  ASSERT_EQ(run.Convert("month", month).exitCode, 0);
  std::vector<PageLook> expected = LookOfJobs({"overview"});
  const std::vector<PageLook> alone = LookOf(run.PdfOf("month"));
  ASSERT_EQ(alone.size(), 1u);
  EXPECT_EQ(InfoField(run.PdfOf("month"), "Title"), "Monatskalender");
  expected.push_back(alone.front());
  ExpectSamePages(LookOf(run.PdfOf("jobs")), expected);
}

// A job broken off before its end is followed by the next one on a page of its own, even a
// month calendar cut short in its first band.
TEST(PrinterFileTest, AJobBrokenOffEndsWhereTheNextBegins) {
  const std::string& month = CalendarJob("month").bytes;
  const std::string& overview = CalendarJob("overview").bytes;
  const auto firstLines = [](const std::string& job, std::size_t lines) {
    std::size_t end = 0;
    for (std::size_t i = 0; i < lines; ++i) end = job.find("\r\n", end) + 2;
    return job.substr(0, end);
  };
  struct Case {
    std::string name;
    std::string broken;
    std::string next;
  };
  const Case cases[] = {
      {"MonthInItsThirdBand", firstLines(month, 22), overview},
      {"MonthInItsFirstBand", firstLines(month, 5), month},
      {"OverviewBeforeAMonth", firstLines(overview, 10), month},
  };
  for (const Case& c : cases) {
    PdfFilterRun run;
    ASSERT_EQ(run.Convert("jobs", c.broken + c.next).exitCode, 0) << c.name;
    const std::vector<PageLook> pages = LookOf(run.PdfOf("jobs"));
    ASSERT_EQ(pages.size(), 2u) << c.name;
    PdfFilterRun alone;
    ASSERT_EQ(alone.Convert("next", c.next).exitCode, 0) << c.name;
    ExpectSamePages({pages[1]}, LookOf(alone.PdfOf("next")));
  }
}

// Text that is no calendar's beginning, before the first job, prints on pages of its own;
// blank lines there belong to the first job's page.
TEST(PrinterFileTest, TextBeforeTheFirstJobHasItsOwnPage) {
  const std::string& overview = CalendarJob("overview").bytes;
  PdfFilterRun run;
  ASSERT_EQ(run.Convert("noted", "Notiz vom Montag\r\n\r\n" + overview).exitCode, 0);
  const std::vector<PageLook> noted = LookOf(run.PdfOf("noted"));
  ASSERT_EQ(noted.size(), 2u);
  EXPECT_EQ(noted[0].lines, std::vector<std::string>{"Notiz vom Montag"});
  ExpectSamePages({noted[1]}, LookOfJobs({"overview"}));

  ASSERT_EQ(run.Convert("blank", "\r\n\r\n" + overview).exitCode, 0);
  const std::vector<PageLook> blank = LookOf(run.PdfOf("blank"));
  ASSERT_EQ(blank.size(), 1u);
  EXPECT_EQ(blank[0].lines, LookOfJobs({"overview"})[0].lines);
}

// A print command gets one job: the kind its environment names holds for the whole input.
TEST(PrinterFileTest, AKindNamedMakesTheInputOneJob) {
  PdfFilterRun run;
  ASSERT_EQ(run.Convert("one", Joined({"month", "month"}), {}, {"TAVO_JOB=month"}).exitCode, 0);
  EXPECT_EQ(ReadPageSizes(run.PdfOf("one")).size(), 1u);
  ASSERT_EQ(run.Convert("two", Joined({"month", "month"})).exitCode, 0);
  EXPECT_EQ(ReadPageSizes(run.PdfOf("two")).size(), 2u);
}

}  // namespace
}  // namespace pdf_test
