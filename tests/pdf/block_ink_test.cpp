// The full block (code 219) prints as a solid cell: the month calendar in graphics mode,
// rendered at a screen's and at a printer's resolution, shows its block letters as solid
// black with no seam between blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "pdf/pdf_filter_run.h"
#include "pdf/poppler_reader.h"
#include "pdf/print_jobs.h"

namespace pdf_test {
namespace {

constexpr std::string_view kFullBlock = "\u2588";
constexpr uint8_t kBlack = 64;   // at most this grey counts as black
constexpr uint8_t kWhite = 192;  // at least this as white
// The corners of a pixel are looked at this far inside it, so that a corner on a cell's
// border counts for the cell the pixel covers.
constexpr double kInsetPt = 0.001;

class BlockInkTest : public ::testing::TestWithParam<double> {
 protected:
  void SetUp() override {
    const PrintJob& job = CalendarJob("month");
    const std::vector<PageWords> pages = ReadWords(job.pdf);
    ASSERT_EQ(pages.size(), 1u);
    grid_ = GridOf(pages[0]);
    ASSERT_GT(grid_.rowTopsPt.size(), 1u);
    pitchPt_ = grid_.rowTopsPt[1] - grid_.rowTopsPt[0];
    for (std::size_t r = 2; r < grid_.rowTopsPt.size(); ++r) {
      pitchPt_ = std::min(pitchPt_, grid_.rowTopsPt[r] - grid_.rowTopsPt[r - 1]);
    }
    image_ = RenderPage(job.pdf, 1, GetParam());
  }

  bool IsBlock(std::size_t row, std::size_t column) const {
    return row < grid_.cells.size() && column < grid_.cells[row].size() &&
           grid_.cells[row][column] == kFullBlock;
  }
  // The row and column of the cell at a point; rows without text are none.
  std::pair<std::size_t, std::size_t> CellAt(double xPt, double yPt) const {
    constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
    const double column = std::floor((xPt - grid_.leftPt) / grid_.advancePt);
    for (std::size_t row = 0; row < grid_.rowTopsPt.size(); ++row) {
      if (yPt >= grid_.rowTopsPt[row] && yPt < grid_.rowTopsPt[row] + pitchPt_ && column >= 0) {
        return {row, static_cast<std::size_t>(column)};
      }
    }
    return {kNone, kNone};
  }
  bool InBlock(double xPt, double yPt) const {
    const auto [row, column] = CellAt(xPt, yPt);
    return IsBlock(row, column);
  }
  // The grey at a point of a cell, given as fractions of its width and height.
  uint8_t Grey(std::size_t row, std::size_t column, double across, double down) const {
    return image_.AtPt(grid_.leftPt + (static_cast<double>(column) + across) * grid_.advancePt,
                       grid_.rowTopsPt[row] + down * pitchPt_);
  }

  PageGrid grid_;
  double pitchPt_ = 0;
  GreyImage image_;
};

// Every pixel that lies wholly inside the cells of full blocks is black, the pixels that
// straddle the border of two blocks as well.
TEST_P(BlockInkTest, BlocksAreSolidAndJoinTheirNeighbours) {
  const double pxPt = 72.0 / GetParam();
  int blocks = 0;
  int pixels = 0;
  int seams = 0;
  for (std::size_t row = 0; row < grid_.cells.size(); ++row) {
    for (std::size_t column = 0; column < grid_.cells[row].size(); ++column) {
      if (!IsBlock(row, column)) continue;
      ++blocks;
      const double left = grid_.leftPt + static_cast<double>(column) * grid_.advancePt;
      const double top = grid_.rowTopsPt[row];
      // The pixels that reach into this cell, each checked once: by the cell that holds
      // its top left corner.
      for (int y = static_cast<int>(top / pxPt); y * pxPt < top + pitchPt_; ++y) {
        for (int x = static_cast<int>(left / pxPt); x * pxPt < left + grid_.advancePt; ++x) {
          const double x0 = x * pxPt + kInsetPt;
          const double y0 = y * pxPt + kInsetPt;
          const double x1 = (x + 1) * pxPt - kInsetPt;
          const double y1 = (y + 1) * pxPt - kInsetPt;
          if (CellAt(x0, y0) != std::pair(row, column)) continue;
          if (!InBlock(x1, y0) || !InBlock(x0, y1) || !InBlock(x1, y1)) continue;
          ++pixels;
          if (CellAt(x1, y1) != std::pair(row, column)) ++seams;
          ASSERT_LE(image_.AtPt(x0, y0), kBlack)
              << "pixel " << x << ", " << y << " in row " << row << " column " << column;
        }
      }
    }
  }
  // January in big letters: many blocks, side by side and one above the other.
  EXPECT_GT(blocks, 500);
  EXPECT_GT(seams, 500);
  EXPECT_GT(pixels, 5 * blocks);
}

TEST_P(BlockInkTest, TheBlankBesideABlockStaysWhite) {
  int blanks = 0;
  for (std::size_t row = 0; row < grid_.cells.size(); ++row) {
    for (std::size_t column = 0; column < grid_.cells[row].size(); ++column) {
      if (!IsBlock(row, column) || IsBlock(row, column + 1)) continue;
      const bool blank =
          column + 1 >= grid_.cells[row].size() || grid_.cells[row][column + 1] == " ";
      if (!blank) continue;
      ++blanks;
      EXPECT_GE(Grey(row, column + 1, 0.5, 0.5), kWhite)
          << "row " << row << " column " << column + 1;
    }
  }
  EXPECT_GT(blanks, 100);
}

INSTANTIATE_TEST_SUITE_P(Resolutions, BlockInkTest, ::testing::Values(72.0, 300.0),
                         [](const auto& info) {
                           return std::to_string(static_cast<int>(info.param)) + "dpi";
                         });

}  // namespace
}  // namespace pdf_test
