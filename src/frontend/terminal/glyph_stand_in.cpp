/*
 * Answers one character code with a character and a flag that tells whether it is to be read as
 * ASCII or as a curses ACS name. Printable ASCII stands for itself and never reaches the table;
 * other codes are searched in a constant table, and a code without a row falls through to the
 * question mark. Nothing is kept between calls, so they can come in any order.
 */
#include "frontend/terminal/glyph_stand_in.h"

#include <algorithm>
#include <array>

namespace frontend::terminal {

namespace {

// A code should have one row only: the search stops at the first match, so a second row for it
// would have no effect. The order of the rows does not matter otherwise.
struct StandInRow {
  uint8_t code;
  GlyphStandIn standIn;
};

// The character names a shape and is not shown as such: Acs('q') is a horizontal line, Ascii('q')
// would be the letter.
constexpr GlyphStandIn Acs(char ch) {
  return {true, ch};
}
constexpr GlyphStandIn Ascii(char ch) {
  return {false, ch};
}

// The letters are the ACS names of curses: x vertical, q horizontal line, l k m j the
// corners, t u w v the tees, n the cross, a the checker board, 0 the block.
// clang-format off
constexpr auto kStandIns = std::to_array<StandInRow>({
  {0x00, Ascii(' ')}, {0x04, Acs('`')}, {0x07, Acs('~')}, {0x10, Ascii('>')},
  {0x11, Ascii('<')}, {0x18, Acs('-')}, {0x19, Acs('.')}, {0x1A, Acs('+')},
  {0x1B, Acs(',')},   {0x1E, Ascii('^')}, {0x1F, Ascii('v')},
  {0x80, Ascii('C')}, {0x81, Ascii('u')}, {0x82, Ascii('e')}, {0x83, Ascii('a')},
  {0x84, Ascii('a')}, {0x85, Ascii('a')}, {0x86, Ascii('a')}, {0x87, Ascii('c')},
  {0x88, Ascii('e')}, {0x89, Ascii('e')}, {0x8A, Ascii('e')}, {0x8B, Ascii('i')},
  {0x8C, Ascii('i')}, {0x8D, Ascii('i')}, {0x8E, Ascii('A')}, {0x8F, Ascii('A')},
  {0x90, Ascii('E')}, {0x91, Ascii('a')}, {0x92, Ascii('A')}, {0x93, Ascii('o')},
  {0x94, Ascii('o')}, {0x95, Ascii('o')}, {0x96, Ascii('u')}, {0x97, Ascii('u')},
  {0x98, Ascii('y')}, {0x99, Ascii('O')}, {0x9A, Ascii('U')}, {0x9C, Acs('}')},
  {0xA0, Ascii('a')}, {0xA1, Ascii('i')}, {0xA2, Ascii('o')}, {0xA3, Ascii('u')},
  {0xA4, Ascii('n')}, {0xA5, Ascii('N')},
  {0xB0, Acs('a')}, {0xB1, Acs('a')}, {0xB2, Acs('a')}, {0xB3, Acs('x')},
  {0xB4, Acs('u')}, {0xB5, Acs('u')}, {0xB6, Acs('u')}, {0xB7, Acs('k')},
  {0xB8, Acs('k')}, {0xB9, Acs('u')}, {0xBA, Acs('x')}, {0xBB, Acs('k')},
  {0xBC, Acs('j')}, {0xBD, Acs('j')}, {0xBE, Acs('j')}, {0xBF, Acs('k')},
  {0xC0, Acs('m')}, {0xC1, Acs('v')}, {0xC2, Acs('w')}, {0xC3, Acs('t')},
  {0xC4, Acs('q')}, {0xC5, Acs('n')}, {0xC6, Acs('t')}, {0xC7, Acs('t')},
  {0xC8, Acs('m')}, {0xC9, Acs('l')}, {0xCA, Acs('v')}, {0xCB, Acs('w')},
  {0xCC, Acs('t')}, {0xCD, Acs('q')}, {0xCE, Acs('n')}, {0xCF, Acs('v')},
  {0xD0, Acs('v')}, {0xD1, Acs('w')}, {0xD2, Acs('w')}, {0xD3, Acs('m')},
  {0xD4, Acs('m')}, {0xD5, Acs('l')}, {0xD6, Acs('l')}, {0xD7, Acs('n')},
  {0xD8, Acs('n')}, {0xD9, Acs('j')}, {0xDA, Acs('l')}, {0xDB, Acs('0')},
  {0xDC, Acs('0')}, {0xDD, Acs('0')}, {0xDE, Acs('0')}, {0xDF, Acs('0')},
  {0xE1, Ascii('s')}, {0xE3, Acs('{')}, {0xF0, Ascii('=')}, {0xF1, Acs('g')},
  {0xF2, Acs('z')}, {0xF3, Acs('y')}, {0xF6, Ascii('/')}, {0xF8, Acs('f')},
  {0xF9, Acs('~')}, {0xFA, Acs('~')}, {0xFD, Ascii('2')}, {0xFE, Acs('0')},
  {0xFF, Ascii(' ')},
});
// clang-format on
static_assert(kStandIns.size() == 106);

}  // namespace

// For example, 0xC9 is outside the ASCII range, finds its row and gives 'l' with lineDrawing set;
// 0x9B has no row and gives '?'.
GlyphStandIn StandInFor(uint8_t code) {
  // 0x7F is left out because it is a control code in ASCII; having no row either, it becomes '?'.
  if (code >= 0x20 && code < 0x7F) return Ascii(static_cast<char>(code));
  const auto it = std::find_if(kStandIns.begin(), kStandIns.end(),
                               [code](const StandInRow& row) { return row.code == code; });
  if (it != kStandIns.end()) return it->standIn;
  return Ascii('?');
}

}  // namespace frontend::terminal
