#include "ui/alert.h"

#include <array>
#include <vector>

#include "text/string_helpers.h"
#include "ui/bar_menu.h"
#include "ui/toolkit.h"

namespace ui {

namespace {

constexpr char kWarningPrefix[] = "Achtung! ";
constexpr char kOkButton[] = " OK ";
constexpr char kOkRoom[] = "    ";
constexpr std::size_t kMaxLines = 3;
constexpr std::size_t kMaxLineLength = 80;
constexpr std::size_t kWrapLength = 77;
constexpr std::size_t kLastLineWithOk = 73;
constexpr std::size_t kMaxTopicLength = 12;

// Up to three lines: "@" starts a line, lines longer than 77 characters are rebuilt from
// their words.
std::vector<std::string> BreakLines(const std::string& message) {
  std::vector<std::string> lines;
  int16_t p = 1;
  for (std::size_t k = 0; k < kMaxLines; ++k) {
    const int16_t start = p;
    std::string line = text::NextWord(message, p, "@").substr(0, kMaxLineLength);
    if (line.size() > kWrapLength) {
      int16_t q = start;
      line.clear();
      std::string pending;
      while (line.size() + pending.size() < kWrapLength + 1) {
        line += pending;
        p = q;
        pending = text::NextWord(message, q, "@ ") + " ";
      }
    }
    if (line.empty()) break;
    lines.push_back(line);
  }
  return lines;
}

}  // namespace

void Alert(Toolkit& tk, bool warning, std::string_view message, std::string_view buttons,
           std::string& answer, std::string_view topic) {
  const std::string savedTopic = tk.HelpTopic;
  if (!topic.empty()) tk.HelpTopic = std::string(topic.substr(0, kMaxTopicLength));
  ColourSet& c = tk.colours;
  const ColourValues savedColours = c.Values();
  std::string text(message);
  if (warning) {
    text = kWarningPrefix + text;
    for (int entry = 13; entry <= 20; ++entry) c[entry] = c[entry - 8];
  }
  if (buttons.empty()) text += kOkRoom;
  text = text.substr(0, 255);
  std::vector<std::string> lines = BreakLines(text);
  if (lines.size() == 3 && buttons.empty() && lines[2].size() > kLastLineWithOk) {
    lines[2].resize(kLastLineWithOk);
  }
  const int16_t b = buttons.empty() ? 0 : 1;
  const auto top = static_cast<int16_t>(25 - static_cast<int16_t>(lines.size()) - b);
  tk.windows.Make(2, top, 79, 24, c.Get(13), c.Get(14), 0, c.Get(15), c.Get(16));
  tk.windows.Disp(tk.windows.MaxMakedWin());

  screen::Screen& s = tk.screen;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    s.console.Write(lines[i]);
    if (i == 0 && warning) {
      const screen::CursorReading cursor = s.video.ReadCursor();
      s.windows.RecolourRun(2, 10, top, static_cast<uint8_t>(s.console.TextAttribute() + 128));
      s.video.PlaceCursor(cursor.column, cursor.row);
    }
    if (i + 1 < lines.size() || b == 1) s.console.Write("\r\n");
  }
  if (warning) tk.keys.Beep();

  c[1] = c[13];
  c[2] = c[14];
  const screen::CursorReading at = s.video.ReadCursor();
  if (b == 1) {
    std::string result;
    BarMenu(tk, buttons, at.column, at.row, "", "h", result, topic);
    answer = result;
  } else {
    std::string scratch;
    BarMenu(tk, kOkButton, at.column, at.row, "", "", scratch, topic);
  }
  c[1] = savedColours[0];
  c[2] = savedColours[1];
  if (warning) {
    for (int entry = 13; entry <= 20; ++entry)
      c[entry] = savedColours[static_cast<std::size_t>(entry - 1)];
  }
  tk.windows.Zap();
  tk.HelpTopic = savedTopic;
}

void Ask(Toolkit& tk, std::string_view message, std::string_view buttons, std::string& answer,
         std::string_view topic) {
  Alert(tk, false, message, buttons, answer, topic);
}

void Warn(Toolkit& tk, std::string_view message, std::string_view topic) {
  std::string scratch;
  Alert(tk, true, message, "", scratch, topic);
}

}  // namespace ui
