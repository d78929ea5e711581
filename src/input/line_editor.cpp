#include "input/line_editor.h"

#include <algorithm>
#include <array>

#include "machine/attribute.h"
#include "ui/toolkit.h"

namespace input {

namespace {

constexpr char kFill = '\xB0';  // light shade: the free cells of a LineEdit field
constexpr std::string_view kReplaceIndicator = "\xB1\xB1 Ersetzen \xB1\xB1";
constexpr std::string_view kInsertIndicator = "\xB1\xB1 Einf\x81gen \xB1\xB1";
static_assert(kReplaceIndicator.size() == 14 && kInsertIndicator.size() == 14);

// The mode indicator's cells in absolute screen coordinates.
constexpr int16_t kIndicatorLeft = 55;
constexpr int16_t kIndicatorRight = 68;
constexpr int16_t kIndicatorRow = 25;
constexpr int16_t kIndicatorCells = kIndicatorRight - kIndicatorLeft + 1;
using IndicatorCells = std::array<uint8_t, 2 * kIndicatorCells>;

constexpr uint8_t kFirstCharacter = 32;
constexpr uint8_t kCtrlBackspace = 127;

bool IsSeparator(char c) {
  return WordSeparators.find(c) != std::string_view::npos;
}

bool IsExitKey(std::string_view exitKeys, uint8_t code) {
  return exitKeys.find(static_cast<char>(code)) != std::string_view::npos;
}

// Both editors read keys alike: F1 opens the help inside GetKey, and a translated cursor
// key counts as its plain control code from then on. Commands and exit keys are then told
// by the code alone, so an extended key whose scan code is a command's code acts as it.
ui::Key ReadMappedKey(ui::Toolkit& tk) {
  return ui::Keyboard::MapKey(tk.keys.GetKey());
}

// One run of LineEdit: the text, the cursor offset and the saved indicator cells. The text
// goes to the screen as glyphs: a control character typed with Ctrl-P shows in its cell
// instead of moving the cursor out of the field.
class LineSession {
 public:
  LineSession(ui::Toolkit& tk, bool& insertMode, std::string& text, int16_t fieldLength,
              int16_t column, int16_t row)
      : tk_(tk),
        console_(tk.screen.console),
        insertMode_(insertMode),
        text_(text),
        fieldLength_(fieldLength),
        column_(column),
        row_(row) {}

  uint8_t Run(std::string_view exitKeys) {
    SetUp();
    for (;;) {
      console_.MoveTo(static_cast<int16_t>(column_ + cursor_), row_);
      const ui::Key key = ReadMappedKey(tk_);
      const uint8_t code = key.code;
      bool handled = true;
      if (IsTyped(key)) {
        Type(static_cast<char>(code));
      } else {
        handled = Command(code);
      }
      const bool exit = IsExitKey(exitKeys, code);
      if (exit) {
        End();
        return code;
      }
      if (!handled) tk_.keys.Beep();
    }
  }

 private:
  int Length() const { return static_cast<int>(text_.size()); }

  // Code 127 (Ctrl-Backspace) is a deletion command, not a character.
  static bool IsTyped(ui::Key key) {
    return key.code >= kFirstCharacter && key.code != kCtrlBackspace && !key.extended;
  }

  void WriteFill(int count) {
    if (count > 0) console_.Write(std::string(static_cast<std::size_t>(count), kFill));
  }

  void SetUp() {
    console_.MoveTo(column_, row_);
    console_.WriteGlyphs(text_);
    WriteFill(fieldLength_ - Length());
    tk_.screen.windows.CopyRegion(kIndicatorLeft, kIndicatorRow, kIndicatorRight, kIndicatorRow,
                                  saved_.data(), false);
    ShowIndicator();
    cursor_ = 0;
  }

