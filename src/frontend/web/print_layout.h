#pragma once
// A print job laid out on PDF pages as tavo-pdf lays it out (A4, the orientation with fewer
// pages, DejaVu Sans Mono), for the page to write with its PDF library. The layout is JSON:
//
//   {"width": W, "height": H, "fontSize": F,
//    "pages": [{"blocks": [[x, y, w, h], ...], "runs": [[x, baseline, "text"], ...]}, ...]}
//
// in PDF points from the top left corner; blocks are the areas of full blocks (filled), runs
// the texts between blanks (UTF-8), each at its column.
#include <string>
#include <string_view>

#include "machine/print_destination.h"

namespace web {

// kind: the job's kind as the program describes it ("overview", "month", "appointment",
// "desk"), which lays it out for its sheet as tavo-pdf does; empty: not known.
std::string LayOutJob(std::string_view job, std::string_view kind);

// The name of a job's PDF without ".pdf", in UTF-8: its title with dashes for blanks
// ("Terminkalender-2027", "Schreibtischkalender-2027-Blatt-1"); a job that was not
// described is named by its number in the run.
std::string PrintJobName(const machine::PrintJobInfo& info, int number);

}  // namespace web
