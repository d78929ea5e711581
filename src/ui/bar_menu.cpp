/*
 * Shows blank-separated words as a menu in a row or column and returns the one picked with the
 * arrows and Enter or by its first letter, or the exit key pressed. BarMenu builds a Menu, which
 * parses the words into entries, turns the previous result into a starting entry and hands it to
 * Run. Run draws through Start, then reads keys until one ends the menu. Entries are numbered from
 * 1; chosen_ is the entry wanted and highlighted_ the one painted as such, and the loop repaints
 * when they differ.
 */
#include "ui/bar_menu.h"

#include <algorithm>
#include <vector>

#include "text/string_helpers.h"
#include "ui/toolkit.h"

namespace ui {

namespace {

// Words after the 25th are not parsed, so they are neither drawn nor selectable.
constexpr std::size_t kMaxItems = 25;
constexpr std::size_t kMaxItemLength = 80;
constexpr std::size_t kMaxTopicLength = 12;

// One entry, with the absolute screen position of its first character.
struct Item {
  std::string text;
  int16_t column = 0;
  int16_t row = 0;
};

// The style letters, in any order; other letters are ignored. 'w' gives the menu a window of its
// own. 'n' makes it draw itself at every start and take itself off after a selection; without 'n'
// it stays on the screen and can be resumed.
struct Style {
  bool horizontal = false;
  bool frame = false;
  bool window = false;
  bool renew = false;
  bool noHotLetters = false;
  explicit Style(std::string_view s) {
    for (const char c : s) {
      horizontal |= c == 'h';
      frame |= c == 'r';
      window |= c == 'w';
      renew |= c == 'n';
      noHotLetters |= c == 'o';
    }
  }
};

class Menu {
 public:
  Menu(Toolkit& tk, std::string_view items, int16_t x, int16_t y, std::string_view exitKeys,
       std::string_view style)
      : tk_(tk),
        console_(tk.screen.console),
        video_(tk.screen.video),
        output_(tk.screen.text),
        x_(x),
        y_(y),
        exitKeys_(exitKeys),
        style_(style) {
    // Parse reads the position, the exit keys and the style, so it runs after they are set.
    Parse(items);
  }

  // Finds the entry that begins where result first occurs in the items: in "Ja Nein", "Nein" is at
  // offset 3, the second start, which gives 2. An entry cut to 80 characters is still found, as
  // its beginning is enough. 0 means no entry, and Start then draws the menu from the first one.
  int InitialChoice(std::string_view result) const {
    if (result.empty()) return 0;
    const auto at = items_.find(result);
    if (at == std::string::npos) return 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      if (starts_[i] == at) return static_cast<int>(i) + 1;
    }
    return 0;
  }

  // Runs the menu; returns the result text.
  std::string Run(int choice);

 private:
  void Parse(std::string_view items);
  void Start(int choice);
  void DrawItem(int n, bool highlighted);
  void MoveHighlight();
  void Clear(int16_t left, int16_t top, int16_t right, int16_t bottom, ColourPair pair);
  void TakeOff();
  int Count() const { return static_cast<int>(entries_.size()); }

