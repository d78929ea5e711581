#pragma once
// The command tavo-script: runs the calendar on the scripted machine with keys from
// standard input (or a file) and prints the screen as text.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "machine/host.h"
#include "os/dos_files.h"

namespace frontend {

// Exit codes of tavo-script itself, apart from the program's own.
inline constexpr int kUsageExitCode = 248;     // bad command line
inline constexpr int kNotationExitCode = 249;  // bad key script
inline constexpr int kFailureExitCode = 251;   // no output written, or an unexpected failure

// The largest key script read; a larger one is a bad key script.
inline constexpr std::size_t kMaxKeyScriptBytes = std::size_t{16} << 20;

// Separator lines of the output.
inline constexpr std::string_view kAttributeSeparator = "---- attributes ----";
inline constexpr std::string_view kSnapSeparator = "---- snap ----";

struct ScriptOptions {
  std::optional<machine::CalendarDate> date;
  bool monochrome = false;
  uint8_t modelByte = 0xFC;
  std::filesystem::path dir = ".";
  std::optional<std::filesystem::path> programDir;
  bool programFile = true;
  std::optional<machine::FileTime> stamp;
  bool attrs = false;
  std::optional<std::filesystem::path> keysFile;
  std::optional<std::string> printer;   // the print command; none: TAVO_PRINTER
  std::optional<std::string> holidays;  // the holiday set; none: TAVO_HOLIDAYS
  bool help = false;
  bool version = false;
};

struct ParsedOptions {
  ScriptOptions options;
  std::string error;  // empty: the command line is fine
};

// The command line as getopt_long reads it (command_line/option_parser.h).
ParsedOptions ParseScriptOptions(const std::vector<std::string>& args);

// Value parsers of the options, exposed for tests.
std::optional<machine::CalendarDate> ParseIsoDate(std::string_view text);  // YYYY-MM-DD
std::optional<machine::FileTime> ParseStamp(std::string_view text);        // D.M.YYYY H:MM
std::optional<uint8_t> ParseModelByte(std::string_view text);              // FC, 0xFC, FCh

std::string ScriptUsage();

// The whole command: args without the program name; keys are read from keysIn unless a
// keys file is given; exe is the path of the running executable (the default program
// file and directory). Returns the exit code.
int RunTavoScript(const std::vector<std::string>& args, std::istream& keysIn, std::ostream& out,
                  std::ostream& err, const std::filesystem::path& exe);

}  // namespace frontend
