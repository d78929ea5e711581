#include "ui/alert.h"

#include <array>
#include <utility>
#include <vector>

#include "machine/attribute.h"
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

// The box and its bar menu draw in the menu pairs. A warning gives them the warning values
// for the time of the alert (text, frame, highlighted button, and the editor-field pair as
// the buttons' hot letter), and puts the menu values back afterwards.
constexpr std::array<std::pair<ColourPair, ColourPair>, 4> kWarningPairs = {{
    {ColourPair::kMenuText, ColourPair::kWarningText},
    {ColourPair::kMenuFrame, ColourPair::kWarningFrame},
    {ColourPair::kMenuHighlight, ColourPair::kWarningButton},
    {ColourPair::kMenuHotLetter, ColourPair::kEditorField},
}};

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

std::string Alert(Toolkit& tk, AlertKind kind, std::string_view message, std::string_view buttons,
                  std::string_view topic) {
  const bool warning = kind == AlertKind::kWarning;
  const std::string savedTopic = tk.HelpTopic;
  if (!topic.empty()) tk.HelpTopic = std::string(topic.substr(0, kMaxTopicLength));
  ColourSet& c = tk.colours;
  const ColourSet saved = c;
  std::string text(message);
  if (warning) {
    text = kWarningPrefix + text;
    for (const auto& [menuPair, warningPair] : kWarningPairs)
      c.SetPair(menuPair, c.Pair(warningPair));
  }
  if (buttons.empty()) text += kOkRoom;
  text = text.substr(0, 255);
  std::vector<std::string> lines = BreakLines(text);
  // Without buttons the OK item follows the last line, whichever it is: a longer line would
  // push the item past the box's right edge, and writing it there would scroll the box.
  if (buttons.empty() && !lines.empty() && lines.back().size() > kLastLineWithOk) {
    lines.back().resize(kLastLineWithOk);
  }
  const int16_t b = buttons.empty() ? 0 : 1;
  const auto top = static_cast<int16_t>(25 - static_cast<int16_t>(lines.size()) - b);
  tk.windows.Make({{2, top, 79, 24},
                   c.Pair(ColourPair::kMenuText),
                   screen::kSingleFrame,
                   c.Pair(ColourPair::kMenuFrame)});
  tk.windows.Disp(tk.windows.MaxMakedWin());

  screen::Console& console = tk.screen.console;
  screen::Video& video = tk.screen.video;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // As glyphs: a line may quote what the user typed, control characters included.
    console.WriteGlyphs(lines[i]);
    if (i == 0 && warning) {
      // "Achtung!" blinks. The blink bit is added, not or-ed: warning colours that already
      // blink (possible with a colour file) make the word steady instead.
      const screen::CursorReading cursor = video.ReadCursor();
      tk.screen.windows.RecolourRun(
          2, 10, top, static_cast<uint8_t>(console.TextAttribute() + machine::kBlinkBit));
      video.PlaceCursor(cursor.column, cursor.row);
    }
    if (i + 1 < lines.size() || b == 1) console.Write("\r\n");
  }
  if (warning) tk.keys.Beep();

  // The menu clears what it drew in the normal pair when it is left with ESC: inside the box
  // that clear must take the box's colours.
  c.SetPair(ColourPair::kNormal, c.Pair(ColourPair::kMenuText));
  const screen::CursorReading at = video.ReadCursor();
  std::string answer;
  if (b == 1) {
    answer = BarMenu(tk, {buttons, at.column, at.row, "", "h", topic});
  } else {
    BarMenu(tk, {kOkButton, at.column, at.row, "", "", topic});
  }
  c.SetPair(ColourPair::kNormal, saved.Pair(ColourPair::kNormal));
  if (warning) {
    for (const auto& pairs : kWarningPairs) c.SetPair(pairs.first, saved.Pair(pairs.first));
  }
  tk.windows.Zap();
  tk.HelpTopic = savedTopic;
  return answer;
}

std::string Ask(Toolkit& tk, std::string_view message, std::string_view buttons,
                std::string_view topic) {
  return Alert(tk, AlertKind::kQuestion, message, buttons, topic);
}

void Warn(Toolkit& tk, std::string_view message, std::string_view topic) {
  Alert(tk, AlertKind::kWarning, message, "", topic);
}

}  // namespace ui
