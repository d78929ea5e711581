#include "print/print_job.h"

#include "text/cp437.h"
#include "text/utf8.h"
#include "ui/alert.h"
#include "ui/keyboard.h"
#include "ui/toolkit.h"

namespace print {

namespace {

// The alert shows "Achtung! " and 68 more characters on its first line, 77 on a middle
// one, and on its last, with the room for its OK button, 69.
constexpr std::size_t kFirstLineLength = 68;
constexpr std::size_t kLineLength = 77;
constexpr std::size_t kLastLineLength = 69;
constexpr std::string_view kCut = "...";
constexpr uint8_t kLineBreak = '@';

std::string FailureLine(const machine::PrintJobFailure& failure) {
  using Kind = machine::PrintJobFailure::Kind;
  const std::string number = std::to_string(failure.number);
  switch (failure.kind) {
    case Kind::kNotStarted:
      return "Druck fehlgeschlagen: Befehl nicht zu starten";
    case Kind::kNoDirectory:
      return "Druck fehlgeschlagen: Arbeitsverzeichnis nicht zu betreten";
    case Kind::kExitStatus:
      return "Druck fehlgeschlagen: Befehl endete mit Status " + number;
    case Kind::kSignal:
      return "Druck fehlgeschlagen: Befehl durch Signal " + number + " beendet";
    case Kind::kUnread:
      return "Druck fehlgeschlagen: Befehl hat nicht alles gelesen";
    case Kind::kEndUnknown:
      return "Druck fehlgeschlagen: Ende des Befehls nicht zu ermitteln";
  }
  return "Druck fehlgeschlagen";
}

// Outside text (UTF-8) as one line of code page 437 for the alert: control characters
// become blanks; each byte of invalid UTF-8, characters without a code page 437 form and the
// alert's line break "@" become "?".
std::string AlertText(std::string_view outside) {
  std::string line;
  std::size_t pos = 0;
  while (pos < outside.size()) {
    const std::optional<char32_t> ch = text::DecodeUtf8(outside, pos);
    if (ch && (*ch < 0x20 || *ch == 0x7F)) {
      line.push_back(' ');
      continue;
    }
    const std::optional<uint8_t> code = ch ? text::UnicodeToCp437(*ch) : std::nullopt;
    line.push_back(code && *code != kLineBreak ? static_cast<char>(*code) : '?');
  }
  const std::size_t first = line.find_first_not_of(' ');
  const std::size_t last = line.find_last_not_of(' ');
  return first == std::string::npos ? std::string() : line.substr(first, last - first + 1);
}

std::string Fitted(std::string line, std::size_t length) {
  if (line.size() <= length) return line;
  line.resize(length - kCut.size());
  return line.append(kCut);
}

}  // namespace

JobOutcome FinishPrintJob(ui::Toolkit& tk) {
  machine::Pc& pc = tk.pc;
  machine::Printer& printer = pc.Lpt1();
  JobOutcome outcome;
  if (printer.JobRunning()) pc.Present();
  // The program waits for the command or a key, whichever comes first.
  while (!printer.WaitForJob(kJobPollMs)) {
    if (!pc.KeyWaiting(kJobPollMs)) continue;
    const uint8_t code = pc.ReadKeyCode();
    if (code == 0 && pc.KeyWaiting()) {
      pc.ReadKeyCode();  // an extended key's scan code: dropped with it
      continue;
    }
    if (code == ui::key::kEsc) {
      printer.CancelJob();
      outcome.brokenOff = true;
      return outcome;
    }
  }
  outcome.failure = printer.TakeJobFailure();
  return outcome;
}

std::string JobFailureMessage(const machine::PrintJobFailure& failure, std::string_view command) {
  const std::string errorLine = AlertText(failure.errorLine);
  std::string message = Fitted(FailureLine(failure), kFirstLineLength);
  message.push_back(kLineBreak);
  message.append(
      Fitted("Befehl: " + AlertText(command), errorLine.empty() ? kLastLineLength : kLineLength));
  if (!errorLine.empty()) {
    message.push_back(kLineBreak);
    message.append(Fitted("Meldung: " + errorLine, kLastLineLength));
  }
  return message;
}

void ReportPrintJob(ui::Toolkit& tk, const JobOutcome& outcome) {
  if (!outcome.failure) return;
  ui::Warn(tk, JobFailureMessage(*outcome.failure, outcome.failure->command));
}

}  // namespace print
