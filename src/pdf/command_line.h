#pragma once
// The command line of tavo-pdf, in the getopt_long conventions.
#include <optional>
#include <string>

#include "pdf/paper.h"

namespace pdf {

// Exit codes.
inline constexpr int kExitFailure = 1;  // the job could not be read or the PDF not written
inline constexpr int kExitUsage = 2;    // bad command line

struct Options {
  std::optional<std::string> output;  // -o FILE; none or "-": standard output
  Paper paper = *PaperByName(kDefaultPaper);
  std::optional<Orientation> orientation;  // none: the better one for the job
  std::optional<std::string> input;        // FILE; none or "-": standard input
  bool help = false;
  bool version = false;
};

struct ParsedCommandLine {
  Options options;
  std::string error;  // empty: the command line is fine
};

ParsedCommandLine ParseCommandLine(int argc, char** argv);

// The text of --help.
std::string Usage();
// The line of --version.
std::string VersionLine();

}  // namespace pdf
