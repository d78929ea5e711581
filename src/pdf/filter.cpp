/*
 * Carries a print job from the arguments to a finished PDF, one stage after another: read the
 * input, load the font, split the input into jobs, choose a layout for each, and only then open
 * the output and draw. The vectors of parts and layouts run in parallel, the same index meaning
 * the same job. A stage that fails prints its message and ends the run with an exit code, so later
 * stages can rely on the results of the earlier ones.
 */
#include "pdf/filter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "command_line/option_parser.h"
#include "pdf/command_line.h"
#include "pdf/font_face.h"
#include "pdf/font_lookup.h"
#include "pdf/job_environment.h"
#include "pdf/job_input.h"
#include "pdf/job_split.h"
#include "pdf/output_file.h"
#include "pdf/page_layout.h"
#include "pdf/paginator.h"
#include "pdf/pdf_document.h"
#include "text/cp437.h"
#include "text/print_job_words.h"

namespace pdf {

namespace {

constexpr std::size_t kOutputBuffer = 64 * 1024;

void Complain(const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", kProgram, message.c_str());
}

bool IsStandard(const std::optional<std::string>& name) {
  return !name || *name == "-";
}

std::string InputName(const Options& options) {
  return IsStandard(options.input) ? "standard input" : *options.input;
}

// The job from the input file or standard input; a message and nothing on failure.
std::optional<std::string> ReadInput(const Options& options) {
  const bool standard = IsStandard(options.input);
  const std::string name = InputName(options);
  int fd = STDIN_FILENO;
  if (!standard) {
    fd = open(options.input->c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      Complain("cannot read " + name + ": " + std::strerror(errno));
      return std::nullopt;
    }
  }
  std::string job;
  const ReadOutcome outcome = ReadJob(fd, job);
  // Saved at once, because close may overwrite errno before the message for a failed read is made.
  const int readErrno = errno;
  if (!standard) close(fd);
  switch (outcome) {
    case ReadOutcome::kRead:
      return job;
    case ReadOutcome::kTooLarge:
      Complain("the job in " + name + " is larger than " + kMaxJobText);
      return std::nullopt;
    case ReadOutcome::kFailed:
      break;
  }
  Complain("cannot read " + name + ": " + std::strerror(readErrno));
  return std::nullopt;
}

std::unique_ptr<FontFace> LoadPrintFont() {
  const std::optional<FontFile> file = FindPrintFont();
  if (!file) {
    Complain(
        "no monospaced font with every character of code page 437 "
        "(DejaVu Sans Mono is in the package fonts-dejavu-core)");
    return nullptr;
  }
  std::string error;
  std::unique_ptr<FontFace> font = FontFace::Load(*file, error);
  if (!font) Complain(error);
  return font;
}

// Keeps an unset variable (none) apart from one set to nothing (an empty string). The value is
// copied, since getenv's storage may change with the environment.
std::optional<std::string> Variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

JobEnvironment ReadEnvironment() {
  JobEnvironment environment;
  environment.job = Variable(text::job_variable::kKind);
  environment.pass = Variable(text::job_variable::kPass);
  environment.year = Variable(text::job_variable::kYear);
  environment.month = Variable(text::job_variable::kMonth);
  environment.paper = Variable(text::job_variable::kPaper);
  environment.title = Variable(text::job_variable::kTitle);
  return environment;
}

// The jobs of the input: one of the kind the command line or the environment names (a
// print command gets one job), or else those that the input's lines show.
std::vector<JobPart> JobsOf(std::string_view input, const JobDescription& described) {
  // With a known kind the whole input is one part and SplitJobs is not called, even if the text
  // would show several jobs.
  if (described.kind) return {{input, described}};
  std::vector<JobPart> parts = SplitJobs(input);
  // A given title replaces that of a lone job only. With several jobs each keeps its own, and
  // InfoOf uses the given one for the document as a whole.
  if (parts.size() == 1 && !described.title.empty()) parts.front().job.title = described.title;
  return parts;
}

// The document's information: the title and subject of its job, or for several jobs their
// titles and their number; the author tavo where a job is one of its calendars. A job of
// no known kind keeps the input file's name as its title.
DocumentInfo InfoOf(const std::vector<JobPart>& parts, const JobDescription& described,
                    const Options& options) {
  DocumentInfo info;
  info.creator = command_line::VersionLine(kProgram);
  for (const JobPart& part : parts) {
    // One job of a known kind among several is enough to set the author.
    if (part.job.kind) info.author = "tavo";
  }
  if (parts.size() == 1) {
    info.title = TitleOf(parts.front().job);
    info.subject = SubjectOf(parts.front().job);
    if (info.title.empty() && !IsStandard(options.input)) info.title = *options.input;
    return info;
  }
  info.title = described.title;
  for (const JobPart& part : parts) {
    const std::string title = TitleOf(part.job);
    if (described.title.empty() && !title.empty()) {
      // Reached only without a given title. Jobs titled "A", "" and "B" give "A / B": the empty
      // one is skipped and leaves no stray separator.
      info.title.append(info.title.empty() ? "" : " / ").append(title);
    }
  }
  // The literal is in code page 437, where \x84 is the a with diaeresis, and is converted to UTF-8
  // as a whole. The escape ends before the g, which is no hexadecimal digit.
  info.subject = text::Cp437ToUtf8(std::to_string(parts.size()) + " Druckauftr\x84ge");
  return info;
}

}  // namespace

int RunTavoPdf(const std::vector<std::string>& args) {
  const PdfCommandLine parsed = ParsePdfCommandLine(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "%s\n",
                 command_line::CommandLineErrorLine(kProgram, parsed.error).c_str());
    return kExitUsage;
  }
  const Options& options = parsed.options;
  if (options.help || options.version) {
    // When both are given, the help wins over the version.
    const std::string text = options.help ? PdfUsage() : command_line::VersionLine(kProgram) + "\n";
    std::fputs(text.c_str(), stdout);
    // The flush brings out a write error that the buffer would hide, so that a full disk, say,
    // shows in the exit code.
    return std::fflush(stdout) == 0 ? 0 : kExitFailure;
  }

