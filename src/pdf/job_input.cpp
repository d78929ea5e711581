#include "pdf/job_input.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace pdf {

ReadOutcome ReadJob(int fd, std::string& bytes) {
  constexpr std::size_t kChunk = 64 * 1024;
  bytes.clear();
  for (;;) {
    // One byte more than the limit tells a job of exactly the limit from a larger one.
    if (bytes.size() > kMaxJobBytes) return ReadOutcome::kTooLarge;
    const std::size_t old = bytes.size();
    const std::size_t want = std::min(kChunk, kMaxJobBytes + 1 - old);
    bytes.resize(old + want);
    const ssize_t got = read(fd, bytes.data() + old, want);
    if (got < 0) {
      bytes.resize(old);
      if (errno == EINTR) continue;
      return ReadOutcome::kFailed;
    }
    bytes.resize(old + static_cast<std::size_t>(got));
    if (got == 0) return ReadOutcome::kRead;
  }
}

}  // namespace pdf
