#pragma once
// Where a printed calendar's producer puts its bytes. Each calendar has one producer, a
// template over its sink, so that what is printed and the in-memory form that tests and
// benchmarks read come from the same loop. A sink has Write(bytes) and GoOn(), which the
// producer asks at every point where printing can be broken off; false ends the calendar
// there.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "print/print_dialogs.h"
#include "print/print_output.h"

namespace print {

// Printing: the bytes go to the output, and GoOn is the break-off check.
class PrintingSink {
 public:
  PrintingSink(ui::Toolkit& tk, PrintOutput& output) : tk_(tk), output_(output) {}
  void Write(std::string_view bytes) { output_.Write(bytes); }
  bool GoOn() { return BreakOffCheck(tk_); }

 private:
  ui::Toolkit& tk_;
  PrintOutput& output_;
};

// The in-memory form: every byte, never broken off.
class ByteSink {
 public:
  explicit ByteSink(std::size_t expectedSize) { bytes_.reserve(expectedSize); }
  void Write(std::string_view bytes) { bytes_.append(bytes); }
  static bool GoOn() { return true; }
  std::string Take() { return std::move(bytes_); }

 private:
  std::string bytes_;
};

}  // namespace print
