/*
 * Draws the PC's video memory on the curses screen and turns typed bytes into PC keys. Present
 * keeps a copy of the cells, layout and cursor, so that later calls draw only what differs and
 * PollInput can repaint after a resize without a Pc. presented_ says that the copy holds a screen,
 * drawn_ that stdscr shows it; whatever erases stdscr must clear drawn_. Nothing is drawn once the
 * terminal has hung up.
 */
#include "frontend/terminal/terminal_host.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <ctime>
#include <string_view>
#include <thread>

#include "frontend/terminal/colour_map.h"
#include "frontend/terminal/glyph_stand_in.h"
#include "machine/halt.h"
#include "machine/key_buffer.h"
#include "machine/pc.h"

namespace frontend::terminal {

namespace {

using Clock = std::chrono::steady_clock;

// Plain ASCII, so its size in bytes is also its width in cells, which the centring relies on.
constexpr std::string_view kSizeNotice = "Bitte das Terminal auf mindestens 80 x 25 vergroessern";
constexpr uint8_t kBlank = ' ';
// Reads that found nothing this many times in a row while the terminal reported input: the
// input is at its end.
constexpr int kMaxUnreadInputs = 3;

attr_t CursesAttributes(const CellLook& look) {
  attr_t attributes = A_NORMAL;
  if (look.bold) attributes |= A_BOLD;
  if (look.blink) attributes |= A_BLINK;
  if (look.reverse) attributes |= A_REVERSE;
  if (look.underline) attributes |= A_UNDERLINE;
  return attributes;
}

int ElapsedMs(Clock::time_point since) {
  return static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count());
}

}  // namespace

// Only a reference to the terminal is kept, so the terminal must outlive the host.
TerminalHost::TerminalHost(FullScreenTerminal& terminal)
    : terminal_(terminal), decoder_(terminal.Charset().InputDecoder()) {
  terminal_.BindCapabilityKeys(decoder_);
}

bool TerminalHost::Fits() const {
  return COLS >= columns_ && LINES >= machine::kScreenRows;
}

void TerminalHost::Present(const machine::Pc& pc) {
  if (terminal_.HungUp()) return;
  const machine::VideoBios& video = pc.Video();
  const bool monochrome = video.Mode() == 7 || terminal_.Depth() == ColourDepth::kNone;
  const bool layoutChanged = monochrome != monochrome_ || video.Columns() != columns_;
  // SyncSize stands first because || would skip it whenever the layout had changed. The erase
  // matters for a narrower layout: the cells to the right of it are not visited by the loop below
  // and would keep their old contents.
  if (terminal_.SyncSize() || layoutChanged) {
    werase(stdscr);
    drawn_ = false;
  }
  monochrome_ = monochrome;
  columns_ = video.Columns();
  cursor_ = video.ReadCursor();
  const uint8_t* memory = video.Memory();
  if (!Fits()) {
    // The whole copy is refreshed although none of it is drawn, so Repaint can show the current
    // screen as soon as the terminal is large enough.
    std::copy(memory, memory + cells_.size(), cells_.begin());
    presented_ = true;
    ShowSizeNotice();
    return;
  }
  for (int row = 0; row < machine::kScreenRows; ++row) {
    for (int column = 0; column < columns_; ++column) {
      // A cell is two bytes, character then attribute. With 80 columns, row 2 and column 5 give (2
      // * 80 + 5) * 2 = 330 for the character and 331 for the attribute.
      const std::size_t i = static_cast<std::size_t>((row * columns_ + column) * 2);
      if (drawn_ && memory[i] == cells_[i] && memory[i + 1] == cells_[i + 1]) continue;
      cells_[i] = memory[i];
      cells_[i + 1] = memory[i + 1];
      DrawCell(row, column, cells_[i], cells_[i + 1]);
    }
  }
  presented_ = true;
  drawn_ = true;
  PlaceCursor();
  Update();
}

