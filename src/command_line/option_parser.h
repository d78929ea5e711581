#pragma once
// The command-line conventions of tavo, tavo-script and tavo-pdf, on getopt_long: long
// options in full or abbreviated to a unique prefix, a value after "=" or as the next
// argument, short options where given, "--" ends the options. Each program lists its
// options in a table and takes the parsed options in order; getopt_long's own messages are
// replaced by one-line errors that name the offending argument.
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace command_line {

// One row of a program's option table; the table also makes the option list of its help.
struct OptionRow {
  const char* name;                 // the long name without "--"
  const char* valueName = nullptr;  // the required value as the help names it; none: a flag
  char shortName = 0;               // 0: no short form
  const char* help = "";            // the description in the help
};

// Whether every row of a table has a name: a std::array sized by an enum fills the rows
// missing from its initialiser with empty ones, which static_assert(AllRowsNamed(...))
// refuses.
constexpr bool AllRowsNamed(std::span<const OptionRow> rows) {
  for (const OptionRow& row : rows) {
    if (row.name == nullptr) return false;
  }
  return true;
}

struct ParsedOption {
  std::size_t row;  // index into the table
  std::optional<std::string> value;
};

struct ParsedCommandLine {
  std::vector<ParsedOption> options;  // in the order given
  std::vector<std::string> operands;  // the arguments that are not options
  std::string error;                  // empty: the options were understood
};

// Parses args (without the program name) against the table. Uses getopt_long, whose state
// is reset first, so it may be called any number of times (not from two threads at once).
ParsedCommandLine ParseCommandLine(std::span<const OptionRow> rows,
                                   const std::vector<std::string>& args);

// The option list of a help text: a line per option, its description in a column, broken
// at blanks onto further lines of that column where it would pass 80 columns.
std::string OptionHelp(std::span<const OptionRow> rows);

// The version line of each program: "PROGRAM 4.5".
std::string VersionLine(const std::string& program);

// The one line for a command-line error: "PROGRAM: ERROR (see PROGRAM --help)".
std::string CommandLineErrorLine(const std::string& program, const std::string& error);

}  // namespace command_line
