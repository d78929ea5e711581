/*
 * Drives LineEdit and MaskEdit with scripted keys and compares the text, the cursor, the beeps and
 * the screen cells with what is expected. Press queues the keys, and the Edit helper of each test
 * class runs the editor until an exit key returns or the keys run out. In the second case the edit
 * is abandoned where it stands, so the checks see a field still being edited. The two tables run
 * their cases on one shared machine and editor, so each case first calls ClearKeys, and the line
 * table also sets InsertMode, which outlives an edit.
 */
#include "input/line_editor.h"

#include <gtest/gtest.h>

#include <string>

#include "input/checked_input.h"
#include "input_fixture.h"

namespace input {
namespace {

// Shown in the field's unused cells while a line edit runs; a normal end turns these cells into
// blanks.
constexpr char kFill = '\xB0';
// Both indicators are 14 characters long, which is why the tests read columns 55 to 68 of row 25.
const std::string kReplaceIndicator = "\xB1\xB1 Ersetzen \xB1\xB1";
// The hex escape ends after 81 because g is no hex digit; a letter from a to f there would be
// taken into it.
const std::string kInsertIndicator = "\xB1\xB1 Einf\x81gen \xB1\xB1";
constexpr std::string_view kEnterEsc = "\r\x1B";

std::string Fill(int count) {
  return std::string(static_cast<std::size_t>(count), kFill);
}

// Edits a field at column 10, row 5, away from the left edge and from the indicator row, so
// offsets and absolute columns can't be confused.
class LineEditTest : public InputTest {
 protected:
  static constexpr int kColumn = 10;
  static constexpr int kRow = 5;

  // Edits until an exit key ends the edit; false when the keys ran out first.
  bool Edit(std::string& text, int16_t fieldLength, std::string_view exitKeys = kEnterEsc) {
    // False means the exception left LineEdit at its wait for a key. Tests still read the text and
    // the screen afterwards, so the editor has to update both with each key and must not restore
    // the indicator while unwinding.
    try {
      editor.LineEdit(text, fieldLength, kColumn, kRow, exitKeys, endKey);
      return true;
    } catch (const OutOfKeys&) {
      return false;
    }
  }
  // The cursor offset inside the field.
  int Offset() const { return CursorColumn() - kColumn; }
  // Distinct characters and attributes under the indicator.
  void FillIndicatorCells() {
    // Column 55 gets 'a' with attribute 55, column 68 gets 'n' with attribute 68, so a cell
    // restored in the wrong place or with the wrong colour shows up.
    for (int column = 55; column <= 68; ++column) {
      Put(column, 25, static_cast<uint8_t>('a' + column - 55), static_cast<uint8_t>(column));
    }
  }