  const std::optional<std::string> job = ReadInput(options);
  if (!job) return kExitFailure;
  const std::unique_ptr<FontFace> font = LoadPrintFont();
  if (!font) return kExitFailure;
  const JobDescription described = DescribeJob(ReadEnvironment(), options.job, options.title);
  const std::vector<JobPart> parts = JobsOf(*job, described);
  std::vector<Layout> layouts;
  std::size_t pages = 0;
  // Stops at the first job that takes the total over the limit. With a limit of 10,000 and jobs of
  // 6,000, 5,000 and 10 pages, the third is never laid out. The layouts are then fewer than the
  // parts, which is why the check below must return before anything is drawn.
  for (std::size_t i = 0; i < parts.size() && pages <= kMaxPages; ++i) {
    layouts.push_back(ChooseLayout(parts[i].bytes, options.paper, options.orientation, font->Cell(),
                                   parts[i].job.kind));
    pages += layouts.back().pages;
  }
  if (pages > kMaxPages) {
    Complain("the job in " + InputName(options) + " makes more than " + kMaxPagesText + " pages");
    return kExitFailure;
  }

  // The output is opened only now, so a job that cannot be printed leaves the file alone;
  // a PDF that cannot be written whole leaves it alone too (OutputFile).
  const bool standard = IsStandard(options.output);
  const std::string outputName = standard ? "standard output" : *options.output;
  // Stays empty for standard output; further down this decides between Commit and a plain fclose.
  std::optional<OutputFile> file;
  if (!standard) file.emplace(*options.output);
  std::FILE* out = standard ? stdout : file->Stream();
  if (!out) {
    Complain("cannot write " + outputName + ": " + std::strerror(errno));
    return kExitFailure;
  }
  // Must come before anything is written to the stream, as setvbuf has to be the first operation
  // on it.
  std::setvbuf(out, nullptr, _IOFBF, kOutputBuffer);

  std::string error;
  bool written = false;
  {
    // The inner block ends the document's life before its stream is committed or closed below.
    PdfDocument document(out, *font, InfoOf(parts, described, options), layouts.front());
    for (std::size_t i = 0; i < parts.size(); ++i) {
      // The layout is switched before the job's first page is added, and each job gets a Paginator
      // of its own, so no page holds text of two jobs.
      document.UseLayout(layouts[i]);
      Paginator paginator(parts[i].bytes, layouts[i].wrapColumns, layouts[i].rowsPerPage);
      for (Page page; paginator.Next(page);) document.AddPage(page);
    }
    written = document.Finish(error);
  }
  if (written && file) {
    written = file->Commit(error);
  } else if (written && std::fclose(out) != 0) {
    written = false;
    error = std::strerror(errno);
  }
  if (!written) {
    Complain("cannot write " + outputName + ": " + error);
    return kExitFailure;
  }
  return 0;
}

}  // namespace pdf
