#include "pdf/print_jobs.h"

#include <memory>
#include <stdexcept>

#include "pdf/pdf_filter_run.h"
#include "support/program_fixture.h"
#include "support/temp_dir.h"

namespace pdf_test {

namespace {

namespace fs = std::filesystem;

// The keys from the title screen into the print menu ("x" leaves the introduction, "d"
// opens the print menu) and back out.
constexpr std::string_view kToPrintMenu = "xd";
constexpr std::string_view kOut = "<Esc><Esc><Esc>";

// Each job is kept as job<n>.prn and printed to job<n>.pdf, n counting the jobs so far.
std::string PrintCommand() {
  return "n=$(ls | grep -c '^job.*\\.prn$'); tee job$n.prn | '" + PdfFilterRun::Program() +
         "' -o job$n.pdf";
}

// The jobs of one calendar, their PDFs moved into dir under the names given.
void Print(std::string_view keys, const std::vector<std::string>& names, const fs::path& dir,
           std::vector<PrintJob>& jobs) {
  test_support::ProgramFixture fixture;
  fixture.CopyDataFiles();
  fixture.SetPrinterCommand(PrintCommand());
  // The keys after <jobend> come once the print command has ended.
  const auto outcome =
      fixture.Run(std::string(kToPrintMenu) + std::string(keys) + "<jobend>" + std::string(kOut));
  if (outcome.keysRanOut || fixture.FileExists("LPT1.PRN")) {
    throw std::runtime_error("the keys " + std::string(keys) + " did not print as they should");
  }
  for (std::size_t n = 0; n < names.size(); ++n) {
    const std::string job = "job" + std::to_string(n);
    if (!fixture.FileExists(job + ".pdf")) {
      throw std::runtime_error("no " + job + ".pdf with the keys " + std::string(keys));
    }
    PrintJob printed{names[n], fixture.ReadFile(job + ".prn"), dir / (names[n] + ".pdf")};
    fs::copy_file(fixture.WorkDir() / (job + ".pdf"), printed.pdf);
    jobs.push_back(std::move(printed));
  }
  if (fixture.FileExists("job" + std::to_string(names.size()) + ".prn")) {
    throw std::runtime_error("more jobs than expected with the keys " + std::string(keys));
  }
}

struct PrintedCalendars {
  test_support::TempDir dir;
  std::vector<PrintJob> jobs;
};

std::unique_ptr<PrintedCalendars> PrintAll() {
  auto printed = std::make_unique<PrintedCalendars>();
  const fs::path& dir = printed->dir.Path();
  std::vector<PrintJob>& jobs = printed->jobs;
  // Overview: the printer ("d"), then "Druck" ("d").
  Print("udd", {"overview"}, dir, jobs);
  // Month calendar: January, graphics printer "j", then "Druck".
  Print("m<Enter>j<Enter>d", {"month"}, dir, jobs);
  Print("td", {"appointment"}, dir, jobs);
  // Desk calendar: two banner lines and an empty one, then "Druck" before each pass.
  Print("sFamilie<Enter>Kalender<Enter><Enter>d<jobend>d", {"desk-left", "desk-right"}, dir, jobs);
  return printed;
}

}  // namespace

const std::vector<PrintJob>& CalendarJobs() {
  // Printed once per test program: the jobs do not change.
  static const std::unique_ptr<PrintedCalendars> printed = PrintAll();
  return printed->jobs;
}

const PrintJob& CalendarJob(std::string_view name) {
  for (const PrintJob& job : CalendarJobs()) {
    if (job.name == name) return job;
  }
  throw std::invalid_argument("no print job " + std::string(name));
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
