#include "pdf/command_line.h"

#include <array>
#include <cstddef>

#include "command_line/option_parser.h"

namespace pdf {

namespace {

// The option table; the index of each row names it in TakeOption.
enum Option : std::size_t { kOutput, kPaper, kPortrait, kLandscape, kHelp, kVersion, kOptionCount };
constexpr std::array<command_line::OptionRow, kOptionCount> kOptions = {{
    {.name = "output", .valueName = "FILE", .shortName = 'o', .help = "write the PDF to FILE"},
    {.name = "paper",
     .valueName = "NAME",
     .help = "the paper: a4 (the default), a3, letter or legal"},
    {.name = "portrait", .help = "print upright"},
    {.name = "landscape", .help = "print across the sheet"},
    {.name = "help", .shortName = 'h', .help = "show this help and exit"},
    {.name = "version", .help = "show the version and exit"},
}};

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
      o.orientation = Orientation::kPortrait;
      break;
    case kLandscape:
      o.orientation = Orientation::kLandscape;
      break;
    case kHelp:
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
  parsed.error = commandLine.error;
  for (std::size_t i = 0; i < commandLine.options.size() && parsed.error.empty(); ++i) {
    parsed.error = TakeOption(parsed.options, commandLine.options[i]);
  }
  if (!parsed.error.empty()) return parsed;
  const std::vector<std::string>& operands = commandLine.operands;
  if (operands.size() > 1) {
    parsed.error = "more than one input file ('" + operands[1] + "')";
    return parsed;
  }
  if (!operands.empty()) parsed.options.input = operands.front();
  return parsed;
}

std::string PdfUsage() {
  return "usage: tavo-pdf [-o FILE] [--paper a4|a3|letter|legal]\n"
         "                [--portrait|--landscape] [FILE]\n"
         "\n"
         "Turns one print job of tavo (code page 437 text) into a PDF. The job is read from\n"
         "FILE or standard input and the PDF written to standard output or to -o FILE.\n"
         "The font size makes the widest line fill the page between 10 mm margins (at most\n"
         "12 pt); a page holds as many lines as fit and breaks, where it can, at an empty\n"
         "line, so a calendar's band or month stays on one page. The orientation that needs\n"
         "fewer pages with the larger font is taken unless one is given.\n"
         "\n" +
         command_line::OptionHelp(kOptions) +
         "\n"
         "Exit status: 0 done; 1 the job could not be read (or is larger than 16 MiB or\n"
         "makes more than 10,000 pages), no font was found or the PDF could not be\n"
         "written; 2 bad command line.\n";
}

}  // namespace pdf
