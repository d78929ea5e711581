#pragma once
// The key notation of scripted runs: the keys a user types, written as text.
//
// Characters stand for themselves (UTF-8, converted to code page 437); line ends are
// ignored so that a script can span lines. Names in angle brackets stand for other keys
// and for directives:
//   <Enter> <Esc> <Tab> <Bksp>          plain codes 13, 27, 9, 8
//   <F1>..<F12> <Up> <Down> <Left> <Right> <Home> <End> <PgUp> <PgDn> <Ins> <Del>
//   <C-Left> <C-Right>                  extended keys (a zero, then the scan code)
//   <C-a>..<C-z>                        plain codes 1..26
//   <A-a>..<A-z>                        Alt+letter, extended with the PC Alt scan codes
//   <scan:NN> <key:NN>                  any extended key / any plain code, NN decimal 0..255
//   <lt>                                a literal "<"
//   <snap>                              record the screen at that point
//   <printer:on> <printer:off>          status of printer port 0: ready / switched off
//   <printer:PORT:HEX>                  any status byte (hex) for port 0..3
//   <polls:N>                           the next key arrives on the N-th keyboard poll
//   <jobend>                            the keys after it wait until the print command at
//                                       work has ended (otherwise a key typed while the
//                                       program waits for it reaches that wait, as a user's)
// Names are matched without regard to case, except the letter of <C-x> and <A-x>, whose
// case does not matter either.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "machine/scan_codes.h"

namespace frontend {

struct SnapDirective {
  bool operator==(const SnapDirective&) const = default;
};

// Sets the status byte that the BIOS printer service reports for a port.
struct PrinterDirective {
  uint16_t port = 0;
  uint8_t status = 0;
  bool operator==(const PrinterDirective&) const = default;
};

// The key after this directive becomes available only on the polls-th keyboard poll
// counted from the point where the directive is reached.
struct PollsDirective {
  int polls = 1;
  bool operator==(const PollsDirective&) const = default;
};

// The script goes on only once no print command is at work: the keys after it reach the
// program after the wait for the command's end, not during it.
struct JobEndDirective {
  bool operator==(const JobEndDirective&) const = default;
};

// A key is a machine::Key: a plain code, or an extended key given by its scan code.
using ScriptItem =
    std::variant<machine::Key, SnapDirective, PrinterDirective, PollsDirective, JobEndDirective>;

inline constexpr int kMaxPolls = 1'000'000;

// Where a script went wrong: 1-based line and column (columns count characters).
struct NotationError {
  std::size_t line = 1;
  std::size_t column = 1;
  std::string message;
  std::string Describe() const;
  bool operator==(const NotationError&) const = default;
};

struct ParsedScript {
  std::vector<ScriptItem> items;
  std::optional<NotationError> error;  // set: items holds what came before the error
  bool Ok() const { return !error.has_value(); }
};

// Total and bounded: every input yields items or an error, in time linear in its length.
ParsedScript ParseKeyNotation(std::string_view script);

// In the notation: <scan:NN> or <key:NN> for a key, <snap> and so on for a directive.
std::ostream& operator<<(std::ostream& out, const ScriptItem& item);
std::ostream& operator<<(std::ostream& out, const NotationError& error);

}  // namespace frontend
