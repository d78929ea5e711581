/*
 * Each public function picks a row of text::kPrintJobKinds by a fixed index and passes 0 for a
 * month or pass its calendar does not have.
 */
#include "print/job_description.h"

#include <string>

#include "text/print_job_words.h"

namespace print {

namespace {

// kind: the calendar's place in text::kPrintJobKinds.
machine::PrintJobInfo Job(std::size_t kind, int16_t year, int16_t month, int16_t pass) {
  // The index is not checked, so the table must keep the order overview, month, appointment, desk
  // (0 to 3).
  const text::PrintJobKindWords& words = text::kPrintJobKinds[kind];
  machine::PrintJobInfo info;
  info.kind = words.name;
  info.pass = pass;
  info.year = year;
  info.month = month;
  info.paper = words.paper;
  info.title = text::PrintJobTitle(words.german, month, std::to_string(year), pass);
  return info;
}

}  // namespace

machine::PrintJobInfo OverviewJob(int16_t year) {
  return Job(0, year, 0, 0);
}

machine::PrintJobInfo MonthJob(int16_t year, int16_t month) {
  return Job(1, year, month, 0);
}

machine::PrintJobInfo AppointmentJob(int16_t year) {
  return Job(2, year, 0, 0);
}

machine::PrintJobInfo DeskJob(int16_t year, int16_t pass) {
  return Job(3, year, 0, pass);
}

}  // namespace print
