#include "pdf/command_line.h"

#include <getopt.h>

#include <array>

namespace pdf {

namespace {

enum LongOnly : int { kPaper = 256, kPortrait, kLandscape, kHelp, kVersion };

constexpr std::array<option, 7> kLongOptions = {{
    {"output", required_argument, nullptr, 'o'},
    {"paper", required_argument, nullptr, kPaper},
    {"portrait", no_argument, nullptr, kPortrait},
    {"landscape", no_argument, nullptr, kLandscape},
    {"help", no_argument, nullptr, kHelp},
    {"version", no_argument, nullptr, kVersion},
    {nullptr, 0, nullptr, 0},
}};

}  // namespace

ParsedCommandLine ParseCommandLine(int argc, char** argv) {
  ParsedCommandLine parsed;
  Options& o = parsed.options;
  opterr = 0;  // the messages are this program's own
  optind = 0;  // start afresh, also when called twice
  for (;;) {
    const int c = getopt_long(argc, argv, ":o:", kLongOptions.data(), nullptr);
    if (c == -1) break;
    switch (c) {
      case 'o':
        o.output = optarg;
        break;
      case kPaper:
        if (const auto paper = PaperByName(optarg)) {
          o.paper = *paper;
        } else {
          parsed.error = "unknown paper '" + std::string(optarg) + "' (one of " +
                         std::string(PaperNames()) + ")";
          return parsed;
        }
        break;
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
      case ':':
        parsed.error = "option '" + std::string(argv[optind - 1]) + "' needs a value";
        return parsed;
      default: {
        // A short option by its letter (it may sit in a group such as -xo), a long one as
        // it was written.
        const bool letter = optopt > 0 && optopt < 256;
        const std::string name =
            letter ? std::string{'-', static_cast<char>(optopt)} : std::string(argv[optind - 1]);
        parsed.error = "unknown option '" + name + "'";
        return parsed;
      }
    }
  }
  if (optind < argc) o.input = argv[optind++];
  if (optind < argc) {
    parsed.error = "more than one input file ('" + std::string(argv[optind]) + "')";
  }
  return parsed;
}

std::string Usage() {
  return "usage: tavo-pdf [-o FILE] [--paper a4|a3|letter|legal]\n"
         "                [--portrait|--landscape] [FILE]\n"
         "\n"
         "Turns one print job of tavo (code page 437 text) into a PDF. The job is read from\n"
         "FILE or standard input and the PDF written to standard output or to -o FILE.\n"
         "The font size makes the widest line fill the page between 10 mm margins (at most\n"
         "12 pt); a page holds as many lines as fit and breaks, where it can, at an empty\n"
         "line, so a calendar's band or month stays on one page. The orientation that needs\n"
         "fewer pages with the larger font is taken unless one is given.\n"
         "\n"
         "  -o, --output FILE  write the PDF to FILE\n"
         "      --paper NAME   the paper: a4 (the default), a3, letter or legal\n"
         "      --portrait     print upright\n"
         "      --landscape    print across the sheet\n"
         "      --help         show this text\n"
         "      --version      show the version\n"
         "\n"
         "Exit status: 0 done; 1 the job could not be read (or is larger than 16 MiB), no\n"
         "font was found or the PDF could not be written; 2 bad command line.\n";
}

std::string VersionLine() {
  return "tavo-pdf " TAVO_VERSION "\n";
}

}  // namespace pdf
