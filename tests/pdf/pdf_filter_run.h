#pragma once
// Runs tavo-pdf, the filter under test, in a temporary directory of its own: the job goes
// in as a file or on standard input, the PDF comes out as a file of that directory. The
// variables that describe a print job (TAVO_JOB, TAVO_TITLE, ...) are taken out of its
// environment, and those given ("NAME=VALUE") put in.
#include <filesystem>
#include <string>
#include <vector>

#include "pdf/child_process.h"

namespace pdf_test {

class PdfFilterRun {
 public:
  PdfFilterRun();
  ~PdfFilterRun();
  PdfFilterRun(const PdfFilterRun&) = delete;
  PdfFilterRun& operator=(const PdfFilterRun&) = delete;

  const std::filesystem::path& Dir() const { return dir_; }
  // The path of tavo-pdf.
  static std::string Program();
  // tavo-pdf with these arguments and input on its standard input.
  static ProcessResult Run(const std::vector<std::string>& args, const std::string& input = "",
                           const std::vector<std::string>& environment = {});
  // tavo-pdf -o DIR/name.pdf ARGS DIR/name.prn, the job written to DIR/name.prn first.
  ProcessResult Convert(const std::string& name, const std::string& job,
                        const std::vector<std::string>& args = {},
                        const std::vector<std::string>& environment = {});
  std::filesystem::path PdfOf(const std::string& name) const { return dir_ / (name + ".pdf"); }

 private:
  std::filesystem::path dir_;
};

}  // namespace pdf_test
