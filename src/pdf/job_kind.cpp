/*
 * Turns names into job kinds and descriptions into a PDF's title and subject. kKinds and
 * text::kPrintJobKinds are parallel: an index found in one is used in the other, so they must
 * change together.
 */
#include "pdf/job_kind.h"

#include <array>

#include "text/cp437.h"
#include "text/print_job_words.h"

namespace pdf {

namespace {

// The job kinds in the order of text::kPrintJobKinds.
constexpr std::array<JobKind, 4> kKinds = {JobKind::kOverview, JobKind::kMonth,
                                           JobKind::kAppointment, JobKind::kDesk};

const text::PrintJobKindWords& NamesOf(JobKind kind) {
  for (std::size_t i = 0; i < kKinds.size(); ++i) {
    if (kKinds[i] == kind) return text::kPrintJobKinds[i];
  }
  return text::kPrintJobKinds.front();
}

}  // namespace

std::optional<JobKind> JobKindByName(std::string_view name) {
  for (std::size_t i = 0; i < kKinds.size(); ++i) {
    if (text::kPrintJobKinds[i].name == name) return kKinds[i];
  }
  return std::nullopt;
}

// Fixed text, not built from the table: a new kind has to be added here too.
std::string_view JobKindNames() {
  return "overview, month, appointment, desk";
}

std::string TitleOf(const JobDescription& job) {
  // A job's own title is UTF-8 already, so it skips the conversion below.
  if (!job.title.empty() || !job.kind) return job.title;
  // DescribeJob may set month and pass for any kind; a desk job with month 5 must not show it.
  const int month = *job.kind == JobKind::kMonth ? job.month : 0;
  const int pass = *job.kind == JobKind::kDesk ? job.pass : 0;
  return text::Cp437ToUtf8(text::PrintJobTitle(NamesOf(*job.kind).german, month, job.year, pass));
}

std::string SubjectOf(const JobDescription& job) {
  if (!job.kind) return {};
  const text::PrintJobKindWords& names = NamesOf(*job.kind);
  std::string subject(names.german);
  // The paper asked for comes before the kind's usual one.
  const std::string_view paper = job.paper.empty() ? names.paper : std::string_view(job.paper);
  const std::string_view german = text::PaperInGerman(paper);
  if (!german.empty()) subject.append(" (").append(german).append(")");
  return text::Cp437ToUtf8(subject);
}

}  // namespace pdf
