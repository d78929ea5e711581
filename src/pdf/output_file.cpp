#include "pdf/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <system_error>

namespace pdf {

namespace {

namespace fs = std::filesystem;

constexpr int kMaxLinks = 40;
constexpr int kMaxNameAttempts = 100;

fs::path FollowLinks(fs::path p) {
  for (int i = 0; i < kMaxLinks; ++i) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(p, ec))) return p;
    const fs::path target = fs::read_symlink(p, ec);
    if (ec) return p;
    p = target.is_absolute() ? target : p.parent_path() / target;
  }
  return p;
}

fs::path DirectoryOf(const fs::path& p) {
  return p.has_parent_path() ? p.parent_path() : fs::path(".");
}

// A new file beside the target that no other process has open (O_EXCL): its descriptor
// and name, or -1 when the directory takes no new file.
int CreateBeside(const fs::path& target, fs::path& created) {
  const auto seed = static_cast<uint32_t>(
      static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
      (static_cast<uint64_t>(::getpid()) << 20));
  for (int attempt = 0; attempt < kMaxNameAttempts; ++attempt) {
    char tail[16];
    std::snprintf(
        tail, sizeof tail, ".%06x",
        static_cast<unsigned>((seed + static_cast<uint32_t>(attempt) * 2654435761u) & 0xFFFFFF));
    const fs::path name = DirectoryOf(target) / ("." + target.filename().string() + tail);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd >= 0) {
      created = name;
      return fd;
    }
    if (errno != EEXIST) break;
  }
  return -1;
}

}  // namespace

OutputFile::OutputFile(const fs::path& path) : target_(FollowLinks(path)) {
  struct stat old {};
  const bool exists = ::stat(target_.c_str(), &old) == 0;
  if (exists && !S_ISREG(old.st_mode)) {
    stream_ = std::fopen(target_.c_str(), "wbe");
    return;
  }
  const int fd = CreateBeside(target_, temporary_);
  if (fd < 0) {
    if (exists) stream_ = std::fopen(target_.c_str(), "wbe");
    return;
  }
  if (exists) {
    // The new file in the old one's place keeps its owner and permissions, where it can.
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
    }
    ::fchmod(fd, old.st_mode & 07777);
  }
  stream_ = ::fdopen(fd, "wb");
  if (stream_ == nullptr) {
    const int error = errno;
    ::close(fd);
    Discard();
    errno = error;
  }
}

OutputFile::~OutputFile() {
  Discard();
}

bool OutputFile::Commit(std::string& error) {
  const bool closed = std::fclose(stream_) == 0;
  stream_ = nullptr;
  if (closed && (temporary_.empty() || ::rename(temporary_.c_str(), target_.c_str()) == 0)) {
    temporary_.clear();
    return true;
  }
  error = std::strerror(errno);
  Discard();
  return false;
}

void OutputFile::Discard() {
  if (stream_ != nullptr) std::fclose(stream_);
  stream_ = nullptr;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

}  // namespace pdf
