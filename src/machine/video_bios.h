#pragma once
// The colour/monochrome text adapter and its BIOS (interrupt 10h), page 0 only.
// Video memory holds 25 rows of Columns() cells; a cell is the character (code page 437)
// followed by its attribute byte (bits 0-3 foreground, 4-6 background, 7 blink).
#include <array>
#include <cstdint>
#include <functional>

#include "machine/attribute.h"

namespace machine {

inline constexpr int kScreenRows = 25;
inline constexpr int kMaxCells = 2000;
// Bit 3 of the display status port 3DAh: set while the vertical retrace lasts.
inline constexpr uint8_t kRetraceBit = 0x08;

// The width of a text mode: 40 columns in modes 0, 1, 4 and 5, 80 in the others.
constexpr int ColumnsOfMode(uint8_t mode) {
  return mode == 0 || mode == 1 || mode == 4 || mode == 5 ? 40 : 80;
}

// The registers a software interrupt reads and writes. ES:BP (the string of the
// write-string service) is carried as a plain pointer.
struct Registers {
  uint16_t ax = 0, bx = 0, cx = 0, dx = 0;
  const uint8_t* esbp = nullptr;

  uint8_t ah() const { return static_cast<uint8_t>(ax >> 8); }
  uint8_t al() const { return static_cast<uint8_t>(ax); }
  uint8_t bh() const { return static_cast<uint8_t>(bx >> 8); }
  uint8_t bl() const { return static_cast<uint8_t>(bx); }
  uint8_t ch() const { return static_cast<uint8_t>(cx >> 8); }
  uint8_t cl() const { return static_cast<uint8_t>(cx); }
  uint8_t dh() const { return static_cast<uint8_t>(dx >> 8); }
  uint8_t dl() const { return static_cast<uint8_t>(dx); }
  void set_ah(uint8_t v) { ax = static_cast<uint16_t>((ax & 0x00FF) | (v << 8)); }
  void set_al(uint8_t v) { ax = static_cast<uint16_t>((ax & 0xFF00) | v); }
  void set_ch(uint8_t v) { cx = static_cast<uint16_t>((cx & 0x00FF) | (v << 8)); }
  void set_cl(uint8_t v) { cx = static_cast<uint16_t>((cx & 0xFF00) | v); }
  void set_dh(uint8_t v) { dx = static_cast<uint16_t>((dx & 0x00FF) | (v << 8)); }
  void set_dl(uint8_t v) { dx = static_cast<uint16_t>((dx & 0xFF00) | v); }
};

struct CursorState {
  int row = 0;     // 0-based
  int column = 0;  // 0-based
  uint8_t start = 6;
  uint8_t end = 7;
  bool Hidden() const { return (start & kCursorHiddenBits) != 0; }
};

class VideoBios {
 public:
  // The equipment word's initial-mode bits 4-5: 11 for a monochrome adapter, 10 for colour.
  explicit VideoBios(bool monochromeAdapter);

  uint8_t* Memory() { return memory_.data(); }
  const uint8_t* Memory() const { return memory_.data(); }
  uint8_t CharAt(int row, int column) const { return memory_[Index(row, column)]; }
  uint8_t AttrAt(int row, int column) const { return memory_[Index(row, column) + 1]; }
  int Columns() const { return columns_; }

  // BIOS data area and machine bytes.
  uint8_t Mode() const { return mode_; }                 // 0040:0049
  uint16_t EquipmentWord() const { return equipment_; }  // 0040:0010
  void SetEquipmentWord(uint16_t word) { equipment_ = word; }
  uint8_t ModelByte() const { return modelByte_; }  // FFFF:000E
  void SetModelByte(uint8_t model) { modelByte_ = model; }

  // Port 3DAh: bit 3 (vertical retrace) toggles on every read, so a wait for the retrace
  // never blocks. Retraces() counts the reads on which the bit was set after being clear.
  // The adapter starts inside a retrace, so each wait for the next one counts exactly one.
  uint8_t ReadStatusPort();
  uint64_t Retraces() const { return retraces_; }
  std::function<void()> onRetrace;  // called whenever a retrace begins

  // INT 10h, one typed function per service.
  void SetMode(uint8_t mode);                       // AH=00h
  void SetCursorShape(uint8_t start, uint8_t end);  // AH=01h
  // AH=01h with the shape just read by AH=03h, its start line's hidden bits set or cleared:
  // what a program does to hide or show the cursor and keep its lines, done in one step.
  void SetCursorHidden(bool hidden);
  void SetCursorPosition(int row, int column);        // AH=02h
  CursorState ReadCursor() const { return cursor_; }  // AH=03h
  // AH=06h (up) / AH=07h (down): scroll the rectangle by lines rows, blank rows in attr;
  // 0 lines (or at least the height) clears it.
  void Scroll(bool up, int lines, uint8_t attr, int top, int left, int bottom, int right);
  uint16_t ReadCharAttr() const;                            // AH=08h: attribute << 8 | character
  void WriteCharAttr(uint8_t ch, uint8_t attr, int count);  // AH=09h, cursor stays
  void Teletype(uint8_t ch);                                // AH=0Eh
  // AH=13h: modes 0/1 characters in attr, 2/3 character-attribute pairs; odd modes move
  // the cursor after the text. The service does its work through WriteStringByCharacters.
  void WriteString(uint8_t mode, uint8_t attr, const uint8_t* text, int count, int row, int column);
  // INT 10h by its registers: AH names the service, the others carry its arguments as
  // bytes and words. Only a caller whose interrupt number comes from data needs this; the
  // screen layer calls the typed functions above.
  void Dispatch(Registers& regs);

  std::function<void()> onBell;  // BEL through the teletype service

 private:
  std::size_t Index(int row, int column) const {
    return static_cast<std::size_t>((row * columns_ + column) * 2);
  }
  void NewLine();

  std::array<uint8_t, kMaxCells * 2> memory_{};
  uint16_t equipment_;
  uint8_t mode_;
  uint8_t modelByte_ = 0xFC;
  int columns_ = 80;
  CursorState cursor_;
  bool retraceBit_ = false;
  uint64_t retraces_ = 0;
};

// The work of the write-string service (AH=13h) done with the services every BIOS has:
// setting and reading the cursor, writing a character and attribute, the teletype. What a
// program does on a BIOS without the service, to the same cells and cursor.
void WriteStringByCharacters(VideoBios& bios, uint8_t mode, uint8_t attr, const uint8_t* text,
                             int count, int row, int column);

}  // namespace machine