  uint8_t endKey = 0;
};

TEST_F(LineEditTest, SetUpShowsTextFillAndIndicator) {
  // The blink bit does not reach the indicator.
  tk.colours.SetPair(ui::ColourPair::kEditorField, {14 + 128, 4});
  std::string text = "abc";
  EXPECT_FALSE(Edit(text, 8));
  // Nine cells are read for a field of eight: three of text, five of fill, and one beyond the
  // field that must stay blank.
  EXPECT_EQ(Text(kColumn, kRow, 9), "abc" + Fill(5) + " ");
  EXPECT_EQ(Text(55, 25, 14), kReplaceIndicator);
  // Background 4 gives 0x40 and foreground 142 without its 128 gives 0x0E, together 0x4E.
  for (int column = 55; column <= 68; ++column) EXPECT_EQ(Attr(column, 25), 0x4E) << column;
  EXPECT_EQ(Attr(54, 25), 0x07);
  EXPECT_EQ(Attr(69, 25), 0x07);
  EXPECT_EQ(Offset(), 0);
  EXPECT_EQ(CursorRow(), kRow);
  EXPECT_EQ(Beeps(), 0);
}

TEST_F(LineEditTest, EndRestoresIndicatorCellsAndBlanksFill) {
  FillIndicatorCells();
  Put(kColumn + 8, kRow, '#', 0x07);  // the cell right of the field stays
  std::string text = "abc";
  // The d overwrites the a, then Ins, Ctrl-V and Ins toggle the mode three times, so it ends as
  // insert.
  Press({'d', scan::kIns, '\x16', scan::kIns, '\r'});
  ASSERT_TRUE(Edit(text, 8));
  EXPECT_EQ(text, "dbc");
  EXPECT_EQ(endKey, 13);
  EXPECT_EQ(Text(kColumn, kRow, 9), "dbc     #");
  EXPECT_EQ(Text(55, 25, 14), "abcdefghijklmn");
  for (int column = 55; column <= 68; ++column) EXPECT_EQ(Attr(column, 25), column) << column;
  // The cursor ends behind the whole field, at column 18, not behind the three characters of text.
  EXPECT_EQ(CursorColumn(), kColumn + 8);
  EXPECT_EQ(Beeps(), 0);
  EXPECT_TRUE(editor.InsertMode);
}

TEST_F(LineEditTest, FieldInsideConsoleWindowIndicatorStaysAbsolute) {
  // Field positions count from the window's corner: column 10, row 5 becomes column 30, row 15 of
  // the screen. The indicator's row 25 lies outside the window.
  s.console.SetWindow(21, 11, 60, 20);
  std::string text = "xy";
  EXPECT_FALSE(Edit(text, 4));
  EXPECT_EQ(Text(20 + kColumn, 10 + kRow, 4), "xy" + Fill(2));
  EXPECT_EQ(Text(55, 25, 14), kReplaceIndicator);
  EXPECT_EQ(CursorColumn(), 20 + kColumn);
  EXPECT_EQ(CursorRow(), 10 + kRow);
}

// One run of LineEdit without an exit key; the expected values describe the state when the keys
// run out, not after a finished edit.
struct EditCase {
  const char* name;
  std::string text;
  int16_t fieldLength;
  bool insert;
  Keys keys;
  std::string expectText;
  int expectOffset;
  int expectBeeps;
  std::string expectField;  // the field's cells while the edit still runs
};

// In a full field, insert mode pushes the last character out: abcde with X typed at offset 2
// becomes abXcd. With the cursor behind the last character nothing can move, so the key only
// beeps. Literals such as "\x01" "ab" are split because a and b are hex digits and would otherwise
// join the escape.
TEST_F(LineEditTest, EditingCommands) {
  const std::string date = "12.05.1990";
  // Five steps right put the cursor on the second point of the date, so a word left has to pass
  // that point and stop at offset 3, the start of 05.
  const Keys toFive = {scan::kRight, scan::kRight, scan::kRight, scan::kRight, scan::kRight};
  const auto then = [](Keys keys, const Keys& more) {
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
  };
  // clang-format off
  const std::vector<EditCase> cases = {
    {"replace appends", "ab", 5, false, {scan::kEnd, 'c'}, "abc", 3, 0, "abc" + Fill(2)},
    {"replace overwrites", "abcd", 5, false, {'X'}, "Xbcd", 1, 0, "Xbcd" + Fill(1)},
    {"replace full field beeps", "abcde", 5, false, {scan::kEnd, 'x'}, "abcde", 5, 1, "abcde"},
    {"insert in the middle", "abc", 5, true, {scan::kRight, 'X'}, "aXbc", 2, 0, "aXbc" + Fill(1)},
    {"insert full field drops last", "abcde", 5, true, {scan::kRight, scan::kRight, 'X'},
     "abXcd", 3, 0, "abXcd"},
    {"insert full field at end beeps", "abcde", 5, true, {scan::kEnd, 'X'}, "abcde", 5, 1, "abcde"},
    {"typed code 128 and above", "", 3, false, {'\x84', '\xE1'}, "\x84\xE1", 2, 0,
     "\x84\xE1" + Fill(1)},
    {"left at start beeps", "ab", 5, false, {scan::kLeft}, "ab", 0, 1, "ab" + Fill(3)},
    {"right at end beeps", "ab", 5, false, {scan::kRight, scan::kRight, scan::kRight}, "ab", 2, 1,
     "ab" + Fill(3)},
    {"ctrl-d ctrl-s", "abc", 5, false, {'\x04', '\x04', '\x13'}, "abc", 1, 0, "abc" + Fill(2)},
    {"word left stops after the point", date, 10, false, then(toFive, {scan::kHome}), date, 3, 0,
     date},
    {"word left by ctrl-left", date, 10, false, then(toFive, {scan::kCtrlLeft}), date, 3, 0, date},
    {"word left by ctrl-a", date, 10, false, then(toFive, {'\x01'}), date, 3, 0, date},
    {"word left skips separators first", "foo, bar", 8, false, {scan::kEnd, scan::kHome},
     "foo, bar", 0, 0, "foo, bar"},
    {"word left at start beeps", "abc", 5, false, {scan::kHome}, "abc", 0, 1, "abc" + Fill(2)},
    {"word right to next word", date, 10, false, {scan::kEnd}, date, 3, 0, date},
    {"word right on the last word", date, 10, false, {scan::kEnd, scan::kEnd, scan::kEnd}, date,
     10, 0, date},
    {"word right at end beeps", "ab cd", 5, false, {'\x06', '\x06', scan::kCtrlRight}, "ab cd", 5,
     1, "ab cd"},
    {"backspace at end", "abc", 5, false, {scan::kEnd, '\b'}, "ab", 2, 0, "ab" + Fill(3)},
    {"backspace in the middle", "abc", 5, false, {scan::kRight, scan::kRight, '\b'}, "ac", 1, 0,
     "ac" + Fill(3)},
    {"ctrl-backspace", "abc", 5, false, {scan::kRight, '\x7F'}, "bc", 0, 0, "bc" + Fill(3)},
    {"backspace at start beeps", "abc", 5, false, {'\b'}, "abc", 0, 1, "abc" + Fill(2)},
    {"del in the middle", "abc", 5, false, {scan::kRight, scan::kDel}, "ac", 1, 0, "ac" + Fill(3)},
    {"ctrl-g deletes", "abc", 5, false, {'\x07'}, "bc", 0, 0, "bc" + Fill(3)},
    {"del at end is silent", "abc", 5, false, {scan::kEnd, scan::kDel}, "abc", 3, 0,
     "abc" + Fill(2)},
    {"ctrl-t deletes to line end", "abcdef", 8, false, {scan::kRight, scan::kRight, '\x14'}, "ab",
     2, 0, "ab" + Fill(6)},
    {"ctrl-y clears the field", "abc", 5, false, {scan::kRight, '\x19'}, "", 0, 0, Fill(5)},
    {"ctrl-p ctrl-b types code 2", "", 4, false, {'\x10', '\x02'}, "\x02", 1, 0, "\x02" + Fill(3)},
    {"ctrl-p up types nothing", "ab", 4, false, {'\x10', scan::kUp}, "ab", 0, 0, "ab" + Fill(2)},
    {"ctrl-p f2 types nothing", "ab", 4, false, {'\x10', scan::kF2}, "ab", 0, 0, "ab" + Fill(2)},
    {"ctrl-p in a full field beeps", "abcd", 4, false, {scan::kEnd, '\x10'}, "abcd", 4, 1, "abcd"},
    {"ctrl-p inserts literally", "ab", 4, true, {'\x10', '\x01'}, "\x01" "ab", 1, 0,
     "\x01" "ab" + Fill(1)},
    {"tab is not handled", "ab", 4, false, {'\t'}, "ab", 0, 1, "ab" + Fill(2)},
    {"f2 is not handled", "ab", 4, false, {scan::kF2}, "ab", 0, 1, "ab" + Fill(2)},
    {"pgup is not handled", "ab", 4, false, {'\x12'}, "ab", 0, 1, "ab" + Fill(2)},
    {"f1 is consumed", "ab", 4, false, {scan::kF1}, "ab", 0, 0, "ab" + Fill(2)},
    // Commands go by the code alone: an Alt key whose scan code is a command's code acts as
    // that command (Alt-R has scan code 19, Alt-T 20).
    {"alt-r moves left as ctrl-s", "abc", 5, false, {scan::kRight, scan::Alt('r')}, "abc", 0, 0,
     "abc" + Fill(2)},
    {"alt-t deletes to line end as ctrl-t", "abcdef", 8, false,
     {scan::kRight, scan::kRight, scan::Alt('t')}, "ab", 2, 0, "ab" + Fill(6)},
    {"alt-x is no command", "ab", 4, false, {scan::Alt('x')}, "ab", 0, 1, "ab" + Fill(2)},
  };
  // clang-format on
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    ClearKeys();
    // Set for each case because the mode stays in the editor and would otherwise leak from the
    // case before.
    editor.InsertMode = c.insert;
    std::string text = c.text;
    Press(c.keys);
    // The keys of a case must not contain Enter or ESC, or the edit would end, blank the fill and
    // move the cursor.
    EXPECT_FALSE(Edit(text, c.fieldLength));
    EXPECT_EQ(text, c.expectText);
    EXPECT_EQ(Offset(), c.expectOffset);
    EXPECT_EQ(Beeps(), c.expectBeeps);
    EXPECT_EQ(Text(kColumn, kRow, c.fieldLength), c.expectField);
  }
}

TEST_F(LineEditTest, InsToggleRedrawsIndicator) {
  tk.colours.SetPair(ui::ColourPair::kEditorField, {15, 1});
  std::string text;
  Press({scan::kIns});
  EXPECT_FALSE(Edit(text, 4));
  EXPECT_TRUE(editor.InsertMode);
  EXPECT_EQ(Text(55, 25, 14), kInsertIndicator);
  EXPECT_EQ(Attr(55, 25), 0x1F);
  // The first edit was cut off with insert mode on, so this one starts in it and Ctrl-V switches
  // back to replace.
  Press({'\x16'});
  EXPECT_FALSE(Edit(text, 4));
  EXPECT_FALSE(editor.InsertMode);
  EXPECT_EQ(Text(55, 25, 14), kReplaceIndicator);
  EXPECT_EQ(Beeps(), 0);
}

TEST_F(LineEditTest, ModeCarriesToNextField) {
  std::string first = "abc";
  Press({scan::kIns, '\r'});
  ASSERT_TRUE(Edit(first, 5));
  std::string second = "xyz";
  Press("Q");
  EXPECT_FALSE(Edit(second, 5));
  EXPECT_EQ(Text(55, 25, 14), kInsertIndicator);
  // Replace mode would have given Qyz.
  EXPECT_EQ(second, "Qxyz");
}

TEST_F(LineEditTest, ExitKeys) {
  struct ExitCase {
    Key key;
    uint8_t endKey;
  };
  // Alt-O ends the edit as Down does: its scan code 24 is Down's code.
  const std::vector<ExitCase> cases = {
      {scan::kUp, 5}, {'\x05', 5}, {scan::kDown, 24}, {'\x18', 24},         {'\r', 13},
      {'\x1B', 27},   {'\n', 10},  {'\x1A', 26},      {scan::Alt('o'), 24},
  };
  for (const ExitCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.key);
    ClearKeys();
    std::string text = "ab";
    // The c overwrites the a, and F1 is swallowed without a beep or an end to the edit before the
    // exit key arrives.
    Press({'c', scan::kF1, c.key});
    ASSERT_TRUE(Edit(text, 5, FieldExitKeys));
    // The end key is a control code even for extended keys: Up reports 5 like Ctrl-E, Down 24 like
    // Ctrl-X.
    EXPECT_EQ(endKey, c.endKey);
    EXPECT_EQ(text, "cb");
    EXPECT_EQ(Beeps(), 0);
  }
}

