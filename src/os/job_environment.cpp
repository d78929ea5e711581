/*
 * Builds a command's environment in one pass over the inherited entries, then appends PATH and the
 * job's values. Inherited entries whose name is set here are filtered out before anything is
 * added, so such a name cannot appear twice or keep an inherited value when the job gives none.
 */
#include "os/job_environment.h"

#include <algorithm>
#include <array>

#include "text/cp437.h"
#include "text/print_job_words.h"

namespace os {

namespace {

// The variables set here, left out of the environment they are added to.
namespace var = text::job_variable;
constexpr std::array<std::string_view, 7> kSetHere = {
    "PATH", var::kKind, var::kPass, var::kYear, var::kMonth, var::kPaper, var::kTitle,
};

bool SetHere(std::string_view entry) {
  // The whole name is compared: PATH=/bin matches, PATHEXT=x does not. An entry without "=" counts
  // as a name in full.
  const std::string_view name = entry.substr(0, entry.find('='));
  return std::find(kSetHere.begin(), kSetHere.end(), name) != kSetHere.end();
}

std::string Entry(std::string_view name, std::string_view value) {
  std::string entry(name);
  entry.push_back('=');
  entry.append(value);
  return entry;
}

void AddJob(std::vector<std::string>& environment, const machine::PrintJobInfo& job) {
  // An empty kind drops the whole description, the year too; below, a pass or month of 0 adds no
  // entry.
  if (job.kind.empty()) return;
  environment.push_back(Entry(var::kKind, job.kind));
  if (job.pass != 0) environment.push_back(Entry(var::kPass, std::to_string(job.pass)));
  environment.push_back(Entry(var::kYear, std::to_string(job.year)));
  if (job.month != 0) environment.push_back(Entry(var::kMonth, std::to_string(job.month)));
  if (!job.paper.empty()) environment.push_back(Entry(var::kPaper, job.paper));
  if (!job.title.empty()) environment.push_back(Entry(var::kTitle, text::Cp437ToUtf8(job.title)));
}

}  // namespace

std::vector<std::string> JobEnvironment(const char* const* base, std::string_view path,
                                        const std::optional<machine::PrintJobInfo>& job) {
  std::vector<std::string> environment;
  for (const char* const* entry = base; entry != nullptr && *entry != nullptr; ++entry) {
    if (!SetHere(*entry)) environment.emplace_back(*entry);
  }
  environment.push_back(Entry("PATH", path));
  if (job) AddJob(environment, *job);
  return environment;
}

}  // namespace os
