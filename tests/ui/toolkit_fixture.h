#pragma once
// Runs dialog toolkit operations on the scripted machine: the screen layer and the toolkit
// start as the program starts them, then the test's body works with the toolkit. Results
// are captured by the body; the final screen, the snapshots, the tones and the outcome come
// from the fixture.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frontend/script/screen_snapshot.h"
#include "screen/screen.h"
#include "support/program_fixture.h"
#include "support/screen_fill.h"
#include "ui/toolkit.h"

namespace ui_test {

using test_support::RunOutcome;
using Snapshot = frontend::ScreenSnapshot;

// Attributes of the built-in colour set (colour adapter, no colour file), named after the
// pair that gives them: background * 16 + foreground.
inline constexpr uint8_t kNormal = 0x07;         // light grey on black
inline constexpr uint8_t kWarningText = 0x4F;    // white on red, also the warning frame
inline constexpr uint8_t kWarningBlink = 0xCF;   // the same, blinking
inline constexpr uint8_t kWarningButton = 0x7C;  // light red on grey
inline constexpr uint8_t kEditorField = 0x4E;    // yellow on red: a warning alert's hot letter
inline constexpr uint8_t kMenuText = 0x31;       // blue on cyan, also the menu frame
inline constexpr uint8_t kMenuHighlight = 0x1F;  // white on blue
inline constexpr uint8_t kMenuHotLetter = 0x3E;  // yellow on cyan
inline constexpr uint8_t kTitleText = 0x1B;      // light cyan on blue, also the title frame
inline constexpr uint8_t kHelpText = 0x60;       // black on brown, also the help frame
inline constexpr uint8_t kHelpHighlight = 0x70;  // black on grey
inline constexpr uint8_t kHelpHotLetter = 0x6C;  // light red on brown

// Each name checked against the pair of the same name, so that a pair that takes other
// entries fails here rather than passing with the same wrong entries in test and program.
constexpr uint8_t ColourSetAttribute(ui::ColourPair pair) {
  const ui::ColourValues& set = ui::kColourSet;
  return static_cast<uint8_t>(set[ui::BackgroundEntry(pair) - 1] * 16 +
                              set[ui::ForegroundEntry(pair) - 1]);
}
static_assert(ColourSetAttribute(ui::ColourPair::kNormal) == kNormal);
static_assert(ColourSetAttribute(ui::ColourPair::kWarningText) == kWarningText);
static_assert(ColourSetAttribute(ui::ColourPair::kWarningFrame) == kWarningText);
static_assert(ColourSetAttribute(ui::ColourPair::kWarningButton) == kWarningButton);
static_assert(ColourSetAttribute(ui::ColourPair::kEditorField) == kEditorField);
static_assert(ColourSetAttribute(ui::ColourPair::kMenuText) == kMenuText);
static_assert(ColourSetAttribute(ui::ColourPair::kMenuFrame) == kMenuText);
static_assert(ColourSetAttribute(ui::ColourPair::kMenuHighlight) == kMenuHighlight);
static_assert(ColourSetAttribute(ui::ColourPair::kMenuHotLetter) == kMenuHotLetter);
static_assert(ColourSetAttribute(ui::ColourPair::kTitleText) == kTitleText);
static_assert(ColourSetAttribute(ui::ColourPair::kTitleFrame) == kTitleText);
static_assert(ColourSetAttribute(ui::ColourPair::kHelpText) == kHelpText);
static_assert(ColourSetAttribute(ui::ColourPair::kHelpFrame) == kHelpText);
static_assert(ColourSetAttribute(ui::ColourPair::kHelpHighlight) == kHelpHighlight);
static_assert(ColourSetAttribute(ui::ColourPair::kHelpHotLetter) == kHelpHotLetter);

// Box characters of code page 437.
inline constexpr char kTopLeft = '\xDA';
inline constexpr char kTopRight = '\xBF';
inline constexpr char kBottomLeft = '\xC0';
inline constexpr char kBottomRight = '\xD9';
inline constexpr char kHorizontal = '\xC4';
inline constexpr char kVertical = '\xB3';
inline constexpr char kDoubleTopLeft = '\xC9';
inline constexpr char kDoubleTopRight = '\xBB';
inline constexpr char kDoubleBottomLeft = '\xC8';
inline constexpr char kDoubleBottomRight = '\xBC';
inline constexpr char kDoubleHorizontal = '\xCD';
inline constexpr char kDoubleVertical = '\xBA';

class ToolkitTest : public test_support::ProgramTest {
 protected:
  using Body = std::function<void(ui::Toolkit&)>;
  using ProgramFixture::RunToolkit;
};

// The screen as it is at this moment of the run.
inline Snapshot Now(ui::Toolkit& tk) {
  return frontend::TakeSnapshot(tk.pc.Video());
}

using test_support::FillScreen;

// The attributes of a run of cells, as ints so that a failure prints numbers.
inline std::vector<int> Attrs(const Snapshot& s, int fromColumn, int toColumn, int row) {
  std::vector<int> attrs;
  for (int column = fromColumn; column <= toColumn; ++column) attrs.push_back(s.Attr(column, row));
  return attrs;
}

inline std::vector<int> Same(int count, uint8_t attr) {
  return std::vector<int>(static_cast<std::size_t>(count), attr);
}

// Text padded with blanks to a width.
inline std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// Help files in the format of the help viewer: pages of 15 lines of 43 bytes (40 bytes of
// text, the marker byte, CR LF); the 40-byte text parts of lines 14 and 15 hold the page's
// topic list.
struct HelpPage {
  HelpPage(std::vector<std::string> text, bool isFirst = true, bool isLast = true,
           std::string topicList = "")
      : lines(std::move(text)), first(isFirst), last(isLast), topics(std::move(topicList)) {}
  std::vector<std::string> lines;  // lines 1 to 13
  bool first;                      // "b" in byte 41 of line 1
  bool last;                       // "e" in byte 41 of line 15
  std::string topics;              // up to 80 characters
};

inline std::string HelpText(const std::vector<HelpPage>& pages) {
  std::string file;
  for (const HelpPage& page : pages) {
    const std::string topics = Padded(page.topics, 80);
    for (int line = 1; line <= 15; ++line) {
      std::string text;
      if (line <= 13 && static_cast<std::size_t>(line) <= page.lines.size()) {
        text = page.lines[static_cast<std::size_t>(line - 1)];
      }
      if (line == 14) text = topics.substr(0, 40);
      if (line == 15) text = topics.substr(40, 40);
      char marker = ' ';
      if (line == 1 && page.first) marker = 'b';
      if (line == 15 && page.last) marker = 'e';
      file += Padded(text, 40) + marker + "\r\n";
    }
  }
  return file;
}

// Line pairs of topic name and page number text.
inline std::string HelpIndex(const std::vector<std::pair<std::string, std::string>>& entries) {
  std::string file;
  for (const auto& [name, page] : entries) file += name + "\r\n" + page + "\r\n";
  return file;
}

}  // namespace ui_test
