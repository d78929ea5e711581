#pragma once
// The DOS files of the emulated PC, as the host system serves them. A DOS name is a plain
// name ("KALENDER.DAT", the current directory) or a name on drive C: ("C:\TAVOHELP.DAT",
// the program directory, where the program itself is C:\TAVO.EXE). The service tells
// where a name lives on the host; the host's file classes open it.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace machine {

// Called before a host operation that may block and after a signal interrupted one; throws
// to end the run.
using StopCheck = std::function<void()>;

struct FileTime {
  int year = 1980, month = 1, day = 1, hour = 0, minute = 0;
};

class FileService {
 public:
  static constexpr std::string_view kProgramName = "TAVO.EXE";

  virtual ~FileService() = default;

  // The program's full path as DOS shows it.
  std::string ProgramPath() const { return "C:\\TAVO.EXE"; }

  // The host path of an existing regular file of that name, if there is one.
  virtual std::optional<std::filesystem::path> Find(std::string_view dosName) const = 0;
  // Where a file of that name is created (an existing file of any case is reused).
  virtual std::filesystem::path Locate(std::string_view dosName) const = 0;
  // Whether the file is there and can be opened for reading.
  virtual bool Exists(std::string_view dosName) const = 0;
  // The file's last-write time.
  virtual std::optional<FileTime> Stamp(std::string_view dosName) const = 0;
  // The check that the host's file operations make (see StopCheck).
  virtual const StopCheck& Stop() const = 0;
};

}  // namespace machine
