#include "os/dos_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "machine/halt.h"

namespace os {

namespace fs = std::filesystem;
using machine::RuntimeError;
using machine::RuntimeErrorCode;

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

bool IsRegularFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

// The local time of a last write in whole seconds, as stat(2) gives it: exact, where
// carrying the file clock's offset over through two now() calls would put a stamp of
// 8:05:00 at 8:04:59.999.
FileTime ToFileTime(std::time_t tt) {
  std::tm local{};
  localtime_r(&tt, &local);
  return FileTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                  local.tm_min};
}

}  // namespace

DosFiles::DosFiles(FileSystemConfig config, StopCheck stop)
    : config_(std::move(config)), stop_(std::move(stop)) {}

std::pair<fs::path, std::string> DosFiles::Split(std::string_view dosName) const {
  fs::path dir = config_.currentDir;
  if (dosName.size() >= 2 && dosName[1] == ':') {
    dir = config_.programDir;
    dosName.remove_prefix(2);
  }
  std::string rest(dosName);
  std::replace(rest.begin(), rest.end(), '\\', '/');
  while (!rest.empty() && rest.front() == '/') rest.erase(rest.begin());
  const auto slash = rest.rfind('/');
  if (slash != std::string::npos) {
    dir /= rest.substr(0, slash);
    rest = rest.substr(slash + 1);
  }
  return {dir, rest};
}

bool DosFiles::IsProgramFile(std::string_view dosName) const {
  if (dosName.size() < 2 || dosName[1] != ':') return false;
  auto [dir, name] = Split(dosName);
  if (!SameIgnoringCase(name, kProgramName)) return false;
  // Lexically the program directory itself, or another spelling of it on the host.
  std::error_code ec;
  return dir == config_.programDir || fs::equivalent(dir, config_.programDir, ec);
}

std::optional<fs::path> DosFiles::Find(std::string_view dosName) const {
  if (IsProgramFile(dosName)) {
    if (config_.programFile && IsRegularFile(*config_.programFile)) return config_.programFile;
    return std::nullopt;
  }
  auto [dir, name] = Split(dosName);
  if (name.empty() || name == "." || name == "..") return std::nullopt;
  const fs::path exact = dir / name;
  if (IsRegularFile(exact)) return exact;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string candidate = it->path().filename().string();
    if (SameIgnoringCase(candidate, name) && IsRegularFile(it->path())) return it->path();
  }
  return std::nullopt;
}

fs::path DosFiles::Locate(std::string_view dosName) const {
  if (auto existing = Find(dosName)) return *existing;
  auto [dir, name] = Split(dosName);
  return dir / name;
}

bool DosFiles::Exists(std::string_view dosName) const {
  const auto p = Find(dosName);
  return p && OpenRegularForReading(*p, stop_).has_value();
}

std::optional<FileTime> DosFiles::Stamp(std::string_view dosName) const {
  const auto p = Find(dosName);
  if (!p) return std::nullopt;
  if (IsProgramFile(dosName) && config_.programStamp) return config_.programStamp;
  struct stat info {};
  if (::stat(p->c_str(), &info) != 0) return std::nullopt;
  return ToFileTime(info.st_mtime);
}

