#pragma once
// A settings file of one whole number per line (the colour files, the printer check): line
// i holds value i, each read as ReadInteger reads a number but within its own line.
#include <cstdint>
#include <optional>
#include <string_view>

#include "machine/file_service.h"
#include "os/dos_files.h"

namespace os {

class NumberLines {
 public:
  // Throws a run-time error when the file cannot be opened.
  NumberLines(const machine::FileService& files, std::string_view dosName);
  // Whether every line has been read.
  bool AtEnd() { return file_.AtEnd(); }
  // The value of the next line. An empty line (blanks and tabs only) and the end of the file
  // give none: empty lines at the end hold no value. An empty line before a value is a
  // line that is not a number, as is any other line that does not start with one:
  // run-time error 106 when that value is read.
  std::optional<int32_t> Next();

 private:
  TextReader file_;
  bool emptyLineRead_ = false;
};

}  // namespace os
