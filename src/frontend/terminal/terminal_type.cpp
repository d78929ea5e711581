#include "frontend/terminal/terminal_type.h"

#include <curses.h>
#include <term.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>

namespace frontend::terminal {

namespace {

constexpr char kNeeded[] = "tavo needs a terminal type that can address the cursor";

bool HasString(const char* name) {
  const char* value = tigetstr(name);
  return value != nullptr && value != reinterpret_cast<char*>(-1) && value[0] != '\0';
}

bool HasFlag(const char* name) {
  return tigetflag(name) > 0;
}

// The terminfo entry of that type can place the cursor anywhere: cursor addressing, and
// neither a hardcopy nor a generic (dumb, network, switch) type.
bool CanAddressCursor() {
  return HasString("cup") && !HasFlag("hc") && !HasFlag("gn");
}

// Loads the entry into a terminal of its own, asks, and drops it again.
std::optional<bool> EntryCanAddressCursor(const char* term, int fd) {
  TERMINAL* const previous = cur_term;
  int status = 0;
  if (setupterm(term, fd, &status) != OK) {
    set_curterm(previous);
    return std::nullopt;
  }
  const bool can = CanAddressCursor();
  del_curterm(set_curterm(previous));
  return can;
}

}  // namespace

std::string QuotedForMessage(const std::string& value) {
  std::string out = "'";
  for (const char c : value) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) {
      out.push_back(c);
      continue;
    }
    char escaped[5];
    std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
    out += escaped;
  }
  return out + "'";
}

std::string TerminalTypeRefusal(const char* term, int fd) {
  if (term == nullptr || term[0] == '\0') return std::string("TERM is not set: ") + kNeeded;
  const std::string named = QuotedForMessage(term);
  const std::optional<bool> can = EntryCanAddressCursor(term, fd);
  if (!can) return "unknown terminal type " + named + " (TERM): " + kNeeded;
  if (!*can) return "the terminal type " + named + " (TERM) cannot address the cursor: " + kNeeded;
  return {};
}

void RequireAddressableTerminal(int fd) {
  const std::string refusal = TerminalTypeRefusal(std::getenv("TERM"), fd);
  if (!refusal.empty()) throw std::runtime_error(refusal);
}

}  // namespace frontend::terminal
