/*
 * Cuts a source into numbered lines and formats error messages for the generators. The lines are
 * views into the source, so its buffer must outlive them.
 */
#include "source_text.h"

namespace datagen {

std::vector<SourceLine> SplitLines(std::string_view source) {
  std::vector<SourceLine> lines;
  int number = 0;
  while (!source.empty()) {
    const std::size_t end = source.find('\n');
    std::string_view text = source.substr(0, end);
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    lines.push_back({++number, text});
    // The last line has no LF; otherwise the LF is skipped, and "a\n" leaves nothing for a second
    // line.
    if (end == std::string_view::npos) break;
    source.remove_prefix(end + 1);
  }
  return lines;
}

std::string_view TrimRight(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

std::string LineError(int lineNumber, std::string_view message) {
  return "line " + std::to_string(lineNumber) + ": " + std::string(message);
}

}  // namespace datagen
