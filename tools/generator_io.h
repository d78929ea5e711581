#pragma once
// File access of the generators' command-line programs.
#include <optional>
#include <string>
#include <string_view>

namespace datagen {

std::optional<std::string> ReadWholeFile(const std::string& path);
// Writes the bytes unchanged; false when the file cannot be written.
bool WriteWholeFile(const std::string& path, std::string_view bytes);
// Prints "path: message" to the error output.
void ReportError(const std::string& path, std::string_view message);

}  // namespace datagen
