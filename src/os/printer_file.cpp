#include "os/printer_file.h"

#include <fcntl.h>
#include <unistd.h>

#include "machine/halt.h"

namespace os {

using machine::RuntimeError;
using machine::RuntimeErrorCode;

PrinterFile::PrinterFile(std::filesystem::path file, StopCheck stop)
    : file_(std::move(file)), stop_(std::move(stop)) {}

PrinterFile::~PrinterFile() {
  // What is still held back goes out, unless the run ends on a terminating signal: then it
  // does not wait for a printer that may not answer.
  if (!out_.IsOpen() || pending_.empty() || EndRequested()) return;
  if (::write(out_.Get(), pending_.data(), pending_.size()) < 0) {
    // Nothing more can be done about it at the end of the run.
  }
}

bool PrinterFile::EndRequested() const {
  try {
    if (stop_) stop_();
  } catch (...) {
    return true;
  }
  return false;
}

bool PrinterFile::Ready() const {
  return out_.IsOpen() || CanAppend();
}

// Whether LPT1.PRN could be opened for appending, without creating it: an existing file
// must be a writable regular file, a missing one needs a writable directory. A dangling
// symbolic link is a printer that is not there, whatever it points to.
bool PrinterFile::CanAppend() const {
  std::error_code ec;
  const auto status = std::filesystem::status(file_, ec);
  if (std::filesystem::exists(status)) {
    return std::filesystem::is_regular_file(status) || std::filesystem::is_character_file(status)
               ? ::access(file_.c_str(), W_OK) == 0
               : false;
  }
  if (std::filesystem::is_symlink(std::filesystem::symlink_status(file_, ec))) return false;
  const std::filesystem::path dir = file_.has_parent_path() ? file_.parent_path() : ".";
  return ::access(dir.c_str(), W_OK | X_OK) == 0;
}

void PrinterFile::Write(std::string_view bytes) {
  if (!out_.IsOpen()) {
    out_ = Open(file_, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666, stop_);
    if (!out_.IsOpen()) throw RuntimeError(RuntimeErrorCode::kWriteError);
  }
  pending_.append(bytes);
  if (pending_.size() >= kBufferBytes) WritePending();
}

void PrinterFile::WritePending() {
  const bool written = WriteAll(out_, pending_, stop_);
  pending_.clear();
  if (!written) throw RuntimeError(RuntimeErrorCode::kWriteError);
}

void PrinterFile::EndJob() {
  if (!out_.IsOpen()) return;
  const bool written = WriteAll(out_, pending_, stop_);
  pending_.clear();
  const bool closed = out_.Close();
  if (!written || !closed) throw RuntimeError(RuntimeErrorCode::kWriteError);
}

}  // namespace os
