/*
 * Moves whole files in and out as raw bytes and runs the common course of a one-output generator:
 * check the call, read, compile, write. Each failure is reported once and turned into an exit
 * code, 2 for a wrong call and 1 for the rest.
 */
#include "generator_io.h"

#include <fstream>
#include <iostream>
#include <iterator>

namespace datagen {

std::optional<std::string> ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // The extra parentheses keep this from being parsed as a function declaration.
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

bool WriteWholeFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so a late write error still reaches the state tested below.
  out.close();
  return static_cast<bool>(out);
}

void ReportError(const std::string& path, std::string_view message) {
  std::cerr << path << ": " << message << '\n';
}

int RunSingleOutputGenerator(std::string_view tool, int argc, char** argv,
                             const std::function<Compiled(const std::string&)>& compile) {
  if (argc != 3) {
    ReportError(std::string(tool), "usage: " + std::string(tool) + " SOURCE OUTPUT");
    return 2;
  }
  const std::string sourcePath = argv[1];
  const std::string outputPath = argv[2];
  const std::optional<std::string> source = ReadWholeFile(sourcePath);
  if (!source) {
    ReportError(sourcePath, "cannot be read");
    return 1;
  }
  const Compiled result = compile(*source);
  if (!result.Ok()) {
    ReportError(sourcePath, result.error);
    return 1;
  }
  if (!WriteWholeFile(outputPath, result.bytes)) {
    ReportError(outputPath, "cannot be written");
    return 1;
  }
  return 0;
}

}  // namespace datagen
