#include "os/process_table.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace os {

namespace {

constexpr std::size_t kDirectoryBuffer = 8192;
// More than the fields up to the session: the name in parentheses is at most 64 bytes.
constexpr std::size_t kStatBuffer = 256;

// A descriptor closed when the object goes; no allocation, no exception.
class RawDescriptor {
 public:
  explicit RawDescriptor(int fd) : fd_(fd) {}
  ~RawDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  RawDescriptor(const RawDescriptor&) = delete;
  RawDescriptor& operator=(const RawDescriptor&) = delete;
  int Get() const { return fd_; }

 private:
  int fd_;
};

// A decimal number at the start of text, which it then leaves; none without digits.
std::optional<long> TakeNumber(std::string_view& text) {
  std::size_t pos = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) ++pos;
  long value = 0;
  const std::size_t first = pos;
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
    value = value * 10 + (text[pos] - '0');
    ++pos;
  }
  if (pos == first) return std::nullopt;
  text.remove_prefix(pos);
  return negative ? -value : value;
}

bool TakeBlank(std::string_view& text) {
  if (text.empty() || text[0] != ' ') return false;
  text.remove_prefix(1);
  return true;
}

// "PID (NAME) STATE PARENT GROUP SESSION ...": the name may hold blanks and parentheses,
// so the fields after it are found from the last ")".
std::optional<ProcessEntry> ParseStat(std::string_view stat, pid_t pid) {
  const std::size_t nameEnd = stat.rfind(')');
  if (nameEnd == std::string_view::npos) return std::nullopt;
  std::string_view rest = stat.substr(nameEnd + 1);
  if (!TakeBlank(rest) || rest.empty()) return std::nullopt;
  ProcessEntry entry;
  entry.pid = pid;
  entry.state = rest[0];
  rest.remove_prefix(1);
  std::optional<long> parent;
  std::optional<long> group;
  std::optional<long> session;
  if (!TakeBlank(rest) || !(parent = TakeNumber(rest))) return std::nullopt;
  if (!TakeBlank(rest) || !(group = TakeNumber(rest))) return std::nullopt;
  if (!TakeBlank(rest) || !(session = TakeNumber(rest))) return std::nullopt;
  entry.parent = static_cast<pid_t>(*parent);
  entry.group = static_cast<pid_t>(*group);
  entry.session = static_cast<pid_t>(*session);
  return entry;
}

std::optional<ProcessEntry> ReadEntry(int proc, const char* name) {
  std::string_view digits(name);
  const std::optional<long> pid = TakeNumber(digits);
  if (!pid || !digits.empty() || *pid <= 0) return std::nullopt;
  // NAME/stat, built without the formatted output of the library.
  std::array<char, 32> path{};
  std::size_t length = 0;
  for (const char* c = name; *c != '\0' && length + 6 < path.size(); ++c) path[length++] = *c;
  for (const char c : std::string_view("/stat")) path[length++] = c;
  const RawDescriptor stat(::openat(proc, path.data(), O_RDONLY | O_CLOEXEC));
  if (stat.Get() < 0) return std::nullopt;
  std::array<char, kStatBuffer> text{};
  const ssize_t got = ::read(stat.Get(), text.data(), text.size());
  if (got <= 0) return std::nullopt;
  return ParseStat(std::string_view(text.data(), static_cast<std::size_t>(got)),
                   static_cast<pid_t>(*pid));
}

}  // namespace

bool ForEachProcess(ProcessVisitor visit, void* context) {
  const RawDescriptor proc(::open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (proc.Get() < 0) return false;
  alignas(dirent64) std::array<char, kDirectoryBuffer> buffer{};
  for (;;) {
    const ssize_t got = ::getdents64(proc.Get(), buffer.data(), buffer.size());
    if (got < 0) return false;
    if (got == 0) return true;
    for (ssize_t offset = 0; offset < got;) {
      const auto* entry = reinterpret_cast<const dirent64*>(buffer.data() + offset);
      offset += entry->d_reclen;
      if (entry->d_type != DT_DIR && entry->d_type != DT_UNKNOWN) continue;
      if (const std::optional<ProcessEntry> process = ReadEntry(proc.Get(), entry->d_name)) {
        visit(*process, context);
      }
    }
  }
}

}  // namespace os
