#include "machine/printer.h"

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
  std::ofstream probe(file_, std::ios::binary | std::ios::app);
  return probe ? printer_status::kReady : printer_status::kOffline;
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
  sent_.append(bytes);
}

void Printer::Flush() {
  if (!out_.is_open()) return;
  out_.flush();
  const bool ok = static_cast<bool>(out_);
  out_.close();
  if (!ok) throw RuntimeError(RuntimeErrorCode::kWriteError);
}

}  // namespace machine
