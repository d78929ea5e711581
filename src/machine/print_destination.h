#pragma once
// Where the parallel printer's bytes go: the file LPT1.PRN, a print command, a page's
// download. The printer port asks its destination whether it is switched on and hands it
// each print job: what the printer receives from its first byte to the end of a calendar
// pass or a break-off.
#include <optional>
#include <string>
#include <string_view>

namespace machine {

// Why a job did not reach its destination whole.
struct PrintJobFailure {
  enum class Kind {
    kNotStarted,   // the command could not be started (number: errno)
    kNoDirectory,  // its working directory could not be entered (number: errno)
    kExitStatus,   // it exited with a status other than 0 (number)
    kSignal,       // a signal ended it (number)
    kUnread,       // it ended without reading all of the job
    kEndUnknown,   // how it ended could not be learnt (number: errno of the wait)
  };
  Kind kind = Kind::kExitStatus;
  int number = 0;
  std::string errorLine;  // the first line of its error output, raw bytes; may be empty
  std::string command;    // the print command that failed
};

// What a print job holds, as the program that prints it tells: outside the printed bytes,
// for a destination that lays the job out or names it (a PDF, a spooler's job name).
struct PrintJobInfo {
  std::string kind;  // "overview", "month", "appointment", "desk"; empty: not told
  int pass = 0;      // the pass of a calendar printed in passes (1, 2); 0: one pass
  int year = 0;
  int month = 0;      // the month of a one-month calendar; 0: none
  std::string paper;  // the paper the user was asked to load: "a4-square", "a4-fanfold-landscape"
  std::string title;  // code page 437, e.g. "Terminkalender 2027"
};

class PrintDestination {
 public:
  virtual ~PrintDestination() = default;

  // The job that the next bytes begin. Told before its first byte, or not at all; a later
  // description replaces one that no byte followed.
  virtual void DescribeJob(const PrintJobInfo& /*info*/) {}

  // Whether the printer counts as switched on.
  virtual bool Ready() const = 0;
  // Bytes of the current job; the first bytes after EndJob begin the next job. A write that
  // fails for good is run-time error 101.
  virtual void Write(std::string_view bytes) = 0;
  // Ends the job. A destination that prints in the background may still be at work.
  virtual void EndJob() = 0;

  // The job that EndJob ended is still being printed.
  virtual bool JobRunning() const { return false; }
  // Waits up to timeoutMs for that job; true once it is done.
  virtual bool WaitForJob(int /*timeoutMs*/) { return true; }
  // Gives the job up at once (the user broke it off): no failure.
  virtual void CancelJob() {}
  // After the job is done: why it failed, if it did. The job is then done with.
  virtual std::optional<PrintJobFailure> TakeJobFailure() { return std::nullopt; }
};

}  // namespace machine
