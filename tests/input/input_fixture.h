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
#include "machine/keyboard.h"
#include "machine/pc.h"
#include "screen/screen.h"
#include "ui/toolkit.h"

namespace input {

// Thrown by the host when the program waits for a key and none is queued.
struct OutOfKeys {};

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

inline constexpr int kBeepHertz = 590;

class FakeHost : public machine::Host {
 public:
  void Present(const machine::Pc&) override {}
  // One key per poll, as a person types.
  void PollInput(machine::Keyboard& keyboard, int waitMs) override {
    if (keys.empty()) {
      if (waitMs != 0) throw OutOfKeys{};
      return;
    }
    const Key key = keys.front();
    keys.pop_front();
    if (key.extended) {
      keyboard.PushExtended(key.code);
    } else {
      keyboard.PushChar(key.code);
    }
  }
  void Tone(int hertz) override {
    if (hertz == kBeepHertz) ++beeps;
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
