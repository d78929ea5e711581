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
#include "machine/scan_codes.h"
#include "screen/screen.h"
#include "support/program_fixture.h"
#include "ui/toolkit.h"

namespace input {

// Thrown by the host when the program waits for a key and none is left.
using OutOfKeys = machine::InputClosed;

// A key as the keyboard delivers it; a plain key may be written as its character.
struct Key : machine::Key {
  Key(char c) : machine::Key(Plain(static_cast<uint8_t>(c))) {}  // NOLINT: keys as characters
  constexpr Key(machine::Key key) : machine::Key(key) {}         // NOLINT: named and Alt keys
};
using Keys = std::vector<Key>;

// Extended keys by their names on the PC keyboard.
namespace scan {
using machine::KeyOf;
using machine::Modifier;
using machine::NamedKey;
inline constexpr Key kHome = KeyOf(NamedKey::kHome);
inline constexpr Key kUp = KeyOf(NamedKey::kUp);
inline constexpr Key kLeft = KeyOf(NamedKey::kLeft);
inline constexpr Key kRight = KeyOf(NamedKey::kRight);
inline constexpr Key kEnd = KeyOf(NamedKey::kEnd);
inline constexpr Key kDown = KeyOf(NamedKey::kDown);
inline constexpr Key kIns = KeyOf(NamedKey::kInsert);
inline constexpr Key kDel = KeyOf(NamedKey::kDelete);
inline constexpr Key kCtrlLeft = KeyOf(NamedKey::kLeft, Modifier::kCtrl);
inline constexpr Key kCtrlRight = KeyOf(NamedKey::kRight, Modifier::kCtrl);
inline constexpr Key kF1 = KeyOf(NamedKey::kF1);
inline constexpr Key kF2 = KeyOf(NamedKey::kF2);
constexpr Key Alt(char ch) {
  return machine::Key::Extended(*machine::AltScanCode(ch));
}
}  // namespace scan

class InputTest : public testing::Test {
 protected:
  InputTest() : pc(fixture.StartMachine().Machine()), s(pc), tk(pc, s), editor(tk) {
    s.ScreenStartup();
    tk.ToolkitStartup();
  }

  void Press(const Keys& keys) {
    std::vector<frontend::ScriptItem> items;
    for (const Key& key : keys) items.emplace_back(machine::Key(key));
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
  // F1 opens the help only while it is not open: keep it out of the tests.
  const ui::Keyboard::HelpGuard helpHeld{tk.keys};
  Editor editor;
  int beepsBefore = 0;
};

}  // namespace input
