#include "frontend/terminal/terminal_type.h"

#include <curses.h>
#include <term.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

// Built with AddressSanitizer (g++ says so by a macro, clang++ by a feature).
#if defined(__SANITIZE_ADDRESS__)
#define TAVO_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAVO_LEAK_CHECKED 1
#endif
#endif
#ifdef TAVO_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>
#endif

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

// ncurses keeps what it read of an entry when it refuses the type (hardcopy, generic) and
// returns no handle to free it by; under the leak checker that memory is not reported.
class NcursesLeakPause {
 public:
  NcursesLeakPause() {
#ifdef TAVO_LEAK_CHECKED
    __lsan_disable();
#endif
  }
  ~NcursesLeakPause() {
#ifdef TAVO_LEAK_CHECKED
    __lsan_enable();
#endif
  }
  NcursesLeakPause(const NcursesLeakPause&) = delete;
  NcursesLeakPause& operator=(const NcursesLeakPause&) = delete;
};

enum class EntryAnswer { kUnknown, kCannotAddress, kCanAddress };

// Loads the entry into a terminal of its own, asks, and drops it again. setupterm itself
// refuses a hardcopy or generic type whose entry it found (status 1).
EntryAnswer AskEntry(const char* term, int fd) {
  TERMINAL* const previous = cur_term;
  int status = 0;
  int result = ERR;
  {
    const NcursesLeakPause pause;
    result = setupterm(term, fd, &status);
  }
  if (result != OK) {
    set_curterm(previous);
    return status == 1 ? EntryAnswer::kCannotAddress : EntryAnswer::kUnknown;
  }
  const bool can = CanAddressCursor();
  del_curterm(set_curterm(previous));
  return can ? EntryAnswer::kCanAddress : EntryAnswer::kCannotAddress;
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
  switch (AskEntry(term, fd)) {
    case EntryAnswer::kUnknown:
      return "unknown terminal type " + named + " (TERM): " + kNeeded;
    case EntryAnswer::kCannotAddress:
      return "the terminal type " + named + " (TERM) cannot address the cursor, which tavo needs";
    case EntryAnswer::kCanAddress:
      break;
  }
  return {};
}

void RequireAddressableTerminal(int fd) {
  const std::string refusal = TerminalTypeRefusal(std::getenv("TERM"), fd);
  if (!refusal.empty()) throw std::runtime_error(refusal);
}

}  // namespace frontend::terminal
