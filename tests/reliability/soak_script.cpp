#include "reliability/soak_script.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

namespace reliability {

namespace {

// A group of keys and its relative weight in the random phase. Only the raw output of the
// generator is used, so a seed gives the same script with every standard library.
struct KeyGroup {
  uint32_t weight;
  std::vector<std::string_view> keys;
};

// clang-format off
const std::array<KeyGroup, 18> kGroups = {{
    // Hot letters of the main menu, the print menu and the alert buttons (Drucker,
    // Kalenderdatei, Druck, Abbruch, Weiter, OK).
    {250, {"A", "D", "U", "M", "T", "S", "K", "W", "O", "a", "d", "u", "m", "t", "s", "k",
           "w", "o"}},
    // The year dialog cannot be cancelled and holds on to random keys, so it comes less.
    {10, {"J", "j"}},
    {110, {"<Enter>"}},
    {70, {"<Esc>"}},
    {150, {"<Left>", "<Right>", "<Up>", "<Down>"}},
    {25, {"<F1>"}},
    {15, {"?"}},
    {30, {"<PgUp>", "<PgDn>"}},
    {90, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
    // Whole years, so that a year field that holds a wrong character is left again.
    {60, {"1994", "2024", "0800", "0000", "9999", "1582", "0088", "2400"}},
    // A cleared month field with a month in it, for the same reason.
    {25, {"<C-y>1", "<C-y>7", "<C-y>12", "<C-y>0"}},
    {60, {"e", "x", "Z", "b", "q", " ", " ", "-", ".", "<lt>", "!", "#"}},
    {50, {"<C-a>", "<C-c>", "<C-d>", "<C-e>", "<C-f>", "<C-g>", "<C-h>", "<C-j>", "<C-p>",
          "<C-r>", "<C-s>", "<C-t>", "<C-v>", "<C-x>", "<C-y>", "<C-z>", "<C-b>"}},
    {60, {"<Ins>", "<Del>", "<Home>", "<End>", "<Bksp>", "<Tab>", "<C-Left>", "<C-Right>"}},
    // Letters outside ASCII by their code page 437 codes (a, o and U with umlaut, sharp s).
    {10, {"<key:132>", "<key:148>", "<key:154>", "<key:225>"}},
    {10, {"<F2>", "<F10>", "<A-x>", "<A-j>", "<scan:106>", "<scan:200>", "<key:255>",
          "<key:0>"}},
    {8, {"<printer:off>", "<printer:on>"}},
    {5, {"<polls:"}},  // completed with a count: the next key comes during printing
}};
// clang-format on

uint32_t TotalWeight() {
  uint32_t total = 0;
  for (const KeyGroup& group : kGroups) total += group.weight;
  return total;
}

// The key presses of a token: a name in angle brackets is one key, a directive none, any
// other character one (a UTF-8 sequence counts once).
int KeyCount(std::string_view token) {
  if (token.starts_with("<printer:") || token.starts_with("<polls:")) return 0;
  int count = 0;
  bool inName = false;
  for (const char c : token) {
    if (inName) {
      inName = c != '>';
      continue;
    }
    inName = c == '<';
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  }
  return count;
}

const KeyGroup& PickGroup(std::mt19937& rng, uint32_t totalWeight) {
  uint32_t pick = static_cast<uint32_t>(rng()) % totalWeight;
  for (const KeyGroup& group : kGroups) {
    if (pick < group.weight) return group;
    pick -= group.weight;
  }
  return kGroups.front();
}

}  // namespace

std::string RandomKeys(std::mt19937& rng, int keys) {
  const uint32_t totalWeight = TotalWeight();
  std::string script;
  int count = 0;
  while (count < keys) {
    const KeyGroup& group = PickGroup(rng, totalWeight);
    const std::string_view token = group.keys[rng() % group.keys.size()];
    script.append(token);
    if (token == "<polls:") script.append(std::to_string(1 + rng() % 40) + ">");
    count += KeyCount(token);
  }
  return script;
}

std::string ClosingKeys() {
  constexpr int kRounds = 40;
  constexpr int kFinalEscapes = 40;
  std::string script;
  for (int round = 0; round < kRounds; ++round) {
    for (int i = 0; i < 3 + round % 2; ++i) script.append("<Esc>");
    script.append("<C-y>1<Enter>1111<Enter>a<Esc><Esc><Esc>");
  }
  for (int i = 0; i < kFinalEscapes; ++i) script.append("<Esc>");
  return script;
}

}  // namespace reliability
