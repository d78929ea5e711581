#pragma once
// Helpers shared by the build-time generators of the data files: splitting a readable
// source into lines and reporting a fault with its line number.
#include <string>
#include <string_view>
#include <vector>

namespace datagen {

// The output of a generator, or the reason why the source was rejected.
struct Compiled {
  std::string bytes;
  std::string error;  // empty when the source was accepted
  bool Ok() const { return error.empty(); }
};

// One line of a source file with its 1-based number.
struct SourceLine {
  int number = 0;
  std::string_view text;  // without the line end (LF or CR LF)
};

// Splits a source into lines; a final line end does not start another line.
std::vector<SourceLine> SplitLines(std::string_view source);
// The text without trailing blanks and tabs.
std::string_view TrimRight(std::string_view text);
// "line N: message".
std::string LineError(int lineNumber, std::string_view message);

}  // namespace datagen
