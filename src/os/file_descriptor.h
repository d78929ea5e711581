#pragma once
// Host files at the level of system calls, for the DOS-style files of the emulated PC.
//
// Every call that can block on data from outside (an open that waits for a file lease, a
// read from a stalled network or FUSE file) is made with read(2) and its kin rather than
// with streams, which retry after EINTR. The stop check runs before each such call and
// again when a signal has interrupted it. A front end whose terminating signals interrupt
// system calls gives a check that throws when one has arrived (and so ends the run with
// the signal's exit status); the call is made, or retried, only when the check returns.
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "machine/file_service.h"

namespace os {

using machine::StopCheck;

// An open file descriptor, closed when the object goes.
class FileDescriptor {
 public:
  FileDescriptor() = default;
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor();
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.Release()) {}
  FileDescriptor& operator=(FileDescriptor&& other) noexcept;
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  int Get() const { return fd_; }
  int Release();
  // Closes the descriptor now; false when close reported an error (a delayed write error).
  bool Close();

 private:
  int fd_ = -1;
};

// open(2) with the stop check; a closed descriptor when it fails, errno telling why.
FileDescriptor Open(const std::filesystem::path& path, int flags, mode_t mode,
                    const StopCheck& stop);

// mkstemp(3) with the stop check: a new file of a name no other file has, made from the
// template by replacing its last six characters "XXXXXX"; opened for reading and writing,
// closed on exec, with the permissions 0600. The template receives the name; a closed
// descriptor when it fails, errno telling why.
FileDescriptor CreateUnique(std::string& pathTemplate, const StopCheck& stop);

// Opens a regular file for reading; nothing when it cannot be opened or is no regular file
// (a FIFO, a device or a directory put there after the name was looked up).
std::optional<FileDescriptor> OpenRegularForReading(const std::filesystem::path& path,
                                                    const StopCheck& stop);

// The size of an open regular file.
std::uintmax_t FileSize(const FileDescriptor& file);

// Reads up to size bytes; 0 at the end of the file. nothing on a read error.
std::optional<std::size_t> ReadSome(const FileDescriptor& file, char* buffer, std::size_t size,
                                    const StopCheck& stop);
// Reads up to size bytes from the offset on, as many as the file holds there; nothing on a
// read error.
std::optional<std::size_t> ReadAt(const FileDescriptor& file, char* buffer, std::size_t size,
                                  std::uintmax_t offset, const StopCheck& stop);
// Writes all bytes; false on a write error (a full disk, a file too large).
bool WriteAll(const FileDescriptor& file, std::string_view bytes, const StopCheck& stop);

}  // namespace os
