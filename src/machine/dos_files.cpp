/*
 * Maps DOS file names to host paths and reads or writes the files behind them. DosFiles decides
 * which host file a name means; TextReader, TextWriter and RecordFile ask it once, at
 * construction. Both readers load the whole file at that point, so later reads work on memory and
 * don't see changes on disk. Their failures surface as RuntimeError, while Find, Exists and Stamp
 * answer a missing file with an empty optional or false.
 */
#include "machine/dos_files.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>

#include "machine/halt.h"

namespace machine {

namespace fs = std::filesystem;

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // The casts matter: std::tolower is undefined for a negative char, which bytes above
           // 127 can be.
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

bool IsRegularFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

std::string ReadWholeFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) throw RuntimeError(RuntimeErrorCode::kFileNotFound);
  // In blocks: taken a character at a time (istreambuf_iterator), reading the help file
  // was most of the cost of F1.
  std::string data;
  char block[8192];
  // The last, short block makes read() fail but still leaves its bytes in gcount(): 10000 bytes
  // arrive as 8192 and then 1808. The next round gets 0 and ends the loop.
  while (in.read(block, sizeof block) || in.gcount() > 0) {
    data.append(block, static_cast<std::size_t>(in.gcount()));
  }
  // A normal end of file sets only the eof and fail bits, so bad() singles out a real read error.
  if (in.bad()) throw RuntimeError(RuntimeErrorCode::kReadError);
  return data;
}

FileTime ToFileTime(fs::file_time_type t) {
  // An exact conversion: carrying the offset over through two now() calls would put a
  // stamp of 8:05:00 at 8:04:59.999.
  const auto sys = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
      std::chrono::file_clock::to_sys(t));
  const std::time_t tt = std::chrono::system_clock::to_time_t(sys);
  std::tm local{};
  localtime_r(&tt, &local);
  return FileTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                  local.tm_min};
}

}  // namespace

DosFiles::DosFiles(FileSystemConfig config) : config_(std::move(config)) {}

// Any letter before the colon selects programDir, and without one the name starts from currentDir.
// "C:\A\B.DAT" gives programDir/A and "B.DAT".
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
    // The leading slashes must be gone by now: appending an absolute path would replace dir
    // instead of extending it.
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
  // With an error code, equivalent() gives false instead of throwing when a directory can't be
  // examined.
  return dir == config_.programDir || fs::equivalent(dir, config_.programDir, ec);
}

std::optional<fs::path> DosFiles::Find(std::string_view dosName) const {
  // The program's name is answered from the configuration alone; a TAVO.EXE lying in programDir is
  // not looked at.
  if (IsProgramFile(dosName)) {
    if (config_.programFile && IsRegularFile(*config_.programFile)) return config_.programFile;
    return std::nullopt;
  }
  auto [dir, name] = Split(dosName);
  if (name.empty() || name == "." || name == "..") return std::nullopt;
  const fs::path exact = dir / name;
  if (IsRegularFile(exact)) return exact;
  std::error_code ec;
  // If several names differ only in case, the first one in directory order wins, and that order is
  // unspecified. An unreadable directory counts as no match.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string candidate = it->path().filename().string();
    if (SameIgnoringCase(candidate, name) && IsRegularFile(it->path())) return it->path();
  }
  return std::nullopt;
}

fs::path DosFiles::Locate(std::string_view dosName) const {
  // Reusing the existing spelling keeps a case-sensitive host from getting a second file that
  // differs only in case.
  if (auto existing = Find(dosName)) return *existing;
  auto [dir, name] = Split(dosName);
  return dir / name;
}

bool DosFiles::Exists(std::string_view dosName) const {
  const auto p = Find(dosName);
  if (!p) return false;
  std::ifstream in(*p, std::ios::binary);
  return static_cast<bool>(in);
}

std::optional<FileTime> DosFiles::Stamp(std::string_view dosName) const {
  const auto p = Find(dosName);
  if (!p) return std::nullopt;
  // Tested after Find, so a missing program file has no stamp even when a fixed one is configured.
  if (IsProgramFile(dosName) && config_.programStamp) return config_.programStamp;
  std::error_code ec;
  const auto t = fs::last_write_time(*p, ec);
  if (ec) return std::nullopt;
  return ToFileTime(t);
}

TextReader::TextReader(const DosFiles& files, std::string_view dosName) {
  const auto p = files.Find(dosName);
  if (!p) throw RuntimeError(RuntimeErrorCode::kFileNotFound);
  data_ = ReadWholeFile(*p);
  // Cutting the data here lets every later method treat data_.size() as the end of the file.
  const auto eof = data_.find('\x1A');
  if (eof != std::string::npos) data_.resize(eof);
}

