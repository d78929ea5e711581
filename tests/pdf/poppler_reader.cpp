/*
 * Starts poppler's tools as child processes and parses their output into page sizes, document
 * fields, words and grey pixels. Text takes two steps: ReadWords collects the word boxes of each
 * page, then GridOf sorts one page's boxes into rows and columns, whose row tops RowPitchPt
 * measures. RenderPage stands apart and yields the image that AtPt samples. Nothing is kept
 * between calls, so each read runs its tool again. A tool's failing exit code throws, except in
 * ReadPageSizes, where a failed first run gives an empty list.
 */
#include "pdf/poppler_reader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "pdf/child_process.h"

namespace pdf_test {

namespace {

// Rows whose tops differ by less than this are one row.
constexpr double kRowTolerancePt = 0.5;

// Works in one pass and never rescans what it has put out, so "&amp;lt;" becomes "&lt;" and not
// "<". An entity outside the table is copied unchanged.
std::string Unescape(const std::string& html) {
  constexpr std::array<std::pair<std::string_view, char>, 5> kEntities = {
      {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}}};
  std::string text;
  for (std::size_t i = 0; i < html.size();) {
    bool replaced = false;
    if (html[i] == '&') {
      for (const auto& [entity, ch] : kEntities) {
        if (html.compare(i, entity.size(), entity) != 0) continue;
        text += ch;
        i += entity.size();
        replaced = true;
        break;
      }
    }
    if (!replaced) text += html[i++];
  }
  return text;
}

// The UTF-8 characters of a text, one string each.
std::vector<std::string> Characters(const std::string& utf8) {
  std::vector<std::string> chars;
  for (std::size_t i = 0; i < utf8.size();) {
    // The lead byte alone gives the length: 0xE2, which begins a block character, takes three
    // bytes. ASCII and stray continuation bytes count as one, so the loop always advances.
    std::size_t n = 1;
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead >= 0xF0) {
      n = 4;
    } else if (lead >= 0xE0) {
      n = 3;
    } else if (lead >= 0xC0) {
      n = 2;
    }
    chars.push_back(utf8.substr(i, n));
    i += n;
  }
  return chars;
}

// Takes a copy because nth_element reorders it. An even count gives the upper of the two middle
// values: 1, 2, 3, 4 gives 3.
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

// The lines of a program's output.
std::vector<std::string> Lines(const std::string& out) {
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The blank-separated fields of a line.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; in >> field;) fields.push_back(field);
  return fields;
}

// The number in name="..." of a tag.
double Attribute(const std::string& tag, const std::string& name) {
  const std::string key = name + "=\"";
  const std::size_t start = tag.find(key);
  if (start == std::string::npos) throw std::runtime_error("pdftotext: no " + name + " in " + tag);
  // stod stops at the closing quote, so the rest of the tag need not be cut off.
  return std::stod(tag.substr(start + key.size()));
}

}  // namespace

std::size_t CharacterCount(const std::string& utf8) {
  return Characters(utf8).size();
}

std::vector<PageSize> ReadPageSizes(const std::filesystem::path& pdf) {
  // Two runs are needed: without a page range pdfinfo does not list a size for each page, and the
  // range needs the page count from the first run.
  const ProcessResult info = RunProcess({"pdfinfo", pdf.string()});
  if (info.exitCode != 0) return {};
  std::string last;
  for (const std::string& line : Lines(info.out)) {
    if (line.rfind("Pages:", 0) == 0) last = Fields(line.substr(6)).at(0);
  }
  if (last.empty()) return {};
  const ProcessResult sizes = RunProcess({"pdfinfo", "-f", "1", "-l", last, pdf.string()});
  std::vector<PageSize> pages;
  for (const std::string& line : Lines(sizes.out)) {
    // "Page    1 size: 595.276 x 841.89 pts (A4)"
    const std::vector<std::string> fields = Fields(line);
    // Seven fields suffice because the paper name in brackets is optional; the check also drops
    // other per-page lines before stod sees them.
    if (fields.size() < 7 || fields[0] != "Page" || fields[2] != "size:" || fields[4] != "x" ||
        fields[6] != "pts") {
      continue;
    }
    pages.push_back({std::stod(fields[3]), std::stod(fields[5])});
  }
  return pages;
}

std::string InfoField(const std::filesystem::path& pdf, const std::string& name) {
  const ProcessResult info = RunProcess({"pdfinfo", pdf.string()});
  if (info.exitCode != 0) throw std::runtime_error("pdfinfo failed: " + info.err);
  const std::string key = name + ":";
  for (const std::string& line : Lines(info.out)) {
    // The match must begin the line and include the colon, so a value that contains the field's
    // name is not taken for the field.
    if (line.rfind(key, 0) != 0) continue;
    const std::size_t start = line.find_first_not_of(' ', key.size());
    return start == std::string::npos ? std::string() : line.substr(start);
  }
  return {};
}

std::vector<PageWords> ReadWords(const std::filesystem::path& pdf) {
  const ProcessResult text = RunProcess({"pdftotext", "-bbox", pdf.string(), "-"});
  if (text.exitCode != 0) throw std::runtime_error("pdftotext failed: " + text.err);
  std::vector<PageWords> pages;
  for (const std::string& line : Lines(text.out)) {
    if (line.find("<page ") != std::string::npos) {
      // Added even if no word follows, so a blank page keeps its place in the list.
      pages.emplace_back();
      continue;
    }
    // <word xMin="..." yMin="..." xMax="..." yMax="...">text</word>
    const std::size_t open = line.find("<word ");
    if (open == std::string::npos) continue;
    const std::size_t textStart = line.find('>', open);
    const std::size_t textEnd = line.find("</word>", textStart);
    if (textStart == std::string::npos || textEnd == std::string::npos) continue;
    if (pages.empty()) throw std::runtime_error("pdftotext: a word before the first page");
    const std::string tag = line.substr(open, textStart - open);
    // Unescaped only after the tags are found; a "<" within a word could otherwise pass for
    // markup.
    pages.back().words.push_back({Unescape(line.substr(textStart + 1, textEnd - textStart - 1)),
                                  Attribute(tag, "xMin"), Attribute(tag, "yMin"),
                                  Attribute(tag, "xMax"), Attribute(tag, "yMax")});
  }
  return pages;
}

