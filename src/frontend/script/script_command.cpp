/*
 * Turns a command line and a key script into one run of the scripted machine, with screens on the
 * output stream and messages on the error stream. RunTavoScript wraps RunCommand, which parses the
 * options, settles the holiday choice, checks the directory, then reads and parses the whole key
 * script before it builds the machine. Snapshots are printed by a callback while the machine runs,
 * and the final screen follows after it. A failure to write the screens takes precedence over the
 * outcome of the run when the exit code is chosen.
 */
#include "frontend/script/script_command.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <iostream>
#include <new>
#include <sstream>

#include "command_line/option_parser.h"
#include "frontend/script/key_notation.h"
#include "frontend/script/script_host.h"
#include "frontend/script/script_machine.h"
#include "machine/halt.h"
#include "os/holiday_sets.h"
#include "os/print_command.h"
#include "os/program_location.h"

namespace frontend {

namespace {

// A run of 1 to maxDigits decimal digits at the front of text, removed from it.
std::optional<int> TakeNumber(std::string_view& text, std::size_t maxDigits) {
  // The whole run of digits is counted before the limit is applied, so "20245" with a limit of 4
  // is refused rather than split into 2024 and 5. On failure text is left as it was. The callers
  // ask for at most 4 digits, so the value fits an int.
  std::size_t digits = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
  if (digits == 0 || digits > maxDigits) return std::nullopt;
  int value = 0;
  std::from_chars(text.data(), text.data() + digits, value);
  text.remove_prefix(digits);
  return value;
}

bool TakeChar(std::string_view& text, char c) {
  if (text.empty() || text.front() != c) return false;
  text.remove_prefix(1);
  return true;
}

// A Gregorian date of the years 0 to 9999; month and day are numbers of two digits at most.
bool ValidDate(int year, int month, int day) {
  // ok() knows the lengths of months and the leap years: 2024-02-29 passes, while 2023-02-29,
  // month 0 and month 13 fail. The year range is tested separately because the calendar type also
  // accepts years outside it.
  const std::chrono::year_month_day date{std::chrono::year{year},
                                         std::chrono::month{static_cast<unsigned>(month)},
                                         std::chrono::day{static_cast<unsigned>(day)}};
  return year >= 0 && year <= 9999 && date.ok();
}

// Serves both the snapshots and the final screen, so the two have the same form and differ only in
// the separator that the snapshot callback adds.
void PrintScreen(std::ostream& out, const ScreenSnapshot& snap, bool attrs) {
  out << snap.Utf8();
  if (attrs) out << kAttributeSeparator << '\n' << snap.AttrGrid();
}

// A key script as read: its text, or why there is none.
struct KeyScriptText {
  std::string text;
  bool unreadable = false;
  bool tooLarge = false;
};

// Reads at most one byte more than the limit, so that an endless source (/dev/zero) ends.
void ReadLimited(std::istream& in, KeyScriptText& keys) {
  std::array<char, 64 * 1024> block;
  while (keys.text.size() <= kMaxKeyScriptBytes) {
    // The one extra byte tells a script of exactly the limit from a larger one. After 256 full
    // blocks the text holds 16 MiB, the loop condition still holds, and this round asks for
    // 16777216 + 1 - 16777216 = 1 byte. If it arrives, the script is too large.
    const std::size_t want = std::min(block.size(), kMaxKeyScriptBytes + 1 - keys.text.size());
    in.read(block.data(), static_cast<std::streamsize>(want));
    const auto got = static_cast<std::size_t>(in.gcount());
    keys.text.append(block.data(), got);
    // A short read means that the source has ended or failed, so there is nothing more to ask for.
    if (got < want) break;
  }
  keys.tooLarge = keys.text.size() > kMaxKeyScriptBytes;
  if (keys.tooLarge) keys.text.clear();
}

KeyScriptText ReadKeys(const ScriptOptions& options, std::istream& keysIn) {
  KeyScriptText keys;
  if (!options.keysFile) {
    ReadLimited(keysIn, keys);
    return keys;
  }
  std::ifstream in(*options.keysFile, std::ios::binary);
  // Records only whether the file could be opened. The caller must look at unreadable and tooLarge
  // before it uses the text, which is empty in both cases, just as it is for an empty script.
  keys.unreadable = !in;
  if (in) ReadLimited(in, keys);
  return keys;
}

std::filesystem::path ProgramDir(const ScriptOptions& options, const std::filesystem::path& exe) {
  return options.programDir.value_or(os::ProgramDirFor(exe));
}

os::HostedPcConfig MakeConfig(const ScriptOptions& options, const std::filesystem::path& exe,
                              const std::optional<std::filesystem::path>& holidayFile) {
  os::HostedPcConfig config;
  config.monochrome = options.monochrome;
  config.modelByte = options.modelByte;
  config.files.currentDir = options.dir;
  config.files.programDir = ProgramDir(options, exe);
  // The chosen holiday file is entered under its DOS name, so the program's own name for it leads
  // to the host file. Without a choice no entry is made.
  if (holidayFile) config.files.standIns.emplace(os::kHolidayFileDosName, *holidayFile);
  if (options.programFile) config.files.programFile = exe;
  config.executableDir = exe.parent_path();
  config.files.programStamp = options.stamp;
  // The option and the environment variable are both handed over, and getenv gives null when the
  // variable is not set.
  config.printerCommand =
      os::ChoosePrinterCommand(options.printer, std::getenv(os::kPrinterVariable));
  return config;
}

}  // namespace

// The helpers eat text from the front, so the order of the calls is the grammar. "2024-2-9" gives
// 2024, then "-", 2, "-" and 9; leading zeros are not required. Whatever is left after the day
// makes the text invalid.
std::optional<machine::CalendarDate> ParseIsoDate(std::string_view text) {
  const auto year = TakeNumber(text, 4);
  if (!year || !TakeChar(text, '-')) return std::nullopt;
  const auto month = TakeNumber(text, 2);
  if (!month || !TakeChar(text, '-')) return std::nullopt;
  const auto day = TakeNumber(text, 2);
  // The checks run from left to right: day must hold a number before ValidDate reads it. Only a
  // valid date gets to the narrowing casts below, and its year of at most 9999 fits 16 bits.
  if (!day || !text.empty() || !ValidDate(*year, *month, *day)) return std::nullopt;
  return MakeDate(static_cast<int16_t>(*year), static_cast<int16_t>(*month),
                  static_cast<int16_t>(*day));
}

// Works like ParseIsoDate, but with the day first: "5.3.1994 9:07" becomes year 1994, month 3, day
// 5, hour 9, minute 7. Exactly one space separates date and time, and seconds are not accepted.
std::optional<machine::FileTime> ParseStamp(std::string_view text) {
  const auto day = TakeNumber(text, 2);
  if (!day || !TakeChar(text, '.')) return std::nullopt;
  const auto month = TakeNumber(text, 2);
  if (!month || !TakeChar(text, '.')) return std::nullopt;
  const auto year = TakeNumber(text, 4);
  if (!year || !TakeChar(text, ' ')) return std::nullopt;
  const auto hour = TakeNumber(text, 2);
  if (!hour || !TakeChar(text, ':')) return std::nullopt;
  const auto minute = TakeNumber(text, 2);
  if (!minute || !text.empty() || !ValidDate(*year, *month, *day) || *hour > 23 || *minute > 59) {
    return std::nullopt;
  }
  return machine::FileTime{*year, *month, *day, *hour, *minute};
}

std::optional<uint8_t> ParseModelByte(std::string_view text) {
  // The prefix and the suffix are removed independently, because from_chars in base 16 understands
  // neither. "0xFC", "FCh" and "FC" all leave "FC", which is 252; a bare "0x" leaves nothing and
  // is refused below.
  if (text.starts_with("0x") || text.starts_with("0X")) text.remove_prefix(2);
  if (text.ends_with('h') || text.ends_with('H')) text.remove_suffix(1);
  if (text.empty() || text.size() > 2) return std::nullopt;
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  // from_chars succeeds as soon as it has read one digit, so the end must be compared too: "FG"
  // would otherwise be taken as 15.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return static_cast<uint8_t>(value);
}

namespace {

constexpr char kProgram[] = "tavo-script";

// The option table; the index of each row names it in ParseScriptOptions.
enum Option : std::size_t {
  kDate,
  kMono,
  kModel,
  kDir,
  kProgramDir,
  kNoProgramFile,
  kStamp,
  kAttrs,
  kKeys,
  kPrinter,
  kHolidays,
  kHelp,
  kVersion,
  // Must stay last, since its value is the number of rows in the table.
  kOptionCount
};
// Rows must stand in the order of the Option enumerators, because TakeOption switches on the row
// index. Two swapped rows would still compile, but each would then set the other's field.
constexpr std::array<command_line::OptionRow, kOptionCount> kOptions = {{
    {.name = "date", .valueName = "YYYY-MM-DD", .help = "today's date (default: the system date)"},
    {.name = "mono", .help = "a monochrome adapter (mode 7)"},
    {.name = "model", .valueName = "HEX", .help = "the machine's model byte at FFFF:000E (FC)"},
    {.name = "dir", .valueName = "DIR", .help = "the current directory of the program (.)"},
    {.name = "program-dir",
     .valueName = "DIR",
     .help = "the program directory (default: found as tavo's)"},
    {.name = "no-program-file", .help = "no TAVO.EXE (else tavo-script stands for it)"},
    {.name = "stamp",
     .valueName = "\"D.M.YYYY H:MM\"",
     .help = "date and time of TAVO.EXE (else tavo-script's)"},
    {.name = "attrs", .help = "the attributes after each screen"},
    {.name = "keys", .valueName = "FILE", .help = "read the key script from FILE (at most 16 MiB)"},
    {.name = "printer",
     .valueName = "CMD",
     .help = "pipe each print job to /bin/sh -c CMD in DIR (TAVO_PRINTER)"},
    {.name = "holidays",
     .valueName = "NAME",
     .help = "set or rule file read as KALENDER.DAT (TAVO_HOLIDAYS; list: all sets)"},
    {.name = "help", .shortName = 'h', .help = "show this help and exit"},
    {.name = "version", .help = "show the version and exit"},
}};

// An array initialized with too few rows compiles and leaves the rest empty, so an enumerator
// added without its row has to be caught here.
static_assert(command_line::AllRowsNamed(kOptions), "a row of the option table is missing");

// Takes one option into the options; the error, if its value is not understood.
std::string TakeOption(ScriptOptions& o, const command_line::ParsedOption& option) {
  // Options that take no value arrive without one and get an empty string, which their cases do
  // not look at.
  const std::string value = option.value.value_or("");
  switch (option.row) {
    case kDate:
      // The field is assigned before it is checked. That does no harm because an error ends the
      // parsing, and RunCommand returns before it reads any option.
      o.date = ParseIsoDate(value);
      if (!o.date) return "--date needs a date YYYY-MM-DD, not \"" + value + "\"";
      break;
    case kMono:
      o.monochrome = true;
      break;
    case kModel: {
      // Kept in a local first, since modelByte is a plain byte with a default and cannot itself
      // express a failed parse.
      const auto model = ParseModelByte(value);
      if (!model) return "--model needs a hex byte, not \"" + value + "\"";
      o.modelByte = *model;
      break;
    }
    case kDir:
      o.dir = value;
      break;
    case kProgramDir:
      o.programDir = value;
      break;
    case kNoProgramFile:
      o.programFile = false;
      break;
    case kStamp:
      o.stamp = ParseStamp(value);
      if (!o.stamp) return "--stamp needs \"D.M.YYYY H:MM\", not \"" + value + "\"";
      break;
    case kAttrs:
      o.attrs = true;
      break;
    case kKeys:
      o.keysFile = value;
      break;
    case kPrinter:
      o.printer = value;
      break;
    case kHolidays:
      o.holidays = value;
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

ParsedOptions ParseScriptOptions(const std::vector<std::string>& args) {
  ParsedOptions parsed;
  const command_line::ParsedCommandLine commandLine =
      command_line::ParseCommandLine(kOptions, args);
  parsed.error = commandLine.error;
  // Errors have an order: first that of the parser, then a stray operand, then the first option
  // value that is not understood. The loop stops at that value, so only one message is reported.
  // Options are taken in list order, and a later one overwrites an earlier one for the same field.
  if (parsed.error.empty() && !commandLine.operands.empty()) {
    parsed.error = "unexpected argument '" + commandLine.operands.front() + "'";
  }
  for (std::size_t i = 0; i < commandLine.options.size() && parsed.error.empty(); ++i) {
    parsed.error = TakeOption(parsed.options, commandLine.options[i]);
  }
  return parsed;
}

// Separators and exit codes are inserted from their constants and the option list from the table,
// so these follow a change there. The synopsis and the key notation are plain text and must be
// edited by hand.
std::string ScriptUsage() {
  std::ostringstream s;
  s << "usage: tavo-script [--date YYYY-MM-DD] [--mono] [--model HEX] [--dir DIR]\n"
       "                   [--program-dir DIR] [--no-program-file]\n"
       "                   [--stamp \"D.M.YYYY H:MM\"] [--attrs] [--keys FILE]\n"
       "                   [--printer CMD] [--holidays NAME] < keys\n"
       "       tavo-script --help | --version\n"
       "\n"
       "Runs tavo on an emulated PC with the keys of a script and prints the screen at\n"
       "the end as 25 lines of UTF-8 (with --attrs followed by \""
    << kAttributeSeparator
    << "\"\n"
       "and 25 lines of two-digit hex attributes per cell). Each <snap> of the script\n"
       "prints the screen at that point, followed by \""
    << kSnapSeparator
    << "\".\n"
       "\n"
    << command_line::OptionHelp(kOptions)
    << "\n"
       "Key script: characters stand for themselves (UTF-8, line ends ignored); <Enter>,\n"
       "<Esc>, <Tab>, <Bksp>, <F1>..<F12>, <Up>, <Down>, <Left>, <Right>, <Home>, <End>,\n"
       "<PgUp>, <PgDn>, <Ins>, <Del>, <C-Left>, <C-Right>, <C-a>..<C-z>, <A-a>..<A-z>,\n"
       "<scan:NN> (extended key), <key:NN> (plain code), <lt> (a \"<\"), <snap>,\n"
       "<printer:on>, <printer:off>, <printer:PORT:HEX> (printer status byte), <polls:N>\n"
       "(the next key arrives on the N-th keyboard poll, e.g. during printing) and\n"
       "<jobend> (the keys after it wait until the print command has ended; before, a\n"
       "key reaches the wait for the command, and ESC ends it).\n"
       "\n"
       "Exit status: the program's own exit code; "
    << kKeysExhaustedExitCode
    << " when the keys ran out (or the\n"
       "program waited 60 s of virtual time without one); "
    << kUsageExitCode << " bad command line;\n"
    << kNotationExitCode << " bad key script (or one past 16 MiB); " << kFailureExitCode
    << " the screens could not\n"
       "be written, or an unexpected failure.\n";
  return s.str();
}

namespace {

// The screens are what a run makes: when they (or the help) could not all be written (a
// full disk, a closed standard output), the run failed, whatever the program's own end. The reason
// is known when the flush here is the write that failed.
bool FlushScreens(std::ostream& out, std::ostream& err) {
  // Cleared so that a value found after the flush does not stem from some earlier call. If the
  // stream had already failed before, the flush writes nothing and the message goes out without a
  // reason.
  errno = 0;
  out.flush();
  if (out) return true;
  // Saved at once, because writing to err may change errno.
  const int reason = errno;
  err << "tavo-script: cannot write standard output";
  if (reason != 0) err << ": " << std::strerror(reason);
  err << "\n";
  return false;
}

int RunCommand(const std::vector<std::string>& args, std::istream& keysIn, std::ostream& out,
               std::ostream& err, const std::filesystem::path& exe) {
  const ParsedOptions parsed = ParseScriptOptions(args);
  if (!parsed.error.empty()) {
    err << command_line::CommandLineErrorLine(kProgram, parsed.error) << "\n";
    return kUsageExitCode;
  }
  const ScriptOptions& options = parsed.options;
  // Help and version are answered before the holiday choice, so an unusable holiday name in the
  // environment cannot block them. With both options given, help wins.
  if (options.help) {
    out << ScriptUsage();
    return FlushScreens(out, err) ? 0 : kFailureExitCode;
  }
  if (options.version) {
    out << command_line::VersionLine(kProgram) << "\n";
    return FlushScreens(out, err) ? 0 : kFailureExitCode;
  }
  const os::HolidayChoice holidays = os::ChooseHolidays(
      options.holidays, std::getenv(os::kHolidaysVariable), ProgramDir(options, exe));
  if (!holidays.error.empty()) {
    err << command_line::CommandLineErrorLine(kProgram, holidays.error) << "\n";
    return kUsageExitCode;
  }
  if (holidays.list) {
    out << os::HolidaySetListing(ProgramDir(options, exe));
    return 0;
  }
  // With the error code, is_directory does not throw when the lookup fails; the path then counts
  // as no directory.
  std::error_code ec;
  if (!std::filesystem::is_directory(options.dir, ec)) {
    err << "tavo-script: no directory " << options.dir.string() << "\n";
    return kUsageExitCode;
  }
  const KeyScriptText keys = ReadKeys(options, keysIn);
  if (keys.unreadable) {
    err << "tavo-script: cannot read " << options.keysFile->string() << "\n";
    return kUsageExitCode;
  }
  if (keys.tooLarge) {
    const std::string source = options.keysFile ? options.keysFile->string() : "standard input";
    err << "tavo-script: key script " << source << " is larger than " << (kMaxKeyScriptBytes >> 20)
        << " MiB\n";
    return kNotationExitCode;
  }
  // The whole script is parsed before the machine exists, so an error in its last key means that
  // none of the earlier keys are run and no screen is printed.
  ParsedScript script = ParseKeyNotation(keys.text);
  if (!script.Ok()) {
    err << "tavo-script: key script, " << script.error->Describe() << "\n";
    return kNotationExitCode;
  }

  ScriptMachine machine(std::move(script.items), options.date,
                        MakeConfig(options, exe, holidays.file));
  // Has to be set before Run(), during which the snapshots are taken. The lambda holds references
  // to out and options, which both outlive the machine.
  machine.Host().onSnapshot = [&](const ScreenSnapshot& snap) {
    PrintScreen(out, snap, options.attrs);
    out << kSnapSeparator << '\n';
  };
  ScriptOutcome outcome;
  std::string failure;
  // Exceptions are held back as text so that the screen reached by then is still printed below. A
  // std::bad_alloc that leaves Run() is caught here too and does not get to the handler in
  // RunTavoScript.
  try {
    outcome = machine.Run();
  } catch (const std::exception& e) {
    failure = e.what();
  }
  PrintScreen(out, TakeSnapshot(machine.Video()), options.attrs);
  // Comes before the outcome is looked at: if the screens were lost, the run returns
  // kFailureExitCode even when the program itself ended with 0.
  if (!FlushScreens(out, err)) return kFailureExitCode;
  if (!failure.empty()) {
    err << "tavo-script: " << failure << "\n";
    return kFailureExitCode;
  }
  // These notes go to err, which keeps the screens on out free of them, and they do not alter the
  // exit code of the outcome.
  if (outcome.halted && !outcome.haltMessage.empty()) err << outcome.haltMessage << "\n";
  if (outcome.keysRanOut) err << "tavo-script: the keys ran out\n";
  return outcome.exitCode;
}

}  // namespace

int RunTavoScript(const std::vector<std::string>& args, std::istream& keysIn, std::ostream& out,
                  std::ostream& err, const std::filesystem::path& exe) {
  try {
    return RunCommand(args, keysIn, out, err, exe);
  } catch (const std::bad_alloc&) {
    // Outside the program as well (a key script too large for the memory there is).
    const machine::Halt halt = machine::RuntimeError(machine::RuntimeErrorCode::kMemoryExhausted);
    // Message and exit code both come from the emulated runtime error, not from the exit codes
    // that tavo-script defines for itself.
    err << halt.message << "\n";
    return halt.exitCode;
  }
}

}  // namespace frontend
