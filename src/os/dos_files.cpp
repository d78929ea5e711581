/*
 * Turns DOS file names into host paths and reads or writes the files behind them. A name goes
 * through DosFiles::Find; the readers open what it returns with OpenExisting, while TextWriter
 * asks Locate, which also names a file still to be created. TextReader's methods share one block,
 * and Fill has to succeed before block_[pos_] is looked at. TextWriter gathers its bytes in
 * buffer_ and needs Close to make them count. Failures in the readers and the writer leave as
 * RuntimeError.
 */
#include "os/dos_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>

#include "machine/halt.h"

namespace os {

namespace fs = std::filesystem;
using machine::RuntimeError;
using machine::RuntimeErrorCode;

namespace {

// The upper case of a character of a file name as DOS makes it in code page 437, whatever
// the host's locale: a-z and the code page's letters that have an upper-case form (ä Ä,
// ö Ö, ü Ü, é É, å Å, æ Æ, ñ Ñ, ç Ç).
char DosUpperCase(char c) {
  struct CasePair {
    char lower, upper;
  };
  static constexpr std::array<CasePair, 8> kLetters = {{{'\x84', '\x8E'},
                                                        {'\x94', '\x99'},
                                                        {'\x81', '\x9A'},
                                                        {'\x82', '\x90'},
                                                        {'\x86', '\x8F'},
                                                        {'\x91', '\x92'},
                                                        {'\xA4', '\xA5'},
                                                        {'\x87', '\x80'}}};
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
  for (const CasePair& letter : kLetters) {
    if (c == letter.lower) return letter.upper;
  }
  return c;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal takes no end for b and would read past a
  // shorter one.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return DosUpperCase(x) == DosUpperCase(y);
         });
}

// A regular file, links followed (stat(2) itself: the lookups of every start-up make it).
bool IsRegularFile(const fs::path& p) {
  struct stat info {};
  return ::stat(p.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The local time of a last write in whole seconds, as stat(2) gives it: exact, where
// carrying the file clock's offset over through two now() calls would put a stamp of
// 8:05:00 at 8:04:59.999.
FileTime ToFileTime(std::time_t tt) {
  std::tm local{};
  localtime_r(&tt, &local);
  // tm_year counts from 1900 and tm_mon from 0: January 2024 arrives as 124 and 0 and leaves as
  // 2024 and 1.
  return FileTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                  local.tm_min};
}

}  // namespace

DosFiles::DosFiles(FileSystemConfig config, StopCheck stop)
    : config_(std::move(config)), stop_(std::move(stop)) {}

// Only the colon is looked at, so any drive letter means the program directory. "C:\SUB\X.DAT"
// gives programDir/SUB and "X.DAT"; a name that ends in a backslash gives an empty file name,
// which Find turns down.
std::pair<fs::path, std::string> DosFiles::Split(std::string_view dosName) const {
  fs::path dir = config_.currentDir;
  if (dosName.size() >= 2 && dosName[1] == ':') {
    dir = config_.programDir;
    dosName.remove_prefix(2);
  }
  std::string rest(dosName);
  // Leading slashes are dropped below because appending an absolute path to dir would replace dir
  // instead of extending it.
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
  // The plain comparison settles the usual case without touching the disk; equivalent catches
  // forms such as "C:\.\" before the name. With ec a failed lookup counts as "no" instead of
  // throwing.
  return dir == config_.programDir || fs::equivalent(dir, config_.programDir, ec);
}

