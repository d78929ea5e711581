#pragma once
// The DOS-style files of the emulated PC on the host's file system. Plain names ("KALENDER.DAT")
// live in the current directory; names on drive C: ("C:\TAVOHELP.DAT") live in the program's
// directory, where the running executable appears as TAVO.EXE whatever its host name. A name
// matches a host file case-insensitively when there is no exact match.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "machine/file_service.h"
#include "os/file_descriptor.h"
#include "os/replacement_file.h"

namespace os {

using machine::FileTime;

struct FileSystemConfig {
  std::filesystem::path currentDir = ".";
  std::filesystem::path programDir = ".";
  // The host file that stands for C:\TAVO.EXE; none: the program file is missing.
  std::optional<std::filesystem::path> programFile;
  // A fixed last-write time for the program file (the scripted machine uses one).
  std::optional<FileTime> programStamp;
  // Host files put in place of DOS names, whatever the directories hold (the chosen holiday
  // set for "KALENDER.DAT"); the names match case-insensitively.
  std::map<std::string, std::filesystem::path> standIns;
};

class DosFiles : public machine::FileService {
 public:
  // stop runs before a file operation that may block and when a signal interrupts one (see
  // file_descriptor.h).
  explicit DosFiles(FileSystemConfig config, StopCheck stop = {});

  // The host path of an existing regular file of that name, if there is one.
  std::optional<std::filesystem::path> Find(std::string_view dosName) const override;
  // Where a file of that name is created (an existing file of any case is reused).
  std::filesystem::path Locate(std::string_view dosName) const override;
  // Whether the file is there and can be opened for reading.
  bool Exists(std::string_view dosName) const override;
  std::optional<FileTime> Stamp(std::string_view dosName) const override;
  const StopCheck& Stop() const override { return stop_; }

 private:
  // Splits a DOS name into its directory on the host and the file name part.
  std::pair<std::filesystem::path, std::string> Split(std::string_view dosName) const;
  bool IsProgramFile(std::string_view dosName) const;

  FileSystemConfig config_;
  StopCheck stop_;
};

// A text file read by lines, a block at a time: the memory it takes does not depend on the
// size of the file. A line ends with CR LF, LF or CR; Ctrl-Z ends the file.
class TextReader {
 public:
  // Throws a run-time error when the file cannot be opened.
  TextReader(const machine::FileService& files, std::string_view dosName);
  // These read ahead, as the next read would; a read error is run-time error 100.
  bool AtEnd();
  // The next line without its line end, cut to maxLength characters; the rest of the line
  // is skipped.
  std::string ReadLine(std::size_t maxLength = 255);
  // Reads a whole number the way a text-file integer read does: blanks, tabs and line ends
  // are skipped, then an optional sign and decimal digits (or $ and hex digits). At the end
  // of the file it gives 0. A malformed number is run-time error 106.
  int32_t ReadInteger();
  // Reads the whole number of the next line, as ReadInteger does but within that line
  // (blanks and tabs before it are skipped, never a line end), then skips the rest of the
  // line. A line of blanks and tabs only, or the end of the file, gives no number; any other
  // line that does not start with a number is run-time error 106.
  std::optional<int32_t> ReadLineInteger();
  // Skips the rest of the current line and its line end.
  void SkipLine();

 private:
  static constexpr std::size_t kBlockBytes = 64 * 1024;

  // Reads the next block when the one in hand is used up; false at the end of the file.
  bool Fill();
  // The next character, or -1 at the end of the file.
  int Peek();
  // Skips blanks, tabs and line ends.
  void SkipSpace();
  // Skips blanks and tabs, not past the end of the line.
  void SkipBlanks();
  // Reads to the end of the line and past its line end, keeping up to maxLength characters
  // in line (none: nothing is kept).
  void TakeLine(std::string* line, std::size_t maxLength);
  // With the block used up inside a line: a hole of a sparse file from here on reads as
  // zeros, which end no line, so it is passed over at once (its zeros kept in line up to
  // maxLength) instead of being read.
  void SkipHole(std::string* line, std::size_t maxLength);

  FileDescriptor file_;
  StopCheck stop_;
  std::unique_ptr<char[]> block_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  bool ended_ = false;  // the end of the file or a Ctrl-Z has been read
};

// A text file written anew. The bytes go to a new file in the same directory, which takes
// the place of the old file only when Close is called: a write that fails part-way, or a
// run that ends before Close, leaves the old file as it was. A symbolic link is followed,
// as a shell redirection would, and the new file keeps the old one's permissions.
class TextWriter {
 public:
  // An existing file that is not a regular file (a directory, FIFO, device or socket), or
  // one that cannot be written, is run-time error 5; so is a directory where no file can
  // be created.
  TextWriter(const machine::FileService& files, std::string_view dosName);
  // A failed write is run-time error 101.
  void Write(std::string_view bytes);
  // Writes what is left and puts the new file in the old one's place; a failure is
  // run-time error 101, and then the old file stays as it was.
  void Close();
  ~TextWriter();
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

 private:
  static constexpr std::size_t kBufferBytes = 8 * 1024;

  void Flush();
  void Discard();

  StopCheck stop_;
  std::optional<ReplacementFile> file_;  // none once closed or discarded
  std::string buffer_;
};

// A file of fixed-size records, read one record at a time.
class RecordFile {
 public:
  // Throws a run-time error when the file cannot be opened.
  RecordFile(const machine::FileService& files, std::string_view dosName, std::size_t recordSize);
  std::size_t RecordCount() const { return recordCount_; }
  // Record n, counted from 0; reading past the end is run-time error 100.
  std::string Read(std::size_t n) const;

 private:
  FileDescriptor file_;
  StopCheck stop_;
  std::size_t recordSize_;
  std::size_t recordCount_ = 0;
};

}  // namespace os
