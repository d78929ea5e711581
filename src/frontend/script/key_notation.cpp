/*
 * Turns script text into a list of key presses and directives, and writes such items back as text.
 * A parser walks the text once: names between "<" and ">" are looked up or parsed, line ends are
 * skipped, and other characters become plain keys through code page 437. Helpers that parse names
 * return either an item or a message, and the parser adds the position to the message. The first
 * error stops the run, with the items read before it still in the result.
 */
#include "frontend/script/key_notation.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

#include "machine/printer.h"
#include "text/cp437.h"
#include "text/utf8.h"

namespace frontend {

namespace {

// Longest name between "<" and ">" that is looked at; longer ones are errors.
constexpr std::size_t kMaxNameLength = 32;

using machine::Key;
using machine::Modifier;
using machine::NamedKey;

// Names for keys besides the named keys of the keyboard, which are written by the name on
// their key cap (<F1>, <PgUp>, ...).
struct KeyName {
  // Must be in lower case: ParseName compares it exactly with the lowered input.
  std::string_view name;
  Key key;
};

// clang-format off
constexpr std::array<KeyName, 6> kOtherKeyNames = {{
  {"enter", Key::Plain(13)}, {"esc", Key::Plain(27)}, {"tab", Key::Plain(9)},
  {"bksp", Key::Plain(8)},
  {"c-left", machine::KeyOf(NamedKey::kLeft, Modifier::kCtrl)},
  {"c-right", machine::KeyOf(NamedKey::kRight, Modifier::kCtrl)},
}};
// clang-format on

std::string Lower(std::string_view s) {
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which
  // bytes above 127 can be as plain char.
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Whether a name already in lower case is the given name, case aside.
bool IsLowerCaseOf(std::string_view lower, std::string_view name) {
  // The four-iterator form also compares lengths, so a mere prefix of a name does not match.
  return std::equal(lower.begin(), lower.end(), name.begin(), name.end(), [](char a, char b) {
    return a == std::tolower(static_cast<unsigned char>(b));
  });
}

// A decimal number of at most maxDigits digits, the whole of text.
std::optional<int> ParseDecimal(std::string_view text, std::size_t maxDigits) {
  if (text.empty() || text.size() > maxDigits) return std::nullopt;
  // std::from_chars would accept a leading minus, so "-5" has to be refused here.
  if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<int> ParseHexByte(std::string_view text) {
  if (text.empty() || text.size() > 2) return std::nullopt;
  // Keeps out a minus sign, as in ParseDecimal; a "0x" prefix fails too, because x is no hex
  // digit.
  if (!std::all_of(text.begin(), text.end(),
                   [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); })) {
    return std::nullopt;
  }
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

using NameResult = std::variant<ScriptItem, std::string>;  // the item, or what is wrong

// Three digits reach 999, hence the separate limit: "255" and "007" pass, "256" does not.
NameResult ParseByteKey(std::string_view number, bool extended, std::string_view what) {
  const auto value = ParseDecimal(number, 3);
  if (!value || *value > 255) return std::string(what) + " needs a decimal number 0..255";
  return ScriptItem{Key{static_cast<uint8_t>(*value), extended}};
}

// The text arrives in lower case. "on" and "off" always mean port 0, while "1:9f" gives port 1 and
// status 0x9F.
NameResult ParsePrinter(std::string_view args) {
  if (args == "on") return ScriptItem{PrinterDirective{0, machine::printer_status::kReady}};
  if (args == "off") return ScriptItem{PrinterDirective{0, machine::printer_status::kOffline}};
  const auto colon = args.find(':');
  const std::string usage =
      "printer directive is <printer:on>, <printer:off> or <printer:PORT:HEX>";
  if (colon == std::string_view::npos) return usage;
  const auto port = ParseDecimal(args.substr(0, colon), 1);
  const auto status = ParseHexByte(args.substr(colon + 1));
  if (!port || *port > 3) return "printer port must be 0..3";
  if (!status) return "printer status must be one or two hex digits";
  return ScriptItem{PrinterDirective{static_cast<uint16_t>(*port), static_cast<uint8_t>(*status)}};
}

NameResult ParsePolls(std::string_view number) {
  const auto value = ParseDecimal(number, 7);
  if (!value || *value < 1 || *value > kMaxPolls) {
    return "polls directive needs a count 1.." + std::to_string(kMaxPolls);
  }
  return ScriptItem{PollsDirective{*value}};
}

// The item that the name between "<" and ">" stands for, or why it stands for none.
NameResult ParseName(std::string_view rawName) {
  // Only the lowered copy is matched; rawName is kept so that the error shows the name as typed.
  const std::string name = Lower(rawName);
  for (const machine::NamedKeyRow& row : machine::kNamedKeys) {
    if (IsLowerCaseOf(name, row.name)) return ScriptItem{machine::KeyOf(row.key)};
  }
  for (const KeyName& other : kOtherKeyNames) {
    if (name == other.name) return ScriptItem{other.key};
  }
  if (name == "lt") return ScriptItem{Key::Plain('<')};
  if (name == "snap") return ScriptItem{SnapDirective{}};
  if (name == "jobend") return ScriptItem{JobEndDirective{}};
  // Control keys are numbered from the letter: "c-a" gives 1 and "c-z" 26, so "c-m" is the same
  // key as "enter", 13. "c-left" is longer than three characters and was already found in the
  // table above.
  if (name.size() == 3 && name[1] == '-' && name[2] >= 'a' && name[2] <= 'z') {
    const int letter = name[2] - 'a';
    if (name[0] == 'c') return ScriptItem{Key::Plain(static_cast<uint8_t>(letter + 1))};
    // The result is dereferenced untested, so AltScanCode has to have a code for each letter a to
    // z.
    if (name[0] == 'a') return ScriptItem{Key::Extended(*machine::AltScanCode(name[2]))};
  }
  const std::string_view view(name);
  if (view.starts_with("scan:")) return ParseByteKey(view.substr(5), true, "scan");
  if (view.starts_with("key:")) return ParseByteKey(view.substr(4), false, "key");
  if (view.starts_with("printer:")) return ParsePrinter(view.substr(8));
  if (view.starts_with("polls:")) return ParsePolls(view.substr(6));
  return "unknown key name <" + std::string(rawName) + ">";
}

std::string CodePointName(char32_t ch) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string digits;
  // Starts at the highest digit: four digits up to FFFF, as in U+20AC, and six above, so 1F600
  // becomes U+01F600.
  for (int shift = ch > 0xFFFF ? 20 : 12; shift >= 0; shift -= 4) {
    digits.push_back(kHex[(ch >> shift) & 0xF]);
  }
  return "U+" + digits;
}

// Holds the read position twice: pos_ counts bytes, while line_ and column_ count from 1 for
// messages. Each step must advance them together or fail.
class Parser {
 public:
  explicit Parser(std::string_view script) : script_(script) {}

  ParsedScript Run() {
    while (pos_ < script_.size() && !result_.error) Step();
    // Moves the result out, so a Parser can be run only once.
    return std::move(result_);
  }

 private:
  void Step() {
    const char c = script_[pos_];
    // A line end yields no key, so scripts can be broken into lines freely; the Enter key has to
    // be written as <enter>.
    if (c == '\n') {
      ++pos_;
      ++line_;
      column_ = 1;
    } else if (c == '\r') {
      // Takes up no column, so files with CR LF and LF line ends report the same positions.
      ++pos_;
    } else if (c == '<') {
      Bracket();
    } else {
      Character();
    }
  }

  void Bracket() {
    // The extra byte leaves room for the ">" after a name of full length. With "<" as the last
    // character the view is simply empty.
    const std::string_view rest = script_.substr(pos_ + 1, kMaxNameLength + 1);
    const auto close = rest.find('>');
    const auto lineEnd = rest.find('\n');
    // A ">" on a later line does not close the bracket.
    if (close == std::string_view::npos || (lineEnd != std::string_view::npos && lineEnd < close)) {
      Fail("unclosed \"<\" (write <lt> for a literal \"<\")");
      return;
    }
    const std::string_view name = rest.substr(0, close);
    NameResult parsed = ParseName(name);
    if (auto* message = std::get_if<std::string>(&parsed)) {
      // Position not yet advanced, so the error points at the "<".
      Fail(*message);
      return;
    }
    result_.items.push_back(std::get<ScriptItem>(parsed));
    // Skips the name and both brackets: for "<f1>" close is 2 and the position moves by 4.
    pos_ += close + 2;
    column_ += name.size() + 2;  // a known name is ASCII: a character a byte
  }

  void Character() {
    const std::size_t start = pos_;
    // DecodeUtf8 moves pos_ past the character, whereas column_ grows by one however many bytes it
    // had.
    const std::optional<char32_t> ch = text::DecodeUtf8(script_, pos_);
    if (!ch) {
      pos_ = start;
      Fail("invalid UTF-8");
      return;
    }
    const auto code = text::UnicodeToCp437(*ch);
    if (!code) {
      pos_ = start;
      Fail("character " + CodePointName(*ch) + " has no code page 437 form");
      return;
    }
    result_.items.push_back(Key::Plain(*code));
    ++column_;
  }

  // Setting the error is what ends the loop in Run; callers return at once so that no item is
  // added after it.
  void Fail(std::string message) {
    result_.error = NotationError{line_, column_, std::move(message)};
  }

  // A view only: the script text must outlive the parser.
  std::string_view script_;
  std::size_t pos_ = 0;
  std::size_t line_ = 1;
  std::size_t column_ = 1;
  ParsedScript result_;
};

}  // namespace

std::string NotationError::Describe() const {
  return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message;
}

ParsedScript ParseKeyNotation(std::string_view script) {
  return Parser(script).Run();
}

// Writes forms that ParseName reads back to the same item. Keys appear by number, so <enter> comes
// out as <key:13>, and <printer:on> as port 0 with its status in two hex digits.
std::ostream& operator<<(std::ostream& out, const ScriptItem& item) {
  struct ItemPrinter {
    std::ostream& out;
    void operator()(const Key& key) const {
      // Without the cast the uint8_t code would be written as a character.
      out << (key.extended ? "<scan:" : "<key:") << static_cast<int>(key.code) << ">";
    }
    void operator()(const SnapDirective&) const { out << "<snap>"; }
    void operator()(const PrinterDirective& p) const {
      static constexpr char kHex[] = "0123456789ABCDEF";
      out << "<printer:" << p.port << ":" << kHex[p.status >> 4] << kHex[p.status & 0xF] << ">";
    }
    void operator()(const PollsDirective& p) const { out << "<polls:" << p.polls << ">"; }
    void operator()(const JobEndDirective&) const { out << "<jobend>"; }
  };
  // A new kind of ScriptItem needs its own overload in ItemPrinter for this to compile.
  std::visit(ItemPrinter{out}, item);
  return out;
}

std::ostream& operator<<(std::ostream& out, const NotationError& error) {
  return out << error.Describe();
}

}  // namespace frontend
