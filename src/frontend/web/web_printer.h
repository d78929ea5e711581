#pragma once
// The printer of the web page: each job is appended to LPT1.PRN in the page's directory, as
// on any host, and handed to the page, which makes a PDF of it.
#include <filesystem>
#include <string>
#include <string_view>

#include "machine/print_destination.h"
#include "os/printer_file.h"

namespace web {

class WebPrinter : public machine::PrintDestination {
 public:
  explicit WebPrinter(std::filesystem::path file);

  bool Ready() const override { return file_.Ready(); }
  void DescribeJob(const machine::PrintJobInfo& info) override { info_ = info; }
  void Write(std::string_view bytes) override;
  void EndJob() override;

 private:
  os::PrinterFile file_;
  machine::PrintJobInfo info_;  // of the job being printed
  std::string job_;
  int jobs_ = 0;
};

}  // namespace web
