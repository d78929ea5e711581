#pragma once
// The print jobs of the four printed calendars as the program sends them: each calendar
// printed on the scripted machine with the print command "tee JOB.prn | tavo-pdf -o
// JOB.pdf", one job per calendar and two for the desk calendar, one per pass.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace pdf_test {

struct PrintJob {
  std::string name;
  std::string bytes;          // code page 437, as sent to the printer
  std::filesystem::path pdf;  // what tavo-pdf made of it as the print command
};

// The year overview, the month calendar in graphics mode, the appointment calendar and
// the desk calendar's two passes, of 1993; throws std::runtime_error when a calendar does
// not print.
const std::vector<PrintJob>& CalendarJobs();
const PrintJob& CalendarJob(std::string_view name);

// A job's lines in order, without their line ends (CR LF, LF or a lone CR).
std::vector<std::string> JobLines(std::string_view job);

}  // namespace pdf_test
