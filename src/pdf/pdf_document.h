#pragma once
// Writing the pages of a job as a PDF through cairo. Every character is a glyph of the
// print font at its cell of the grid (x = left + column * advance), drawn together with
// its Unicode character, so the PDF keeps the text: it can be searched, copied and
// extracted. The font is embedded (the glyphs used). The cells of the full block (219) are
// filled as well, under their glyphs, so that block letters print solid. Each page takes
// the size and font of its job's layout, so that jobs of several kinds share one PDF.
#include <cairo.h>

#include <cstdio>
#include <string>
#include <vector>

#include "pdf/font_face.h"
#include "pdf/page_layout.h"
#include "pdf/paginator.h"

namespace pdf {

// The document's information, UTF-8; an empty entry is left out.
struct DocumentInfo {
  std::string title;
  std::string subject;
  std::string author;
  std::string creator;
};

class PdfDocument {
 public:
  // The PDF goes to out, which stays open; its first pages are laid out so.
  PdfDocument(std::FILE* out, const FontFace& font, const DocumentInfo& info, const Layout& layout);
  ~PdfDocument();
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  // The pages added from now on are laid out so.
  void UseLayout(const Layout& layout);
  void AddPage(const Page& page);
  // Ends the document and flushes out. False when it could not be written, with the
  // reason in error.
  bool Finish(std::string& error);

 private:
  static cairo_status_t Write(void* closure, const unsigned char* data, unsigned int length);
  double RowTop(std::size_t row) const {
    return layout_.topPt + static_cast<double>(row) * layout_.pitchPt;
  }
  // Adds the cells of the row's full blocks (219) to the path.
  void AddBlocks(std::string_view row, double topPt);
  void AddRow(std::string_view row, double baselinePt);

  std::FILE* out_;
  int writeErrno_ = 0;
  Layout layout_;
  const FontFace& font_;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  std::vector<cairo_glyph_t> glyphs_;
  std::vector<cairo_text_cluster_t> clusters_;
  std::string utf8_;
};

}  // namespace pdf
