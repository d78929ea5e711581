#include "machine/printer.h"

namespace machine {

uint8_t Printer::Status(uint16_t port) const {
  if (port < kPorts && override_[port]) return *override_[port];
  if (port != 0) return printer_status::kNoPrinter;
  return destination_.Ready() ? printer_status::kReady : printer_status::kOffline;
}

void Printer::SetStatus(uint16_t port, std::optional<uint8_t> status) {
  if (port < kPorts) override_[port] = status;
}

}  // namespace machine
