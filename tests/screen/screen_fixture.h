#pragma once
// The screen layer on an emulated PC without a terminal. Positions in the helpers are
// 1-based screen columns and rows, as the screen layer counts them.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/script/screen_snapshot.h"
#include "frontend/script/script_host.h"
#include "machine/pc.h"
#include "os/hosted_pc.h"
#include "screen/screen.h"

namespace screen {

inline std::string Repeat(std::string_view part, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += part;
  return text;
}

struct Position {
  int column = 1;
  int row = 1;
  friend bool operator==(const Position&, const Position&) = default;
  friend std::ostream& operator<<(std::ostream& os, const Position& p) {
    return os << "(" << p.column << ", " << p.row << ")";
  }
};

inline std::ostream& operator<<(std::ostream& os, const Rect& r) {
  return os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

class ScreenTest : public testing::Test {
 protected:
  // A fresh machine and screen layer after the screen layer's start-up.
  void Start(bool monochrome = false, uint8_t modelByte = 0xFC) {
    s.reset();
    pc = nullptr;
    hosted.reset();
    host = std::make_unique<frontend::ScriptHost>(std::vector<frontend::ScriptItem>{},
                                                  frontend::MakeDate(2024, 2, 29));
    config.monochrome = monochrome;
    config.modelByte = modelByte;
    hosted = std::make_unique<os::HostedPc>(*host, config);
    pc = &hosted->Pc();
    s = std::make_unique<Screen>(*pc);
    s->ScreenStartup();
  }
  void SetUp() override { Start(); }

  machine::VideoBios& Bios() { return pc->Video(); }
  uint8_t Char(int column, int row) { return Bios().CharAt(row - 1, column - 1); }
  uint8_t Attr(int column, int row) { return Bios().AttrAt(row - 1, column - 1); }
  void Put(int column, int row, uint8_t ch, uint8_t attr) {
    uint8_t* cell = Bios().Memory() + ((row - 1) * Bios().Columns() + column - 1) * 2;
    cell[0] = ch;
    cell[1] = attr;
  }
  // The characters of count cells from (column, row) on.
  std::string Text(int column, int row, int count) {
    std::string text;
    for (int c = column; c < column + count; ++c) text.push_back(static_cast<char>(Char(c, row)));
    return text;
  }
  // A whole row with its trailing blanks removed.
  std::string Row(int row) {
    std::string text = Text(1, row, Bios().Columns());
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }
  // The attributes of count cells from (column, row) on, two hex digits each.
  std::string Attrs(int column, int row, int count) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text;
    for (int c = column; c < column + count; ++c) {
      text.push_back(kHex[Attr(c, row) >> 4]);
      text.push_back(kHex[Attr(c, row) & 15]);
    }
    return text;
  }
  // The screen as it is now, for a comparison with a picture (support/screen_picture.h).
  frontend::ScreenSnapshot Shown() { return frontend::TakeSnapshot(Bios()); }
  // The absolute cursor position.
  Position Cursor() {
    const machine::CursorState c = Bios().ReadCursor();
    return Position{c.column + 1, c.row + 1};
  }
  // Every cell a different character and attribute, so that a moved cell shows.
  void FillPattern() {
    for (int row = 1; row <= machine::kScreenRows; ++row) {
      for (int column = 1; column <= Bios().Columns(); ++column) {
        Put(column, row, static_cast<uint8_t>('!' + (column * 3 + row) % 90),
            static_cast<uint8_t>(column * 7 + row * 13));
      }
    }
  }
  std::vector<uint8_t> Snapshot() {
    return std::vector<uint8_t>(Bios().Memory(), Bios().Memory() + machine::kMaxCells * 2);
  }
  // Puts the snapshot's cells of a rectangle back, so that a test can check that nothing
  // outside the rectangle changed.
  void PutBack(const std::vector<uint8_t>& before, int left, int top, int right, int bottom) {
    const int columns = Bios().Columns();
    for (int row = top; row <= bottom; ++row) {
      for (int column = left; column <= right; ++column) {
        const std::size_t i = static_cast<std::size_t>(((row - 1) * columns + column - 1) * 2);
        Put(column, row, before[i], before[i + 1]);
      }
    }
  }
  // The first cell in which the screen differs from the snapshot, or "none".
  std::string FirstDifference(const std::vector<uint8_t>& before) {
    const std::vector<uint8_t> now = Snapshot();
    const int columns = Bios().Columns();
    for (std::size_t i = 0; i < now.size(); ++i) {
      if (now[i] != before[i]) {
        const int cell = static_cast<int>(i / 2);
        return "column " + std::to_string(cell % columns + 1) + " row " +
               std::to_string(cell / columns + 1);
      }
    }
    return "none";
  }

  std::unique_ptr<frontend::ScriptHost> host;
  os::HostedPcConfig config;
  std::unique_ptr<os::HostedPc> hosted;
  machine::Pc* pc = nullptr;
  std::unique_ptr<Screen> s;
};

}  // namespace screen