std::optional<fs::path> DosFiles::Find(std::string_view dosName) const {
  for (const auto& [name, file] : config_.standIns) {
    if (!SameIgnoringCase(name, dosName)) continue;
    if (IsRegularFile(file)) return file;
    return std::nullopt;
  }
  if (IsProgramFile(dosName)) {
    if (config_.programFile && IsRegularFile(*config_.programFile)) return config_.programFile;
    // The directory is not searched for the program's name, even if it holds a file called that.
    return std::nullopt;
  }
  auto [dir, name] = Split(dosName);
  if (name.empty() || name == "." || name == "..") return std::nullopt;
  const fs::path exact = dir / name;
  // The exact spelling wins over others that differ only in case, and a hit saves reading the
  // directory.
  if (IsRegularFile(exact)) return exact;
  // Another spelling of the name: the directory's entries, read with readdir (lighter than
  // std::filesystem's iterator, which the browser build would compile at the first lookup).
  const std::unique_ptr<DIR, int (*)(DIR*)> entries(::opendir(dir.c_str()), ::closedir);
  if (!entries) return std::nullopt;
  while (const dirent* entry = ::readdir(entries.get())) {
    const std::string_view candidate = entry->d_name;
    if (!SameIgnoringCase(candidate, name)) continue;
    const fs::path found = dir / candidate;
    // A directory or other non-regular entry that matches is passed over and the search goes on.
    // Among several matching files the first one readdir delivers is taken.
    if (IsRegularFile(found)) return found;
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
  // Tested only after Find has succeeded, so a missing program file has no stamp even when a fixed
  // one is configured.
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
  // The file may have gone or changed since Find saw it; the caller gets the same error as for a
  // name that was never there.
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
  // Searches only the part before the CR, so the earlier of the two wins. In "ab\ncd\r" the CR
  // sets length to 5, then the LF cuts it to 2.
  if (const void* lf = std::memchr(data + from, '\n', length)) {
    length = static_cast<std::size_t>(static_cast<const char*>(lf) - (data + from));
  }
  return from + length;
}

}  // namespace

TextReader::TextReader(const machine::FileService& files, std::string_view dosName)
    : file_(OpenExisting(files, dosName)), stop_(files.Stop()), block_(new char[kBlockBytes]) {}

// True means at least one unread byte at block_[pos_]. Once ended_ is set the file is not read
// again, so nothing behind a Ctrl-Z can appear.
bool TextReader::Fill() {
  if (pos_ < end_) return true;
  if (ended_) return false;
  const auto n = ReadSome(file_, block_.get(), kBlockBytes, stop_);
  if (!n) throw RuntimeError(RuntimeErrorCode::kReadError);
  pos_ = 0;
  end_ = *n;
  // Only a read of 0 bytes is the end; a short block is not.
  ended_ = *n == 0;
  if (const void* eof = std::memchr(block_.get(), '\x1A', end_)) {
    // The Ctrl-Z and what follows it are cut off: "AB", Ctrl-Z, "CD" leaves end_ at 2. A Ctrl-Z in
    // first place leaves nothing, and Fill returns false.
    end_ = static_cast<std::size_t>(static_cast<const char*>(eof) - block_.get());
    ended_ = true;
  }
  return pos_ < end_;
}

void TextReader::SkipHole(std::string* line, std::size_t maxLength) {
#ifdef SEEK_DATA
  // The descriptor's offset is where the next block would start. A successful SEEK_DATA moves it,
  // so the next Fill carries on at the data.
  const off_t here = ::lseek(file_.Get(), 0, SEEK_CUR);
  if (here < 0) return;
  off_t data = ::lseek(file_.Get(), here, SEEK_DATA);
  if (data < 0 && errno == ENXIO) data = ::lseek(file_.Get(), 0, SEEK_END);  // a hole to the end
  if (data < 0) {
    ::lseek(file_.Get(), here, SEEK_SET);  // no holes to be told here: read on as before
    return;
  }
  // The size test also keeps maxLength - size from wrapping. With 100 characters kept, a limit of
  // 255 and a hole of 983040 bytes, 155 zeros are added.
  if (line != nullptr && line->size() < maxLength) {
    const auto zeros = static_cast<std::uintmax_t>(data - here);
    line->append(
        static_cast<std::size_t>(std::min<std::uintmax_t>(zeros, maxLength - line->size())), '\0');
  }
#else
  (void)line;
  (void)maxLength;
#endif
}

int TextReader::Peek() {
  // Without the cast a byte 0xFF would look like the end of the file where char is signed.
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
    // Moves past the whole stretch, including what the limit cut off. If pos_ now equals end_, no
    // line end was in this block and the line continues in the next.
    pos_ = lineEnd;
    if (pos_ < end_) break;
    if (!ended_) SkipHole(line, maxLength);
  }
  // Each Peek refills the block if needed, so a CR that closes one block and the LF that opens the
  // next still make one line end.
  if (Peek() == '\r') ++pos_;
  if (Peek() == '\n') ++pos_;
}

