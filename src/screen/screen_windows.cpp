#include "screen/screen_windows.h"

#include <algorithm>
#include <cstring>

#include "screen/screen.h"

namespace screen {

namespace {
constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);
constexpr int16_t kHiddenBits = 0x30;
constexpr int kCellsPerRetrace = 138;
constexpr int kRowsPerRetrace = 6;
}  // namespace

void ScreenWindows::CopyRegion(int16_t left, int16_t top, int16_t right, int16_t bottom,
                               uint8_t* buffer, bool toScreen) {
  const int width = right - left + 1;
  const int height = bottom - top + 1;
  if (width <= 0 || height <= 0) return;
  const int columns = screen_.video.ScreenColumns();
  uint8_t* memory = screen_.video.VideoMemory();
  const auto copyRow = [&](int row) {
    uint8_t* cells =
        memory + static_cast<std::ptrdiff_t>(((top - 1 + row) * columns + left - 1) * 2);
    uint8_t* buf = buffer + static_cast<std::ptrdiff_t>(row * width * 2);
    if (toScreen) {
      std::memcpy(cells, buf, static_cast<std::size_t>(width) * 2);
    } else {
      std::memcpy(buf, cells, static_cast<std::size_t>(width) * 2);
    }
  };
  if (screen_.video.VideoMode() == 7) {
    for (int row = 0; row < height; ++row) copyRow(row);
    return;
  }
  // Colour adapters show interference when video memory is touched outside the retrace.
  const int rowsPerGroup = std::clamp(kCellsPerRetrace / width, 1, kRowsPerRetrace);
  int row = 0;
  while (row < height) {
    screen_.video.WaitForRetrace();
    for (int n = 0; n < rowsPerGroup && row < height; ++n, ++row) copyRow(row);
  }
}

WindowHandle ScreenWindows::MakeScreenWindow(int16_t left, int16_t top, int16_t right,
                                             int16_t bottom, int16_t cursorStart, int16_t cursorEnd,
                                             int16_t textForeground, int16_t textBackground,
                                             int16_t frameStyle, int16_t frameForeground,
                                             int16_t frameBackground) {
  const int16_t columns = screen_.video.ScreenColumns();
  if (left < 1) left = 1;
  if (left > columns - 1) left = static_cast<int16_t>(columns - 1);
  if (top < 1) top = 1;
  if (top > 25) top = 25;
  if (right < left + 1) right = static_cast<int16_t>(left + 1);
  if (right > columns) right = columns;
  if (bottom < top) bottom = top;
  if (bottom > 25) bottom = 25;

  auto window = std::make_unique<ScreenWindow>();
  window->area = Rect{left, top, right, bottom};
  window->cursorStart = cursorStart;
  window->cursorEnd = cursorEnd;
  window->textForeground = textForeground;
  window->textBackground = textBackground;
  if (left == 1 || right == columns || top == 1 || bottom == 25) {
    window->frameStyle = kNoFrame;  // no room for a frame
  } else {
    window->frameStyle = frameStyle;
    window->frameForeground = frameForeground;
    window->frameBackground = frameBackground;
  }
  WindowHandle handle = window.get();
  list_.push_back(std::move(window));
  return handle;
}

std::size_t ScreenWindows::IndexOf(WindowHandle window) const {
  for (std::size_t i = 0; i < list_.size(); ++i) {
    if (list_[i].get() == window) return i;
  }
  return kNotFound;
}

Rect ScreenWindows::ScreenArea(const ScreenWindow& w) const {
  if (w.frameStyle == kNoFrame) return w.area;
  return Rect{static_cast<int16_t>(w.area.left - 1), static_cast<int16_t>(w.area.top - 1),
              static_cast<int16_t>(w.area.right + 1), static_cast<int16_t>(w.area.bottom + 1)};
}

void ScreenWindows::ApplyCursorShape(int16_t start, int16_t end) {
  if ((start & kHiddenBits) != 0) {
    screen_.video.SetCursorShape(static_cast<int16_t>(start & 0x0F), end);
    screen_.video.SetCursorHidden(true);
  } else {
    screen_.video.SetCursorShape(start, end);
  }
}

// The console keeps three background bits: backgrounds 9 to 15 show as blinking text on
// backgrounds 1 to 7.
void ScreenWindows::ApplyTextColours(int16_t foreground, int16_t background) {
  if (background > 8) {
    screen_.console.SetForeground(static_cast<uint8_t>((foreground & 0x0F) + 128));
    screen_.console.SetBackground(static_cast<uint8_t>(background - 8));
  } else {
    screen_.console.SetForeground(static_cast<uint8_t>(foreground));
    screen_.console.SetBackground(static_cast<uint8_t>(background));
  }
}

