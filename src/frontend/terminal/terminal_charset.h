#pragma once
// The character set that the terminal shows and sends, as the locale names it:
// - a UTF-8 locale: UTF-8;
// - C or POSIX (also a locale that cannot be set, which leaves C): C.UTF-8 for the
//   character type, since the terminals that run without a locale are UTF-8 ones;
// - any other single-byte set (ISO-8859-1, ISO-8859-15, KOI8-R, CP437, CP850, ...): that
//   set, as the terminal shows it;
// - a multibyte set other than UTF-8 (EUC-JP, GB18030, ...): C.UTF-8 as well.
// The tables are read from the locale once at start-up: for each code page 437 character,
// the glyph in this set or none, and for each byte the character it types.
#include <array>
#include <cstdint>

#include "frontend/terminal/byte_decoder.h"

namespace frontend::terminal {

class TerminalCharset {
 public:
  // Sets the locale from the environment (LC_ALL, LC_CTYPE, LANG), the character type as
  // above, and reads the set from it.
  static TerminalCharset FromLocale();

  bool Utf8() const { return utf8_; }
  // The glyph of a code page 437 character, as curses is given it (it converts to the
  // locale's set); 0 where the set lacks it or a terminal draws it wider than one cell.
  wchar_t Glyph(uint8_t code) const { return glyphs_[code]; }
  // The decoder of typed bytes in this set.
  ByteDecoder InputDecoder() const;

 private:
  // Reads the tables from the character type of the locale in force.
  void ReadTables();

  bool utf8_ = true;
  std::array<wchar_t, 256> glyphs_{};
  ByteDecoder::UpperHalf upperHalf_{};
};

}  // namespace frontend::terminal