  void ShowIndicator() {
    const ui::ColourPair field = ui::ColourPair::kEditorField;
    const auto foreground =
        static_cast<int16_t>(tk_.colours.Foreground(field) & ~machine::kBlinkBit);
    const int16_t background = tk_.colours.Background(field);
    tk_.screen.text.WriteCells(kIndicatorLeft, kIndicatorRow,
                               insertMode_ ? kInsertIndicator : kReplaceIndicator, kIndicatorCells,
                               foreground, background, 0);
  }

  void End() {
    tk_.screen.windows.CopyRegion(kIndicatorLeft, kIndicatorRow, kIndicatorRight, kIndicatorRow,
                                  saved_.data(), true);
    console_.MoveTo(static_cast<int16_t>(column_ + Length()), row_);
    const int blanks = fieldLength_ - Length();
    if (blanks > 0) console_.Write(std::string(static_cast<std::size_t>(blanks), ' '));
  }

  void Type(char c) {
    if (cursor_ >= fieldLength_) {
      tk_.keys.Beep();
      return;
    }
    const auto at = static_cast<std::size_t>(cursor_);
    if (insertMode_) {
      // A full field loses its last character to make room.
      if (Length() >= fieldLength_) text_.resize(static_cast<std::size_t>(fieldLength_ - 1));
      text_.insert(at, 1, c);
      ++cursor_;
      console_.WriteGlyphs(std::string_view(text_).substr(at));
      return;
    }
    if (cursor_ == Length()) {
      text_.push_back(c);
    } else {
      text_[at] = c;
    }
    ++cursor_;
    console_.WriteGlyphs(std::string_view(&c, 1));
  }

  // The editing commands; false for a code that is none of them.
  bool Command(uint8_t code) {
    switch (code) {
      case ui::key::kLeft:
        if (cursor_ > 0) {
          --cursor_;
        } else {
          tk_.keys.Beep();
        }
        return true;
      case ui::key::kRight:
        if (cursor_ < Length()) {
          ++cursor_;
        } else {
          tk_.keys.Beep();
        }
        return true;
      case ui::key::kHome:
        WordLeft();
        return true;
      case ui::key::kEnd:
        WordRight();
        return true;
      case ui::key::kBackspace:
      case kCtrlBackspace:
        Backspace();
        return true;
      case ui::key::kDel:
        Delete();
        return true;
      case ui::key::kCtrlT:
        WriteFill(Length() - cursor_);
        text_.resize(static_cast<std::size_t>(cursor_));
        return true;
      case ui::key::kCtrlY:
        cursor_ = 0;
        console_.MoveTo(column_, row_);
        WriteFill(Length());
        text_.clear();
        return true;
      case ui::key::kIns:
        insertMode_ = !insertMode_;
        ShowIndicator();
        return true;
      case ui::key::kCtrlP:
        Literal();
        return true;
      default:
        return false;
    }
  }

  // The cursor lands on the first character of the word left of it.
  void WordLeft() {
    if (cursor_ == 0) {
      tk_.keys.Beep();
      return;
    }
    while (cursor_ > 0 && IsSeparator(text_[static_cast<std::size_t>(cursor_ - 1)])) --cursor_;
    while (cursor_ > 0 && !IsSeparator(text_[static_cast<std::size_t>(cursor_ - 1)])) --cursor_;
  }

  // The cursor lands on the first character of the next word, or at the end of the text.
  void WordRight() {
    if (cursor_ == Length()) {
      tk_.keys.Beep();
      return;
    }
    while (cursor_ < Length() && !IsSeparator(text_[static_cast<std::size_t>(cursor_)])) ++cursor_;
    while (cursor_ < Length() && IsSeparator(text_[static_cast<std::size_t>(cursor_)])) ++cursor_;
  }

  void Backspace() {
    if (cursor_ == 0) {
      tk_.keys.Beep();
      return;
    }
    const auto at = static_cast<std::size_t>(cursor_ - 1);
    text_.erase(at, 1);
    console_.Write('\b');
    console_.WriteGlyphs(std::string_view(text_).substr(at));
    WriteFill(1);
    --cursor_;
  }

