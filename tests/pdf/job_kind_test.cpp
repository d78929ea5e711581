// The job a print command is given, as its environment (TAVO_JOB, TAVO_TITLE, ...) or the
// command line (--job, --title) describes it to tavo-pdf: the layout of its kind and the
// PDF's title, subject and author.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdf/pdf_filter_run.h"
#include "pdf/poppler_reader.h"
#include "pdf/print_jobs.h"

namespace pdf_test {
namespace {

constexpr double kWritingPitchPt = 4.2 * 72 / 25.4;

// 150 short lines and no empty one: at 12 pt three pages of A4, unless a kind shrinks it.
std::string LongList() {
  std::string job;
  for (int line = 1; line <= 150; ++line) job += "Zeile " + std::to_string(line) + "\r\n";
  return job;
}

struct KindCase {
  std::string name;
  std::vector<std::string> args;
  std::vector<std::string> environment;
  std::size_t pages;
};
void PrintTo(const KindCase& c, std::ostream* os) {
  *os << c.name;
}

class KindTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(KindTest, SetsTheLayout) {
  PdfFilterRun run;
  const ProcessResult result =
      run.Convert("list", LongList(), GetParam().args, GetParam().environment);
  ASSERT_EQ(result.exitCode, 0) << result;
  EXPECT_EQ(ReadPageSizes(run.PdfOf("list")).size(), GetParam().pages);
}

// A desk calendar's pass shrinks onto one page; the appointment calendar keeps its lines
// 4.2 mm apart, which 12 pt does; an unknown kind is a job of no kind.
const KindCase kKinds[] = {
    {"NoKind", {}, {}, 3},
    {"DeskByTheCommandLine", {"--job", "desk"}, {}, 1},
    {"DeskByTheEnvironment", {}, {"TAVO_JOB=desk"}, 1},
    {"CommandLineBeforeEnvironment", {"--job=appointment"}, {"TAVO_JOB=desk"}, 3},
    {"UnknownKindInTheEnvironment", {}, {"TAVO_JOB=week"}, 3},
    {"EmptyKindInTheEnvironment", {}, {"TAVO_JOB="}, 3},
};
INSTANTIATE_TEST_SUITE_P(Kinds, KindTest, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return info.param.name; });

struct InfoCase {
  std::string name;
  std::vector<std::string> args;
  std::vector<std::string> environment;
  std::string title;
  std::string subject;
  std::string author;
};
void PrintTo(const InfoCase& c, std::ostream* os) {
  *os << c.name;
}

class DocumentInfoTest : public ::testing::TestWithParam<InfoCase> {};

TEST_P(DocumentInfoTest, ComesFromTheJob) {
  PdfFilterRun run;
  const ProcessResult result =
      run.Convert("job", "Hallo\r\n", GetParam().args, GetParam().environment);
  ASSERT_EQ(result.exitCode, 0) << result;
  const std::filesystem::path pdf = run.PdfOf("job");
  const std::string title =
      GetParam().title == "FILE" ? (run.Dir() / "job.prn").string() : GetParam().title;
  EXPECT_EQ(InfoField(pdf, "Title"), title);
  EXPECT_EQ(InfoField(pdf, "Subject"), GetParam().subject);
  EXPECT_EQ(InfoField(pdf, "Author"), GetParam().author);
  EXPECT_EQ(InfoField(pdf, "Creator"), "tavo-pdf 4.5");
}

const InfoCase kInfos[] = {
    {"NoKindIsNamedAfterItsFile", {}, {}, "FILE", "", ""},
    {"MonthOfAYear",
     {},
     {"TAVO_JOB=month", "TAVO_MONTH=3", "TAVO_YEAR=2027"},
     "Monatskalender M\u00E4rz 2027",
     "Monatskalender (Leporello A4 quer)",
     "tavo"},
    {"DeskSheet",
     {},
     {"TAVO_JOB=desk", "TAVO_JOB_PASS=2", "TAVO_YEAR=2027", "TAVO_PAPER=a4-square"},
     "Schreibtischkalender 2027, Blatt 2",
     "Schreibtischkalender (A4 quadrat)",
     "tavo"},
    {"TitleOfTheEnvironment",
     {},
     {"TAVO_JOB=appointment", "TAVO_TITLE=Termine f\u00FCr Anna"},
     "Termine f\u00FCr Anna",
     "Terminkalender (A4 quadrat)",
     "tavo"},
    {"TitleOfTheCommandLineFirst",
     {"--title", "Eigener Titel"},
     {"TAVO_JOB=appointment", "TAVO_TITLE=Terminkalender 2027"},
     "Eigener Titel",
     "Terminkalender (A4 quadrat)",
     "tavo"},
    {"TitleThatIsNoUtf8IsLeftOut",
     {},
     {"TAVO_JOB=overview", "TAVO_YEAR=2027",
      "TAVO_TITLE=\xDC"
      "bersicht"},
     "\u00DCbersichtskalender 2027",
     "\u00DCbersichtskalender (A4 quadrat)",
     "tavo"},
    {"NumbersOutOfRangeAreLeftOut",
     {},
     {"TAVO_JOB=desk", "TAVO_JOB_PASS=3", "TAVO_YEAR=20270", "TAVO_MONTH=5"},
     "Schreibtischkalender",
     "Schreibtischkalender (A4 quadrat)",
     "tavo"},
    {"PaperAskedFor",
     {},
     {"TAVO_JOB=month", "TAVO_PAPER=a4-square"},
     "Monatskalender",
     "Monatskalender (A4 quadrat)",
     "tavo"},
    {"EnvironmentOfAnotherKindIsLeftOut",
     {"--job", "month"},
     {"TAVO_JOB=desk", "TAVO_YEAR=2027", "TAVO_TITLE=Schreibtischkalender 2027, Blatt 1"},
     "Monatskalender",
     "Monatskalender (Leporello A4 quer)",
     "tavo"},
    {"TitleWithoutAKind", {}, {"TAVO_TITLE=Notizen"}, "Notizen", "", ""},
};
INSTANTIATE_TEST_SUITE_P(Jobs, DocumentInfoTest, ::testing::ValuesIn(kInfos),
                         [](const auto& info) { return info.param.name; });

// On every paper the appointment calendar's lines stay at least 4.2 mm apart and no band
// is cut: across A4, letter and legal a band to a page; A3 upright holds two.
TEST(AppointmentPaperTest, KeepsItsLinesApartOnEveryPaper) {
  struct Case {
    std::string paper;
    std::size_t pages;
  };
  const Case cases[] = {{"a4", 3}, {"a3", 2}, {"letter", 3}, {"legal", 3}};
  const std::string& job = CalendarJob("appointment").bytes;
  for (const Case& c : cases) {
    PdfFilterRun run;
    ASSERT_EQ(run.Convert("job", job, {"--paper", c.paper}, {"TAVO_JOB=appointment"}).exitCode, 0);
    const std::vector<PageWords> pages = ReadWords(run.PdfOf("job"));
    ASSERT_EQ(pages.size(), c.pages) << c.paper;
    std::size_t rows = 0;
    for (const PageWords& page : pages) {
      const PageGrid grid = GridOf(page);
      EXPECT_GE(RowPitchPt(grid), kWritingPitchPt) << c.paper;
      rows += grid.lines.size();
    }
    EXPECT_EQ(rows, 3u + 3 * 32) << c.paper;  // the title block, three bands of 32 rows
  }
}

}  // namespace
}  // namespace pdf_test
