#include "command_line/option_parser.h"

#include <getopt.h>

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace command_line {

namespace {

// getopt_long gives long options this value plus their index, short ones their character.
constexpr int kLongBase = 256;

// The width of a help line: a terminal of 80 columns.
constexpr std::size_t kHelpColumns = 80;

std::string Quoted(std::string_view text) {
  return "'" + std::string(text) + "'";
}

std::string LongName(const OptionRow& row) {
  return std::string("--") + row.name;
}

// The option as the user named it: a long option in full, a short one as "-x".
std::string NamedOption(std::span<const OptionRow> rows, int code) {
  if (code >= kLongBase) return LongName(rows[static_cast<std::size_t>(code - kLongBase)]);
  return std::string("-") + static_cast<char>(code);
}

std::optional<std::size_t> RowOf(std::span<const OptionRow> rows, int code) {
  if (code >= kLongBase) return static_cast<std::size_t>(code - kLongBase);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].shortName != 0 && rows[i].shortName == code) return i;
  }
  return std::nullopt;
}

// The error of a long option getopt_long did not take: ambiguous or unknown.
std::string LongOptionError(std::span<const OptionRow> rows, std::string_view argument) {
  const std::string_view typed = argument.substr(0, argument.find('='));
  int matches = 0;
  for (const OptionRow& row : rows) {
    if (LongName(row).starts_with(typed)) ++matches;
  }
  if (matches > 1) return "ambiguous option " + Quoted(typed);
  return "unknown option " + Quoted(typed);
}

// One option's description after its lead (the option and the blanks up to the column),
// broken at blanks so that no line is wider than kHelpColumns; continuation lines start at
// the column. A word longer than a line stays whole.
std::string WrappedHelp(const std::string& lead, std::string_view help, std::size_t column) {
  std::string out = lead;
  std::size_t lineStart = 0;
  bool lineHasWord = false;
  while (!help.empty()) {
    const std::size_t blank = help.find(' ');
    const std::string_view word = help.substr(0, blank);
    help = blank == std::string_view::npos ? std::string_view() : help.substr(blank + 1);
    if (word.empty()) continue;
    const std::size_t wordStart = out.size() + (lineHasWord ? 1 : 0);
    if (lineHasWord && wordStart + word.size() - lineStart > kHelpColumns) {
      out += "\n";
      lineStart = out.size();
      out += std::string(column, ' ');
      lineHasWord = false;
    }
    if (lineHasWord) out += ' ';
    out += word;
    lineHasWord = true;
  }
  return out + "\n";
}

}  // namespace

ParsedCommandLine ParseCommandLine(std::span<const OptionRow> rows,
                                   const std::vector<std::string>& args) {
  // ':' first: a missing value is reported as ':' rather than '?'.
  std::string shortOptions = ":";
  std::vector<option> longOptions;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const OptionRow& row = rows[i];
    longOptions.push_back({row.name, row.valueName != nullptr ? required_argument : no_argument,
                           nullptr, kLongBase + static_cast<int>(i)});
    if (row.shortName == 0) continue;
    shortOptions += row.shortName;
    if (row.valueName != nullptr) shortOptions += ':';
  }
  longOptions.push_back({nullptr, 0, nullptr, 0});

  // getopt_long permutes its argument vector: it works on copies.
  std::vector<std::string> words;
  words.reserve(args.size() + 1);
  words.emplace_back("program");
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(words.size());

  ParsedCommandLine parsed;
  optind = 0;  // a full reset of getopt's state
  opterr = 0;  // no messages of its own
  for (;;) {
    const int code =
        getopt_long(argc, argv.data(), shortOptions.c_str(), longOptions.data(), nullptr);
    if (code == -1) break;
    if (code == ':') {
      parsed.error = "option " + Quoted(NamedOption(rows, optopt)) + " needs a value";
      return parsed;
    }
    if (code == '?') {
      if (optopt >= kLongBase) {
        parsed.error = "option " + Quoted(NamedOption(rows, optopt)) + " takes no value";
      } else if (optopt != 0) {
        parsed.error = "unknown option " + Quoted(NamedOption(rows, optopt));
      } else {
        parsed.error = LongOptionError(rows, argv[static_cast<std::size_t>(optind - 1)]);
      }
      return parsed;
    }
    const std::optional<std::size_t> row = RowOf(rows, code);
    if (!row) {
      parsed.error = "unknown option " + Quoted(NamedOption(rows, code));
      return parsed;
    }
    ParsedOption option{*row, std::nullopt};
    if (optarg != nullptr) option.value = optarg;
    parsed.options.push_back(std::move(option));
  }
  for (int i = optind; i < argc; ++i)
    parsed.operands.emplace_back(argv[static_cast<std::size_t>(i)]);
  return parsed;
}

std::string OptionHelp(std::span<const OptionRow> rows) {
  std::vector<std::string> forms;
  std::size_t width = 0;
  for (const OptionRow& row : rows) {
    std::string form = row.shortName != 0 ? std::string("-") + row.shortName + ", " : "    ";
    form += LongName(row);
    if (row.valueName != nullptr) form += std::string(" ") + row.valueName;
    width = std::max(width, form.size());
    forms.push_back(std::move(form));
  }
  const std::size_t column = 2 + width + 2;
  std::string out;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::string lead = "  " + forms[i] + std::string(width - forms[i].size() + 2, ' ');
    out += WrappedHelp(lead, rows[i].help, column);
  }
  return out;
}

std::string VersionLine(const std::string& program) {
  return program + " " + TAVO_VERSION;
}

std::string CommandLineErrorLine(const std::string& program, const std::string& error) {
  return program + ": " + error + " (see " + program + " --help)";
}

}  // namespace command_line
