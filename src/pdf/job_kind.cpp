#include "pdf/job_kind.h"

#include <array>

#include "text/cp437.h"

namespace pdf {

namespace {

struct KindNames {
  JobKind kind;
  std::string_view name;    // of TAVO_JOB and --job
  std::string_view german;  // code page 437, as the program names the calendar
  std::string_view paper;   // TAVO_PAPER of the paper the program asks for
};

constexpr std::string_view kA4Square = "a4-square";
constexpr std::string_view kFanfoldLandscape = "a4-fanfold-landscape";

constexpr std::array<KindNames, 4> kKinds = {{
    {JobKind::kOverview, "overview",
     "\x9A"
     "bersichtskalender",
     kA4Square},
    {JobKind::kMonth, "month", "Monatskalender", kFanfoldLandscape},
    {JobKind::kAppointment, "appointment", "Terminkalender", kA4Square},
    {JobKind::kDesk, "desk", "Schreibtischkalender", kA4Square},
}};

// The papers by their TAVO_PAPER names, as the program's question names them.
struct PaperWords {
  std::string_view name;
  std::string_view german;
};
constexpr std::array<PaperWords, 2> kPaperWords = {{
    {kA4Square, "A4 quadrat"},
    {kFanfoldLandscape, "Leporello A4 quer"},
}};

constexpr std::array<std::string_view, 12> kMonths = {
    "Januar", "Februar", "M\x84rz",   "April",   "Mai",      "Juni",
    "Juli",   "August",  "September", "Oktober", "November", "Dezember"};

const KindNames& NamesOf(JobKind kind) {
  for (const KindNames& names : kKinds) {
    if (names.kind == kind) return names;
  }
  return kKinds.front();
}

}  // namespace

std::optional<JobKind> JobKindByName(std::string_view name) {
  for (const KindNames& names : kKinds) {
    if (names.name == name) return names.kind;
  }
  return std::nullopt;
}

std::string_view JobKindNames() {
  return "overview, month, appointment, desk";
}

std::string TitleOf(const JobDescription& job) {
  if (!job.title.empty() || !job.kind) return job.title;
  std::string title(NamesOf(*job.kind).german);
  if (*job.kind == JobKind::kMonth && job.month >= 1 && job.month <= 12) {
    title.append(" ").append(kMonths[static_cast<std::size_t>(job.month - 1)]);
  }
  if (!job.year.empty()) title.append(" ").append(job.year);
  if (*job.kind == JobKind::kDesk && job.pass > 0) {
    title.append(", Blatt ").append(std::to_string(job.pass));
  }
  return text::Cp437ToUtf8(title);
}

std::string SubjectOf(const JobDescription& job) {
  if (!job.kind) return {};
  const KindNames& names = NamesOf(*job.kind);
  std::string subject(names.german);
  const std::string_view paper = job.paper.empty() ? names.paper : std::string_view(job.paper);
  for (const PaperWords& words : kPaperWords) {
    if (words.name == paper) subject.append(" (").append(words.german).append(")");
  }
  return text::Cp437ToUtf8(subject);
}

}  // namespace pdf
