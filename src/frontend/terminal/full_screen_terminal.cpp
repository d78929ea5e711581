/*
 * Puts the terminal under curses for one program run and gives it back at the end. The constructor
 * checks the terminal, reads the locale, saves the modes, starts curses and the colours, and only
 * then installs the signal handlers, handing them the saved modes and a reset string. During the
 * run CheckInputOpen has to be called for a noted signal or a lost terminal to become an
 * exception. It also sets hungUp_, which the destructor consults before it writes to the terminal.
 */
#include "frontend/terminal/full_screen_terminal.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "frontend/terminal/terminal_type.h"
#include "machine/halt.h"

namespace frontend::terminal {

namespace {

// A terminfo string without its padding specifications ($<5>), which only tputs reads.
std::string CapabilityString(const char* name) {
  const char* value = tigetstr(name);
  // tigetstr gives null for a capability the terminal lacks and -1 for a name that is no string
  // capability; both count as empty.
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
  std::string out;
  for (const char* p = value; *p != '\0'; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* end = std::strchr(p, '>');
      if (end != nullptr) {
        p = end;
        continue;
      }
    }
    out.push_back(*p);
  }
  return out;
}

// A terminal whose other side is gone reports a hang-up or an error on poll.
bool TerminalGone(int fd) {
  pollfd entry{fd, POLLIN, 0};
  if (poll(&entry, 1, 0) < 0) return false;
  return (entry.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

}  // namespace

FullScreenTerminal::FullScreenTerminal(bool colours) {
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
    throw std::runtime_error("standard input and output must be a terminal");
  }
  RequireAddressableTerminal(STDOUT_FILENO);
  charset_ = TerminalCharset::FromLocale();
  // Taken before newterm and raw change them, since the signal handlers are given these modes.
  haveSavedModes_ = tcgetattr(STDIN_FILENO, &savedModes_) == 0;
  screen_ = newterm(nullptr, stdout, stdin);
  if (screen_ == nullptr) throw std::runtime_error("cannot open the terminal");
  set_term(screen_);
  alternateScreen_ = !CapabilityString("rmcup").empty();
  // In raw mode Ctrl-C and Ctrl-Z arrive as input bytes and raise no signal.
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  meta(stdscr, TRUE);
  if (std::getenv("ESCDELAY") == nullptr) set_escdelay(kEscapeDelayMs);
  if (colours) StartColours();
  // Handlers only now: newterm installs its own for SIGINT and SIGTERM where none is set.
  signals_.Install(STDOUT_FILENO, haveSavedModes_ ? STDIN_FILENO : -1, savedModes_, ResetString());
}

FullScreenTerminal::~FullScreenTerminal() {
  // A SIGHUP can also be sent while the terminal is still there; it is then restored all the same.
  if (!hungUp_ || !TerminalGone(STDIN_FILENO)) {
    endwin();
    if (!alternateScreen_) LeaveClearedScreen();
  }
  delscreen(screen_);
}

int FullScreenTerminal::EscapeDelayMs() const {
  return get_escdelay();
}

void FullScreenTerminal::StartColours() {
  if (!has_colors() || start_color() != OK) return;
  depth_ = ChooseColourDepth(true, COLORS, COLOR_PAIRS);
  if (depth_ == ColourDepth::kNone) return;
  assume_default_colors(COLOR_WHITE, COLOR_BLACK);
  const int foregrounds = depth_ == ColourDepth::kSixteen ? 16 : 8;
  for (int background = 0; background < 8; ++background) {
    for (int foreground = 0; foreground < foregrounds; ++foreground) {
      const int pair = ColourPairNumber(foreground, background, depth_);
      // Pair 0 already has its colours from assume_default_colors and is not for init_pair to set.
      if (pair != 0) {
        init_pair(static_cast<short>(pair), static_cast<short>(foreground),
                  static_cast<short>(background));
      }
    }
  }
}

std::string FullScreenTerminal::ResetString() {
  const std::string rmcup = CapabilityString("rmcup");
  return CapabilityString("sgr0") + CapabilityString("cnorm") + CapabilityString("rmkx") +
         (rmcup.empty() ? CapabilityString("clear") : rmcup);
}

void FullScreenTerminal::LeaveClearedScreen() {
  // endwin left the cursor on the last row, under the program's screen.
  const std::string clear = CapabilityString("clear");
  // write goes past stdio's buffer, so what is still buffered has to go out first.
  std::fflush(stdout);
  for (std::size_t done = 0; done < clear.size();) {
    const ssize_t written = write(STDOUT_FILENO, clear.data() + done, clear.size() - done);
    if (written <= 0) return;
    done += static_cast<std::size_t>(written);
  }
}

void FullScreenTerminal::BindCapabilityKeys(KeyDecoder& decoder) const {
  for (const CapabilityKeyRow& row : CapabilityKeys()) {
    const std::string sequence = CapabilityString(row.capability);
    if (sequence.empty()) continue;
    const int code = key_defined(sequence.c_str());
    // key_defined gives 0 for a sequence without a key code and -1 for one that is only the start
    // of longer ones; neither can be bound.
    if (code > 0) decoder.BindKeyCode(code, row.key, row.modifier);
  }
}

bool FullScreenTerminal::SyncSize() {
  winsize size{};
  // A row or column count of zero means that the terminal's size is not known; curses then keeps
  // the size it has.
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) {
    return false;
  }
  if (size.ws_row == LINES && size.ws_col == COLS) return false;
  resizeterm(size.ws_row, size.ws_col);
  return true;
}

bool FullScreenTerminal::InputReady() const {
  pollfd entry{STDIN_FILENO, POLLIN, 0};
  return poll(&entry, 1, 0) > 0 && entry.revents != 0;
}

void FullScreenTerminal::CheckInputOpen() {
  const int signal = signals_.PendingSignal();
  if (signal != 0) {
    if (signal == SIGHUP) hungUp_ = true;
    // The exit code follows the shell's convention: SIGTERM, 15, gives 143.
    throw machine::InputClosed{128 + signal};
  }
  if (TerminalGone(STDIN_FILENO)) {
    hungUp_ = true;
    throw machine::InputClosed{128 + SIGHUP};
  }
}

}  // namespace frontend::terminal
