#include "os/replacement_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

namespace os {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxLinks = 40;

fs::path DirectoryOf(const fs::path& p) {
  return p.has_parent_path() ? p.parent_path() : fs::path(".");
}

// A new file beside the target, hidden, of a name no other file has; closed when the
// directory takes no new file.
FileDescriptor CreateBeside(const fs::path& target, fs::path& created, const StopCheck& stop) {
  std::string name =
      (DirectoryOf(target) / ("." + target.filename().string() + ".XXXXXX")).string();
  FileDescriptor file = CreateUnique(name, stop);
  if (file.IsOpen()) created = name;
  return file;
}

// The permissions that open(2) gives a file created with mode 0666: the process's file mode
// creation mask taken off. The mask is read by setting it, and set back at once. A browser's
// file system applies no mask (its stored one is 0777), so there a file keeps mkstemp's
// owner-only permissions.
std::optional<mode_t> NewFilePermissions() {
#ifdef __EMSCRIPTEN__
  return std::nullopt;
#else
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
#endif
}

// In a sticky directory (such as /tmp) another user's file cannot be replaced, only written.
bool CanReplace(const fs::path& target, const struct stat& old) {
  struct stat dir {};
  if (::stat(DirectoryOf(target).c_str(), &dir) != 0) return false;
  const uid_t me = ::geteuid();
  return (dir.st_mode & S_ISVTX) == 0 || me == 0 || old.st_uid == me || dir.st_uid == me;
}

}  // namespace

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

ReplacementFile::ReplacementFile(fs::path target, const StopCheck& stop)
    : target_(std::move(target)) {
  struct stat old {};
  const bool exists = ::stat(target_.c_str(), &old) == 0;
  if (!exists || CanReplace(target_, old)) file_ = CreateBeside(target_, temporary_, stop);
  if (file_.IsOpen() && exists) {
    // The new file in the old one's place keeps its owner and permissions, where it can.
    if (::fchown(file_.Get(), old.st_uid, old.st_gid) != 0) {
    }
    ::fchmod(file_.Get(), old.st_mode & 07777);
  } else if (file_.IsOpen()) {
    // A file made anew has the permissions of any file the program creates, not mkstemp's.
    if (const auto permissions = NewFilePermissions()) ::fchmod(file_.Get(), *permissions);
  }
  if (!file_.IsOpen() && exists) {
    file_ = Open(target_, O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0, stop);
  }
}

ReplacementFile::~ReplacementFile() {
  Discard();
}

bool ReplacementFile::Commit() {
  const bool closed = !file_.IsOpen() || file_.Close();
  if (closed && (temporary_.empty() || ::rename(temporary_.c_str(), target_.c_str()) == 0)) {
    temporary_.clear();
    return true;
  }
  const int error = errno;
  Discard();
  errno = error;
  return false;
}

void ReplacementFile::Discard() {
  file_.Close();
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

}  // namespace os
