/*
 * Turns a print job in code page 437 into JSON from which a PDF can be drawn. LayOutJob has one
 * layout chosen for the whole job, the paginator cuts the job into pages to fit it, and each
 * page's rows are gone through twice, once for filled areas and once for text. The helpers append
 * to one shared string, and a flag passed by reference carries the comma state from row to row.
 */
#include "frontend/web/print_layout.h"

#include <cstdio>
#include <optional>

#include "pdf/cell_metrics.h"
#include "pdf/job_rows.h"
#include "pdf/page_layout.h"
#include "pdf/paginator.h"
#include "pdf/paper.h"
#include "text/cp437.h"
#include "text/utf8.h"

namespace web {

namespace {

constexpr char kFullBlock = '\xDB';

// DejaVu Sans Mono's cell as tavo-pdf measures it (2048 units to the em): advance 1233, the
// line height 2384 (ascender 1901, descender -483) and the baseline at the ascender.
constexpr pdf::CellMetrics kDejaVuSansMono{1233.0 / 2048, 2384.0 / 2048, 1901.0 / 2048};

void AppendNumber(std::string& out, double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", value);
  out += text;
}

void AppendJsonString(std::string& out, std::string_view cp437) {
  out.push_back('"');
  std::string utf8;
  for (const char c : cp437) {
    const auto code = static_cast<unsigned char>(c);
    utf8.clear();
    text::AppendUtf8(utf8, text::Cp437ToUnicode(code));
    // A bare quote would end the JSON string and a backslash would start an escape, so both get a
    // backslash in front.
    if (utf8 == "\"" || utf8 == "\\") out.push_back('\\');
    out += utf8;
  }
  out.push_back('"');
}

// Opens the next entry of a list, "[x,y,", at the given column of a row.
void OpenEntry(std::string& out, const pdf::Layout& layout, std::size_t column, double y,
               bool& first) {
  // The entry stays open: the caller adds the remaining values and the closing bracket.
  out += first ? "[" : ",[";
  first = false;
  AppendNumber(out, layout.leftPt + static_cast<double>(column) * layout.advancePt);
  out.push_back(',');
  AppendNumber(out, y);
  out.push_back(',');
}

// Merges neighbouring full blocks into one rectangle a full row pitch high, so blocks in
// successive rows touch. Blocks at columns 2, 3 and 5 give two entries: column 2, two advances
// wide, and column 5, one wide.
void AppendBlocks(std::string& out, const pdf::Layout& layout, std::string_view row, double top,
                  bool& first) {
  for (std::size_t column = row.find(kFullBlock); column != std::string_view::npos;) {
    // A run that reaches the end of the row gives npos here, which min turns into the row's
    // length.
    const std::size_t end = std::min(row.find_first_not_of(kFullBlock, column), row.size());
    OpenEntry(out, layout, column, top, first);
    AppendNumber(out, static_cast<double>(end - column) * layout.advancePt);
    out.push_back(',');
    AppendNumber(out, layout.pitchPt);
    out.push_back(']');
    column = row.find(kFullBlock, end);
  }
}

void AppendRuns(std::string& out, const pdf::Layout& layout, std::string_view row, double baseline,
                bool& first) {
  std::size_t column = 0;
  while (column < row.size()) {
    while (column < row.size() && pdf::IsBlankCode(row[column])) ++column;
    // Blanks at the end of a row leave no text, and stopping here avoids an empty run.
    if (column == row.size()) break;
    std::size_t end = column;
    while (end < row.size() && !pdf::IsBlankCode(row[end])) ++end;
    OpenEntry(out, layout, column, baseline, first);
    AppendJsonString(out, row.substr(column, end - column));
    out.push_back(']');
    column = end;
  }
}

void AppendPage(std::string& out, const pdf::Layout& layout, const pdf::Page& page) {
  out += "{\"blocks\":[";
  bool first = true;
  for (std::size_t i = 0; i < page.rows.size(); ++i) {
    AppendBlocks(out, layout, page.rows[i], layout.topPt + static_cast<double>(i) * layout.pitchPt,
                 first);
  }
  out += "],\"runs\":[";
  // The second list needs its own start, or its first entry would follow a comma.
  first = true;
  for (std::size_t i = 0; i < page.rows.size(); ++i) {
    const double top = layout.topPt + static_cast<double>(i) * layout.pitchPt;
    AppendRuns(out, layout, page.rows[i], top + layout.baselinePt, first);
  }
  out += "]}";
}

}  // namespace

std::string LayOutJob(std::string_view job, std::string_view kind) {
  const pdf::Paper paper = *pdf::PaperByName(pdf::kDefaultPaper);
  const pdf::Layout layout =
      pdf::ChooseLayout(job, paper, std::nullopt, kDejaVuSansMono, pdf::JobKindByName(kind));
  std::string out = "{\"width\":";
  AppendNumber(out, layout.area.widthPt);
  out += ",\"height\":";
  AppendNumber(out, layout.area.heightPt);
  out += ",\"fontSize\":";
  AppendNumber(out, layout.fontPt);
  out += ",\"pages\":[";
  pdf::Paginator pages(job, layout.wrapColumns, layout.rowsPerPage);
  bool first = true;
  // The same Page object is filled anew on each turn until Next reports that none is left.
  for (pdf::Page page; pages.Next(page);) {
    if (!first) out.push_back(',');
    first = false;
    AppendPage(out, layout, page);
  }
  out += "]}";
  return out;
}

std::string PrintJobName(const machine::PrintJobInfo& info, int number) {
  if (info.title.empty()) return "Druckauftrag-" + std::to_string(number);
  std::string name;
  for (const char c : text::Cp437ToUtf8(info.title)) {
    // Dropping the comma leaves one dash for a comma and blank: "Blatt 1, 2027" becomes
    // "Blatt-1-2027". Going byte by byte is sound in UTF-8, as the bytes of longer characters
    // never equal an ASCII one.
    if (c == ',') continue;
    name.push_back(c == ' ' || c == '/' ? '-' : c);
  }
  return name;
}

}  // namespace web
