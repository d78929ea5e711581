#include "machine/printer.h"

#include <unistd.h>

#include "machine/halt.h"

namespace machine {

Printer::Printer(std::filesystem::path file) : file_(std::move(file)) {}

Printer::~Printer() {
  if (out_.is_open()) out_.close();
}

uint8_t Printer::Status(uint16_t port) const {
  if (port < kPorts && override_[port]) return *override_[port];
  if (port != 0) return printer_status::kNoPrinter;
  if (out_.is_open()) return printer_status::kReady;
  return CanAppend() ? printer_status::kReady : printer_status::kOffline;
}

// Whether LPT1.PRN could be opened for appending, without creating it: an existing file
// must be a writable regular file, a missing one needs a writable directory. A dangling
// symbolic link is a printer that is not there, whatever it points to.
bool Printer::CanAppend() const {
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

void Printer::SetStatus(uint16_t port, std::optional<uint8_t> status) {
  if (port < kPorts) override_[port] = status;
}

void Printer::Write(std::string_view bytes) {
  if (!out_.is_open()) {
    out_.open(file_, std::ios::binary | std::ios::app);
    if (!out_) throw RuntimeError(RuntimeErrorCode::kWriteError);
  }
  out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out_) throw RuntimeError(RuntimeErrorCode::kWriteError);
}

void Printer::Flush() {
  if (!out_.is_open()) return;
  out_.flush();
  const bool ok = static_cast<bool>(out_);
  out_.close();
  if (!ok) throw RuntimeError(RuntimeErrorCode::kWriteError);
}

}  // namespace machine
