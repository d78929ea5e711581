/*
 * Turns the raw bytes of a fuzz input into text, parts, lines and keys, and raises the fault of a
 * failed check. AsText, SplitParts and TextLines return views into the input and copy no text, so
 * the input must outlive their results.
 */
#include "fuzz/fuzz_input.h"

#include <algorithm>
#include <array>

namespace fuzz {

namespace {

using machine::Key;
using machine::KeyOf;
using machine::NamedKey;

// The keys of bytes 1 ... 16; byte 0 separates the parts of an input.
// clang-format off
constexpr std::array<Key, 16> kKeyBytes = {{
  Key::Plain(27),              // 1 ESC
  Key::Plain(13),              // 2 Enter
  KeyOf(NamedKey::kPageUp),    // 3 PgUp
  KeyOf(NamedKey::kPageDown),  // 4 PgDn
  KeyOf(NamedKey::kUp),        // 5 Up
  KeyOf(NamedKey::kDown),      // 6 Down
  KeyOf(NamedKey::kLeft),      // 7 Left
  KeyOf(NamedKey::kRight),     // 8 Right
  KeyOf(NamedKey::kHome),      // 9 Home
  KeyOf(NamedKey::kEnd),       // 10 End
  KeyOf(NamedKey::kF1),        // 11 F1
  Key::Plain('?'),             // 12 help request in a menu
  Key::Plain(18),              // 13 Ctrl-R, as PgUp
  Key::Plain(3),               // 14 Ctrl-C, as PgDn
  Key::Plain(8),               // 15 Backspace
  Key::Plain(10),              // 16 Ctrl-Enter
}};
// clang-format on
static_assert(kKeyBytes.size() == 16);

}  // namespace

void Fail(const std::string& what) {
  throw Fault(what);
}

void Check(bool condition, const char* what) {
  if (!condition) Fail(what);
}

std::string_view AsText(Bytes data) {
  return {reinterpret_cast<const char*>(data.data()), data.size()};
}

std::vector<std::string_view> SplitParts(std::string_view data, std::size_t count) {
  std::vector<std::string_view> parts;
  // With count 3, "a", zero, "b" gives "a" and "b", and the resize below adds an empty third part.
  // A fourth piece would stay in the third part together with its zero byte.
  while (parts.size() + 1 < count) {
    const std::size_t zero = data.find('\0');
    if (zero == std::string_view::npos) break;
    parts.push_back(data.substr(0, zero));
    data.remove_prefix(zero + 1);
  }
  parts.push_back(data);
  parts.resize(count);
  return parts;
}

std::vector<std::string_view> TextLines(std::string_view file) {
  // Without a Ctrl-Z, find returns npos and substr keeps the whole file.
  file = file.substr(0, file.find('\x1A'));
  std::vector<std::string_view> lines;
  std::size_t pos = 0;
  while (pos < file.size()) {
    // The minimum turns npos into the file's end, so a last line without a line end still counts.
    const std::size_t end = std::min(file.find_first_of("\r\n", pos), file.size());
    lines.push_back(file.substr(pos, end - pos));
    pos = end;
    // Testing CR before LF makes CR LF one line end, while LF CR is two and gives an empty line
    // between them. A line end that closes the file starts no further line.
    if (pos < file.size() && file[pos] == '\r') ++pos;
    if (pos < file.size() && file[pos] == '\n') ++pos;
  }
  return lines;
}

bool IsPlainInteger(std::string_view line, std::size_t maxDigits) {
  std::size_t i = line.find_first_not_of(' ');
  if (i == std::string_view::npos) return false;
  // Only one minus sign is skipped, so "  -12" passes, while "-", "+5" and "12 " fail. Leading
  // zeros count towards maxDigits.
  if (line[i] == '-') ++i;
  const std::string_view digits = line.substr(i);
  return !digits.empty() && digits.size() <= maxDigits &&
         digits.find_first_not_of("0123456789") == std::string_view::npos;
}

std::vector<frontend::ScriptItem> KeysFromBytes(std::string_view bytes, std::size_t maxKeys) {
  std::vector<frontend::ScriptItem> keys;
  for (const char ch : bytes.substr(0, maxKeys)) {
    // The cast comes first because char may be signed: byte 0xFF must become 255, not -1. Byte 0
    // is outside the table and is typed as plain code 0.
    const auto code = static_cast<uint8_t>(ch);
    if (code >= 1 && code <= kKeyBytes.size()) {
      keys.emplace_back(kKeyBytes[code - 1]);
    } else {
      keys.emplace_back(Key::Plain(code));
    }
  }
  return keys;
}

std::vector<frontend::ScriptItem> FixedKeys(std::string_view notation) {
  frontend::ParsedScript parsed = frontend::ParseKeyNotation(notation);
  if (!parsed.Ok()) throw std::logic_error("bad key script: " + parsed.error->Describe());
  return std::move(parsed.items);
}

}  // namespace fuzz