  // At the end of the text Del does nothing, silently.
  void Delete() {
    if (cursor_ >= Length()) return;
    const auto at = static_cast<std::size_t>(cursor_);
    text_.erase(at, 1);
    console_.WriteGlyphs(std::string_view(text_).substr(at));
    WriteFill(1);
  }

  // The next key as typed, control characters included; an extended key is dropped.
  void Literal() {
    if (cursor_ >= fieldLength_) {
      tk_.keys.Beep();
      return;
    }
    const ui::Key key = tk_.keys.GetKey();
    if (!key.extended) Type(static_cast<char>(key.code));
  }

  ui::Toolkit& tk_;
  screen::Console& console_;
  bool& insertMode_;
  std::string& text_;
  const int fieldLength_;
  const int16_t column_;
  const int16_t row_;
  int cursor_ = 0;  // the cursor offset: characters left of the cursor
  IndicatorCells saved_{};
};

// Where the X positions of a mask begin and end, 1-based; a mask without X gives
// first = its length and last = 1.
struct MaskRange {
  int firstX = 0;
  int lastX = 0;
};

MaskRange FindInputPositions(std::string_view mask) {
  const std::size_t first = mask.find('X');
  if (first == std::string_view::npos) {
    const int length = static_cast<int>(mask.size());
    return {length, std::min(1, length)};
  }
  return {static_cast<int>(first) + 1, static_cast<int>(mask.rfind('X')) + 1};
}

// Missing input positions show the mask's X; fixed characters are forced into place.
void FitToMask(std::string& text, std::string_view mask) {
  for (std::size_t i = 0; i < mask.size(); ++i) {
    if (text.size() <= i) {
      text.push_back(mask[i]);
    } else if (mask[i] != 'X') {
      text[i] = mask[i];
    }
  }
  text.resize(mask.size());
}

}  // namespace

void Editor::LineEdit(std::string& text, int16_t fieldLength, int16_t column, int16_t row,
                      std::string_view exitKeys, uint8_t& endKey) {
  LineSession session(tk, InsertMode, text, fieldLength, column, row);
  endKey = session.Run(exitKeys);
}

void Editor::MaskEdit(std::string& text, std::string_view mask, int16_t column, int16_t row,
                      std::string_view exitKeys, uint8_t& endKey) {
  screen::Console& console = tk.screen.console;
  const auto [firstX, lastX] = FindInputPositions(mask);
  const auto isInput = [&mask](int position) {
    return mask[static_cast<std::size_t>(position - 1)] == 'X';
  };
  FitToMask(text, mask);
  console.MoveTo(column, row);
  console.Write(text);
  int cursor = std::max(firstX - 1, 0);  // the cursor offset within the mask
  for (;;) {
    console.MoveTo(static_cast<int16_t>(column + cursor), row);
    const ui::Key key = ReadMappedKey(tk);
    const uint8_t code = key.code;
    bool handled = true;
    if (code >= kFirstCharacter && !key.extended) {
      if (cursor < lastX) {
        ++cursor;
        text[static_cast<std::size_t>(cursor - 1)] = static_cast<char>(code);
        console.Write(static_cast<char>(code));
        while (cursor < lastX && !isInput(cursor + 1)) ++cursor;
      } else {
        tk.keys.Beep();
      }
    } else if (code == ui::key::kLeft) {
      if (cursor > firstX - 1) {
        --cursor;
        while (cursor > firstX - 1 && !isInput(cursor + 1)) --cursor;
      } else {
        tk.keys.Beep();
      }
    } else if (code == ui::key::kRight) {
      if (cursor < lastX) {
        ++cursor;
        while (cursor < lastX && !isInput(cursor + 1)) ++cursor;
      } else {
        tk.keys.Beep();
      }
    } else {
      handled = false;
    }
    if (IsExitKey(exitKeys, code)) {
      console.MoveTo(static_cast<int16_t>(column + static_cast<int16_t>(mask.size())), row);
      endKey = code;
      return;
    }
    if (!handled) tk.keys.Beep();
  }
}

}  // namespace input
