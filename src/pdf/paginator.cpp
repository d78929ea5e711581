/*
 * Builds each page from the top and sends rows that belong to a later one back through ahead_,
 * which Fetch empties before it reads on. skipBlanks_ tells the next call that a page was filled,
 * so that blank rows at the new top are dropped. CountPages runs the same Paginator, so its count
 * agrees with the pages made.
 */
#include "pdf/paginator.h"

#include <algorithm>

namespace pdf {

// At least 1 row, since rowsPerPage_ - 1 would wrap around at 0.
Paginator::Paginator(std::string_view job, std::size_t wrapColumns, std::size_t rowsPerPage)
    : reader_(job, wrapColumns), rowsPerPage_(std::max<std::size_t>(rowsPerPage, 1)) {}

bool Paginator::Fetch(Row& row) {
  if (ahead_.empty()) return reader_.Next(row);
  row = ahead_.front();
  ahead_.pop_front();
  return true;
}

void Paginator::EndAtLastBlank(Page& page) {
  for (std::size_t i = rowsPerPage_ - 1; i >= std::max<std::size_t>(rowsPerPage_ / 2, 1); --i) {
    if (!IsBlank(page.rows[i])) continue;
    // Put back last row first, so that they come out in order: of 10 rows with a blank at index 7,
    // rows 8 and 9 move on and rows 0 to 6 stay.
    for (std::size_t j = page.rows.size(); j-- > i + 1;) PutBack({page.rows[j], false});
    page.rows.resize(i);
    return;
  }
}

bool Paginator::Next(Page& page) {
  page.rows.clear();
  const bool skipBlanks = skipBlanks_;
  skipBlanks_ = false;

  // The top of the page: blank rows are counted, not held, as there may be many.
  std::size_t blanks = 0;
  Row row;
  bool have = false;
  while ((have = Fetch(row))) {
    if (row.formFeedBefore) {
      if (blanks > 0 && !skipBlanks) {
        // Blank rows up to a form feed: a blank page.
        PutBack(row);
        first_ = false;
        return true;
      }
      row.formFeedBefore = false;  // nothing is printed on this page yet
    }
    if (!IsBlank(row.text)) break;
    ++blanks;
  }
  if (!have) {
    const bool emptyJob = first_;
    first_ = false;
    return emptyJob;
  }
  first_ = false;
  if (!skipBlanks) {
    // With 10 rows a page, 25 blank rows make one blank page, and the text then starts at the top
    // of the next.
    if (blanks >= rowsPerPage_) {
      PutBack(row);
      skipBlanks_ = true;
      return true;
    }
    page.rows.assign(blanks, std::string_view());
  }
  page.rows.push_back(row.text);

  while (page.rows.size() < rowsPerPage_) {
    if (!Fetch(row)) break;
    if (row.formFeedBefore) {
      PutBack(row);
      break;
    }
    page.rows.push_back(row.text);
  }
  if (page.rows.size() == rowsPerPage_ && Fetch(row)) {
    // Must go back before EndAtLastBlank puts the page's own rows in front of it.
    PutBack(row);
    if (!row.formFeedBefore) {
      skipBlanks_ = true;
      if (!IsBlank(row.text)) EndAtLastBlank(page);
    }
  }
  while (!page.rows.empty() && IsBlank(page.rows.back())) page.rows.pop_back();
  return true;
}

std::size_t CountPages(std::string_view job, std::size_t wrapColumns, std::size_t rowsPerPage,
                       std::size_t limit) {
  Paginator paginator(job, wrapColumns, rowsPerPage);
  std::size_t pages = 0;
  for (Page page; pages < limit && paginator.Next(page);) ++pages;
  return pages;
}

std::size_t LongestSection(std::string_view job, std::size_t wrapColumns) {
  RowReader reader(job, wrapColumns);
  std::size_t longest = 0;
  std::size_t rows = 0;
  for (Row row; reader.Next(row);) {
    if (row.formFeedBefore) rows = 0;
    ++rows;
    // 3 printed, 2 blank, 1 printed and 4 blank rows give 6.
    if (!IsBlank(row.text)) longest = std::max(longest, rows);
  }
  return longest;
}

}  // namespace pdf
