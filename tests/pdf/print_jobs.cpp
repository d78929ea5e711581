#include "pdf/print_jobs.h"

#include <stdexcept>

#include "support/program_fixture.h"

namespace pdf_test {

namespace {

// The keys from the title screen into the print menu ("x" leaves the introduction, "d"
// opens the print menu) and back out.
constexpr std::string_view kToPrintMenu = "xd";
constexpr std::string_view kOut = "<Esc><Esc><Esc>";

std::string Printed(std::string_view keys) {
  test_support::ProgramFixture fixture;
  fixture.CopyDataFiles();
  const auto outcome =
      fixture.Run(std::string(kToPrintMenu) + std::string(keys) + std::string(kOut));
  if (outcome.keysRanOut || fixture.PrinterBytes().empty()) {
    throw std::runtime_error("nothing printed with the keys " + std::string(keys));
  }
  return fixture.PrinterBytes();
}

// The first n lines (CR LF ended) of bytes, and the rest.
std::pair<std::string, std::string> SplitAfterLines(const std::string& bytes, int n) {
  std::size_t at = 0;
  for (int i = 0; i < n; ++i) {
    at = bytes.find("\r\n", at);
    if (at == std::string::npos) throw std::runtime_error("a desk calendar pass is short");
    at += 2;
  }
  return {bytes.substr(0, at), bytes.substr(at)};
}

std::vector<PrintJob> PrintAll() {
  std::vector<PrintJob> jobs;
  // Overview: the printer ("d"), then "Druck" ("d").
  jobs.push_back({"overview", Printed("udd")});
  // Month calendar: January, graphics printer "j", then "Druck".
  jobs.push_back({"month", Printed("m<Enter>j<Enter>d")});
  jobs.push_back({"appointment", Printed("td")});
  // Desk calendar: two banner lines and an empty one, then "Druck" before each pass.
  const std::string desk = Printed("sFamilie<Enter>Kalender<Enter><Enter>dd");
  auto [left, right] = SplitAfterLines(desk, 100);
  jobs.push_back({"desk-left", std::move(left)});
  jobs.push_back({"desk-right", std::move(right)});
  return jobs;
}

}  // namespace

const std::vector<PrintJob>& CalendarJobs() {
  // Printed once per test program: the jobs do not change.
  static const std::vector<PrintJob> jobs = PrintAll();
  return jobs;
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
