#pragma once
// The 36 colour values of the dialogs: 18 foreground/background pairs, numbered 1 to 36.
// Entry 2p - 1 is the foreground and entry 2p the background of pair p.
#include <array>
#include <cstdint>

#include "screen/colours.h"

namespace ui {

inline constexpr int kColourEntries = 36;
using ColourValues = std::array<uint8_t, kColourEntries>;

// The pairs in the order of the entries, after what each is used for.
enum class ColourPair : uint8_t {
  kNormal,         // 1, 2: the work area; restored after menus and dialogs
  kUnused,         // 3, 4: read from a colour file, used nowhere
  kWarningText,    // 5, 6: warning alerts, the please-wait line, the printer prompt
  kWarningFrame,   // 7, 8: their frames
  kWarningButton,  // 9, 10: highlighted button of a warning alert; "ESC" of the printer prompt
  kEditorField,    // 11, 12: the line editor's field and mode indicator; hot letter of a
                   //         warning alert's buttons
  kMenuText,       // 13, 14: menu and dialog text, the "weiter mit (ENTER)" prompt
  kMenuFrame,      // 15, 16: menu and dialog frames
  kMenuHighlight,  // 17, 18: the highlighted menu item
  kMenuHotLetter,  // 19, 20: the hot letter of a menu item
  kTitleText,      // 21, 22: the title line
  kTitleFrame,     // 23, 24: its frame; 23 is also the year dialog's frame foreground
  kClosingText,    // 25, 26: the closing banner's text
  kClosingRules,   // 27, 28: the closing banner's rules
  kHelpText,       // 29, 30: the help viewer's text and its topic list
  kHelpFrame,      // 31, 32: the help viewer's frames
  kHelpHighlight,  // 33, 34: the highlighted topic
  kHelpHotLetter,  // 35, 36: the hot letter of a topic
};
inline constexpr int kColourPairs = kColourEntries / 2;

constexpr int ForegroundEntry(ColourPair pair) {
  return 2 * static_cast<int>(pair) + 1;
}
constexpr int BackgroundEntry(ColourPair pair) {
  return ForegroundEntry(pair) + 1;
}

// The two values of a pair.
using Colours = screen::Colours;

// clang-format off
inline constexpr ColourValues kMonochromeSet = {
   7, 0,   7, 0,   0, 7,   0, 7,  15, 0,   7, 0,   0, 7,   0, 7,  15, 0,
   7, 0,  15, 0,  15, 0,  15, 0,   7, 0,   0, 7,   0, 7,  15, 0,   7, 0};
inline constexpr ColourValues kColourSet = {
   7, 0,   7, 0,  15, 4,  15, 4,  12, 7,  14, 4,   1, 3,   1, 3,  15, 1,
  14, 3,  11, 1,  11, 1,  13, 0,   5, 0,   0, 6,   0, 6,   0, 7,  12, 6};
// clang-format on
static_assert(kMonochromeSet.size() == 36 && kColourSet.size() == 36);
static_assert(static_cast<int>(ColourPair::kHelpHotLetter) + 1 == kColourPairs);

class ColourSet {
 public:
  // Entry n, 1 to 36, as a colour file numbers them.
  uint8_t operator[](int entry) const { return values_[static_cast<std::size_t>(entry - 1)]; }
  uint8_t& operator[](int entry) { return values_[static_cast<std::size_t>(entry - 1)]; }

  uint8_t Foreground(ColourPair pair) const { return (*this)[ForegroundEntry(pair)]; }
  uint8_t Background(ColourPair pair) const { return (*this)[BackgroundEntry(pair)]; }
  Colours Pair(ColourPair pair) const { return {Foreground(pair), Background(pair)}; }
  // Takes the values of a pair of this or another set.
  void SetPair(ColourPair pair, const Colours& colours) {
    (*this)[ForegroundEntry(pair)] = static_cast<uint8_t>(colours.foreground);
    (*this)[BackgroundEntry(pair)] = static_cast<uint8_t>(colours.background);
  }

  void Assign(const ColourValues& values) { values_ = values; }
  const ColourValues& Values() const { return values_; }

 private:
  ColourValues values_ = kMonochromeSet;
};

}  // namespace ui
