/*
 * Merges the command line's kind and title with the variables into one JobDescription. Each
 * variable is checked by itself, so a bad value leaves only its own field at the default.
 */
#include "pdf/job_environment.h"

#include <algorithm>

#include "text/utf8.h"

namespace pdf {

namespace {

constexpr std::size_t kMaxYearDigits = 4;

bool IsNumber(const std::string& text, std::size_t maxDigits) {
  return !text.empty() && text.size() <= maxDigits &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The number of a variable within first ... last; 0 when it is not set or not such a number.
int NumberIn(const std::optional<std::string>& value, int first, int last) {
  // Two digits at most keep std::stoi within range: "05" gives 5, while "13" as a month gives 0.
  if (!value || !IsNumber(*value, 2)) return 0;
  const int number = std::stoi(*value);
  return number >= first && number <= last ? number : 0;
}

}  // namespace

JobDescription DescribeJob(const JobEnvironment& environment, std::optional<JobKind> kind,
                           const std::optional<std::string>& title) {
  JobDescription job;
  const std::optional<JobKind> named =
      environment.job ? JobKindByName(*environment.job) : std::nullopt;
  job.kind = kind ? kind : named;
  // With --job desk and TAVO_JOB "month" the details are dropped; a TAVO_JOB that names no kind
  // also differs from --job.
  const bool details = !kind || !environment.job || named == kind;
  if (details) {
    if (environment.year && IsNumber(*environment.year, kMaxYearDigits)) {
      job.year = *environment.year;
    }
    job.month = NumberIn(environment.month, 1, 12);
    job.pass = NumberIn(environment.pass, 1, 2);
    if (environment.paper) job.paper = *environment.paper;
    if (environment.title && text::IsValidUtf8(*environment.title)) job.title = *environment.title;
  }
  // Set last so that it wins; an empty one makes TitleOf form the kind's own title.
  if (title) job.title = *title;
  return job;
}

}  // namespace pdf
