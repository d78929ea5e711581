/*
 * Turns the argument list into an Options value or a single error message, and prints the help
 * from the same option table. ParsePdfCommandLine gives the table to the shared parser, then
 * passes the parsed options one by one to TakeOption until one is refused. A parsed option carries
 * only its row number, so the enum, the table and the switch have to agree. Nothing is opened or
 * read here.
 */
#include "pdf/command_line.h"

#include <array>
#include <cstddef>

#include "command_line/option_parser.h"
#include "text/utf8.h"

namespace pdf {

namespace {

// The option table; the index of each row names it in TakeOption.
enum Option : std::size_t {
  // These values are row numbers of kOptions: a new option goes at the same position in both, or
  // TakeOption would store one option's value as another's.
  kOutput,
  kPaper,
  kPortrait,
  kLandscape,
  kJob,
  kTitle,
  kHelp,
  kVersion,
  kOptionCount
};
constexpr std::array<command_line::OptionRow, kOptionCount> kOptions = {{
    {.name = "output", .valueName = "FILE", .shortName = 'o', .help = "write the PDF to FILE"},
    {.name = "paper",
     .valueName = "NAME",
     .help = "the paper: a4 (the default), a3, letter or legal"},
    {.name = "portrait", .help = "print upright"},
    {.name = "landscape", .help = "print across the sheet"},
    {.name = "job",
     .valueName = "KIND",
     .help = "the job's kind: overview, month, appointment or desk"},
    {.name = "title", .valueName = "TEXT", .help = "the PDF's title (UTF-8)"},
    {.name = "help", .shortName = 'h', .help = "show this help and exit"},
    {.name = "version", .help = "show the version and exit"},
}};

// An array with fewer rows than kOptionCount still compiles, the rest being default-initialised,
// hence this check. It sees only the table, so two rows in the wrong order pass it.
static_assert(command_line::AllRowsNamed(kOptions), "a row of the option table is missing");

// Takes one option into the options; the error, if its value is not understood.
std::string TakeOption(Options& o, const command_line::ParsedOption& option) {
  const std::string value = option.value.value_or("");
  switch (option.row) {
    case kOutput:
      o.output = value;
      break;
    case kPaper: {
      const std::optional<Paper> paper = PaperByName(value);
      if (!paper) return "unknown paper '" + value + "' (one of " + std::string(PaperNames()) + ")";
      o.paper = *paper;
      break;
    }
    case kPortrait:
      // Both orientation options write the same field, so the last one given wins: "--portrait
      // --landscape" prints across the sheet.
      o.orientation = Orientation::kPortrait;
      break;
    case kLandscape:
      o.orientation = Orientation::kLandscape;
      break;
    case kJob: {
      const std::optional<JobKind> kind = JobKindByName(value);
      if (!kind) return "unknown job '" + value + "' (one of " + std::string(JobKindNames()) + ")";
      o.job = kind;
      break;
    }
    case kTitle:
      if (!text::IsValidUtf8(value)) return "the title is not UTF-8";
      o.title = value;
      break;
    case kHelp:
      // Only noted here. Later options are still checked, so --help followed by an unknown paper
      // ends in the error, not the help.
      o.help = true;
      break;
    case kVersion:
      o.version = true;
      break;
    default:
      break;
  }
  return {};
}

}  // namespace

PdfCommandLine ParsePdfCommandLine(const std::vector<std::string>& args) {
  PdfCommandLine parsed;
  const command_line::ParsedCommandLine commandLine =
      command_line::ParseCommandLine(kOptions, args);
  // An error of the parser itself keeps the loop from starting, so the first error found is the
  // one reported.
  parsed.error = commandLine.error;
  for (std::size_t i = 0; i < commandLine.options.size() && parsed.error.empty(); ++i) {
    parsed.error = TakeOption(parsed.options, commandLine.options[i]);
  }
  if (!parsed.error.empty()) return parsed;
  const std::vector<std::string>& operands = commandLine.operands;
  if (operands.size() > 1) {
    // The second operand is the one named: for "a b c" the message shows b.
    parsed.error = "more than one input file ('" + operands[1] + "')";
    return parsed;
  }
  if (!operands.empty()) parsed.options.input = operands.front();
  return parsed;
}

// The list of options comes from kOptions and follows the table; the synopsis and the prose are
// written by hand and must be changed along with it.
std::string PdfUsage() {
  return "usage: tavo-pdf [-o FILE] [--paper a4|a3|letter|legal]\n"
         "                [--portrait|--landscape] [--job KIND] [--title TEXT] [FILE]\n"
         "\n"
         "Turns print jobs of tavo (code page 437 text) into a PDF. The job is read from\n"
         "FILE or standard input and the PDF written to standard output or to -o FILE.\n"
         "A calendar whose kind is known (--job, TAVO_JOB or its first lines) is laid out\n"
         "for its sheet: the year overview, the month calendar and each pass of the desk\n"
         "calendar on one page in the largest font that fits; the appointment calendar\n"
         "one band of four months to a page across the sheet, its lines at least 4.2 mm\n"
         "apart. Other text fills the width between 10 mm margins (at most 12 pt), pages\n"
         "break at empty lines, and the orientation with fewer pages and then the larger\n"
         "font is taken unless one is given. Jobs back to back, as in LPT1.PRN, each\n"
         "begin a page of their own.\n"
         "\n" +
         command_line::OptionHelp(kOptions) +
         "\n"
         "Exit status: 0 done; 1 the job could not be read (or is larger than 16 MiB or\n"
         "makes more than 10,000 pages), no font was found or the PDF could not be\n"
         "written; 2 bad command line.\n";
}

}  // namespace pdf
