#pragma once
// DOS-style files of the emulated PC. Plain names ("KALENDER.DAT") live in the current
// directory; names on drive C: ("C:\TAVOHELP.DAT") live in the program's directory, where
// the running executable appears as TAVO.EXE whatever its host name. A name matches a
// host file case-insensitively when there is no exact match.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

namespace machine {

struct FileTime {
  int year = 1980, month = 1, day = 1, hour = 0, minute = 0;
};

struct FileSystemConfig {
  std::filesystem::path currentDir = ".";
  std::filesystem::path programDir = ".";
  // The host file that stands for C:\TAVO.EXE; none: the program file is missing.
  std::optional<std::filesystem::path> programFile;
  // A fixed last-write time for the program file (the scripted machine uses one).
  std::optional<FileTime> programStamp;
};

class DosFiles {
 public:
  explicit DosFiles(FileSystemConfig config);

  static constexpr std::string_view kProgramName = "TAVO.EXE";
  // The program's full path as DOS shows it.
  std::string ProgramPath() const { return "C:\\TAVO.EXE"; }

  // The host path of an existing regular file of that name, if there is one.
  std::optional<std::filesystem::path> Find(std::string_view dosName) const;
  // Where a file of that name is created (an existing file of any case is reused).
  std::filesystem::path Locate(std::string_view dosName) const;
  bool Exists(std::string_view dosName) const;
  std::optional<FileTime> Stamp(std::string_view dosName) const;

 private:
  // Splits a DOS name into its directory on the host and the file name part.
  std::pair<std::filesystem::path, std::string> Split(std::string_view dosName) const;
  bool IsProgramFile(std::string_view dosName) const;

  FileSystemConfig config_;
};

// A text file read by lines. A line ends with CR LF, LF or CR; Ctrl-Z ends the file.
class TextReader {
 public:
  // Throws a run-time error when the file cannot be opened or read.
  TextReader(const DosFiles& files, std::string_view dosName);
  bool AtEnd() const { return pos_ >= data_.size(); }
  // True when nothing but blanks, tabs and line ends is left.
  bool OnlyBlanksLeft() const;
  // The next line without its line end, cut to maxLength characters; the rest of the line
  // is skipped.
  std::string ReadLine(std::size_t maxLength = 255);
  // Reads a whole number the way a text-file integer read does: blanks, tabs and line ends
  // are skipped, then an optional sign and decimal digits (or $ and hex digits). At the end
  // of the file it gives 0. A malformed number is run-time error 106.
  int32_t ReadInteger();
  // Skips the rest of the current line and its line end.
  void SkipLine();

 private:
  std::string data_;
  std::size_t pos_ = 0;
};

// A text file created anew (or emptied) for writing.
class TextWriter {
 public:
  TextWriter(const DosFiles& files, std::string_view dosName);
  void Write(std::string_view bytes);
  void Close();  // flushes; a failure is run-time error 101
  ~TextWriter();
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

 private:
  std::ofstream out_;
};

// A file of fixed-size records, read whole at opening.
class RecordFile {
 public:
  RecordFile(const DosFiles& files, std::string_view dosName, std::size_t recordSize);
  std::size_t RecordCount() const { return data_.size() / recordSize_; }
  // Record n, counted from 0; reading past the end is run-time error 100.
  std::string_view Read(std::size_t n) const;

 private:
  std::string data_;
  std::size_t recordSize_;
};

}  // namespace machine
