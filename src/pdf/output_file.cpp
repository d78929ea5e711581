/*
 * Chooses between writing in place and writing a replacement, and hands out one stdio stream for
 * both. Without a successful Commit, the destructor discards the replacement.
 */
#include "pdf/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace pdf {

namespace fs = std::filesystem;

OutputFile::OutputFile(const fs::path& path) : target_(os::FollowLinks(path)) {
  struct stat old {};
  const bool exists = ::stat(target_.c_str(), &old) == 0;
  if (exists && !S_ISREG(old.st_mode)) {
    stream_ = std::fopen(target_.c_str(), "wbe");
    return;
  }
  replacement_.emplace(target_, os::StopCheck{});
  if (!replacement_->File().IsOpen()) return;
  stream_ = ::fdopen(replacement_->File().Get(), "wb");
  if (stream_ == nullptr) {
    // Discard may change errno, which the caller reads.
    const int error = errno;
    Discard();
    errno = error;
    return;
  }
  // Released only after fdopen succeeded, so that the descriptor has one owner at a time.
  replacement_->File().Release();  // the stream has it now
}

OutputFile::~OutputFile() {
  Discard();
}

// Needs an open stream. fclose writes out what is still buffered, so its failure must prevent the
// rename.
bool OutputFile::Commit(std::string& error) {
  const bool closed = std::fclose(stream_) == 0;
  stream_ = nullptr;
  if (closed && (!replacement_ || replacement_->Commit())) {
    replacement_.reset();
    return true;
  }
  error = std::strerror(errno);
  Discard();
  return false;
}

void OutputFile::Discard() {
  if (stream_ != nullptr) std::fclose(stream_);
  stream_ = nullptr;
  replacement_.reset();
}

}  // namespace pdf
