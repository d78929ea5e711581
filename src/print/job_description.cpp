#include "print/job_description.h"

#include <array>
#include <string>
#include <string_view>

namespace print {

namespace {

constexpr std::string_view kA4Square = "a4-square";
constexpr std::string_view kFanfoldLandscape = "a4-fanfold-landscape";

// The month names of the titles, in code page 437 (the month blocks spell March without its
// umlaut; a title is German text).
constexpr std::array<std::string_view, 12> kTitleMonths = {
    "Januar", "Februar", "M\x84rz",   "April",   "Mai",      "Juni",
    "Juli",   "August",  "September", "Oktober", "November", "Dezember"};

machine::PrintJobInfo Job(std::string_view kind, int16_t year, std::string_view paper,
                          std::string title) {
  machine::PrintJobInfo info;
  info.kind = kind;
  info.year = year;
  info.paper = paper;
  info.title = std::move(title);
  return info;
}

}  // namespace

machine::PrintJobInfo OverviewJob(int16_t year) {
  return Job("overview", year, kA4Square,
             "\x9A"
             "bersichtskalender " +
                 std::to_string(year));
}

machine::PrintJobInfo MonthJob(int16_t year, int16_t month) {
  const std::string name(kTitleMonths[static_cast<std::size_t>(month - 1)]);
  machine::PrintJobInfo info =
      Job("month", year, kFanfoldLandscape, "Monatskalender " + name + " " + std::to_string(year));
  info.month = month;
  return info;
}

machine::PrintJobInfo AppointmentJob(int16_t year) {
  return Job("appointment", year, kA4Square, "Terminkalender " + std::to_string(year));
}

machine::PrintJobInfo DeskJob(int16_t year, int16_t pass) {
  machine::PrintJobInfo info =
      Job("desk", year, kA4Square,
          "Schreibtischkalender " + std::to_string(year) + ", Blatt " + std::to_string(pass));
  info.pass = pass;
  return info;
}

}  // namespace print
