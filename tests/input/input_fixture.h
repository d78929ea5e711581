#pragma once
// The field editors on the scripted machine: keys pressed by the test, beeps counted, and
// the program stopped with OutOfKeys when it waits for a key that was not pressed, so that
// a test can look at the screen in the middle of an edit and never hangs.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/script/key_notation.h"
#include "input/line_editor.h"
#include "machine/halt.h"
#include "machine/pc.h"
#include "screen/screen.h"
#include "support/program_fixture.h"
#include "ui/toolkit.h"

namespace input {

// Thrown by the host when the program waits for a key and none is left.
using OutOfKeys = machine::InputClosed;

// A key as the keyboard delivers it: a plain code, or an extended key's scan code.
struct Key {
  Key(char c) : code(static_cast<uint8_t>(c)) {}  // NOLINT: plain keys read as characters
  constexpr Key(uint8_t code, bool extended) : code(code), extended(extended) {}
  uint8_t code = 0;
  bool extended = false;
};
using Keys = std::vector<Key>;

inline std::ostream& operator<<(std::ostream& os, const Key& key) {
  return os << (key.extended ? "scan " : "code ") << static_cast<int>(key.code);
}

// Extended keys by scan code.
namespace scan {
inline constexpr Key kHome{71, true};
inline constexpr Key kUp{72, true};
inline constexpr Key kLeft{75, true};
inline constexpr Key kRight{77, true};
inline constexpr Key kEnd{79, true};
inline constexpr Key kDown{80, true};
inline constexpr Key kIns{82, true};
inline constexpr Key kDel{83, true};
inline constexpr Key kCtrlLeft{115, true};
inline constexpr Key kCtrlRight{116, true};
inline constexpr Key kF1{59, true};
inline constexpr Key kF2{60, true};
}  // namespace scan

class InputTest : public testing::Test {
 protected:
  InputTest() : pc(fixture.StartMachine().Machine()), s(pc), tk(pc, s), editor(tk) {
    s.video.ScreenStartup();
    tk.ToolkitStartup();
    // F1 reaches the help viewer only while it is not running: keep it out of the tests.
    tk.help.HelpActive = true;
  }

  void Press(const Keys& keys) {
    std::vector<frontend::ScriptItem> items;
    for (const Key& key : keys) items.emplace_back(frontend::KeyPress{key.extended, key.code});
    fixture.Machine().Host().Append(std::move(items));
  }
  void Press(std::string_view chars) {
    Keys keys;
    for (const char c : chars) keys.push_back(Key(c));
    Press(keys);
  }
  // Starts the next case afresh: no key left in the keyboard, beeps counted from here on.
  void ClearKeys() {
    if (!fixture.Machine().Host().Exhausted()) ADD_FAILURE() << "a case left keys unread";
    pc.Keys().Clear();
    beepsBefore = fixture.Beeps();
  }
  int Beeps() const { return fixture.Beeps() - beepsBefore; }

  // Screen cells, 1-based column and row.
  uint8_t Char(int column, int row) const { return pc.Video().CharAt(row - 1, column - 1); }
  uint8_t Attr(int column, int row) const { return pc.Video().AttrAt(row - 1, column - 1); }
  void Put(int column, int row, uint8_t ch, uint8_t attr) {
    machine::VideoBios& bios = pc.Video();
    uint8_t* cell = bios.Memory() + ((row - 1) * bios.Columns() + column - 1) * 2;
    cell[0] = ch;
    cell[1] = attr;
  }
  std::string Text(int column, int row, int count) const {
    std::string text;
    for (int c = column; c < column + count; ++c) text.push_back(static_cast<char>(Char(c, row)));
    return text;
  }
  std::string Row(int row) const {
    std::string text = Text(1, row, pc.Video().Columns());
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }
  // Absolute cursor column and row, 1-based.
  int CursorColumn() const { return pc.Video().ReadCursor().column + 1; }
  int CursorRow() const { return pc.Video().ReadCursor().row + 1; }

  test_support::ProgramFixture fixture;  // an empty working directory: no colour file
  machine::Pc& pc;
  screen::Screen s;
  ui::Toolkit tk;
  Editor editor;
  int beepsBefore = 0;
};

}  // namespace input
