#include "screen/screen_windows.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "machine/attribute.h"
#include "screen/console.h"
#include "screen/video.h"

namespace screen {

namespace {
constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);
// A group of rows is sized to what a PC of the original's speed moves into a colour
// adapter's memory within one vertical retrace: 138 cells (276 bytes), and at most 6 rows,
// since every row costs its own set-up besides its cells. An 80-cell row thus takes a
// retrace of its own, and rows of up to 23 cells go six to a retrace.
constexpr int kCellsPerRetrace = 138;
constexpr int kRowsPerRetrace = 6;
}  // namespace

void ScreenWindows::CopyRegion(int16_t left, int16_t top, int16_t right, int16_t bottom,
                               uint8_t* buffer, bool toScreen) {
  const int width = right - left + 1;
  const int height = bottom - top + 1;
  if (width <= 0 || height <= 0) return;
  const int columns = video_.ScreenColumns();
  uint8_t* memory = video_.VideoMemory();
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
  // The monochrome adapter's memory can be written at any time.
  if (video_.VideoMode() == 7) {
    for (int row = 0; row < height; ++row) copyRow(row);
    return;
  }
  // A colour adapter shows "snow" where its memory is written while the beam draws, so the
  // rows go in groups, each started at the beginning of a vertical retrace. The emulated
  // adapter's wait never blocks, but a copy waits for as many retraces as on a real one.
  const int rowsPerGroup = std::clamp(kCellsPerRetrace / width, 1, kRowsPerRetrace);
  int row = 0;
  while (row < height) {
    video_.WaitForRetrace();
    for (int n = 0; n < rowsPerGroup && row < height; ++n, ++row) copyRow(row);
  }
}

WindowHandle ScreenWindows::MakeScreenWindow(const WindowLayout& layout) {
  const int16_t columns = video_.ScreenColumns();
  Rect area = layout.area;
  if (area.left < 1) area.left = 1;
  if (area.left > columns - 1) area.left = static_cast<int16_t>(columns - 1);
  if (area.top < 1) area.top = 1;
  if (area.top > 25) area.top = 25;
  if (area.right < area.left + 1) area.right = static_cast<int16_t>(area.left + 1);
  if (area.right > columns) area.right = columns;
  if (area.bottom < area.top) area.bottom = area.top;
  if (area.bottom > 25) area.bottom = 25;

  auto window = std::make_unique<ScreenWindow>();
  window->layout = layout;
  window->layout.area = area;
  if (area.left == 1 || area.right == columns || area.top == 1 || area.bottom == 25) {
    window->layout.frameStyle = kNoFrame;  // no room for a frame
    window->layout.frame = Colours{};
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
  const Rect& area = w.layout.area;
  if (w.layout.frameStyle == kNoFrame) return area;
  return Rect{static_cast<int16_t>(area.left - 1), static_cast<int16_t>(area.top - 1),
              static_cast<int16_t>(area.right + 1), static_cast<int16_t>(area.bottom + 1)};
}

void ScreenWindows::ApplyCursorShape(const CursorShape& shape) {
  if ((shape.start & machine::kCursorHiddenBits) != 0) {
    video_.SetCursorShape(static_cast<int16_t>(shape.start & machine::kCursorLineBits), shape.end);
    video_.SetCursorHidden(true);
  } else {
    video_.SetCursorShape(shape.start, shape.end);
  }
}

// The console keeps three background bits: backgrounds 9 to 15 show as blinking text on
// backgrounds 1 to 7.
void ScreenWindows::ApplyTextColours(const Colours& colours) {
  if (colours.background > 8) {
    console_.SetForeground(
        machine::WithBlink(static_cast<uint8_t>(colours.foreground & machine::kForegroundBits)));
    console_.SetBackground(static_cast<uint8_t>(colours.background - 8));
  } else {
    console_.SetForeground(static_cast<uint8_t>(colours.foreground));
    console_.SetBackground(static_cast<uint8_t>(colours.background));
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
    active_->cursorColumn = console_.CursorColumn();
    active_->cursorRow = console_.CursorRow();
  } else {
    const CursorReading cursor = video_.ReadCursor();
    desktop_.layout.area = Rect{1, 1, video_.ScreenColumns(), 25};
    desktop_.cursorColumn = cursor.column;
    desktop_.cursorRow = cursor.row;
    desktop_.layout.cursor = CursorShape{cursor.start, cursor.end};
    video_.ReadCell(desktop_.layout.text.foreground, desktop_.layout.text.background);
  }
  const WindowLayout& layout = w->layout;
  if (layout.frameStyle != kNoFrame) {
    text_.DrawFrame(area.left, area.top, area.right, area.bottom, layout.frameStyle,
                    layout.frame.foreground, layout.frame.background);
  }
  console_.SetWindow(layout.area.left, layout.area.top, layout.area.right, layout.area.bottom);
  video_.SetCurrentRect(layout.area);
  ApplyCursorShape(layout.cursor);
  text_.ScrollCurrentRect(0, layout.text.foreground, layout.text.background, true);
  ApplyTextColours(layout.text);
  console_.MoveTo(w->cursorColumn, w->cursorRow);
  if (index + 1 != list_.size()) {
    auto record = std::move(list_[index]);
    list_.erase(list_.begin() + static_cast<std::ptrdiff_t>(index));
    list_.push_back(std::move(record));
  }
  active_ = w;
  return true;
}

void ScreenWindows::Restore(const ScreenWindow& state) {
  const Rect& area = state.layout.area;
  console_.SetWindow(area.left, area.top, area.right, area.bottom);
  console_.MoveTo(state.cursorColumn, state.cursorRow);
  ApplyCursorShape(state.layout.cursor);
  ApplyTextColours(state.layout.text);
  video_.SetCurrentRect(area);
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
  const int16_t columns = video_.ScreenColumns();
  right = std::min<int16_t>(right, static_cast<int16_t>(left + columns - 1));
  std::array<uint8_t, 160> buffer{};
  for (std::size_t i = 0; i < buffer.size(); i += 2) buffer[i] = ' ';
  CopyRegion(left, row, std::min(right, columns), row, buffer.data(), false);
  const uint8_t saved = console_.TextAttribute();
  console_.SetTextAttribute(attribute);
  video_.PlaceCursor(left, row);
  std::string text;
  for (int i = 0; i < right - left; ++i) {
    text.push_back(static_cast<char>(buffer[static_cast<std::size_t>(i) * 2]));
  }
  console_.Write(text);
  console_.SetTextAttribute(saved);
}

void ScreenWindows::Reset() {
  list_.clear();
  active_ = nullptr;
}

}  // namespace screen
