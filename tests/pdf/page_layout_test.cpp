// How tavo-pdf lays a job out on paper: sizes and orientation, line ends and form feeds,
// lines too wide for a page, page breaks, and the characters of code page 437.
#include <gtest/gtest.h>

#include <string>

#include "pdf/pdf_filter_run.h"
#include "pdf/poppler_reader.h"
#include "pdf/print_jobs.h"

namespace pdf_test {
namespace {

struct PaperCase {
  std::string name;
  std::vector<std::string> args;
  double widthPt;
  double heightPt;
};
void PrintTo(const PaperCase& c, std::ostream* os) {
  *os << c.name;
}

class PaperTest : public ::testing::TestWithParam<PaperCase> {};

TEST_P(PaperTest, TheOverviewPrintsOnOnePageOfThatSize) {
  PdfFilterRun run;
  const ProcessResult result =
      run.Convert("overview", CalendarJob("overview").bytes, GetParam().args);
  ASSERT_EQ(result.exitCode, 0) << result;
  const std::vector<PageSize> sizes = ReadPageSizes(run.PdfOf("overview"));
  ASSERT_EQ(sizes.size(), 1u);
  EXPECT_NEAR(sizes[0].widthPt, GetParam().widthPt, 0.01);
  EXPECT_NEAR(sizes[0].heightPt, GetParam().heightPt, 0.01);
}

const PaperCase kPapers[] = {
    {"Default", {}, 595.276, 841.89},
    {"A4Landscape", {"--landscape"}, 841.89, 595.276},
    {"A3", {"--paper", "a3"}, 841.89, 1190.55},
    {"LetterLandscape", {"--paper=letter", "--landscape"}, 792, 612},
    {"Legal", {"--paper", "legal", "--portrait"}, 612, 1008},
    {"LastOrientationWins", {"--landscape", "--portrait"}, 595.276, 841.89},
};
INSTANTIATE_TEST_SUITE_P(Papers, PaperTest, ::testing::ValuesIn(kPapers),
                         [](const auto& info) { return info.param.name; });

// Reads a job's PDF back: the lines of each page.
std::vector<std::vector<std::string>> PagesOf(const std::string& job,
                                              const std::vector<std::string>& args = {}) {
  PdfFilterRun run;
  const ProcessResult result = run.Convert("job", job, args);
  EXPECT_EQ(result.exitCode, 0) << result;
  std::vector<std::vector<std::string>> pages;
  for (const PageWords& page : ReadWords(run.PdfOf("job"))) pages.push_back(GridOf(page).lines);
  return pages;
}

using Pages = std::vector<std::vector<std::string>>;

TEST(PageLayoutTest, AWideShortJobTurnsAcrossTheSheet) {
  std::string job;
  for (int i = 0; i < 10; ++i) job += std::string(150, static_cast<char>('a' + i)) + "\r\n";
  PdfFilterRun run;
  ASSERT_EQ(run.Convert("wide", job).exitCode, 0);
  const std::vector<PageSize> sizes = ReadPageSizes(run.PdfOf("wide"));
  ASSERT_EQ(sizes.size(), 1u);
  EXPECT_GT(sizes[0].widthPt, sizes[0].heightPt);
}

TEST(PageLayoutTest, EveryLineEndEndsALine) {
  const Pages expected = {{"eins", "zwei", "drei", "vier", "fuenf"}};
  EXPECT_EQ(PagesOf("eins\r\nzwei\r\ndrei\r\nvier\r\nfuenf\r\n"), expected);
  EXPECT_EQ(PagesOf("eins\nzwei\ndrei\nvier\nfuenf"), expected);
  EXPECT_EQ(PagesOf("eins\rzwei\rdrei\rvier\rfuenf\r"), expected);
  // Mixed, with an empty line and the DOS end-of-file mark.
  EXPECT_EQ(PagesOf("eins\r\nzwei\ndrei\rvier\r\r\nfuenf\x1A"), expected);
}

TEST(PageLayoutTest, AFormFeedStartsANewPage) {
  const Pages expected = {{"Seite eins"}, {"Seite zwei"}, {"Seite drei"}};
  EXPECT_EQ(PagesOf("Seite eins\r\n\fSeite zwei\fSeite drei\r\n\f"), expected);
}

// A printer feeds a sheet for every form feed: form feeds in a row make blank pages, but
// one at the very start of the job (the top of the first sheet) or at its very end makes
// none.
TEST(PageLayoutTest, EveryFormFeedAfterThePagesStartEndsThePage) {
  struct Case {
    std::string job;
    std::size_t pages;
  };
  const Case cases[] = {
      {"a\f\fb", 3},      {"\f\f\f", 2},        {"\f", 1},
      {"\f\f", 1},        {"a\f\f", 2},         {"\f\fa", 2},
      {"\fa\f", 1},       {"a\r\n\f\r\n\f", 2}, {"a\f\f\f\fb\f\x1A", 5},
      {"a\f\r\n\r\n", 1},
  };
  for (const Case& c : cases) {
    PdfFilterRun run;
    const ProcessResult result = run.Convert("job", c.job);
    ASSERT_EQ(result.exitCode, 0) << result;
    EXPECT_EQ(ReadPageSizes(run.PdfOf("job")).size(), c.pages) << testing::PrintToString(c.job);
  }
  // The text stays on the pages the form feeds give it.
  const Pages expected = {{"eins"}, {}, {"drei"}};
  EXPECT_EQ(PagesOf("eins\f\fdrei"), expected);
}

TEST(PageLayoutTest, ALineTooWideForThePageIsCutIntoPiecesInOrder) {
  std::string line;
  for (int i = 0; i < 1000; ++i) line += static_cast<char>('A' + i % 26);
  const Pages pages = PagesOf(line + "\r\nEnde\r\n");
  ASSERT_EQ(pages.size(), 1u);
  ASSERT_GT(pages[0].size(), 2u);
  std::string joined;
  for (std::size_t i = 0; i + 1 < pages[0].size(); ++i) joined += pages[0][i];
  EXPECT_EQ(joined, line);
  EXPECT_EQ(pages[0].back(), "Ende");
}

TEST(PageLayoutTest, PagesBreakAtTheLastEmptyLineBeforeTheLimit) {
  // Blocks of 10 lines with an empty line between: 12 pt gives 56 rows to an A4 page, so
  // a page holds 5 blocks and the sixth, which would be cut, begins the next page.
  std::string job;
  std::vector<std::string> all;
  for (int block = 1; block <= 12; ++block) {
    for (int line = 1; line <= 10; ++line) {
      const std::string text = "Block " + std::to_string(block) + " Zeile " + std::to_string(line);
      job += text + "\r\n";
      all.push_back(text);
    }
    job += "\r\n";
  }
  const Pages pages = PagesOf(job);
  ASSERT_EQ(pages.size(), 3u);
  std::vector<std::string> joined;
  for (const auto& page : pages) {
    ASSERT_FALSE(page.empty());
    EXPECT_EQ(page.front().substr(page.front().find("Zeile")), "Zeile 1");
    EXPECT_EQ(page.back().substr(page.back().find("Zeile")), "Zeile 10");
    joined.insert(joined.end(), page.begin(), page.end());
  }
  EXPECT_EQ(pages[0].size(), 50u);
  EXPECT_EQ(joined, all);
}

TEST(PageLayoutTest, WithoutEmptyLinesPagesAreFilled) {
  std::string job;
  std::vector<std::string> all;
  for (int line = 1; line <= 130; ++line) {
    all.push_back("Zeile " + std::to_string(line));
    job += all.back() + "\r\n";
  }
  const Pages pages = PagesOf(job);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[0].size(), 56u);
  EXPECT_EQ(pages[1].size(), 56u);
  std::vector<std::string> joined;
  for (const auto& page : pages) joined.insert(joined.end(), page.begin(), page.end());
  EXPECT_EQ(joined, all);
}

// Every code that is not a line end prints as its code page 437 character; the codes 128
// to 254 are checked against iconv's table, an independent one.
TEST(PageLayoutTest, PrintsTheCharactersOfCodePage437) {
  const ProcessResult iconv = RunProcess({"iconv", "-f", "CP437", "-t", "UTF-8"}, [] {
    std::string high;
    for (int code = 128; code < 255; ++code) {
      high += static_cast<char>(code);
    }
    return high;
  }());
  ASSERT_EQ(iconv.exitCode, 0) << iconv;
  std::string job;
  for (int code = 128; code < 255; ++code) job += static_cast<char>(code);
  // The pictures of control codes: smileys, heart, arrows, the house of 127.
  job += "\r\n\x01\x02\x03\x10\x11\x18\x19\x1B\x1E\x1F\x7F\r\n";
  const Pages pages = PagesOf(job);
  ASSERT_EQ(pages.size(), 1u);
  ASSERT_EQ(pages[0].size(), 2u);
  EXPECT_EQ(pages[0][0], iconv.out);
  EXPECT_EQ(pages[0][1], "\u263A\u263B\u2665\u25BA\u25C4\u2191\u2193\u2190\u25B2\u25BC\u2302");
}

TEST(PageLayoutTest, ColumnsLineUpWhateverTheCharacters) {
  const Pages pages = PagesOf("\xDB\xDB  x  \xB3\r\n  \xC4\xC5\xC4  \xB3\r\nabcdefg\xB3\r\n");
  const Pages expected = {
      {"\u2588\u2588  x  \u2502", "  \u2500\u253C\u2500  \u2502", "abcdefg\u2502"}};
  EXPECT_EQ(pages, expected);
}

}  // namespace
}  // namespace pdf_test
