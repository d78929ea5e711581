#include "support/screen_picture.h"

#include <cstddef>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "machine/video_bios.h"
#include "text/cp437.h"

namespace test_support {

namespace {

// The lines of a picture: the text between the line break after R"( and the one before )".
std::vector<std::string_view> PictureLines(std::string_view picture) {
  if (picture.starts_with('\n')) picture.remove_prefix(1);
  if (picture.ends_with('\n')) picture.remove_suffix(1);
  std::vector<std::string_view> lines;
  for (;;) {
    const std::size_t end = picture.find('\n');
    lines.push_back(picture.substr(0, end));
    if (end == std::string_view::npos) return lines;
    picture.remove_prefix(end + 1);
  }
}

// The cells a picture line stands for: its code page 437 codes, blanks up to the width.
// An error text when the line cannot stand for cells of that width.
struct PictureRow {
  std::string cells;
  std::string error;
};

PictureRow RowOfPicture(std::string_view line, int width) {
  // Control characters would read as the codes of their own glyphs: a tab or CR in a
  // picture is a slip of the source, not a cell. (The glyphs themselves, such as the note
  // of code 13, are cells.)
  for (const char byte : line) {
    if (static_cast<unsigned char>(byte) < 32) return {"", "a control character"};
  }
  const std::optional<std::string> codes = text::Utf8ToCp437(line);
  if (!codes) return {"", "a character that code page 437 does not have"};
  if (codes->size() > static_cast<std::size_t>(width)) {
    return {"", std::to_string(codes->size()) + " characters for an area " + std::to_string(width) +
                    " wide"};
  }
  std::string cells = *codes;
  cells.resize(static_cast<std::size_t>(width), ' ');
  return {cells, ""};
}

bool AreaFits(const frontend::ScreenSnapshot& screen, const ScreenArea& area) {
  return area.column >= 1 && area.row >= 1 && area.width >= 1 && area.height >= 1 &&
         area.column - 1 + area.width <= screen.columns &&
         area.row - 1 + area.height <= machine::kScreenRows;
}

std::string Describe(const ScreenArea& area) {
  return "columns " + std::to_string(area.column) + " to " +
         std::to_string(area.column + area.width - 1) + " of rows " + std::to_string(area.row) +
         " to " + std::to_string(area.row + area.height - 1);
}

// One row of a printed picture: the mark of a differing row, the row number and the cells
// between bars.
void PrintRow(std::ostream& out, bool differs, int row, const std::string& cells) {
  out << (differs ? "> " : "  ") << (row < 10 ? " " : "") << row << " |" << text::Cp437ToUtf8(cells)
      << "|\n";
}

// Under a differing row of the picture: "^" below each differing cell.
void PrintMarks(std::ostream& out, const std::string& shown, const std::string& expected) {
  std::string marks;
  for (std::size_t i = 0; i < expected.size(); ++i) marks += shown[i] == expected[i] ? ' ' : '^';
  marks.erase(marks.find_last_not_of(' ') + 1);
  out << "      " << marks << "\n";
}

}  // namespace

::testing::AssertionResult ScreenShows(const frontend::ScreenSnapshot& screen,
                                       const ScreenArea& area, std::string_view picture) {
  if (!AreaFits(screen, area)) {
    return ::testing::AssertionFailure()
           << "the area at column " << area.column << ", row " << area.row << ", " << area.width
           << " x " << area.height << " is not on the screen of " << screen.columns
           << " columns and " << machine::kScreenRows << " rows";
  }
  const std::vector<std::string_view> lines = PictureLines(picture);
  if (lines.size() != static_cast<std::size_t>(area.height)) {
    return ::testing::AssertionFailure()
           << "the picture has " << lines.size() << (lines.size() == 1 ? " row" : " rows")
           << " for an area of " << area.height;
  }
  std::vector<std::string> expected;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    PictureRow row = RowOfPicture(lines[i], area.width);
    if (!row.error.empty()) {
      return ::testing::AssertionFailure()
             << "row " << i + 1 << " of the picture has " << row.error << ": " << lines[i];
    }
    expected.push_back(std::move(row.cells));
  }

  std::vector<std::string> shown;
  std::vector<bool> differs;
  int differing = 0;
  for (int i = 0; i < area.height; ++i) {
    shown.push_back(screen.Text(area.column, area.row + i, area.width));
    differs.push_back(shown.back() != expected[static_cast<std::size_t>(i)]);
    if (differs.back()) ++differing;
  }
  if (differing == 0) return ::testing::AssertionSuccess();

  std::ostringstream out;
  out << "the screen's " << Describe(area) << " differ from the picture in " << differing
      << (differing == 1 ? " row" : " rows") << "\nthe screen:\n";
  for (std::size_t i = 0; i < shown.size(); ++i) {
    PrintRow(out, differs[i], area.row + static_cast<int>(i), shown[i]);
  }
  out << "the picture:\n";
  for (std::size_t i = 0; i < expected.size(); ++i) {
    PrintRow(out, differs[i], area.row + static_cast<int>(i), expected[i]);
    if (differs[i]) PrintMarks(out, shown[i], expected[i]);
  }
  return ::testing::AssertionFailure() << out.str();
}

void ExpectScreen(const frontend::ScreenSnapshot& screen, const ScreenArea& area,
                  std::string_view picture, const char* file, int line) {
  const ::testing::AssertionResult result = ScreenShows(screen, area, picture);
  if (!result) ADD_FAILURE_AT(file, line) << result.message();
}

void ExpectScreen(const frontend::ScreenSnapshot& screen, std::string_view picture,
                  const char* file, int line) {
  ExpectScreen(screen, ScreenArea{1, 1, screen.columns, machine::kScreenRows}, picture, file, line);
}

}  // namespace test_support