namespace {

FileDescriptor OpenExisting(const machine::FileService& files, std::string_view dosName) {
  const auto p = files.Find(dosName);
  if (!p) throw RuntimeError(RuntimeErrorCode::kFileNotFound);
  auto file = OpenRegularForReading(*p, files.Stop());
  if (!file) throw RuntimeError(RuntimeErrorCode::kFileNotFound);
  return std::move(*file);
}

bool IsSpace(int c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The position of the first line end in data[from, to), or to.
std::size_t LineEndIn(const char* data, std::size_t from, std::size_t to) {
  std::size_t length = to - from;
  if (const void* cr = std::memchr(data + from, '\r', length)) {
    length = static_cast<std::size_t>(static_cast<const char*>(cr) - (data + from));
  }
  if (const void* lf = std::memchr(data + from, '\n', length)) {
    length = static_cast<std::size_t>(static_cast<const char*>(lf) - (data + from));
  }
  return from + length;
}

}  // namespace

TextReader::TextReader(const machine::FileService& files, std::string_view dosName)
    : file_(OpenExisting(files, dosName)), stop_(files.Stop()), block_(new char[kBlockBytes]) {}

bool TextReader::Fill() {
  if (pos_ < end_) return true;
  if (ended_) return false;
  const auto n = ReadSome(file_, block_.get(), kBlockBytes, stop_);
  if (!n) throw RuntimeError(RuntimeErrorCode::kReadError);
  pos_ = 0;
  end_ = *n;
  ended_ = *n == 0;
  if (const void* eof = std::memchr(block_.get(), '\x1A', end_)) {
    end_ = static_cast<std::size_t>(static_cast<const char*>(eof) - block_.get());
    ended_ = true;
  }
  return pos_ < end_;
}

int TextReader::Peek() {
  return Fill() ? static_cast<unsigned char>(block_[pos_]) : -1;
}

bool TextReader::AtEnd() {
  return !Fill();
}

std::string TextReader::ReadLine(std::size_t maxLength) {
  std::string line;
  TakeLine(&line, maxLength);
  return line;
}

void TextReader::SkipLine() {
  TakeLine(nullptr, 0);
}

void TextReader::TakeLine(std::string* line, std::size_t maxLength) {
  while (Fill()) {
    const std::size_t lineEnd = LineEndIn(block_.get(), pos_, end_);
    if (line != nullptr && line->size() < maxLength) {
      line->append(block_.get() + pos_, std::min(lineEnd - pos_, maxLength - line->size()));
    }
    pos_ = lineEnd;
    if (pos_ < end_) break;
  }
  if (Peek() == '\r') ++pos_;
  if (Peek() == '\n') ++pos_;
}

void TextReader::SkipSpace() {
  while (Fill()) {
    while (pos_ < end_ && IsSpace(block_[pos_])) ++pos_;
    if (pos_ < end_) return;
  }
}

bool TextReader::OnlyBlanksLeft() {
  SkipSpace();
  return !Fill();
}

int32_t TextReader::ReadInteger() {
  SkipSpace();
  if (!Fill()) return 0;
  bool negative = false;
  if (Peek() == '+' || Peek() == '-') {
    negative = Peek() == '-';
    ++pos_;
  }
  int base = 10;
  if (Peek() == '$') {
    base = 16;
    ++pos_;
  }
  int64_t value = 0;
  std::size_t digits = 0;
  for (;;) {
    const int c = Peek();
    int d = -1;
    if (c >= '0' && c <= '9') d = c - '0';
    if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
    if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
    if (d < 0) break;
    value = value * base + d;
    if (value > 0x7FFFFFFFLL + 1) throw RuntimeError(RuntimeErrorCode::kInvalidNumericFormat);
    ++digits;
    ++pos_;
  }
  const int next = Peek();
  const bool endsWell = next < 0 || IsSpace(next);
  if (digits == 0 || !endsWell) throw RuntimeError(RuntimeErrorCode::kInvalidNumericFormat);
  if (negative) value = -value;
  if (value > 0x7FFFFFFFLL) throw RuntimeError(RuntimeErrorCode::kInvalidNumericFormat);
  return static_cast<int32_t>(value);
}

namespace {

constexpr int kMaxLinks = 40;
constexpr int kMaxNameAttempts = 100;

// The file a path names once its symbolic links are followed; for a dangling link, the
// missing file it points to.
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

// A name for the new file beside the target: hidden, with a suffix of six hex digits.
fs::path NameBeside(const fs::path& target, uint32_t suffix) {
  char tail[16];
  std::snprintf(tail, sizeof tail, ".%06x", static_cast<unsigned>(suffix & 0xFFFFFF));
  return DirectoryOf(target) / ("." + target.filename().string() + tail);
}

// A new file beside the target that no other process has open (O_EXCL); none when the
// directory takes no new file.
FileDescriptor CreateBeside(const fs::path& target, fs::path& created, const StopCheck& stop) {
  const auto seed = static_cast<uint32_t>(
      static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
      (static_cast<uint64_t>(::getpid()) << 20));
  for (int attempt = 0; attempt < kMaxNameAttempts; ++attempt) {
    const fs::path name = NameBeside(target, seed + static_cast<uint32_t>(attempt) * 2654435761u);
    FileDescriptor file =
        Open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666, stop);
    if (file.IsOpen()) {
      created = name;
      return file;
    }
    if (errno != EEXIST) break;
  }
  return {};
}

// In a sticky directory (such as /tmp) another user's file cannot be replaced, only written.
bool CanReplace(const fs::path& target, const struct stat& old) {
  struct stat dir {};
  if (::stat(DirectoryOf(target).c_str(), &dir) != 0) return false;
  const uid_t me = ::geteuid();
  return (dir.st_mode & S_ISVTX) == 0 || me == 0 || old.st_uid == me || dir.st_uid == me;
}

// The old file itself, emptied, where it cannot be replaced.
FileDescriptor OpenInPlace(const fs::path& target, const StopCheck& stop) {
  return Open(target, O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0, stop);
}

}  // namespace

