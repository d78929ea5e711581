// tavo-pdf's command line, its standard streams and what it does with input it cannot
// print well or output it cannot write.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <limits>
#include <string>
#include <vector>

#include "pdf/pdf_filter_run.h"
#include "pdf/poppler_reader.h"
#include "pdf/print_jobs.h"

namespace pdf_test {
namespace {

namespace fs = std::filesystem;

// 16,777,216 bytes; the shift is done in std::size_t.
constexpr std::size_t kMaxJobBytes = std::size_t{16} << 20;

// The first newline must also be the last character: "a\n" passes, while "", "a" and "a\nb\n" do
// not.
bool IsOneLine(const std::string& text) {
  return !text.empty() && text.back() == '\n' && text.find('\n') == text.size() - 1;
}

// ReadPageSizes takes a path, so the bytes go through a file, overwritten on each call. The
// temporary stream is closed at the end of its statement, before the file is read.
std::size_t PagesOfPdf(const std::string& bytes, const fs::path& dir) {
  const fs::path pdf = dir / "stdout.pdf";
  std::ofstream(pdf, std::ios::binary) << bytes;
  return ReadPageSizes(pdf).size();
}

TEST(CommandLineTest, HelpAndVersion) {
  const ProcessResult help = PdfFilterRun::Run({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  // rfind with position 0 can match only at the start, so a result of 0 means that the text begins
  // with this prefix.
  EXPECT_EQ(help.out.rfind("usage: tavo-pdf [-o FILE] [--paper a4|a3|letter|legal]", 0), 0u);
  EXPECT_NE(help.out.find("--landscape"), std::string::npos);
  EXPECT_EQ(help.err, "");
  EXPECT_EQ(PdfFilterRun::Run({"-h"}).out, help.out);
  const ProcessResult version = PdfFilterRun::Run({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, "tavo-pdf 4.5\n");
}

// One rejected command line. The name becomes part of the test's name, so it must be unique and
// made of letters and digits. The message is the middle of the expected line, without the
// program's name and the pointer to the help.
struct BadCommandLine {
  std::string name;
  std::vector<std::string> args;
  std::string message;
};
// Found by GoogleTest through the argument's namespace, so that a failure shows the case's name
// and not the struct's bytes.
void PrintTo(const BadCommandLine& c, std::ostream* os) {
  *os << c.name;
}

class BadCommandLineTest : public ::testing::TestWithParam<BadCommandLine> {};

TEST_P(BadCommandLineTest, ExitsWithTwoAndOneLine) {
  // A printable job is supplied, so the arguments are the sole reason to fail. Exit code 2 marks a
  // bad command line; the tests below expect 1 for a job or file that fails.
  const ProcessResult result = PdfFilterRun::Run(GetParam().args, "text\r\n");
  EXPECT_EQ(result.exitCode, 2) << result;
  EXPECT_EQ(result.out, "");
  EXPECT_TRUE(IsOneLine(result.err)) << result.err;
  EXPECT_EQ(result.err, "tavo-pdf: " + GetParam().message + " (see tavo-pdf --help)\n");
}

// "--p" is ambiguous because it begins both --paper and --portrait. Messages name the option as
// the program knows it: "--out" is reported as '--output', and "--colour=red" without its value.
// In "-qo" the first letter already fails, so 'o' and its file name play no part. The byte FC
// cannot occur in UTF-8.
const BadCommandLine kBadCommandLines[] = {
    {"UnknownLongOption", {"--colour"}, "unknown option '--colour'"},
    {"UnknownLongOptionWithAValue", {"--colour=red"}, "unknown option '--colour'"},
    {"AmbiguousAbbreviation", {"--p", "a4"}, "ambiguous option '--p'"},
    {"UnknownShortOption", {"-x"}, "unknown option '-x'"},
    {"UnknownLetterInAGroup", {"-qo", "out.pdf"}, "unknown option '-q'"},
    {"UnknownPaper", {"--paper", "a5"}, "unknown paper 'a5' (one of a4, a3, letter, legal)"},
    {"OutputWithoutAName", {"-o"}, "option '-o' needs a value"},
    {"AbbreviatedOutputWithoutAName", {"--out"}, "option '--output' needs a value"},
    {"PaperWithoutAName", {"--paper"}, "option '--paper' needs a value"},
    {"ValueForAFlag", {"--portrait=yes"}, "option '--portrait' takes no value"},
    {"TwoInputFiles", {"a.prn", "b.prn"}, "more than one input file ('b.prn')"},
    {"UnknownJob",
     {"--job", "week"},
     "unknown job 'week' (one of overview, month, appointment, desk)"},
    {"JobWithoutAKind", {"--job"}, "option '--job' needs a value"},
    {"TitleThatIsNoUtf8", {"--title=\xFC"}, "the title is not UTF-8"},
};
INSTANTIATE_TEST_SUITE_P(Options, BadCommandLineTest, ::testing::ValuesIn(kBadCommandLines),
                         [](const auto& info) { return info.param.name; });

TEST(CommandLineTest, LongOptionsMayBeAbbreviated) {
  PdfFilterRun run;
  const fs::path pdf = run.Dir() / "letter.pdf";
  // Each abbreviation has to fit a single option: "--pap" is long enough to tell --paper from
  // --portrait. The value may follow as the next argument or after an equals sign.
  const ProcessResult result = PdfFilterRun::Run({"--out", pdf.string(), "--land", "--pap=letter"},
                                                 CalendarJob("overview").bytes);
  ASSERT_EQ(result.exitCode, 0) << result;
  const std::vector<PageSize> pages = ReadPageSizes(pdf);
  ASSERT_FALSE(pages.empty());
  // 11 inches at 72 points are 792, and 8.5 inches are 612; landscape makes the longer side the
  // width.
  EXPECT_NEAR(pages[0].widthPt, 792.0, 0.5);  // letter across the sheet
  EXPECT_NEAR(pages[0].heightPt, 612.0, 0.5);
}

TEST(CommandLineTest, TwoDashesEndTheOptions) {
  PdfFilterRun run;
  // After "--" the word "--landscape" is an input file's name. Exit code 1 and the read error show
  // that it was looked for as a file and not taken as an option.
  const ProcessResult result =
      PdfFilterRun::Run({"-o", (run.Dir() / "out.pdf").string(), "--", "--landscape"});
  EXPECT_EQ(result.exitCode, 1) << result;
  EXPECT_EQ(result.err, "tavo-pdf: cannot read --landscape: No such file or directory\n");
  EXPECT_FALSE(fs::exists(run.Dir() / "out.pdf"));
}

TEST(CommandLineTest, ReadsStandardInputAndWritesStandardOutput) {
  const std::string& job = CalendarJob("overview").bytes;
  PdfFilterRun run;
  // Three spellings of the same request: no arguments, a dash for the input, and dashes for both
  // output and input.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, std::vector<std::string>{"-"}, {"-o", "-", "-"}}) {
    const ProcessResult result = PdfFilterRun::Run(args, job);
    ASSERT_EQ(result.exitCode, 0) << result;
    EXPECT_EQ(result.out.rfind("%PDF-", 0), 0u);
    EXPECT_EQ(PagesOfPdf(result.out, run.Dir()), 1u);
  }
}

TEST(CommandLineTest, AnEmptyJobIsOneEmptyPage) {
  PdfFilterRun run;
  const ProcessResult result = PdfFilterRun::Run({});
  ASSERT_EQ(result.exitCode, 0) << result;
  EXPECT_EQ(PagesOfPdf(result.out, run.Dir()), 1u);
}

TEST(CommandLineTest, BinaryBytesPrintAsCharacters) {
  // The fixed seed gives the same bytes on every run, so a failure can be repeated. Masking with
  // 0xFF lets any byte value occur, control characters and zero included.
  std::mt19937 random(437);
  std::string job(256 * 1024, '\0');
  for (char& byte : job) byte = static_cast<char>(random() & 0xFF);
  PdfFilterRun run;
  const ProcessResult result = run.Convert("binary", job);
  ASSERT_EQ(result.exitCode, 0) << result;
  EXPECT_EQ(result.err, "");
  EXPECT_GT(ReadPageSizes(run.PdfOf("binary")).size(), 1u);
}

TEST(CommandLineTest, AJobLargerThanTheLimitIsRefused) {
  PdfFilterRun run;
  // The limit itself is allowed: 16,777,216 blanks are converted, and one more is refused without
  // leaving an output file.
  const ProcessResult atLimit =
      PdfFilterRun::Run({"-o", (run.Dir() / "limit.pdf").string()}, std::string(kMaxJobBytes, ' '));
  EXPECT_EQ(atLimit.exitCode, 0) << atLimit;
  const ProcessResult over = PdfFilterRun::Run({"-o", (run.Dir() / "over.pdf").string()},
                                               std::string(kMaxJobBytes + 1, ' '));
  EXPECT_EQ(over.exitCode, 1) << over;
  EXPECT_EQ(over.err, "tavo-pdf: the job in standard input is larger than 16 MiB\n");
  EXPECT_FALSE(fs::exists(run.Dir() / "over.pdf"));
}

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the sanitizer with this macro; Clang is asked through __has_feature in the next
// branch.
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The feature test sits in an #if of its own, because a preprocessor without __has_feature could
// not parse the call even behind a defined() check.
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// A job may make at most 10,000 pages. One that makes more is refused before anything is
// written, and in memory that does not grow with its pages: 16 MiB of "a\f" would be
// 8.4 million pages.
TEST(CommandLineTest, AJobOfMoreThanTenThousandPagesIsRefused) {
  // An instrumented filter's memory is the sanitizer's, not its own: no bound to hold.
  constexpr long kGenerousPeakKb =
      kAddressSanitizer ? std::numeric_limits<long>::max() : 256 * 1024;
  PdfFilterRun run;
  std::string pages;
  // The form feed after the last "a" opens no further page, so 10,000 pairs make exactly 10,000
  // pages.
  for (int i = 0; i < 10'000; ++i) pages += "a\f";
  const ProcessResult atLimit = run.Convert("limit", pages);
  ASSERT_EQ(atLimit.exitCode, 0) << atLimit;
  EXPECT_EQ(ReadPageSizes(run.PdfOf("limit")).size(), 10'000u);
  // The bound is in KiB, as ru_maxrss is on Linux: 256 * 1024 stands for 256 MiB.
  EXPECT_LT(atLimit.peakRssKb, kGenerousPeakKb);

  // The "b" after the last form feed lands on page 10,001, the smallest job over the limit.
  const ProcessResult over = run.Convert("over", pages + "b");
  EXPECT_EQ(over.exitCode, 1) << over;
  EXPECT_EQ(over.err, "tavo-pdf: the job in " + (run.Dir() / "over.prn").string() +
                          " makes more than 10,000 pages\n");
  EXPECT_FALSE(fs::exists(run.PdfOf("over")));

  // Two bytes at a time end exactly on the even byte limit, so the size check lets this job
  // through and the page limit has to refuse it.
  std::string huge;
  huge.reserve(kMaxJobBytes);
  while (huge.size() < kMaxJobBytes) huge += "a\f";
  const fs::path pdf = run.Dir() / "huge.pdf";
  const ProcessResult refused = PdfFilterRun::Run({"-o", pdf.string()}, huge);
  EXPECT_EQ(refused.exitCode, 1) << refused;
  EXPECT_EQ(refused.err, "tavo-pdf: the job in standard input makes more than 10,000 pages\n");
  EXPECT_FALSE(fs::exists(pdf));
  EXPECT_LT(refused.peakRssKb, kGenerousPeakKb);
}

TEST(CommandLineTest, AMissingInputFileIsAnError) {
  PdfFilterRun run;
  const fs::path missing = run.Dir() / "missing.prn";
  // The output is named as well, to check that a failed read does not leave an empty PDF behind.
  const ProcessResult result =
      PdfFilterRun::Run({"-o", (run.Dir() / "out.pdf").string(), missing.string()});
  EXPECT_EQ(result.exitCode, 1) << result;
  EXPECT_EQ(result.err,
            "tavo-pdf: cannot read " + missing.string() + ": No such file or directory\n");
  EXPECT_FALSE(fs::exists(run.Dir() / "out.pdf"));
}

TEST(CommandLineTest, OutputThatCannotBeWrittenIsAnError) {
  PdfFilterRun run;
  fs::create_directory(run.Dir() / "folder");
  const std::string& job = CalendarJob("appointment").bytes;
  // Three different failures: a parent directory that does not exist, a path that is a directory,
  // and a device that can be opened but refuses each write as if the disk were full. The job is
  // valid, so the output alone is at fault.
  for (const fs::path& output :
       {run.Dir() / "no" / "such" / "dir.pdf", run.Dir() / "folder", fs::path("/dev/full")}) {
    if (output == "/dev/full" && !fs::exists(output)) continue;
    const ProcessResult result = PdfFilterRun::Run({"-o", output.string()}, job);
    EXPECT_EQ(result.exitCode, 1) << output << ": " << result;
    EXPECT_TRUE(IsOneLine(result.err)) << result.err;
    // Only the start is compared, since the system's reason after it differs between the three.
    EXPECT_EQ(result.err.rfind("tavo-pdf: cannot write " + output.string() + ": ", 0), 0u)
        << result.err;
  }
}

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Directory order is unspecified, so the names are sorted to be compared as a whole list. A
// leftover temporary file then shows up as an extra name.
std::vector<std::string> NamesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A small tmpfs of the test's own, unmounted when it goes; Mounted() false where mounting
// is not permitted.
class SmallFileSystem {
 public:
  SmallFileSystem(const fs::path& dir, const std::string& size) : dir_(dir) {
    fs::create_directory(dir_);
    // A mount that exits with an error, as it does without root, leaves mounted_ false, and the
    // destructor then unmounts nothing.
    mounted_ = RunProcess({"mount", "-t", "tmpfs", "-o", "size=" + size, "tmpfs", dir_.string()})
                   .exitCode == 0;
  }
  ~SmallFileSystem() {
    if (mounted_) RunProcess({"umount", dir_.string()});
  }
  SmallFileSystem(const SmallFileSystem&) = delete;
  SmallFileSystem& operator=(const SmallFileSystem&) = delete;
  bool Mounted() const { return mounted_; }

 private:
  fs::path dir_;
  bool mounted_ = false;
};

// A PDF that does not fit on the disk: the old file stays as it was and no part of the new
// one is left beside it.
TEST(CommandLineTest, APdfThatDoesNotFitLeavesTheOldFileAsItWas) {
  PdfFilterRun run;
  const fs::path disk = run.Dir() / "disk";
  // Declared after run, so it is destroyed first and the disk is unmounted before run goes.
  const SmallFileSystem small(disk, "200k");
  if (!small.Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (mounting needs root)";
  const fs::path keep = disk / "keep.pdf";
  // The small calendar has to fit in the 200k first; it is the old file that the failed write must
  // not touch.
  ASSERT_EQ(PdfFilterRun::Run({"-o", keep.string()}, CalendarJob("overview").bytes).exitCode, 0);
  const std::string old = ReadBytes(keep);
  ASSERT_EQ(ReadPageSizes(keep).size(), 1u);

  std::mt19937 random(437);
  // 256 KiB of random bytes give a PDF too large for the disk, so the write fails partway and not
  // at opening.
  std::string large(256 * 1024, '\0');
  for (char& byte : large) byte = static_cast<char>(random() & 0xFF);
  const ProcessResult result = PdfFilterRun::Run({"-o", keep.string()}, large);
  EXPECT_EQ(result.exitCode, 1) << result;
  EXPECT_EQ(result.err, "tavo-pdf: cannot write " + keep.string() + ": No space left on device\n");
  // Compared inside EXPECT_TRUE so that a failure does not print two binary PDFs.
  EXPECT_TRUE(ReadBytes(keep) == old) << "the old file changed";
  EXPECT_EQ(ReadPageSizes(keep).size(), 1u);
  EXPECT_EQ(NamesIn(disk), std::vector<std::string>{"keep.pdf"});
}

// A new PDF takes the old file's place whole, with its permissions; through a symbolic
// link the file linked to is replaced and the link stays.
TEST(CommandLineTest, TheNewPdfReplacesTheOldFile) {
  PdfFilterRun run;
  const fs::path target = run.Dir() / "calendar.pdf";
  const fs::path link = run.Dir() / "link.pdf";
  // "old" is no PDF, so reading one page from the target later proves that the content was
  // replaced.
  std::ofstream(target) << "old";
  // Mode 0640 is set explicitly because a newly created file would commonly get 0644 instead,
  // which would show lost permissions.
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // The relative target is resolved from the link's own directory, not from the working directory.
  fs::create_symlink("calendar.pdf", link);
  const ProcessResult result =
      PdfFilterRun::Run({"-o", link.string()}, CalendarJob("overview").bytes);
  ASSERT_EQ(result.exitCode, 0) << result;
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadPageSizes(target).size(), 1u);
  EXPECT_EQ(fs::status(target).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // Just the file and its link remain, so the replacement left no temporary file.
  EXPECT_EQ(NamesIn(run.Dir()), (std::vector<std::string>{"calendar.pdf", "link.pdf"}));
}

TEST(CommandLineTest, StandardOutputThatCannotBeWrittenIsAnError) {
  // Standard output on /dev/full: the PDF fits the stream's buffer, so only the last
  // flush finds that it cannot be written.
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  // The first argument after the script becomes $0, so the program's path needs no quoting inside
  // it. With exec the filter takes the shell's place, and the exit code is its own.
  const ProcessResult result =
      RunProcess({"sh", "-c", "exec \"$0\" > /dev/full", PdfFilterRun::Program()},
                 CalendarJob("overview").bytes);
  EXPECT_EQ(result.exitCode, 1) << result;
  EXPECT_EQ(result.err.rfind("tavo-pdf: cannot write standard output: ", 0), 0u) << result.err;
}

}  // namespace
}  // namespace pdf_test
