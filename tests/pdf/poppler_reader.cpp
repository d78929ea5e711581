#include "pdf/poppler_reader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "pdf/child_process.h"

namespace pdf_test {

namespace {

// Rows whose tops differ by less than this are one row.
constexpr double kRowTolerancePt = 0.5;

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

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

}  // namespace

std::size_t CharacterCount(const std::string& utf8) {
  return Characters(utf8).size();
}

std::vector<PageSize> ReadPageSizes(const std::filesystem::path& pdf) {
  const ProcessResult info = RunProcess({"pdfinfo", pdf.string()});
  if (info.exitCode != 0) return {};
  const std::regex pagesLine(R"(Pages:\s+(\d+))");
  std::smatch match;
  if (!std::regex_search(info.out, match, pagesLine)) return {};
  const std::string last = match[1];
  const ProcessResult sizes = RunProcess({"pdfinfo", "-f", "1", "-l", last, pdf.string()});
  const std::regex sizeLine(R"(Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts)");
  std::vector<PageSize> pages;
  for (std::sregex_iterator it(sizes.out.begin(), sizes.out.end(), sizeLine), end; it != end;
       ++it) {
    pages.push_back({std::stod((*it)[1]), std::stod((*it)[2])});
  }
  return pages;
}

std::vector<PageWords> ReadWords(const std::filesystem::path& pdf) {
  const ProcessResult text = RunProcess({"pdftotext", "-bbox", pdf.string(), "-"});
  if (text.exitCode != 0) throw std::runtime_error("pdftotext failed: " + text.err);
  const std::regex pageOrWord(
      R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  std::vector<PageWords> pages;
  for (std::sregex_iterator it(text.out.begin(), text.out.end(), pageOrWord), end; it != end;
       ++it) {
    const std::smatch& m = *it;
    if (!m[1].matched) {
      pages.emplace_back();
      continue;
    }
    if (pages.empty()) throw std::runtime_error("pdftotext: a word before the first page");
    pages.back().words.push_back(
        {Unescape(m[5]), std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])});
  }
  return pages;
}

PageGrid GridOf(const PageWords& page) {
  PageGrid grid;
  if (page.words.empty()) return grid;
  std::vector<double> widths;
  grid.leftPt = page.words.front().xMin;
  for (const Word& word : page.words) {
    widths.push_back((word.xMax - word.xMin) / static_cast<double>(CharacterCount(word.text)));
    grid.leftPt = std::min(grid.leftPt, word.xMin);
  }
  grid.advancePt = Median(widths);

  std::vector<const Word*> sorted;
  for (const Word& word : page.words) sorted.push_back(&word);
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const Word* a, const Word* b) { return a->yMin < b->yMin; });
  std::vector<std::vector<std::string>>& cells = grid.cells;
  for (const Word* word : sorted) {
    if (grid.rowTopsPt.empty() || word->yMin - grid.rowTopsPt.back() > kRowTolerancePt) {
      grid.rowTopsPt.push_back(word->yMin);
      cells.emplace_back();
    }
    std::vector<std::string>& row = cells.back();
    auto column =
        static_cast<std::size_t>(std::lround((word->xMin - grid.leftPt) / grid.advancePt));
    for (const std::string& ch : Characters(word->text)) {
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

uint8_t GreyImage::AtPt(double xPt, double yPt) const {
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
  const auto start = static_cast<std::size_t>(header.tellg()) + 1;
  const std::size_t size =
      static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
  if (ppm.out.size() < start + size) throw std::runtime_error("pdftoppm: short image");
  image.pixels.assign(ppm.out.begin() + static_cast<std::ptrdiff_t>(start),
                      ppm.out.begin() + static_cast<std::ptrdiff_t>(start + size));
  image.dpi = dpi;
  return image;
}

}  // namespace pdf_test