PageGrid GridOf(const PageWords& page) {
  PageGrid grid;
  // A blank page has no character width to divide by, so it returns the grid with zeros and no
  // rows.
  if (page.words.empty()) return grid;
  std::vector<double> widths;
  grid.leftPt = page.words.front().xMin;
  for (const Word& word : page.words) {
    widths.push_back((word.xMax - word.xMin) / static_cast<double>(CharacterCount(word.text)));
    grid.leftPt = std::min(grid.leftPt, word.xMin);
  }
  // The median keeps a few words with unusual boxes from shifting the columns of the whole page.
  grid.advancePt = Median(widths);

  std::vector<const Word*> sorted;
  for (const Word& word : page.words) sorted.push_back(&word);
  // Order within a row does not matter, since each word is placed by its xMin.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const Word* a, const Word* b) { return a->yMin < b->yMin; });
  std::vector<std::vector<std::string>>& cells = grid.cells;
  for (const Word* word : sorted) {
    // Compared with the top that opened the row, not with the previous word, so small offsets
    // cannot add up: tops of 100, 100.3 and 100.6 make two rows, the second starting at 100.6.
    if (grid.rowTopsPt.empty() || word->yMin - grid.rowTopsPt.back() > kRowTolerancePt) {
      grid.rowTopsPt.push_back(word->yMin);
      cells.emplace_back();
    }
    std::vector<std::string>& row = cells.back();
    // With leftPt 36 and an advance of 7.2, a word at 57.6 lands in column 3. Rounding absorbs
    // small errors in the boxes.
    auto column =
        static_cast<std::size_t>(std::lround((word->xMin - grid.leftPt) / grid.advancePt));
    for (const std::string& ch : Characters(word->text)) {
      // Gaps are filled with blanks, so "ab" in column 0 and "c" in column 4 give "ab  c". Where
      // words overlap, the later one overwrites.
      if (row.size() <= column) row.resize(column + 1, " ");
      row[column++] = ch;
    }
  }
  for (const auto& row : cells) {
    std::string line;
    for (const std::string& ch : row) line += ch;
    grid.lines.push_back(line);
  }
  return grid;
}

// Takes the least step because empty lines leave no row top: tops of 50, 62 and 86 give steps of
// 12 and 24, and the pitch is 12. Zero can mark "none yet", as rows from GridOf lie more than the
// tolerance apart.
double RowPitchPt(const PageGrid& grid) {
  double pitch = 0;
  for (std::size_t r = 1; r < grid.rowTopsPt.size(); ++r) {
    const double step = grid.rowTopsPt[r] - grid.rowTopsPt[r - 1];
    if (pitch == 0 || step < pitch) pitch = step;
  }
  return pitch;
}

uint8_t GreyImage::AtPt(double xPt, double yPt) const {
  // A point is 1/72 inch: at 144 dpi the scale is 2, and the point (10, 20) reads pixel (20, 40).
  // The image must hold at least one pixel for the clamping below to work.
  const double scale = dpi / 72.0;
  const int x = std::clamp(static_cast<int>(xPt * scale), 0, width - 1);
  const int y = std::clamp(static_cast<int>(yPt * scale), 0, height - 1);
  return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                static_cast<std::size_t>(x)];
}

GreyImage RenderPage(const std::filesystem::path& pdf, int page, double dpi) {
  std::ostringstream resolution;
  resolution << dpi;
  const std::string number = std::to_string(page);
  // With no output name given, pdftoppm writes the image to standard output.
  const ProcessResult ppm = RunProcess(
      {"pdftoppm", "-r", resolution.str(), "-gray", "-f", number, "-l", number, pdf.string()});
  if (ppm.exitCode != 0) throw std::runtime_error("pdftoppm failed: " + ppm.err);
  // P5, width, height, the largest grey, one white-space byte, then the pixels.
  std::istringstream header(ppm.out);
  std::string magic;
  int maxGrey = 0;
  GreyImage image;
  header >> magic >> image.width >> image.height >> maxGrey;
  if (magic != "P5" || maxGrey != 255 || image.width <= 0 || image.height <= 0) {
    throw std::runtime_error("pdftoppm: not an 8-bit grey image");
  }
  // tellg stands just after the last digit of maxGrey. For "P5\n2 1\n255\n" that is 10, so the
  // pixels start at 11. Skipping white space with >> would also swallow pixels whose values look
  // like blanks.
  const auto start = static_cast<std::size_t>(header.tellg()) + 1;
  const std::size_t size =
      static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
  // Has to come before the copy, whose iterators would otherwise run past the end of the output.
  if (ppm.out.size() < start + size) throw std::runtime_error("pdftoppm: short image");
  image.pixels.assign(ppm.out.begin() + static_cast<std::ptrdiff_t>(start),
                      ppm.out.begin() + static_cast<std::ptrdiff_t>(start + size));
  image.dpi = dpi;
  return image;
}

}  // namespace pdf_test
