#include "print/print_output.h"

namespace print {

void PrintOutput::Write(std::string_view bytes) {
  if (file_) {
    file_->Write(bytes);
  } else {
    printer_->Write(bytes);
  }
}

void PrintOutput::Close() {
  if (file_) {
    file_->Close();
  } else {
    printer_->Flush();
  }
}

}  // namespace print
