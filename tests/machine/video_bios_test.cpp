#include "machine/video_bios.h"

#include <gtest/gtest.h>

namespace machine {
namespace {

TEST(VideoBios, ColourAdapterStartsInModeThreeWithBlankScreen) {
  VideoBios bios(false);
  EXPECT_EQ(bios.Mode(), 3);
  EXPECT_EQ(bios.Columns(), 80);
  EXPECT_EQ(bios.EquipmentWord() & 0x30, 0x20);
  EXPECT_EQ(bios.CharAt(24, 79), ' ');
  EXPECT_EQ(bios.AttrAt(24, 79), 0x07);
}

}  // namespace
}  // namespace machine