void TextReader::SkipSpace() {
  while (Fill()) {
    while (pos_ < end_ && IsSpace(block_[pos_])) ++pos_;
    if (pos_ < end_) return;
  }
}

void TextReader::SkipBlanks() {
  while (Fill()) {
    while (pos_ < end_ && (block_[pos_] == ' ' || block_[pos_] == '\t')) ++pos_;
    if (pos_ < end_) return;
  }
}

std::optional<int32_t> TextReader::ReadLineInteger() {
  SkipBlanks();
  const int next = Peek();
  std::optional<int32_t> value;
  // ReadInteger skips line ends too, so an empty line has to be caught first or the number of a
  // later line would be taken.
  if (next >= 0 && next != '\r' && next != '\n') value = ReadInteger();
  SkipLine();
  return value;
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
    // Checked at each digit, so the 64-bit value cannot overflow however long the number. The
    // limit is one above the largest int32_t to let -2147483648 through; the positive 2147483648
    // is refused after the sign is applied.
    if (value > 0x7FFFFFFFLL + 1) throw RuntimeError(RuntimeErrorCode::kInvalidNumericFormat);
    ++digits;
    ++pos_;
  }
  const int next = Peek();
  const bool endsWell = next < 0 || IsSpace(next);
  // A lone sign or "$" has no digits, and "12x" does not end in white space or at the end of the
  // file.
  if (digits == 0 || !endsWell) throw RuntimeError(RuntimeErrorCode::kInvalidNumericFormat);
  if (negative) value = -value;
  if (value > 0x7FFFFFFFLL) throw RuntimeError(RuntimeErrorCode::kInvalidNumericFormat);
  return static_cast<int32_t>(value);
}

TextWriter::TextWriter(const machine::FileService& files, std::string_view dosName)
    : stop_(files.Stop()) {
  // Links are resolved first so that the link's target is replaced and not the link itself.
  const fs::path target = FollowLinks(files.Locate(dosName));
  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  // Creating a new file beside the old one would not notice that the old one is write-protected,
  // so that is asked here.
  if (exists && (!S_ISREG(old.st_mode) || ::access(target.c_str(), W_OK) != 0)) {
    throw RuntimeError(RuntimeErrorCode::kAccessDenied);
  }
  file_.emplace(target, stop_);
  if (!file_->File().IsOpen()) throw RuntimeError(RuntimeErrorCode::kAccessDenied);
  buffer_.reserve(kBufferBytes);
}

void TextWriter::Write(std::string_view bytes) {
  if (!file_) throw RuntimeError(RuntimeErrorCode::kWriteError);
  buffer_.append(bytes);
  // A piece larger than the buffer is taken in whole and then written at once.
  if (buffer_.size() >= kBufferBytes) Flush();
}

void TextWriter::Flush() {
  if (!WriteAll(file_->File(), buffer_, stop_)) {
    // Discarding before the throw makes a later Write fail and a later Close do nothing, so a
    // partly written file is never committed.
    Discard();
    throw RuntimeError(RuntimeErrorCode::kWriteError);
  }
  buffer_.clear();
}

void TextWriter::Close() {
  if (!file_) return;
  Flush();
  const bool committed = file_->Commit();
  // Reset before the throw, so the writer counts as closed whether or not the commit worked.
  file_.reset();
  if (!committed) throw RuntimeError(RuntimeErrorCode::kWriteError);
}

void TextWriter::Discard() {
  buffer_.clear();
  file_.reset();
}

TextWriter::~TextWriter() {
  // Does not commit: when an exception unwinds the writer, the old file has to stay. Text not
  // followed by Close is lost.
  Discard();
}

// recordSize must not be 0, since the count is a division by it. An incomplete last record is not
// counted: 1000 bytes in records of 128 make 7. The count stays as it was at opening.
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