bool ScreenWindows::ShowScreenWindow(WindowHandle w) {
  const std::size_t index = IndexOf(w);
  if (index == kNotFound) return false;
  if (w->saved) return false;  // already shown: its saved cells must not be overwritten
  const Rect area = ScreenArea(*w);
  w->saved = std::make_unique<CellBuffer>();
  CopyRegion(area.left, area.top, area.right, area.bottom, w->saved->data(), false);
  if (active_ != nullptr) {
    active_->cursorColumn = screen_.console.CursorColumn();
    active_->cursorRow = screen_.console.CursorRow();
  } else {
    const CursorReading cursor = screen_.video.ReadCursor();
    desktop_.area = Rect{1, 1, screen_.video.ScreenColumns(), 25};
    desktop_.cursorColumn = cursor.column;
    desktop_.cursorRow = cursor.row;
    desktop_.cursorStart = cursor.start;
    desktop_.cursorEnd = cursor.end;
    screen_.video.ReadCell(desktop_.textForeground, desktop_.textBackground);
  }
  if (w->frameStyle != kNoFrame) {
    screen_.text.DrawFrame(area.left, area.top, area.right, area.bottom, w->frameStyle,
                           w->frameForeground, w->frameBackground);
  }
  screen_.console.SetWindow(w->area.left, w->area.top, w->area.right, w->area.bottom);
  screen_.video.SetCurrentRect(w->area);
  ApplyCursorShape(w->cursorStart, w->cursorEnd);
  screen_.text.ScrollCurrentRect(0, w->textForeground, w->textBackground, true);
  ApplyTextColours(w->textForeground, w->textBackground);
  screen_.console.MoveTo(w->cursorColumn, w->cursorRow);
  if (index + 1 != list_.size()) {
    auto record = std::move(list_[index]);
    list_.erase(list_.begin() + static_cast<std::ptrdiff_t>(index));
    list_.push_back(std::move(record));
  }
  active_ = w;
  return true;
}

void ScreenWindows::Restore(const ScreenWindow& state) {
  screen_.console.SetWindow(state.area.left, state.area.top, state.area.right, state.area.bottom);
  screen_.console.MoveTo(state.cursorColumn, state.cursorRow);
  ApplyCursorShape(state.cursorStart, state.cursorEnd);
  ApplyTextColours(state.textForeground, state.textBackground);
  screen_.video.SetCurrentRect(state.area);
}

bool ScreenWindows::HideTopScreenWindow() {
  if (active_ == nullptr) return false;
  const Rect area = ScreenArea(*active_);
  CopyRegion(area.left, area.top, area.right, area.bottom, active_->saved->data(), true);
  active_->saved.reset();
  const std::size_t index = IndexOf(active_);
  WindowHandle below = nullptr;
  for (std::size_t i = index; i-- > 0;) {
    if (list_[i]->saved) {
      below = list_[i].get();
      break;
    }
  }
  active_ = below;
  Restore(below != nullptr ? *below : desktop_);
  return true;
}

bool ScreenWindows::DiscardScreenWindow(WindowHandle& window) {
  const std::size_t index = IndexOf(window);
  if (index == kNotFound || window == nullptr) return false;
  if (window == active_) {
    HideTopScreenWindow();
  } else if (window->saved) {
    return false;
  }
  list_.erase(list_.begin() + static_cast<std::ptrdiff_t>(IndexOf(window)));
  window = nullptr;
  return true;
}

void ScreenWindows::RecolourRun(int16_t left, int16_t right, int16_t row, uint8_t attribute) {
  if (right <= left) return;
  // Callers pass the column after the run as right, which may lie one past the screen's
  // edge; only cells on the screen are read (the last of them is not rewritten anyway).
  const int16_t columns = screen_.video.ScreenColumns();
  right = std::min<int16_t>(right, static_cast<int16_t>(left + columns - 1));
  std::array<uint8_t, 160> buffer{};
  for (std::size_t i = 0; i < buffer.size(); i += 2) buffer[i] = ' ';
  CopyRegion(left, row, std::min(right, columns), row, buffer.data(), false);
  const uint8_t saved = screen_.console.TextAttribute();
  screen_.console.SetTextAttribute(attribute);
  screen_.video.PlaceCursor(left, row);
  std::string text;
  for (int i = 0; i < right - left; ++i) text.push_back(static_cast<char>(buffer[i * 2]));
  screen_.console.Write(text);
  screen_.console.SetTextAttribute(saved);
}

void ScreenWindows::Reset() {
  list_.clear();
  active_ = nullptr;
}

}  // namespace screen
