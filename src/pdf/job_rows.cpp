#include "pdf/job_rows.h"

#include <algorithm>

namespace pdf {

namespace {

constexpr char kFormFeed = '\f';
constexpr char kEndOfFile = '\x1A';

}  // namespace

bool IsBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), IsBlankCode);
}

std::size_t PrintedWidth(std::string_view text) {
  std::size_t width = text.size();
  while (width > 0 && IsBlankCode(text[width - 1])) --width;
  return width;
}

std::size_t LineEnd(std::string_view text, std::size_t pos) {
  // A plain loop: find_first_of looks up each byte in the set of three by a call.
  for (; pos < text.size(); ++pos) {
    const char ch = text[pos];
    if (ch == '\r' || ch == '\n' || ch == kFormFeed) return pos;
  }
  return text.size();
}

RowReader::RowReader(std::string_view job, std::size_t wrapColumns)
    : job_(job), wrapColumns_(wrapColumns) {
  if (!job_.empty() && job_.back() == kEndOfFile) job_.remove_suffix(1);
}

bool RowReader::NextLine(Row& line) {
  while (pos_ < job_.size()) {
    const std::size_t end = LineEnd(job_, pos_);
    const std::size_t begin = pos_;
    pos_ = end + 1;
    if (end < job_.size() && job_[end] == '\r' && pos_ < job_.size() && job_[pos_] == '\n') {
      ++pos_;
    }
    if (end < job_.size() && job_[end] == kFormFeed) {
      // After text a form feed also ends the line. At the start of a line it ends the
      // page of the form feed before, blank as it is, and at the very start of the job it
      // is the top of the first page.
      const bool text = end > begin;
      const bool blankPage = !text && formFeedPending_;
      if (text || blankPage) line = {job_.substr(begin, end - begin), formFeedPending_};
      formFeedPending_ = true;
      if (text || blankPage) return true;
      continue;
    }
    line = {job_.substr(begin, end - begin), formFeedPending_};
    formFeedPending_ = false;
    return true;
  }
  if (!formFeedPending_ || ended_) return false;
  // The job's last form feed ends a page: an empty row stands for the page that would
  // follow, which prints nothing, but shows that the page before it was ended.
  ended_ = true;
  line = {std::string_view(), true};
  return true;
}

bool RowReader::Next(Row& row) {
  if (rest_.empty()) {
    Row line;
    if (!NextLine(line)) return false;
    const std::size_t width = PrintedWidth(line.text);
    if (wrapColumns_ == 0 || width <= wrapColumns_) {
      row = line;
      return true;
    }
    rest_ = line.text.substr(0, width);
    row = {rest_.substr(0, wrapColumns_), line.formFeedBefore};
    rest_.remove_prefix(wrapColumns_);
    return true;
  }
  const std::size_t piece = std::min(wrapColumns_, rest_.size());
  row = {rest_.substr(0, piece), false};
  rest_.remove_prefix(piece);
  return true;
}

std::size_t WidestLine(std::string_view job) {
  RowReader reader(job, 0);
  std::size_t widest = 0;
  for (Row row; reader.Next(row);) widest = std::max(widest, PrintedWidth(row.text));
  return widest;
}

}  // namespace pdf