TEST_F(LineEditTest, KeyOutsideExitSetDoesNotEnd) {
  std::string text = "ab";
  // Up and Ctrl-Z do end an edit when FieldExitKeys is passed; here the shorter set turns them
  // into unhandled keys.
  Press({scan::kUp, scan::kF1, '\x1A'});
  EXPECT_FALSE(Edit(text, 5));  // Enter and ESC only
  EXPECT_EQ(Beeps(), 2);        // Up and Ctrl-Z are not editing commands; F1 is silent
}

// Runs MaskEdit, where an X in the mask is a position to type in and other characters are fixed.
class MaskEditTest : public InputTest {
 protected:
  static constexpr int kColumn = 20;
  static constexpr int kRow = 3;

  bool Edit(std::string& text, std::string_view mask) {
    try {
      editor.MaskEdit(text, mask, kColumn, kRow, FieldExitKeys, endKey);
      return true;
    } catch (const OutOfKeys&) {
      return false;
    }
  }
  int Offset() const { return CursorColumn() - kColumn; }

  uint8_t endKey = 0;
};

// The expected text serves for both the string and the screen, since a mask field shows its own X
// characters instead of fill.
struct MaskCase {
  const char* name;
  std::string mask;
  std::string text;
  Keys keys;
  std::string expectText;
  int expectOffset;
  int expectBeeps;
};

