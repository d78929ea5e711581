#pragma once
// The print job as tavo describes it to its print command, in the command's environment:
// TAVO_JOB (overview, month, appointment or desk), TAVO_JOB_PASS (the desk calendar's
// sheet, 1 or 2), TAVO_YEAR, TAVO_MONTH (1 to 12), TAVO_PAPER (the paper the program asked
// for) and TAVO_TITLE (UTF-8). The command line's --job and --title come before it.
#include <optional>
#include <string>

#include "pdf/job_kind.h"

namespace pdf {

// The variables as they were found; none: not set.
struct JobEnvironment {
  std::optional<std::string> job;
  std::optional<std::string> pass;
  std::optional<std::string> year;
  std::optional<std::string> month;
  std::optional<std::string> paper;
  std::optional<std::string> title;
};

// The job the variables and the command line describe. The kind is --job's, or else
// TAVO_JOB's when it names one. The other variables tell of the job TAVO_JOB names and are
// used unless --job names another; a value that is not one they can have (a year that is
// not a number from 0 to 9999, a title that is not UTF-8) is left out.
JobDescription DescribeJob(const JobEnvironment& environment, std::optional<JobKind> kind,
                           const std::optional<std::string>& title);

}  // namespace pdf
