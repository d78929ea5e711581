// Control characters typed with Ctrl-P into the desk calendar's banner field, and the
// warning that refuses them: both show the characters as glyphs in their own cells, and
// no cell outside the field or the box changes.
#include <gtest/gtest.h>

#include <string>

#include "support/program_fixture.h"

namespace {

using test_support::ScreenSnapshot;

// The first banner field: 14 cells from column 43 on row 6.
constexpr int kFieldColumn = 43;
constexpr int kFieldRow = 6;
constexpr int kFieldLength = 14;
constexpr char kFill = '\xB0';

// "ab", CR, "cd", LF, "e", BS, "f", BEL, "g", each control typed after Ctrl-P.
constexpr char kTyping[] = "ab<C-p><C-m>cd<C-p><C-j>e<C-p><C-h>f<C-p><C-g>g";
const std::string kTyped = "ab\rcd\ne\bf\ag";
const std::string kControls = "\r\n\b\a";

struct Area {
  int left, top, right, bottom;
  bool Holds(int column, int row) const {
    return column >= left && column <= right && row >= top && row <= bottom;
  }
};

constexpr Area kField{kFieldColumn, kFieldRow, kFieldColumn + kFieldLength - 1, kFieldRow};

// Every cell outside the area, character and attribute, as it was before.
void ExpectUnchangedOutside(const ScreenSnapshot& before, const ScreenSnapshot& after,
                            const Area& area) {
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      if (area.Holds(column, row)) continue;
      ASSERT_EQ(after.Text(column, row, 1), before.Text(column, row, 1))
          << "column " << column << ", row " << row << "\n"
          << before << after;
      ASSERT_EQ(after.Attr(column, row), before.Attr(column, row))
          << "column " << column << ", row " << row;
    }
  }
}

class ControlCharactersTest : public test_support::ProgramTest {
 protected:
  void SetUp() override {
    CopyDataFiles();
    SetDate(2024, 9, 10);
  }
};

TEST_F(ControlCharactersTest, BannerFieldShowsThemInItsOwnCells) {
  Run(std::string("xDS<snap>") + kTyping);
  const ScreenSnapshot& empty = Snapshots().at(0);
  EXPECT_EQ(Text(kFieldColumn, kFieldRow, kFieldLength), kTyped + std::string(3, kFill))
      << ScreenUtf8();
  for (int column = kField.left; column <= kField.right; ++column) {
    EXPECT_EQ(Attr(column, kFieldRow), empty.Attr(column, kFieldRow)) << "column " << column;
  }
  ExpectUnchangedOutside(empty, Screen(), kField);
  EXPECT_EQ(Beeps(), 0);  // the BEL is a character of the text, not a sound
  EXPECT_EQ(Cursor().column, kFieldColumn + static_cast<int>(kTyped.size()));
  EXPECT_EQ(Cursor().row, kFieldRow);
}

TEST_F(ControlCharactersTest, WarningQuotesThemAndTheFieldShowsThemAgain) {
  const auto outcome = Run(std::string("xDS") + kTyping + "<snap><Enter><snap><Enter><snap>");
  EXPECT_TRUE(outcome.keysRanOut);
  ASSERT_EQ(Snapshots().size(), 3u);
  const ScreenSnapshot& typed = Snapshots().at(0);
  const ScreenSnapshot& warning = Snapshots().at(1);
  const ScreenSnapshot& again = Snapshots().at(2);

  // The three-line box on rows 21 to 25, its text whole; the field has been left, so its
  // free cells are blank.
  const std::string frame = std::string(78, '\xC4');
  EXPECT_EQ(warning.Text(1, 21, 80), "\xDA" + frame + "\xBF") << warning;
  EXPECT_EQ(warning.Text(1, 22, 80),
            "\xB3" + std::string("Achtung! Bitte verwenden Sie nicht die Zeichen") +
                std::string(32, ' ') + "\xB3");
  EXPECT_EQ(warning.Text(1, 23, 80), "\xB3" + kControls + std::string(74, ' ') + "\xB3");
  EXPECT_EQ(warning.Text(2, 24, 25), "bei Ihrer Eingabe!     OK");
  EXPECT_EQ(warning.Text(1, 25, 80), "\xC0" + frame + "\xD9");
  EXPECT_EQ(warning.Text(kFieldColumn, kFieldRow, kFieldLength), kTyped + "   ");
  ScreenSnapshot left = typed;
  left.rows[kFieldRow - 1].replace(kFieldColumn - 1 + kTyped.size(), 3, "   ");
  ExpectUnchangedOutside(left, warning, {1, 21, 80, 25});

  // After OK the same field is edited again with the same text: the screen is as it was
  // when Enter was pressed, cell for cell.
  ExpectUnchangedOutside(typed, again, {0, 0, -1, -1});
  EXPECT_EQ(Beeps(), 1);  // the warning's
}

}  // namespace
