#pragma once
// The printer as the file LPT1.PRN in the current directory: every byte is appended exactly
// as sent. The file is opened at a job's first byte and flushed and closed at its end.
#include <filesystem>
#include <string>
#include <string_view>

#include "machine/print_destination.h"
#include "os/file_descriptor.h"

namespace os {

class PrinterFile : public machine::PrintDestination {
 public:
  // stop runs before a write that may block and when a signal interrupts one.
  PrinterFile(std::filesystem::path file, StopCheck stop);
  ~PrinterFile() override;
  PrinterFile(const PrinterFile&) = delete;
  PrinterFile& operator=(const PrinterFile&) = delete;

  // Switched on while the file is open or could be opened for appending.
  bool Ready() const override;
  // A file that cannot be opened, or a failed write, is run-time error 101.
  void Write(std::string_view bytes) override;
  void EndJob() override;

 private:
  bool CanAppend() const;
  void WritePending();
  // Whether the stop check would end the run now.
  bool EndRequested() const;

  static constexpr std::size_t kBufferBytes = 8 * 1024;
  std::filesystem::path file_;
  StopCheck stop_;
  FileDescriptor out_;
  std::string pending_;  // bytes not yet written to the file
};

}  // namespace os
