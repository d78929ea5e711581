#include "frontend/script/script_command.h"

#include <charconv>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "frontend/script/key_notation.h"
#include "frontend/script/script_host.h"
#include "frontend/script/script_machine.h"

namespace frontend {

namespace {

bool IsLeap(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// A run of 1 to maxDigits decimal digits at the front of text, removed from it.
std::optional<int> TakeNumber(std::string_view& text, std::size_t maxDigits) {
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

bool ValidDate(int year, int month, int day) {
  return year >= 0 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= DaysInMonth(year, month);
}

void PrintScreen(std::ostream& out, const ScreenSnapshot& snap, bool attrs) {
  out << snap.Utf8();
  if (attrs) out << kAttributeSeparator << '\n' << snap.AttrGrid();
}

std::optional<std::string> ReadKeys(const ScriptOptions& options, std::istream& keysIn) {
  if (!options.keysFile) {
    return std::string((std::istreambuf_iterator<char>(keysIn)), std::istreambuf_iterator<char>());
  }
  std::ifstream in(*options.keysFile, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

machine::PcConfig MakeConfig(const ScriptOptions& options, const std::filesystem::path& exe) {
  machine::PcConfig config;
  config.monochrome = options.monochrome;
  config.modelByte = options.modelByte;
  config.files.currentDir = options.dir;
  config.files.programDir = options.programDir.value_or(exe.parent_path());
  if (options.programFile) config.files.programFile = exe;
  config.files.programStamp = options.stamp;
  config.printerCommand =
      machine::ChoosePrinterCommand(options.printer, std::getenv(machine::kPrinterVariable));
  return config;
}

}  // namespace

std::optional<machine::CalendarDate> ParseIsoDate(std::string_view text) {
  const auto year = TakeNumber(text, 4);
  if (!year || !TakeChar(text, '-')) return std::nullopt;
  const auto month = TakeNumber(text, 2);
  if (!month || !TakeChar(text, '-')) return std::nullopt;
  const auto day = TakeNumber(text, 2);
  if (!day || !text.empty() || !ValidDate(*year, *month, *day)) return std::nullopt;
  return MakeDate(static_cast<int16_t>(*year), static_cast<int16_t>(*month),
                  static_cast<int16_t>(*day));
}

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
  if (text.starts_with("0x") || text.starts_with("0X")) text.remove_prefix(2);
  if (text.ends_with('h') || text.ends_with('H')) text.remove_suffix(1);
  if (text.empty() || text.size() > 2) return std::nullopt;
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return static_cast<uint8_t>(value);
}

ParsedOptions ParseScriptOptions(const std::vector<std::string>& args) {
  ParsedOptions parsed;
  ScriptOptions& o = parsed.options;
  for (std::size_t i = 0; i < args.size() && parsed.error.empty(); ++i) {
    std::string name = args[i];
    std::optional<std::string> inlineValue;
    if (const auto eq = name.find('='); name.starts_with("--") && eq != std::string::npos) {
      inlineValue = name.substr(eq + 1);
      name.resize(eq);
    }
    auto value = [&]() -> std::optional<std::string> {
      if (inlineValue) return inlineValue;
      if (i + 1 < args.size()) return args[++i];
      parsed.error = "option " + name + " needs a value";
      return std::nullopt;
    };
    auto flag = [&](bool& target) {
      if (inlineValue) parsed.error = "option " + name + " takes no value";
      target = true;
    };
    bool noProgramFile = false;
    if (name == "--help" || name == "-h") {
      flag(o.help);
    } else if (name == "--mono") {
      flag(o.monochrome);
    } else if (name == "--attrs") {
      flag(o.attrs);
    } else if (name == "--no-program-file") {
      flag(noProgramFile);
      o.programFile = false;
    } else if (name == "--date") {
      if (const auto v = value()) {
        o.date = ParseIsoDate(*v);
        if (!o.date) parsed.error = "--date needs a date YYYY-MM-DD, not \"" + *v + "\"";
      }
    } else if (name == "--model") {
      if (const auto v = value()) {
        const auto model = ParseModelByte(*v);
        if (model) o.modelByte = *model;
        if (!model) parsed.error = "--model needs a hex byte, not \"" + *v + "\"";
      }
    } else if (name == "--stamp") {
      if (const auto v = value()) {
        o.stamp = ParseStamp(*v);
        if (!o.stamp) parsed.error = "--stamp needs \"D.M.YYYY H:MM\", not \"" + *v + "\"";
      }
    } else if (name == "--dir") {
      if (const auto v = value()) o.dir = *v;
    } else if (name == "--program-dir") {
      if (const auto v = value()) o.programDir = *v;
    } else if (name == "--keys") {
      if (const auto v = value()) o.keysFile = *v;
    } else if (name == "--printer") {
      if (const auto v = value()) o.printer = *v;
    } else {
      parsed.error = "unknown argument \"" + args[i] + "\"";
    }
  }
  return parsed;
}

std::string ScriptUsage() {
  std::ostringstream s;
  s << "usage: tavo-script [--date YYYY-MM-DD] [--mono] [--model HEX] [--dir DIR]\n"
       "                   [--program-dir DIR] [--no-program-file] [--stamp \"D.M.YYYY H:MM\"]\n"
       "                   [--attrs] [--keys FILE] [--printer CMD] < keys\n"
       "\n"
       "Runs tavo on an emulated PC with the keys of a script and prints the screen at the\n"
       "end as 25 lines of UTF-8 (with --attrs followed by \""
    << kAttributeSeparator
    << "\" and 25 lines of\n"
       "two-digit hex attributes per cell). Each <snap> of the script prints the screen at\n"
       "that point, followed by \""
    << kSnapSeparator
    << "\".\n"
       "\n"
       "  --date             today's date (default: the system date)\n"
       "  --mono             a monochrome adapter (mode 7)\n"
       "  --model            the machine's model byte at FFFF:000E (default FC)\n"
       "  --dir              the current directory of the program (default .)\n"
       "  --program-dir      the program's directory (default: where tavo-script is)\n"
       "  --no-program-file  TAVO.EXE is missing (otherwise tavo-script stands for it)\n"
       "  --stamp            the date and time of TAVO.EXE (default: tavo-script's own)\n"
       "  --keys             read the key script from FILE instead of standard input\n"
       "  --printer          pipe each print job to CMD, run by /bin/sh in --dir (default:\n"
       "                     $TAVO_PRINTER; empty: append to LPT1.PRN)\n"
       "\n"
       "Key script: characters stand for themselves (UTF-8, line ends ignored); <Enter>,\n"
       "<Esc>, <Tab>, <Bksp>, <F1>..<F12>, <Up>, <Down>, <Left>, <Right>, <Home>, <End>,\n"
       "<PgUp>, <PgDn>, <Ins>, <Del>, <C-Left>, <C-Right>, <C-a>..<C-z>, <A-a>..<A-z>,\n"
       "<scan:NN> (extended key), <key:NN> (plain code), <lt> (a \"<\"), <snap>,\n"
       "<printer:on>, <printer:off>, <printer:PORT:HEX> (printer status byte) and\n"
       "<polls:N> (the next key arrives on the N-th keyboard poll, e.g. during printing).\n"
       "\n"
       "Exit status: the program's own exit code; "
    << kKeysExhaustedExitCode
    << " when the keys ran out (or the\n"
       "program waited 60 s of virtual time without one); "
    << kUsageExitCode << " bad command line;\n"
    << kNotationExitCode << " bad key script; " << kFailureExitCode << " unexpected failure.\n";
  return s.str();
}

int RunTavoScript(const std::vector<std::string>& args, std::istream& keysIn, std::ostream& out,
                  std::ostream& err, const std::filesystem::path& exe) {
  const ParsedOptions parsed = ParseScriptOptions(args);
  if (!parsed.error.empty()) {
    err << "tavo-script: " << parsed.error << "\n" << ScriptUsage();
    return kUsageExitCode;
  }
  const ScriptOptions& options = parsed.options;
  if (options.help) {
    out << ScriptUsage();
    return 0;
  }
  std::error_code ec;
  if (!std::filesystem::is_directory(options.dir, ec)) {
    err << "tavo-script: no directory " << options.dir.string() << "\n";
    return kUsageExitCode;
  }
  const auto keys = ReadKeys(options, keysIn);
  if (!keys) {
    err << "tavo-script: cannot read " << options.keysFile->string() << "\n";
    return kUsageExitCode;
  }
  ParsedScript script = ParseKeyNotation(*keys);
  if (!script.Ok()) {
    err << "tavo-script: key script, " << script.error->Describe() << "\n";
    return kNotationExitCode;
  }

  ScriptMachine machine(std::move(script.items), options.date, MakeConfig(options, exe));
  machine.Host().onSnapshot = [&](const ScreenSnapshot& snap) {
    PrintScreen(out, snap, options.attrs);
    out << kSnapSeparator << '\n';
  };
  ScriptOutcome outcome;
  std::string failure;
  try {
    outcome = machine.Run();
  } catch (const std::exception& e) {
    failure = e.what();
  }
  PrintScreen(out, TakeSnapshot(machine.Video()), options.attrs);
  out.flush();
  if (!failure.empty()) {
    err << "tavo-script: " << failure << "\n";
    return kFailureExitCode;
  }
  if (outcome.halted && !outcome.haltMessage.empty()) err << outcome.haltMessage << "\n";
  if (outcome.keysRanOut) err << "tavo-script: the keys ran out\n";
  return outcome.exitCode;
}

}  // namespace frontend