std::string TextReader::ReadLine(std::size_t maxLength) {
  std::string line;
  while (pos_ < data_.size() && data_[pos_] != '\r' && data_[pos_] != '\n') {
    if (line.size() < maxLength) line.push_back(data_[pos_]);
    ++pos_;
  }
  SkipLine();
  return line;
}

bool TextReader::OnlyBlanksLeft() const {
  return data_.find_first_not_of(" \t\r\n", pos_) == std::string::npos;
}

void TextReader::SkipLine() {
  while (pos_ < data_.size() && data_[pos_] != '\r' && data_[pos_] != '\n') ++pos_;
  // CR before LF, so that CR LF counts as one line end; LF CR would count as two.
  if (pos_ < data_.size() && data_[pos_] == '\r') ++pos_;
  if (pos_ < data_.size() && data_[pos_] == '\n') ++pos_;
}

int32_t TextReader::ReadInteger() {
  auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (pos_ < data_.size() && isSpace(data_[pos_])) ++pos_;
  if (pos_ >= data_.size()) return 0;
  bool negative = false;
  if (data_[pos_] == '+' || data_[pos_] == '-') negative = data_[pos_++] == '-';
  int base = 10;
  if (pos_ < data_.size() && data_[pos_] == '$') {
    base = 16;
    ++pos_;
  }
  int64_t value = 0;
  std::size_t digits = 0;
  while (pos_ < data_.size()) {
    const char c = data_[pos_];
    int d = -1;
    if (c >= '0' && c <= '9') d = c - '0';
    if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
    if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
    if (d < 0) break;
    value = value * base + d;
    // Checked after each digit, so the 64-bit value can't overflow however long the number is. One
    // more than the int32_t maximum passes here, because -2147483648 needs it.
    if (value > 0x7FFFFFFFLL + 1) throw RuntimeError(RuntimeErrorCode::kInvalidNumericFormat);
    ++digits;
    ++pos_;
  }
  // A number must be followed by a blank, a line end or the end of the data: "$1F" gives 31, while
  // "12x" and a lone "$" throw.
  const bool endsWell = pos_ >= data_.size() || isSpace(data_[pos_]);
  if (digits == 0 || !endsWell) throw RuntimeError(RuntimeErrorCode::kInvalidNumericFormat);
  if (negative) value = -value;
  // Rejects 2147483648 without a minus sign.
  if (value > 0x7FFFFFFFLL) throw RuntimeError(RuntimeErrorCode::kInvalidNumericFormat);
  return static_cast<int32_t>(value);
}

TextWriter::TextWriter(const DosFiles& files, std::string_view dosName)
    : out_(files.Locate(dosName), std::ios::binary | std::ios::trunc) {
  if (!out_) throw RuntimeError(RuntimeErrorCode::kAccessDenied);
}

void TextWriter::Write(std::string_view bytes) {
  out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // The stream buffers, so a failed write may show up only at the flush in Close.
  if (!out_) throw RuntimeError(RuntimeErrorCode::kWriteError);
}

void TextWriter::Close() {
  if (!out_.is_open()) return;
  out_.flush();
  // The state is kept before closing, so the file is closed even when the error is then thrown. A
  // second call does nothing.
  const bool ok = static_cast<bool>(out_);
  out_.close();
  if (!ok) throw RuntimeError(RuntimeErrorCode::kWriteError);
}

// Closes without reporting a failure, as a destructor must not throw; call Close first to learn of
// one.
TextWriter::~TextWriter() {
  if (out_.is_open()) out_.close();
}

RecordFile::RecordFile(const DosFiles& files, std::string_view dosName, std::size_t recordSize)
    : recordSize_(recordSize) {
  const auto p = files.Find(dosName);
  if (!p) throw RuntimeError(RuntimeErrorCode::kFileNotFound);
  data_ = ReadWholeFile(*p);
}

std::string_view RecordFile::Read(std::size_t n) const {
  // An incomplete record at the end isn't counted: 105 bytes in records of 50 make two, and
  // Read(2) throws.
  if (n >= RecordCount()) throw RuntimeError(RuntimeErrorCode::kReadError);
  // The view points into data_, so it must not outlive this RecordFile.
  return std::string_view(data_).substr(n * recordSize_, recordSize_);
}

}  // namespace machine
