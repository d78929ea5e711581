#include "command_line/option_parser.h"

#include <getopt.h>

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace command_line {

namespace {

// getopt_long gives long options this value plus their index, short ones their character.
constexpr int kLongBase = 256;

std::string Quoted(std::string_view text) {
  return "'" + std::string(text) + "'";
}

std::string LongName(const OptionSpec& spec) {
  return std::string("--") + spec.name;
}

// The option as the user named it: a long option in full, a short one as "-x".
std::string NamedOption(std::span<const OptionSpec> specs, int code) {
  if (code >= kLongBase) return LongName(specs[static_cast<std::size_t>(code - kLongBase)]);
  return std::string("-") + static_cast<char>(code);
}

std::optional<std::size_t> SpecOf(std::span<const OptionSpec> specs, int code) {
  if (code >= kLongBase) return static_cast<std::size_t>(code - kLongBase);
  for (std::size_t i = 0; i < specs.size(); ++i) {
    if (specs[i].shortName != 0 && specs[i].shortName == code) return i;
  }
  return std::nullopt;
}

// The error of a long option getopt_long did not take: ambiguous or unknown.
std::string LongOptionError(std::span<const OptionSpec> specs, std::string_view argument) {
  const std::string_view typed = argument.substr(0, argument.find('='));
  int matches = 0;
  for (const OptionSpec& spec : specs) {
    if (LongName(spec).starts_with(typed)) ++matches;
  }
  if (matches > 1) return "ambiguous option " + Quoted(typed);
  return "unknown option " + Quoted(typed);
}

}  // namespace

ParsedCommandLine ParseCommandLine(std::span<const OptionSpec> specs,
                                   const std::vector<std::string>& args) {
  // ':' first: a missing value is reported as ':' rather than '?'.
  std::string shortOptions = ":";
  std::vector<option> longOptions;
  for (std::size_t i = 0; i < specs.size(); ++i) {
    const OptionSpec& spec = specs[i];
    longOptions.push_back({spec.name, spec.valueName != nullptr ? required_argument : no_argument,
                           nullptr, kLongBase + static_cast<int>(i)});
    if (spec.shortName == 0) continue;
    shortOptions += spec.shortName;
    if (spec.valueName != nullptr) shortOptions += ':';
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
      parsed.error = "option " + Quoted(NamedOption(specs, optopt)) + " needs a value";
      return parsed;
    }
    if (code == '?') {
      if (optopt >= kLongBase) {
        parsed.error = "option " + Quoted(NamedOption(specs, optopt)) + " takes no value";
      } else if (optopt != 0) {
        parsed.error = "unknown option " + Quoted(NamedOption(specs, optopt));
      } else {
        parsed.error = LongOptionError(specs, argv[static_cast<std::size_t>(optind - 1)]);
      }
      return parsed;
    }
    const std::optional<std::size_t> spec = SpecOf(specs, code);
    if (!spec) {
      parsed.error = "unknown option " + Quoted(NamedOption(specs, code));
      return parsed;
    }
    ParsedOption option{*spec, std::nullopt};
    if (optarg != nullptr) option.value = optarg;
    parsed.options.push_back(std::move(option));
  }
  for (int i = optind; i < argc; ++i)
    parsed.operands.emplace_back(argv[static_cast<std::size_t>(i)]);
  return parsed;
}

std::string OptionHelp(std::span<const OptionSpec> specs) {
  std::vector<std::string> forms;
  std::size_t width = 0;
  for (const OptionSpec& spec : specs) {
    std::string form = spec.shortName != 0 ? std::string("-") + spec.shortName + ", " : "    ";
    form += LongName(spec);
    if (spec.valueName != nullptr) form += std::string(" ") + spec.valueName;
    width = std::max(width, form.size());
    forms.push_back(std::move(form));
  }
  std::string out;
  for (std::size_t i = 0; i < specs.size(); ++i) {
    out += "  " + forms[i] + std::string(width - forms[i].size() + 2, ' ') + specs[i].help + "\n";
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
