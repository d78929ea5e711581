#pragma once
// File access of the generators' command-line programs.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "source_text.h"

namespace datagen {

std::optional<std::string> ReadWholeFile(const std::string& path);
// Writes the bytes unchanged; false when the file cannot be written.
bool WriteWholeFile(const std::string& path, std::string_view bytes);
// Prints "path: message" to the error output.
void ReportError(const std::string& path, std::string_view message);

// The whole command "TOOL SOURCE OUTPUT" of a generator with one output file: reads the
// source, compiles it and writes the result; returns the exit code.
int RunSingleOutputGenerator(std::string_view tool, int argc, char** argv,
                             const std::function<Compiled(const std::string&)>& compile);

}  // namespace datagen
