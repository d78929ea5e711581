#pragma once
// The field editors on an emulated PC without a terminal: keys queued by the test, beeps
// counted, and the program stopped with OutOfKeys when it waits for a key that was not
// queued, so that a test can look at the screen in the middle of an edit and never hangs.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "input/line_editor.h"
#include "machine/host.h"
#include "machine/key_buffer.h"
#include "machine/pc.h"
#include "screen/screen.h"
#include "ui/toolkit.h"

namespace input {

// Thrown by the host when the program waits for a key and none is queued.
struct OutOfKeys {};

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

class FakeHost : public machine::Host {
 public:
  void Present(const machine::Pc&) override {}
  // One key per poll, as a person types.
  void PollInput(machine::KeyBuffer& buffer, int waitMs) override {
    if (keys.empty()) {
      if (waitMs != 0) throw OutOfKeys{};
      return;
    }
    buffer.Push(keys.front());
    keys.pop_front();
  }
  void Tone(int hertz) override {
    if (hertz == machine::kBeepHertz) ++beeps;
  }
  void Sleep(int) override {}
  machine::CalendarDate Today() override { return {1993, 3, 5, 5}; }

  std::deque<Key> keys;
  int beeps = 0;
};

// An empty current directory, so that no colour file changes the colours.
class EmptyDir {
 public:
  EmptyDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tavo-input-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~EmptyDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  EmptyDir(const EmptyDir&) = delete;
  EmptyDir& operator=(const EmptyDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class InputTest : public testing::Test {
 protected:
  InputTest() : pc(host, Config(dir)), s(pc), tk(pc, s), editor(tk) {
    s.video.ScreenStartup();
    tk.ToolkitStartup();
    // F1 reaches the help viewer only while it is not running: keep it out of the tests.
    tk.help.HelpActive = true;
  }

  static machine::PcConfig Config(const EmptyDir& dir) {
    machine::PcConfig config;
    config.files.currentDir = dir.path();
    config.files.programDir = dir.path();
    return config;
  }

  void Press(const Keys& keys) { host.keys.insert(host.keys.end(), keys.begin(), keys.end()); }
  void Press(std::string_view chars) {
    for (const char c : chars) host.keys.push_back(Key(c));
  }
  // Forgets every key not yet read, so that the next case starts afresh.
  void ClearKeys() {
    host.keys.clear();
    pc.Keys().Clear();
  }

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

  EmptyDir dir;
  FakeHost host;
  machine::Pc pc;
  screen::Screen s;
  ui::Toolkit tk;
  Editor editor;
};

}  // namespace input
