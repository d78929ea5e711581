#pragma once
// The command line of tavo-pdf, in the conventions of command_line/option_parser.h.
#include <optional>
#include <string>
#include <vector>

#include "pdf/job_kind.h"
#include "pdf/paper.h"

namespace pdf {

inline constexpr char kProgram[] = "tavo-pdf";

// Exit codes.
inline constexpr int kExitFailure = 1;  // the job could not be read or the PDF not written
inline constexpr int kExitUsage = 2;    // bad command line

struct Options {
  std::optional<std::string> output;  // -o FILE; none or "-": standard output
  Paper paper = *PaperByName(kDefaultPaper);
  std::optional<Orientation> orientation;  // none: the better one for the job
  std::optional<JobKind> job;              // --job; none: from the environment
  std::optional<std::string> title;        // --title, UTF-8
  std::optional<std::string> input;        // FILE; none or "-": standard input
  bool help = false;
  bool version = false;
};

struct PdfCommandLine {
  Options options;
  std::string error;  // empty: the command line is fine
};

// args without the program name.
PdfCommandLine ParsePdfCommandLine(const std::vector<std::string>& args);

// The text of --help.
std::string PdfUsage();

}  // namespace pdf