TextWriter::TextWriter(const machine::FileService& files, std::string_view dosName)
    : stop_(files.Stop()), target_(FollowLinks(files.Locate(dosName))) {
  struct stat old {};
  const bool exists = ::stat(target_.c_str(), &old) == 0;
  if (exists && (!S_ISREG(old.st_mode) || ::access(target_.c_str(), W_OK) != 0)) {
    throw RuntimeError(RuntimeErrorCode::kAccessDenied);
  }
  if (!exists || CanReplace(target_, old)) file_ = CreateBeside(target_, temporary_, stop_);
  if (file_.IsOpen() && exists) {
    // The new file in the old one's place keeps its owner and permissions, where it can.
    if (::fchown(file_.Get(), old.st_uid, old.st_gid) != 0) {
    }
    ::fchmod(file_.Get(), old.st_mode & 07777);
  }
  if (!file_.IsOpen() && exists) file_ = OpenInPlace(target_, stop_);
  if (!file_.IsOpen()) throw RuntimeError(RuntimeErrorCode::kAccessDenied);
  buffer_.reserve(kBufferBytes);
}

void TextWriter::Write(std::string_view bytes) {
  if (!file_.IsOpen()) throw RuntimeError(RuntimeErrorCode::kWriteError);
  buffer_.append(bytes);
  if (buffer_.size() >= kBufferBytes) Flush();
}

void TextWriter::Flush() {
  if (!WriteAll(file_, buffer_, stop_)) {
    Discard();
    throw RuntimeError(RuntimeErrorCode::kWriteError);
  }
  buffer_.clear();
}

void TextWriter::Close() {
  if (!file_.IsOpen()) return;
  Flush();
  const bool closed = file_.Close();
  if (!closed || (!temporary_.empty() && ::rename(temporary_.c_str(), target_.c_str()) != 0)) {
    Discard();
    throw RuntimeError(RuntimeErrorCode::kWriteError);
  }
  temporary_.clear();
}

void TextWriter::Discard() {
  file_.Close();
  buffer_.clear();
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

TextWriter::~TextWriter() {
  Discard();
}

RecordFile::RecordFile(const machine::FileService& files, std::string_view dosName,
                       std::size_t recordSize)
    : file_(OpenExisting(files, dosName)),
      stop_(files.Stop()),
      recordSize_(recordSize),
      recordCount_(static_cast<std::size_t>(FileSize(file_) / recordSize)) {}

std::string RecordFile::Read(std::size_t n) const {
  if (n >= recordCount_) throw RuntimeError(RuntimeErrorCode::kReadError);
  std::string record(recordSize_, '\0');
  const auto offset = static_cast<std::uintmax_t>(n) * recordSize_;
  const auto got = ReadAt(file_, record.data(), recordSize_, offset, stop_);
  // A file that has become shorter since it was opened reads past its end.
  if (!got || *got != recordSize_) throw RuntimeError(RuntimeErrorCode::kReadError);
  return record;
}

}  // namespace os
