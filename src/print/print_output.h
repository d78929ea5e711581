#pragma once
// Where a calendar's bytes go: the printer LPT1, or the text file "KALENDER.TXT", created
// anew when the output is opened.
#include <optional>
#include <string_view>

#include "machine/printer.h"
#include "os/dos_files.h"
#include "print/print_job.h"

namespace ui {
class Toolkit;
}

namespace print {

enum class OutputMedium { kPrinter, kTextFile };

inline constexpr std::string_view kCalendarTextFile = "KALENDER.TXT";
inline constexpr std::string_view kLineEnd = "\r\n";

class PrintOutput {
 public:
  // The printer of the toolkit's machine.
  explicit PrintOutput(ui::Toolkit& tk) : tk_(&tk) {}
  // Creates (or empties) the text file; a failure is a run-time error.
  PrintOutput(const machine::FileService& files, std::string_view name) {
    file_.emplace(files, name);
  }
  PrintOutput(const PrintOutput&) = delete;
  PrintOutput& operator=(const PrintOutput&) = delete;

  // Describes the job that the next bytes begin, to the printer (a text file needs none).
  void Describe(const machine::PrintJobInfo& info);
  OutputMedium Medium() const { return file_ ? OutputMedium::kTextFile : OutputMedium::kPrinter; }
  void Write(std::string_view bytes);
  // Ends the job: flushes and closes the printer device or the file, keeping what was
  // written; a print command is waited for (FinishPrintJob). The printer can take another
  // job after it.
  JobOutcome Close();

 private:
  ui::Toolkit* tk_ = nullptr;
  std::optional<os::TextWriter> file_;
};

}  // namespace print