  Toolkit& tk_;
  screen::Console& console_;
  screen::Video& video_;
  screen::TextOutput& output_;
  int16_t x_, y_;
  std::string items_;
  std::string exitKeys_;
  Style style_;
  std::vector<Item> entries_;
  // Zero-based offsets of the entries in items_, parallel to entries_.
  std::vector<std::size_t> starts_;
  std::string hotLetters_;
  // Whether first letters are marked and select entries; it holds for the whole menu, not for
  // single entries.
  bool hotOn_ = true;
  int16_t width_ = 0;
  // The number of rows less one, so that y_ + height_ is the last row of a menu without a frame.
  int16_t height_ = 0;
  int chosen_ = 0;
  int highlighted_ = 0;
  // Keeps a redraw from making a second window, and TakeOff from removing one that this object did
  // not make.
  bool windowMade_ = false;
};

void Menu::Parse(std::string_view items) {
  items_ = std::string(items);
  hotLetters_ = exitKeys_;
  const int16_t r = style_.frame ? 1 : 0;
  std::size_t longest = 0;
  std::size_t pos = 0;
  while (pos < items_.size() && entries_.size() < kMaxItems) {
    while (pos < items_.size() && items_[pos] == ' ') ++pos;
    if (pos >= items_.size()) break;
    const std::size_t start = pos;
    while (pos < items_.size() && items_[pos] != ' ') ++pos;
    Item item;
    item.text = items_.substr(start, std::min(pos - start, kMaxItemLength));
    // A first letter that repeats an earlier one or an exit key would be ambiguous, and switches
    // hot letters off for all entries: in "Ja Nein Neu" the second "N" does so.
    if (hotOn_ && hotLetters_.find(item.text[0]) != std::string::npos) hotOn_ = false;
    if (hotOn_) hotLetters_.push_back(item.text[0]);
    longest = std::max(longest, item.text.size());
    const auto i = static_cast<int16_t>(entries_.size());
    if (style_.horizontal) {
      // A row keeps the spacing of the items string: with x_ = 10 and no frame, "Nein" in "Ja
      // Nein" starts at offset 4 and stands in column 14.
      item.column = static_cast<int16_t>(x_ + r + static_cast<int16_t>(start));
      item.row = static_cast<int16_t>(y_ + r);
    } else {
      // The text is set in by one column; with the 2 added to the longest item, the bar has a
      // blank on either side of it.
      item.column = static_cast<int16_t>(x_ + 1 + r);
      item.row = static_cast<int16_t>(y_ + r + i);
    }
    entries_.push_back(item);
    starts_.push_back(start);
  }
  if (style_.noHotLetters) hotOn_ = false;
  width_ =
      style_.horizontal ? static_cast<int16_t>(items_.size()) : static_cast<int16_t>(longest + 2);
  height_ = style_.horizontal ? 0 : static_cast<int16_t>(Count() - 1);
}

// Every menu lies inside the console window it is drawn in; cutting its rectangles at the
// window's edges keeps items wider than that window (from an outside help file) from
// painting over the frame and the screen beside it.
void Menu::Clear(int16_t left, int16_t top, int16_t right, int16_t bottom, ColourPair pair) {
  const screen::Rect& window = console_.Window();
  left = std::max(left, window.left);
  top = std::max(top, window.top);
  right = std::min(right, window.right);
  bottom = std::min(bottom, window.bottom);
  // Nothing is left of a rectangle that lies wholly outside the window.
  if (left > right || top > bottom) return;
  const Colours colours = tk_.colours.Pair(pair);
  output_.ScrollRect(left, top, right, bottom, 0, colours.foreground, colours.background, true);
}

void Menu::DrawItem(int n, bool highlighted) {
  // Makes a number without an entry harmless, as in a menu with no items.
  if (n < 1 || n > Count()) return;
  const Item& item = entries_[static_cast<std::size_t>(n - 1)];
  // An item on a row outside the console window (a topic list with more items than its
  // window has rows) is not drawn: it would be written onto the screen beneath the window.
  const screen::Rect& window = console_.Window();
  if (item.row < window.top || item.row > window.bottom) return;
  const ColourPair pair = highlighted ? ColourPair::kMenuHighlight : ColourPair::kMenuText;
  // In a column the bar spans the full menu width, so it is painted before the text; in a row only
  // the word's own cells change colour.
  if (!style_.horizontal) {
    Clear(static_cast<int16_t>(item.column - 1), item.row,
          static_cast<int16_t>(item.column - 1 + width_ - 1), item.row, pair);
  }
  const ColourSet& c = tk_.colours;
  video_.PlaceCursor(item.column, item.row);
  console_.SetForeground(c.Foreground(pair));
  console_.SetBackground(c.Background(pair));
  console_.Write(item.text);
  // Writes the first letter again in its own colours; the highlighted entry goes without.
  if (!highlighted && hotOn_) {
    video_.PlaceCursor(item.column, item.row);
    console_.SetForeground(c.Foreground(ColourPair::kMenuHotLetter));
    console_.SetBackground(c.Background(ColourPair::kMenuHotLetter));
    console_.Write(item.text[0]);
  }
}

void Menu::MoveHighlight() {
  // The old entry is repainted first, while highlighted_ still holds its number.
  DrawItem(highlighted_, false);
  highlighted_ = chosen_;
  DrawItem(highlighted_, true);
}

void Menu::Start(int choice) {
  chosen_ = choice;
  // A valid choice without 'n' draws nothing. Setting highlighted_ equal to chosen_ also keeps Run
  // from repainting.
  if (choice >= 1 && choice <= Count() && !style_.renew) {
    highlighted_ = choice;  // resumed: the menu is still on the screen
    return;
  }
  const int16_t r = style_.frame ? 1 : 0;
  const ColourSet& c = tk_.colours;
  if (style_.window && !windowMade_) {
    // With a frame the right edge is x_ + width_ + 1, the same as in DrawFrame below: x_ = 5 and
    // width_ = 10 give 16 in both.
    const screen::Rect area = {x_, y_, static_cast<int16_t>(x_ + width_ - 1 + 2 * r),
                               static_cast<int16_t>(y_ + height_ + 2 * r)};
    tk_.windows.Make({area, c.Pair(ColourPair::kMenuText), screen::kNoFrame, {}});
    tk_.windows.Disp(tk_.windows.MaxMakedWin());
    windowMade_ = true;
  }
  if (style_.frame) {
    output_.DrawFrame(x_, y_, static_cast<int16_t>(x_ + width_ + 1),
                      static_cast<int16_t>(y_ + height_ + 2), screen::kSingleFrame,
                      c.Foreground(ColourPair::kMenuFrame), c.Background(ColourPair::kMenuFrame));
    Clear(static_cast<int16_t>(x_ + 1), static_cast<int16_t>(y_ + 1),
          static_cast<int16_t>(x_ + width_), static_cast<int16_t>(y_ + 1 + height_),
          ColourPair::kMenuText);
  } else if (style_.horizontal) {
    // Colours the gaps between the words as well. A column without a frame needs no such step,
    // because each entry paints its whole bar.
    Clear(x_, y_, static_cast<int16_t>(x_ + width_ - 1), y_, ColourPair::kMenuText);
  }
  video_.SetCursorHidden(true);
  if (chosen_ < 1 || chosen_ > Count()) chosen_ = 1;
  for (int n = 1; n <= Count(); ++n) DrawItem(n, false);
  highlighted_ = chosen_;
  DrawItem(chosen_, true);
}

void Menu::TakeOff() {
  const int16_t r = style_.frame ? 1 : 0;
  // Clears the frame too, in the normal pair. A caller whose background differs sets that pair
  // beforehand, as Alert does.
  Clear(x_, y_, static_cast<int16_t>(x_ + width_ - 1 + 2 * r),
        static_cast<int16_t>(y_ + height_ + 2 * r), ColourPair::kNormal);
  if (windowMade_) {
    tk_.windows.Zap();
    windowMade_ = false;
  }
}

std::string Menu::Run(int choice) {
  Keyboard& keys = tk_.keys;
  Start(choice);
  for (;;) {
    if (chosen_ != highlighted_) MoveHighlight();
    const Key read = keys.GetKey();
    // Tested on the key as read, before mapping, so "?" cannot serve as an exit key.
    if (read == Key::Plain('?')) {
      keys.HelpKey();
      Start(chosen_);
      continue;
    }
    const Key mapped = Keyboard::MapKey(read);
    const uint8_t k = mapped.code;  // movement, Enter and ESC by the code alone
    const uint8_t previous = style_.horizontal ? key::kLeft : key::kUp;
    const uint8_t next = style_.horizontal ? key::kRight : key::kDown;
    if (k == previous) {
      // Both directions wrap around: from the first entry to the last, and below from the last to
      // the first.
      chosen_ = chosen_ <= 1 ? Count() : chosen_ - 1;
      continue;
    }
    if (k == next) {
      chosen_ = chosen_ >= Count() ? 1 : chosen_ + 1;
      continue;
    }
    std::string result;
    if (k == key::kEnter) {
      if (Count() == 0) return {};  // a blank items string has nothing to select
      if (chosen_ < 1 || chosen_ > Count()) chosen_ = 1;
      result = entries_[static_cast<std::size_t>(chosen_ - 1)].text;
    } else if (k == key::kEsc) {
      TakeOff();
      // Exit keys come before hot letters and must match in case. The result is the key itself,
      // not an entry's text.
      return {};
    } else if (exitKeys_.find(static_cast<char>(k)) != std::string::npos && !mapped.extended) {
      result = std::string(1, static_cast<char>(k));
    } else if (hotOn_ && !mapped.extended) {
      // Both sides are raised to upper case, umlauts included, so the case typed does not matter.
      // A letter that fits no entry is ignored.
      const char wanted = text::UpCaseGerman(static_cast<char>(k));
      int found = 0;
      for (int n = 1; n <= Count() && found == 0; ++n) {
        if (text::UpCaseGerman(entries_[static_cast<std::size_t>(n - 1)].text[0]) == wanted) {
          found = n;
        }
      }
      if (found == 0) continue;
      chosen_ = found;
      // Needed here because the return below skips the repaint at the head of the loop.
      MoveHighlight();
      result = entries_[static_cast<std::size_t>(chosen_ - 1)].text;
    } else {
      continue;
    }
    if (style_.renew) TakeOff();
    return result;
  }
}

}  // namespace

std::string BarMenu(Toolkit& tk, const MenuDesign& design, std::string_view previous) {
  Menu menu(tk, design.items, design.column, design.row, design.exitKeys, design.style);
  const int first = menu.InitialChoice(previous);
  screen::Video& video = tk.screen.video;
  // A resumed menu leaves Start before the cursor is hidden there, so it is hidden here.
  video.SetCursorHidden(true);
  const bool helpWasOpen = tk.keys.HelpOpen();
  const std::string savedTopic = tk.HelpTopic;
  // While help is open the topic is left alone, both here and when the saved one would be put
  // back.
  if (!helpWasOpen && !design.topic.empty())
    tk.HelpTopic = std::string(design.topic.substr(0, kMaxTopicLength));
  std::string choice = menu.Run(first);
  video.SetCursorHidden(false);
  screen::Console& console = tk.screen.console;
  // Drawing entries leaves the console in menu colours; text written after the menu should get the
  // normal pair.
  console.SetForeground(tk.colours.Foreground(ColourPair::kNormal));
  console.SetBackground(tk.colours.Background(ColourPair::kNormal));
  if (!tk.keys.HelpOpen()) tk.HelpTopic = savedTopic;
  return choice;
}

}  // namespace ui
