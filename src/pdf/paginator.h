#pragma once
// Cutting a job's rows into pages of at most rowsPerPage rows, one page at a time, so that
// only a page's worth of rows is held however long the job is.
//
// A page that fills up while the next row prints something ends instead at its last blank
// row in its lower half, where there is one, so that a band or a month of a calendar is not
// cut; the blank rows at a break are not printed. A form feed ends a page at once, one
// with nothing on it too (a blank page). Blank rows at the top of the job's first page and
// after a form feed are kept (they place the text as the job does); blank rows at the end
// print no page. An empty job is one empty page.
#include <cstddef>
#include <deque>
#include <string_view>
#include <vector>

#include "pdf/job_rows.h"

namespace pdf {

struct Page {
  std::vector<std::string_view> rows;  // from the top, blank rows included
};

class Paginator {
 public:
  Paginator(std::string_view job, std::size_t wrapColumns, std::size_t rowsPerPage);
  bool Next(Page& page);

 private:
  bool Fetch(Row& row);
  void PutBack(const Row& row) { ahead_.push_front(row); }
  void EndAtLastBlank(Page& page);

  RowReader reader_;
  std::size_t rowsPerPage_;
  std::deque<Row> ahead_;  // rows read but not yet placed
  bool first_ = true;
  bool skipBlanks_ = false;  // the page before ended by filling up
};

// The pages of the job, counted up to limit at most.
std::size_t CountPages(std::string_view job, std::size_t wrapColumns, std::size_t rowsPerPage,
                       std::size_t limit);

// The rows of the longest part of the job between form feeds, counted to its last row that
// is not blank: the rows a page needs to hold every part on a page of its own.
std::size_t LongestSection(std::string_view job, std::size_t wrapColumns);

}  // namespace pdf