// The starting text is laid over the mask position by position: 1234567 in XX.XX loses its 3 to
// the point and its 67 to the length, giving 12.45. The cursor stops only on X positions or behind
// the last one, so the second digit of a date moves it from offset 1 to 3.
TEST_F(MaskEditTest, Editing) {
  const std::string date = "XX.XX.XXXX";
  // clang-format off
  const std::vector<MaskCase> cases = {
    {"empty text shows the mask", date, "", {}, date, 0, 0},
    {"first digit", date, "", {'1'}, "1X.XX.XXXX", 1, 0},
    {"second digit jumps over the point", date, "", {'1', '2'}, "12.XX.XXXX", 3, 0},
    {"whole date", date, "", {'1', '2', '0', '5', '1', '9', '9', '0'}, "12.05.1990", 10, 0},
    {"typing past the last X beeps", "XX", "12", {'3', '4', '5'}, "34", 2, 1},
    {"fixed characters forced", "XX.XX", "1234567", {}, "12.45", 0, 0},
    {"short text padded with the mask", "XX.XX", "1-2", {}, "1-.XX", 0, 0},
    {"cursor starts on the first X", "(XX)", "", {'7'}, "(7X)", 2, 0},
    {"left at the first X beeps", "(XX)", "", {scan::kLeft}, "(XX)", 1, 1},
    {"left skips fixed characters", date, "", {scan::kRight, scan::kRight, '\x13'}, date, 1, 0},
    {"right to behind the last X", "XX", "", {'\x04', '\x04'}, "XX", 2, 0},
    {"right at the end beeps", "XX", "", {scan::kRight, scan::kRight, scan::kRight}, "XX", 2, 1},
    {"left from behind the last X", "XX.XX", "", {'\x04', '\x04', '\x04', '\x04', '\x13'},
     "XX.XX", 4, 0},
    {"backspace is not handled", "XX", "12", {'\b'}, "12", 0, 1},
    {"del is not handled", "XX", "12", {scan::kDel}, "12", 0, 1},
    {"home is not handled", "XX", "12", {scan::kHome}, "12", 0, 1},
    {"f2 is not handled", "XX", "12", {scan::kF2}, "12", 0, 1},
  };
  // clang-format on
  for (const MaskCase& c : cases) {
    SCOPED_TRACE(c.name);
    ClearKeys();
    std::string text = c.text;
    Press(c.keys);
    EXPECT_FALSE(Edit(text, c.mask));
    EXPECT_EQ(text, c.expectText);
    // Reads as many cells as the mask is long, because the text always takes the mask's length.
    EXPECT_EQ(Text(kColumn, kRow, static_cast<int>(c.mask.size())), c.expectText);
    EXPECT_EQ(Offset(), c.expectOffset);
    EXPECT_EQ(Beeps(), c.expectBeeps);
  }
}

TEST_F(MaskEditTest, ExitKeyEndsBehindTheMask) {
  std::string text = "1990";
  Press({'2', scan::kDown});
  ASSERT_TRUE(Edit(text, "XXXX"));
  EXPECT_EQ(text, "2990");
  EXPECT_EQ(endKey, 24);
  // After one digit the cursor stood at offset 1; ending the edit moves it behind the four mask
  // positions.
  EXPECT_EQ(CursorColumn(), kColumn + 4);
  EXPECT_EQ(Beeps(), 0);
}

}  // namespace
}  // namespace input
