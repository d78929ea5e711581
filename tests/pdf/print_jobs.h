#pragma once
// The print jobs of the four printed calendars as the program sends them: each calendar
// printed by tavo-script with the print command "tee JOB.prn | tavo-pdf -o JOB.pdf", one
// job per calendar and two for the desk calendar, one per pass, and all of them once more
// without a print command, appended to LPT1.PRN.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace pdf_test {

struct PrintJob {
  std::string name;
  std::string bytes;          // code page 437, as sent to the printer
  std::filesystem::path pdf;  // what tavo-pdf made of it as the print command
  std::string commandTitle;   // TAVO_TITLE as the command saw it (UTF-8); empty: none
};

// The year overview, the month calendar (January) in graphics mode, the appointment
// calendar and the desk calendar's two passes, of 1993; throws std::runtime_error when a
// calendar does not print.
const std::vector<PrintJob>& CalendarJobs();
const PrintJob& CalendarJob(std::string_view name);

// LPT1.PRN after one run that printed the four calendars in that order without a print
// command.
const std::string& PrinterFileOfAllJobs();

// The path of tavo-script.
std::string TavoScript();

// A job's lines in order, without their line ends (CR LF, LF or a lone CR).
std::vector<std::string> JobLines(std::string_view job);

}  // namespace pdf_test
