/*
 * Ties a scratch directory's life to an object: the constructor makes it, the destructor deletes
 * it with the job and PDF inside. Convert writes the job there, builds the command line around the
 * caller's arguments and passes it to Run, which starts the filter through env. The filter's exit
 * code comes back unchecked in the ProcessResult, whereas a directory or job file that cannot be
 * made throws.
 */
#include "pdf/pdf_filter_run.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace pdf_test {

namespace fs = std::filesystem;

PdfFilterRun::PdfFilterRun() {
  std::string pattern = (fs::temp_directory_path() / "tavo-pdf-test-XXXXXX").string();
  // mkdtemp overwrites the X's in place, so dir_ can take the path only after this call.
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot create a temporary directory from " + pattern);
  }
  dir_ = pattern;
}

PdfFilterRun::~PdfFilterRun() {
  // With an error_code, a failed deletion is ignored; an exception leaving a destructor would end
  // the test program.
  std::error_code ec;
  fs::remove_all(dir_, ec);
}

std::string PdfFilterRun::Program() {
  return TAVO_PDF;
}

ProcessResult PdfFilterRun::Run(const std::vector<std::string>& args, const std::string& input,
                                const std::vector<std::string>& environment) {
  std::vector<std::string> argv = {"env"};
  // A variable missing from this list would reach the filter from the shell that runs the tests.
  // The -u options have to precede the NAME=VALUE pairs, since env takes the first other word as
  // the program.
  for (const char* name :
       {"TAVO_JOB", "TAVO_JOB_PASS", "TAVO_YEAR", "TAVO_MONTH", "TAVO_PAPER", "TAVO_TITLE"}) {
    argv.insert(argv.end(), {"-u", name});
  }
  argv.insert(argv.end(), environment.begin(), environment.end());
  argv.push_back(Program());
  argv.insert(argv.end(), args.begin(), args.end());
  return RunProcess(argv, input);
}

ProcessResult PdfFilterRun::Convert(const std::string& name, const std::string& job,
                                    const std::vector<std::string>& args,
                                    const std::vector<std::string>& environment) {
  const fs::path input = dir_ / (name + ".prn");
  {
    // Binary mode keeps \r\n and control codes as they are, and the block closes the stream,
    // flushing it, before the filter reads the file.
    std::ofstream out(input, std::ios::binary | std::ios::trunc);
    out.write(job.data(), static_cast<std::streamsize>(job.size()));
    if (!out) throw std::runtime_error("cannot write " + input.string());
  }
  std::vector<std::string> all = {"-o", PdfOf(name).string()};
  all.insert(all.end(), args.begin(), args.end());
  all.push_back(input.string());
  return Run(all, "", environment);
}

}  // namespace pdf_test
