#pragma once
// The file that -o names, written so that a PDF that cannot be written whole leaves the old
// file as it was: the PDF goes into a new file beside it (hidden, in the same directory),
// which is renamed over the old one only when it is complete, and removed on failure, as
// tavo does for its own text files. The new file takes the old one's owner and permissions
// where it can; through a symbolic link the file linked to is replaced.
//
// What is not a regular file (a device such as /dev/null, a FIFO) is written in place, and
// so is a file that cannot be replaced (os::ReplacementFile).
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "os/replacement_file.h"

namespace pdf {

class OutputFile {
 public:
  // Opens the file for writing; Stream() is null when it cannot be, with errno telling why.
  explicit OutputFile(const std::filesystem::path& path);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  std::FILE* Stream() const { return stream_; }
  // Closes the stream and puts the new file in the old one's place; false when that fails,
  // with the reason in error (the new file is removed then).
  bool Commit(std::string& error);

 private:
  void Discard();

  std::filesystem::path target_;
  std::optional<os::ReplacementFile> replacement_;  // none: written in place
  std::FILE* stream_ = nullptr;
};

}  // namespace pdf
