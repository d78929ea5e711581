#pragma once
// The 36 colour values of the dialogs: 18 foreground/background pairs, numbered 1 to 36.
#include <array>
#include <cstdint>

namespace ui {

inline constexpr int kColourEntries = 36;
using ColourValues = std::array<uint8_t, kColourEntries>;

// clang-format off
inline constexpr ColourValues kMonochromeSet = {
   7, 0,   7, 0,   0, 7,   0, 7,  15, 0,   7, 0,   0, 7,   0, 7,  15, 0,
   7, 0,  15, 0,  15, 0,  15, 0,   7, 0,   0, 7,   0, 7,  15, 0,   7, 0};
inline constexpr ColourValues kColourSet = {
   7, 0,   7, 0,  15, 4,  15, 4,  12, 7,  14, 4,   1, 3,   1, 3,  15, 1,
  14, 3,  11, 1,  11, 1,  13, 0,   5, 0,   0, 6,   0, 6,   0, 7,  12, 6};
// clang-format on
static_assert(kMonochromeSet.size() == 36 && kColourSet.size() == 36);

class ColourSet {
 public:
  // Entry n, 1 to 36.
  uint8_t operator[](int entry) const { return values_[static_cast<std::size_t>(entry - 1)]; }
  uint8_t& operator[](int entry) { return values_[static_cast<std::size_t>(entry - 1)]; }
  int16_t Get(int entry) const { return (*this)[entry]; }
  void Assign(const ColourValues& values) { values_ = values; }
  const ColourValues& Values() const { return values_; }

 private:
  ColourValues values_ = kMonochromeSet;
};

}  // namespace ui
