#pragma once
// Reading a PDF back with poppler's command-line tools: the pages and their sizes
// (pdfinfo), the text of each page on its character grid (pdftotext -bbox) and a page
// rendered in grey (pdftoppm).
//
// pdftotext -layout moves characters between words in dense block letters, so the grid is
// rebuilt from the boxes of the words instead: a word's column is its distance from the
// leftmost word of the page in character widths, its row the rank of its top edge.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace pdf_test {

struct PageSize {
  double widthPt = 0;
  double heightPt = 0;
};

// The size of every page, in order; empty when pdfinfo does not take the file as a PDF.
std::vector<PageSize> ReadPageSizes(const std::filesystem::path& pdf);

// A field of the document's information as pdfinfo shows it (UTF-8), such as "Title";
// empty when the document has none.
std::string InfoField(const std::filesystem::path& pdf, const std::string& name);

// A word as pdftotext finds it: UTF-8 text and its box in points from the top left.
struct Word {
  std::string text;
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};
struct PageWords {
  std::vector<Word> words;
};
std::vector<PageWords> ReadWords(const std::filesystem::path& pdf);

// The grid of a page: the character width and row pitch found from its words, the left
// edge of its leftmost column and the top of each of its rows that holds text.
struct PageGrid {
  double advancePt = 0;
  double leftPt = 0;
  std::vector<double> rowTopsPt;
  std::vector<std::string> lines;  // UTF-8, one per row with text, from the leftmost column
  std::vector<std::vector<std::string>> cells;  // the characters of those rows, one a column
};
PageGrid GridOf(const PageWords& page);
// The least distance from one row of text to the next on a page; 0 with fewer than two rows.
double RowPitchPt(const PageGrid& grid);

// A page rendered at dpi in 256 greys (0 black).
struct GreyImage {
  int width = 0;
  int height = 0;
  double dpi = 0;
  std::vector<uint8_t> pixels;
  // The grey at a point given in PDF points from the top left (clamped to the image).
  uint8_t AtPt(double xPt, double yPt) const;
};
GreyImage RenderPage(const std::filesystem::path& pdf, int page, double dpi);

// The number of UTF-8 characters in a text.
std::size_t CharacterCount(const std::string& utf8);

}  // namespace pdf_test
