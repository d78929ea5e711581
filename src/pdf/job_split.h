#pragma once
// A printer file of several jobs back to back, as LPT1.PRN collects them, cut where each
// job begins, so that every job starts a page of its own and is laid out as its kind.
//
// Each calendar begins with lines no other printed line looks like:
// - the year overview with its heading "***  2027  ***" (25 blanks before it), an empty
//   line and the first band's rule "-------Januar---";
// - the appointment calendar with its title block: 18 stars (46 blanks before them), the
//   spaced year "***  2  0  2  7  ***", and the 18 stars again;
// - the month calendar with its first band, the month's name in big letters: eight rows
//   of 20 strips of six columns (120 in all) whose sixth columns are blank, the name
//   indented by six blank strips, then an empty line; each later band starts at once with
//   the weekday's letter;
// - the desk calendar with the top of its frame: on the first sheet 18 blanks and 97 X
//   over 16 blanks and 99 X, on the second the same mirrored (97 X and 18 blanks over
//   99 X and 16 blanks). The frame's bottom has the same rows in the other order.
// A job begins only at the start of a line. What comes before the first job that begins
// so is a part of no known kind, unless it prints nothing (then it belongs to that job).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/job_kind.h"

namespace pdf {

struct JobPart {
  std::string_view bytes;
  JobDescription job;  // the kind, and the year or pass where the first lines tell them
};

// The jobs of the input in order; one part of no known kind when none is recognised
// (also for an empty input).
std::vector<JobPart> SplitJobs(std::string_view input);

}  // namespace pdf
