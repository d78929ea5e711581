#include "os/number_lines.h"

#include "machine/halt.h"

namespace os {

NumberLines::NumberLines(const machine::FileService& files, std::string_view dosName)
    : file_(files, dosName) {}

std::optional<int32_t> NumberLines::Next() {
  const std::optional<int32_t> value = file_.ReadLineInteger();
  if (!value) {
    emptyLineRead_ = true;
    return std::nullopt;
  }
  if (emptyLineRead_) {
    throw machine::RuntimeError(machine::RuntimeErrorCode::kInvalidNumericFormat);
  }
  return value;
}

}  // namespace os
