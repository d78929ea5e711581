// Build-time generator of the screen font: the 8 x 16 glyphs of the 256 code page 437
// characters taken from GNU Unifont's .hex source, 16 bytes a glyph (one a pixel row, the
// leftmost pixel in bit 7), 4096 bytes in all.
//
//   gen_screen_font unifont.hex screen-font.bin
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <string>

#include "text/cp437.h"

namespace {

constexpr int kGlyphBytes = 16;

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The 8-pixel-wide glyphs of the .hex file by code point ("0041:0000000018242442427E...").
std::map<char32_t, std::string> ReadNarrowGlyphs(std::istream& in) {
  std::map<char32_t, std::string> glyphs;
  for (std::string line; std::getline(in, line);) {
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos || line.size() - colon - 1 != 2 * kGlyphBytes) continue;
    std::string bytes;
    bool valid = true;
    for (std::size_t i = colon + 1; i + 1 < line.size(); i += 2) {
      const int high = HexDigit(line[i]);
      const int low = HexDigit(line[i + 1]);
      if (high < 0 || low < 0) valid = false;
      bytes.push_back(static_cast<char>(high * 16 + low));
    }
    if (valid)
      glyphs[static_cast<char32_t>(std::stoul(line.substr(0, colon), nullptr, 16))] = bytes;
  }
  return glyphs;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: gen_screen_font UNIFONT.hex OUTPUT\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "gen_screen_font: cannot read " << argv[1] << "\n";
    return 1;
  }
  const std::map<char32_t, std::string> glyphs = ReadNarrowGlyphs(in);
  std::string font;
  for (int code = 0; code < 256; ++code) {
    // Code 0 shows as a blank, as the space.
    const char32_t ch = code == 0 ? U' ' : text::Cp437ToUnicode(static_cast<uint8_t>(code));
    const auto glyph = glyphs.find(ch);
    if (glyph == glyphs.end()) {
      std::cerr << "gen_screen_font: no 8 x 16 glyph for U+" << std::hex
                << static_cast<unsigned long>(ch) << " (code " << std::dec << code << ")\n";
      return 1;
    }
    font += glyph->second;
  }
  std::ofstream out(argv[2], std::ios::binary);
  out.write(font.data(), static_cast<std::streamsize>(font.size()));
  if (!out.flush()) {
    std::cerr << "gen_screen_font: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
