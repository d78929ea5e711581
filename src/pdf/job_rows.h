#pragma once
// A print job as the rows it prints. A job is code page 437 text: lines end with CR LF, LF
// or a lone CR; a form feed ends the line and the page, as a printer feeds a sheet for
// each (form feeds in a row make blank pages; one at the very start or the very end of the
// job makes none); a Ctrl-Z as the very last byte is the DOS end-of-file mark and prints
// nothing. Every other byte is a character (the codes below 32 print as their code page
// 437 pictures, NUL as a blank).
#include <cstddef>
#include <string_view>

namespace pdf {

// One printed row: a line of the job, or a piece of a line too wide for the page.
struct Row {
  std::string_view text;        // code page 437, no line end
  bool formFeedBefore = false;  // a form feed precedes it: it begins a new page
};

// Space and NUL print nothing.
inline bool IsBlankCode(char code) {
  return code == ' ' || code == '\0';
}
bool IsBlank(std::string_view text);
// The columns a text takes up to its last character that is not blank.
std::size_t PrintedWidth(std::string_view text);
// Where the line that begins at pos ends: the first CR, LF or form feed from pos on, or the
// end of the text.
std::size_t LineEnd(std::string_view text, std::size_t pos);

// The rows of a job in order. With wrapColumns > 0 a line printing wider than that is cut
// into pieces of wrapColumns; 0 keeps every line whole.
class RowReader {
 public:
  RowReader(std::string_view job, std::size_t wrapColumns);
  bool Next(Row& row);

 private:
  bool NextLine(Row& line);

  std::string_view job_;
  std::size_t pos_ = 0;
  std::size_t wrapColumns_;
  bool formFeedPending_ = false;
  bool ended_ = false;     // the row after the job's last form feed has been read
  std::string_view rest_;  // of a line being cut into pieces
};

// The widest printed width of the job's lines.
std::size_t WidestLine(std::string_view job);

}  // namespace pdf
