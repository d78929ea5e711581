/*
 * Routes bytes to the text file if file_ is set and otherwise to LPT1. Closing a file gives an
 * empty outcome, which counts as success.
 */
#include "print/print_output.h"

#include "ui/toolkit.h"

namespace print {

void PrintOutput::Write(std::string_view bytes) {
  if (file_) {
    file_->Write(bytes);
  } else {
    tk_->pc.Lpt1().Write(bytes);
  }
}

void PrintOutput::Describe(const machine::PrintJobInfo& info) {
  if (!file_) tk_->pc.Lpt1().DescribeJob(info);
}

JobOutcome PrintOutput::Close() {
  if (file_) {
    file_->Close();
    return {};
  }
  tk_->pc.Lpt1().Flush();
  return FinishPrintJob(*tk_);
}

}  // namespace print
