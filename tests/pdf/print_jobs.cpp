#include "pdf/print_jobs.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

#include "pdf/child_process.h"
#include "pdf/pdf_filter_run.h"
#include "support/temp_dir.h"

namespace pdf_test {

namespace {

namespace fs = std::filesystem;

constexpr const char* kDate = "1993-03-05";

// The keys from the title screen into the print menu ("x" leaves the introduction, "d"
// opens the print menu) and back out.
constexpr std::string_view kToPrintMenu = "xd";
constexpr std::string_view kOut = "<Esc><Esc><Esc>";

// The keys of each calendar in the print menu, ending back in the menu.
// Overview: the printer ("d"), then "Druck" ("d").
constexpr std::string_view kOverviewKeys = "udd";
// Month calendar: January, graphics printer "j", then "Druck".
constexpr std::string_view kMonthKeys = "m<Enter>j<Enter>d";
constexpr std::string_view kAppointmentKeys = "td";
// Desk calendar: two banner lines and an empty one, then "Druck" before each pass.
constexpr std::string_view kDeskKeys = "sFamilie<Enter>Kalender<Enter><Enter>d<jobend>d";

// Each job is kept as job<n>.prn, with the title its command was given as job<n>.title,
// and printed to job<n>.pdf, n counting the jobs so far.
std::string PrintCommand() {
  return "n=$(ls | grep -c '^job.*\\.prn$'); printf '%s' \"${TAVO_TITLE-}\" > job$n.title; "
         "tee job$n.prn | '" +
         PdfFilterRun::Program() + "' -o job$n.pdf";
}

std::string Slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// tavo-script in dir with the keys from the title screen into the print menu and out.
void RunScript(const fs::path& dir, std::string_view keys, const std::vector<std::string>& more) {
  std::vector<std::string> argv = {TavoScript(), "--dir", dir.string(), "--date", kDate};
  argv.insert(argv.end(), more.begin(), more.end());
  const ProcessResult result =
      RunProcess(argv, std::string(kToPrintMenu) + std::string(keys) + std::string(kOut));
  if (result.exitCode != 0) {
    throw std::runtime_error("tavo-script with the keys " + std::string(keys) +
                             " ended with exit code " + std::to_string(result.exitCode) + ": " +
                             result.err);
  }
}

// The jobs of one calendar, their PDFs moved into dir under the names given.
void Print(std::string_view keys, const std::vector<std::string>& names, const fs::path& dir,
           std::vector<PrintJob>& jobs) {
  const test_support::TempDir work;
  // The keys after <jobend> come once the print command has ended.
  RunScript(work.Path(), std::string(keys) + "<jobend>", {"--printer", PrintCommand()});
  if (fs::exists(work.Path() / "LPT1.PRN")) {
    throw std::runtime_error("the keys " + std::string(keys) + " printed to LPT1.PRN");
  }
  for (std::size_t n = 0; n < names.size(); ++n) {
    const fs::path job = work.Path() / ("job" + std::to_string(n));
    if (!fs::exists(job.string() + ".pdf")) {
      throw std::runtime_error("no " + job.string() + ".pdf with the keys " + std::string(keys));
    }
    PrintJob printed{names[n], Slurp(job.string() + ".prn"), dir / (names[n] + ".pdf"),
                     Slurp(job.string() + ".title")};
    fs::copy_file(job.string() + ".pdf", printed.pdf);
    jobs.push_back(std::move(printed));
  }
  if (fs::exists(work.Path() / ("job" + std::to_string(names.size()) + ".prn"))) {
    throw std::runtime_error("more jobs than expected with the keys " + std::string(keys));
  }
}

struct PrintedCalendars {
  test_support::TempDir dir;
  std::vector<PrintJob> jobs;
  std::string printerFile;
};

std::unique_ptr<PrintedCalendars> PrintAll() {
  auto printed = std::make_unique<PrintedCalendars>();
  const fs::path& dir = printed->dir.Path();
  std::vector<PrintJob>& jobs = printed->jobs;
  Print(kOverviewKeys, {"overview"}, dir, jobs);
  Print(kMonthKeys, {"month"}, dir, jobs);
  Print(kAppointmentKeys, {"appointment"}, dir, jobs);
  Print(kDeskKeys, {"desk-left", "desk-right"}, dir, jobs);

  const test_support::TempDir work;
  std::string all(kOverviewKeys);
  all.append(kMonthKeys).append(kAppointmentKeys).append(kDeskKeys);
  RunScript(work.Path(), all, {"--printer", ""});
  printed->printerFile = Slurp(work.Path() / "LPT1.PRN");
  return printed;
}

const PrintedCalendars& Printed() {
  // Printed once per test program: the jobs do not change.
  static const std::unique_ptr<PrintedCalendars> printed = PrintAll();
  return *printed;
}

}  // namespace

std::string TavoScript() {
  return TAVO_SCRIPT;
}

const std::vector<PrintJob>& CalendarJobs() {
  return Printed().jobs;
}

const PrintJob& CalendarJob(std::string_view name) {
  for (const PrintJob& job : CalendarJobs()) {
    if (job.name == name) return job;
  }
  throw std::invalid_argument("no print job " + std::string(name));
}

const std::string& PrinterFileOfAllJobs() {
  return Printed().printerFile;
}

std::vector<std::string> JobLines(std::string_view job) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (pos < job.size()) {
    const std::size_t end = std::min(job.find_first_of("\r\n", pos), job.size());
    lines.emplace_back(job.substr(pos, end - pos));
    pos = end + 1;
    if (end < job.size() && job[end] == '\r' && pos < job.size() && job[pos] == '\n') ++pos;
  }
  return lines;
}

}  // namespace pdf_test