// Works from the copy alone, with the layout and cursor of the last Present; before the first one
// there is nothing to show.
void TerminalHost::Repaint() {
  if (terminal_.HungUp() || !presented_) return;
  werase(stdscr);
  drawn_ = false;
  if (!Fits()) {
    ShowSizeNotice();
    return;
  }
  DrawCells();
  drawn_ = true;
  PlaceCursor();
  Update();
}

void TerminalHost::DrawCells() {
  for (int row = 0; row < machine::kScreenRows; ++row) {
    for (int column = 0; column < columns_; ++column) {
      const std::size_t i = static_cast<std::size_t>((row * columns_ + column) * 2);
      DrawCell(row, column, cells_[i], cells_[i + 1]);
    }
  }
}

void TerminalHost::DrawCell(int row, int column, uint8_t ch, uint8_t attribute) {
  const CellLook look =
      monochrome_ ? MonochromeCellLook(attribute) : ColourCellLook(attribute, terminal_.Depth());
  // An invisible cell is still written, as a blank with its own attributes and pair, so it
  // replaces what stood there.
  const uint8_t shown = look.invisible ? kBlank : ch;
  const attr_t attributes = CursesAttributes(look);
  const int pair = monochrome_ ? 0 : look.pair;
  // The character itself where the terminal's set has it, a stand-in otherwise.
  const wchar_t glyph = terminal_.Charset().Glyph(shown);
  if (glyph != 0) {
    const wchar_t text[2] = {glyph, L'\0'};
    cchar_t cell;
    setcchar(&cell, text, attributes, static_cast<short>(pair), nullptr);
    mvwadd_wch(stdscr, row, column, &cell);
    return;
  }
  const GlyphStandIn standIn = StandInFor(shown);
  // The cast through unsigned char keeps a negative char from being sign-extended into the
  // attribute bits of the chtype.
  const chtype base = standIn.lineDrawing
                          ? NCURSES_ACS(standIn.ch)
                          : static_cast<chtype>(static_cast<unsigned char>(standIn.ch));
  mvwaddch(stdscr, row, column, base | attributes | static_cast<chtype>(COLOR_PAIR(pair)));
}

void TerminalHost::ShowSizeNotice() {
  drawn_ = false;
  werase(stdscr);
  const int length = static_cast<int>(kSizeNotice.size());
  const int row = LINES / 2;
  // The notice has 54 characters: 70 columns start it at (70 - 54) / 2 = 8, and 54 or fewer start
  // it at 0.
  const int column = COLS > length ? (COLS - length) / 2 : 0;
  mvwaddnstr(stdscr, row, column, kSizeNotice.data(), length);
  SetCursorVisible(false);
  Update();
}

void TerminalHost::PlaceCursor() {
  // A cursor position outside the emulated screen counts as hidden, and wmove is not called for
  // it.
  const bool visible =
      !cursor_.Hidden() && cursor_.row < machine::kScreenRows && cursor_.column < columns_;
  if (visible) wmove(stdscr, cursor_.row, cursor_.column);
  SetCursorVisible(visible);
}

void TerminalHost::SetCursorVisible(bool visible) {
  const int visibility = visible ? 1 : 0;
  // cursorVisibility_ starts at -1, which matches neither state, so the first call always reaches
  // curs_set.
  if (visibility == cursorVisibility_) return;
  curs_set(visibility);
  cursorVisibility_ = visibility;
}

void TerminalHost::Update() {
  wnoutrefresh(stdscr);
  doupdate();
}

bool TerminalHost::PushKeys(machine::KeyBuffer& keys, const DecodeResult& result) {
  for (std::size_t i = 0; i < result.count; ++i) keys.Push(result.keys[i]);
  return result.count > 0;
}

