/*
 * Draws pages on a cairo PDF surface that hands its bytes to Write, which puts them into the
 * caller's stream. layout_ gives the positions for the drawing methods and stays in force until
 * UseLayout replaces it. A failed write is remembered in writeErrno_ until Finish, which is called
 * once after the last page and reports it.
 */
#include "pdf/pdf_document.h"

#include <cairo-pdf.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "pdf/job_rows.h"
#include "text/cp437.h"
#include "text/utf8.h"

namespace pdf {

PdfDocument::PdfDocument(std::FILE* out, const FontFace& font, const DocumentInfo& info,
                         const Layout& layout)
    : out_(out), font_(font) {
  // cairo keeps this pointer for its calls to Write, so the object must stay at its address; that
  // is why it cannot be copied.
  surface_ = cairo_pdf_surface_create_for_stream(&PdfDocument::Write, this, layout.area.widthPt,
                                                 layout.area.heightPt);
  const std::pair<cairo_pdf_metadata_t, const std::string*> entries[] = {
      {CAIRO_PDF_METADATA_TITLE, &info.title},
      {CAIRO_PDF_METADATA_SUBJECT, &info.subject},
      {CAIRO_PDF_METADATA_AUTHOR, &info.author},
      {CAIRO_PDF_METADATA_CREATOR, &info.creator},
  };
  for (const auto& [entry, text] : entries) {
    if (!text->empty()) cairo_pdf_surface_set_metadata(surface_, entry, text->c_str());
  }
  cr_ = cairo_create(surface_);
  cairo_set_font_face(cr_, font.CairoFace());
  // Comes last, as it sets the font size on cr_.
  UseLayout(layout);
}

void PdfDocument::UseLayout(const Layout& layout) {
  layout_ = layout;
  cairo_set_font_size(cr_, layout.fontPt);
}

// Without a Finish before it, destroying the surface ends the PDF and still calls Write, so out_
// must be open until then.
PdfDocument::~PdfDocument() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

cairo_status_t PdfDocument::Write(void* closure, const unsigned char* data, unsigned int length) {
  auto* document = static_cast<PdfDocument*>(closure);
  if (std::fwrite(data, 1, length, document->out_) == length) return CAIRO_STATUS_SUCCESS;
  // Keeps the first error; EIO stands in when errno is 0, because a zero writeErrno_ means that no
  // write failed.
  if (document->writeErrno_ == 0) document->writeErrno_ = errno != 0 ? errno : EIO;
  return CAIRO_STATUS_WRITE_ERROR;
}

void PdfDocument::AddBlocks(std::string_view row, double topPt) {
  constexpr char kFullBlock = '\xDB';
  for (std::size_t column = row.find(kFullBlock); column != std::string_view::npos;) {
    // A run of blocks becomes one rectangle: blocks in columns 3 to 5 give column 3, end 6 and a
    // width of three advances. A run up to the end of the row gives npos, which is cut to the
    // row's size.
    const std::size_t end = std::min(row.find_first_not_of(kFullBlock, column), row.size());
    cairo_rectangle(cr_, layout_.leftPt + static_cast<double>(column) * layout_.advancePt, topPt,
                    static_cast<double>(end - column) * layout_.advancePt, layout_.pitchPt);
    column = row.find(kFullBlock, end);
  }
}

void PdfDocument::AddRow(std::string_view row, double baselinePt) {
  glyphs_.clear();
  clusters_.clear();
  utf8_.clear();
  for (std::size_t column = 0; column < row.size(); ++column) {
    const char code = row[column];
    // Blank cells need no glyph, since each x comes from the column and not from the glyph before.
    if (IsBlankCode(code)) continue;
    const auto u = static_cast<unsigned char>(code);
    const std::size_t before = utf8_.size();
    text::AppendUtf8(utf8_, text::Cp437ToUnicode(u));
    glyphs_.push_back({font_.Glyph(u),
                       layout_.leftPt + static_cast<double>(column) * layout_.advancePt,
                       baselinePt});
    // A cluster ties the bytes of one character to its one glyph: code 219 is U+2588, three bytes
    // in UTF-8, so {3, 1}. The byte counts must add up to the size of utf8_, or cairo rejects the
    // text.
    clusters_.push_back({static_cast<int>(utf8_.size() - before), 1});
  }
  if (glyphs_.empty()) return;
  cairo_show_text_glyphs(cr_, utf8_.data(), static_cast<int>(utf8_.size()), glyphs_.data(),
                         static_cast<int>(glyphs_.size()), clusters_.data(),
                         static_cast<int>(clusters_.size()), cairo_text_cluster_flags_t{});
}

void PdfDocument::AddPage(const Page& page) {
  // The size has to be set before anything is drawn on the page.
  cairo_pdf_surface_set_size(surface_, layout_.area.widthPt, layout_.area.heightPt);
  // The full blocks of the page as one area, filled at once: glyphs or rectangles painted
  // one by one leave a faint seam where their edges meet inside a pixel.
  for (std::size_t i = 0; i < page.rows.size(); ++i) {
    AddBlocks(page.rows[i], RowTop(i));
  }
  // Filling also clears the path, so the next page starts with an empty one.
  cairo_fill(cr_);
  for (std::size_t i = 0; i < page.rows.size(); ++i) {
    AddRow(page.rows[i], RowTop(i) + layout_.baselinePt);
  }
  cairo_show_page(cr_);
}

bool PdfDocument::Finish(std::string& error) {
  // Makes cairo write out what it still holds, so the status and the flush are looked at only
  // afterwards.
  cairo_surface_finish(surface_);
  const cairo_status_t status = cairo_surface_status(surface_);
  // cairo does not always pass a failed write on to the surface's status, and a stream
  // keeps its error flag when a later flush finds nothing left to write.
  const bool flushed = std::fflush(out_) == 0 && std::ferror(out_) == 0;
  if (status == CAIRO_STATUS_SUCCESS && flushed && writeErrno_ == 0) return true;
  if (writeErrno_ == 0 && !flushed) writeErrno_ = errno != 0 ? errno : EIO;
  error = writeErrno_ != 0 ? std::strerror(writeErrno_) : cairo_status_to_string(status);
  return false;
}

}  // namespace pdf
