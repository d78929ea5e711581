#pragma once
// The end of a print job: with a print command the program waits for the command while the
// please-wait window shows, and a job that did not reach the command whole is reported in
// a warning after the calendar.
#include <optional>
#include <string>
#include <string_view>

#include "machine/printer.h"

namespace ui {
class Toolkit;
}

namespace print {

struct JobOutcome {
  bool brokenOff = false;  // ESC while the command was still at work
  std::optional<machine::PrintJobFailure> failure;
  bool Ok() const { return !brokenOff && !failure; }
};

// After the printer's Flush: waits until the print command has ended, polling every
// kJobPollMs. ESC ends the command and counts as a break-off; other keys are dropped. With
// the printer file, or when nothing was printed, there is nothing to wait for.
inline constexpr int kJobPollMs = 10;
JobOutcome FinishPrintJob(ui::Toolkit& tk);

// The warning's text for a failed job: code page 437, three lines joined by "@" (the
// failure, the command, and the first line of its error output when it wrote one), each
// short enough for the alert box to show it whole and unwrapped.
std::string JobFailureMessage(const machine::PrintJobFailure& failure, std::string_view command);

// The warning, when the job failed.
void ReportPrintJob(ui::Toolkit& tk, const JobOutcome& outcome);

}  // namespace print