// A negative waitMs waits until a key comes, 0 takes only what is there, and a positive one limits
// the wait. After the first key the loop drains the remaining input without waiting and returns.
void TerminalHost::PollInput(machine::KeyBuffer& keys, int waitMs) {
  const Clock::time_point start = Clock::now();
  bool gotKey = false;
  int unreadInputs = 0;
  for (;;) {
    terminal_.CheckInputOpen();
    int timeoutMs = 0;
    // Unfinished bytes go first, even with waitMs 0: only the delay tells a lone Escape from the
    // start of a key sequence.
    if (decoder_.Pending()) {
      timeoutMs = terminal_.EscapeDelayMs();
    } else if (gotKey || waitMs == 0) {
      timeoutMs = 0;  // take what is there already, wait for nothing
    } else if (waitMs < 0) {
      timeoutMs = kWakeIntervalMs;
    } else {
      const int remainingMs = waitMs - ElapsedMs(start);
      if (remainingMs <= 0) return;
      // The wait is cut into slices so that the checks at the top of the loop run at least once
      // per interval: 2500 ms becomes about 1000, 1000 and 500.
      timeoutMs = std::min(remainingMs, kWakeIntervalMs);
    }
    wtimeout(stdscr, timeoutMs);
    // Byte-wise: wget_wch would give up on an invalid multibyte sequence, together with the
    // valid bytes after it; the decoder drops only the invalid ones.
    const int ch = wgetch(stdscr);
    if (ch == ERR) {
      // Nothing read although the terminal has input for us: its read gave end of file or
      // an error. A byte that came just after curses looked is read by the next try, so
      // only several in a row end the input.
      unreadInputs = terminal_.InputReady() ? unreadInputs + 1 : 0;
      // 128 plus the signal number is the shell's status for a program ended by that signal, here
      // 129.
      if (unreadInputs >= kMaxUnreadInputs) throw machine::InputClosed{128 + SIGHUP};
      if (decoder_.Pending()) {
        // The delay is over, so the decoder settles what it holds. PushKeys stands left of ||
        // because it must run even when gotKey is already true.
        gotKey = PushKeys(keys, decoder_.Timeout()) || gotKey;
        continue;
      }
      if (timeoutMs == 0) return;
      // A wake-up without input also looks for a new size, so a resize is not left to KEY_RESIZE
      // alone.
      if (terminal_.SyncSize()) Repaint();
      continue;
    }
    unreadInputs = 0;
    // This must precede the decoder, which would otherwise be fed the resize as a key code.
    if (ch == KEY_RESIZE) {
      Repaint();
      continue;
    }
    const DecodeResult result = ch >= KEY_MIN ? decoder_.Feed(TerminalInput::KeyCode(ch))
                                              : decoder_.FeedByte(static_cast<uint8_t>(ch));
    gotKey = PushKeys(keys, result) || gotKey;
  }
}

void TerminalHost::Tone(int hertz) {
  // A terminal has no tone of a given pitch; the start of one rings the bell.
  if (hertz > 0 && !terminal_.HungUp()) beep();
}

void TerminalHost::Sleep(int milliseconds) {
  if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  // The check follows the sleep, so a stop request that came during it is seen before the caller
  // goes on; it also runs when there was nothing to sleep.
  terminal_.CheckInputOpen();
}

void TerminalHost::CheckStop() {
  terminal_.CheckInputOpen();
}

machine::CalendarDate TerminalHost::Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  machine::CalendarDate date;
  date.year = static_cast<int16_t>(local.tm_year + 1900);
  date.month = static_cast<int16_t>(local.tm_mon + 1);
  date.day = static_cast<int16_t>(local.tm_mday);
  // tm_wday counts from Sunday as 0, the date from Monday as 1 to Sunday as 7. Thursday 29
  // February 2024 arrives as year 124, month 1, weekday 4 and leaves as 2024, 2, 4.
  date.weekday = static_cast<int16_t>(local.tm_wday == 0 ? 7 : local.tm_wday);
  return date;
}

}  // namespace frontend::terminal
