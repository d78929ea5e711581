#include "os/file_descriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace os {

namespace {

// A system call's result, retried after EINTR. The stop check runs before each try, so
// that a signal that came before the call (while the program was busy) ends the run as
// well as one that interrupts it.
template <typename Call>
auto Interruptible(const StopCheck& stop, Call&& call) {
  for (;;) {
    if (stop) stop();
    const auto result = call();
    if (result >= 0 || errno != EINTR) return result;
  }
}

bool IsRegular(int fd) {
  struct stat st {};
  return fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

FileDescriptor::~FileDescriptor() {
  if (fd_ >= 0) ::close(fd_);
}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.Release();
  }
  return *this;
}

int FileDescriptor::Release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

bool FileDescriptor::Close() {
  if (fd_ < 0) return true;
  // No retry after EINTR: the descriptor is gone either way on Linux.
  return ::close(Release()) == 0 || errno == EINTR;
}

FileDescriptor Open(const std::filesystem::path& path, int flags, mode_t mode,
                    const StopCheck& stop) {
  return FileDescriptor(Interruptible(stop, [&] { return ::open(path.c_str(), flags, mode); }));
}

FileDescriptor CreateUnique(std::string& pathTemplate, const StopCheck& stop) {
  const std::string pattern = pathTemplate;
  FileDescriptor file(Interruptible(stop, [&] {
    pathTemplate = pattern;  // a failed try may have changed it
    return ::mkstemp(pathTemplate.data());
  }));
  if (file.IsOpen()) ::fcntl(file.Get(), F_SETFD, FD_CLOEXEC);
  return file;
}

std::optional<FileDescriptor> OpenRegularForReading(const std::filesystem::path& path,
                                                    const StopCheck& stop) {
  constexpr int kFlags = O_RDONLY | O_CLOEXEC | O_NOCTTY;
  // Without waiting first: a FIFO put in the file's place opens at once and is refused
  // below. A file whose lease is being broken answers EWOULDBLOCK; it is opened again,
  // waiting as long as the lease holder takes.
  FileDescriptor file = Open(path, kFlags | O_NONBLOCK, 0, stop);
  if (!file.IsOpen() && errno == EWOULDBLOCK) file = Open(path, kFlags, 0, stop);
  if (!file.IsOpen() || !IsRegular(file.Get())) return std::nullopt;
  // Reads wait for their data (a special file in the file system may make them wait).
  const int flags = fcntl(file.Get(), F_GETFL);
  if (flags >= 0 && (flags & O_NONBLOCK) != 0) fcntl(file.Get(), F_SETFL, flags & ~O_NONBLOCK);
  return file;
}

std::uintmax_t FileSize(const FileDescriptor& file) {
  struct stat st {};
  if (fstat(file.Get(), &st) != 0 || st.st_size < 0) return 0;
  return static_cast<std::uintmax_t>(st.st_size);
}

std::optional<std::size_t> ReadSome(const FileDescriptor& file, char* buffer, std::size_t size,
                                    const StopCheck& stop) {
  const ssize_t n = Interruptible(stop, [&] { return ::read(file.Get(), buffer, size); });
  if (n < 0) return std::nullopt;
  return static_cast<std::size_t>(n);
}

std::optional<std::size_t> ReadAt(const FileDescriptor& file, char* buffer, std::size_t size,
                                  std::uintmax_t offset, const StopCheck& stop) {
  std::size_t done = 0;
  while (done < size) {
    const auto at = static_cast<off_t>(offset + done);
    const ssize_t n =
        Interruptible(stop, [&] { return ::pread(file.Get(), buffer + done, size - done, at); });
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

bool WriteAll(const FileDescriptor& file, std::string_view bytes, const StopCheck& stop) {
  while (!bytes.empty()) {
    const ssize_t n =
        Interruptible(stop, [&] { return ::write(file.Get(), bytes.data(), bytes.size()); });
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace os
