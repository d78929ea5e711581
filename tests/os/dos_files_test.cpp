/*
 * Checks how DOS names are mapped to host files and how those files are then read and written,
 * each test working in a temporary directory of its own. A test first lays out files and adjusts
 * the configuration, then builds a DosFiles from it and either asks for the path or stamp of a
 * name or passes it on to a reader, writer or record file. Names without a drive belong to the
 * current directory, names on C: to the program directory. Failures arrive as a thrown Halt, whose
 * exit code is the runtime error number.
 */
#include "os/dos_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "machine/halt.h"
#include "support/temp_dir.h"

namespace os {
namespace {

namespace fs = std::filesystem;
using machine::Halt;
using test_support::TempDir;

// Sets up an empty current directory and an empty program directory side by side, so that a test
// can tell from the first part of a found path which of the two was searched.
class DosFilesTest : public testing::Test {
 protected:
  DosFilesTest() {
    fs::create_directories(dir.Path() / "cur");
    fs::create_directories(dir.Path() / "prog");
    config.currentDir = dir.Path() / "cur";
    config.programDir = dir.Path() / "prog";
  }

  // The found file relative to the temporary directory, or "-" for none.
  std::string Found(std::string_view dosName) const {
    // A new DosFiles is built for each call, so a test may change the configuration between two
    // lookups and the second one goes by the change.
    const auto p = DosFiles(config).Find(dosName);
    return p ? p->lexically_relative(dir.Path()).generic_string() : "-";
  }

  // A DOS name and the file it finds, as Found gives it.
  struct FoundCase {
    const char* name;
    const char* expected;
  };
  // The text in where is added to a failure message, for callers that run the same cases under
  // several conditions.
  void ExpectFound(const std::vector<FoundCase>& cases, std::string_view where = {}) const {
    for (const FoundCase& c : cases) EXPECT_EQ(Found(c.name), c.expected) << c.name << where;
  }

  TempDir dir;
  FileSystemConfig config;
};

// FARBE.DAT has two candidates that differ only in case, and the exact one must win. A directory
// of the right name is no match, and neither of the two directories is searched in place of the
// other.
TEST_F(DosFilesTest, NamesResolveCaseInsensitivelyWhenThereIsNoExactMatch) {
  dir.Write("cur/kalender.dat", "x");
  dir.Write("cur/FARBE.DAT", "x");
  dir.Write("cur/Farbe.dat", "x");
  dir.Write("cur/BS.TXT/inner", "x");  // BS.TXT is a directory
  dir.Write("prog/TavoHelp.dat", "x");
  dir.Write("cur/TAVOHELP.IND", "x");
  ExpectFound({
      {"KALENDER.DAT", "cur/kalender.dat"},
      {"Kalender.Dat", "cur/kalender.dat"},
      {"FARBE.DAT", "cur/FARBE.DAT"},  // the exact spelling wins
      {"MISSING.DAT", "-"},
      {"BS.TXT", "-"},
      {"C:\\TAVOHELP.DAT", "prog/TavoHelp.dat"},
      {"c:\\tavohelp.dat", "prog/TavoHelp.dat"},
      {"TAVOHELP.DAT", "-"},      // not in the current directory
      {"C:\\TAVOHELP.IND", "-"},  // only in the current directory
      {"TAVOHELP.IND", "cur/TAVOHELP.IND"},
  });
  EXPECT_TRUE(DosFiles(config).Exists("kalender.DAT"));
  EXPECT_FALSE(DosFiles(config).Exists("MISSING.DAT"));
}

// Case is the case of DOS with code page 437 (a-z and the letter pairs such as ä 84h and
// Ä 8Eh), whatever locale the host runs in: in Turkish ones "I" is still the capital of
// "i", and in Latin-1 ones the box characters C4h and C1h are no capitals of Σ E4h and
// ß E1h. Each locale of the list that the host has is tried.
TEST_F(DosFilesTest, NamesMatchByTheCaseOfDosInAnyLocale) {
  dir.Write("cur/liste.txt", "x");
  dir.Write("cur/m\x84rz.dat", "x");                       // märz
  dir.Write("cur/\x87\x82\x86\x91\xA4\x94\x81.txt", "x");  // çéåæñöü
  dir.Write("cur/\x9A.TXT", "x");                          // Ü
  dir.Write("cur/\xE4.txt", "x");                          // Σ
  dir.Write("cur/\xE1.txt", "x");                          // ß
  dir.Write("cur/\xA0.txt", "x");                          // á, which has no capital
  // The first four names find their files through letter pairs, such as 8Eh for 84h. The last
  // three must find nothing: C4h and E4h lie 20h apart, as a capital and its small letter do in
  // Latin-1, but are no pair in code page 437, and a plain A is not the capital of A0h.
  const std::vector<FoundCase> cases = {
      {"LISTE.TXT", "cur/liste.txt"},
      {"M\x8ERZ.DAT", "cur/m\x84rz.dat"},
      {"\x80\x90\x8F\x92\xA5\x99\x9A.TXT", "cur/\x87\x82\x86\x91\xA4\x94\x81.txt"},
      {"\x81.txt", "cur/\x9A.TXT"},
      {"\xC4.TXT", "-"},
      {"\xC1.TXT", "-"},
      {"A.TXT", "-"},
  };
  std::vector<std::string> tried;
  for (const char* locale :
       {"C", "C.UTF-8", "tr_TR.UTF-8", "tr_TR.ISO-8859-9", "de_DE.UTF-8", "de_DE.ISO-8859-1"}) {
    // A null result means that the host lacks this locale; the one set before stays in force, so
    // running the cases again would prove nothing.
    if (std::setlocale(LC_ALL, locale) == nullptr) continue;
    tried.push_back(locale);
    ExpectFound(cases, std::string(" in ") + locale);
  }
  // The locale belongs to the whole process, so it is put back before other tests run.
  std::setlocale(LC_ALL, "C");
  EXPECT_GE(tried.size(), 1u);
  // Puts the locales that were really tried into the test report, since a host with few of them
  // passes as well.
  RecordProperty("locales", testing::PrintToString(tried));
}

TEST_F(DosFilesTest, AStandInFileTakesTheNamesPlaceWhateverTheCurrentDirectoryHolds) {
  dir.Write("cur/KALENDER.DAT", "own");
  dir.Write("sets/bayern.DAT", "set");
  // The entry is keyed by the DOS name and leads to a file outside both directories. The lookup of
  // kalender.dat below shows that the key matches in any case.
  config.standIns.emplace("KALENDER.DAT", dir.Path() / "sets/bayern.DAT");
  EXPECT_EQ(Found("KALENDER.DAT"), "sets/bayern.DAT");
  EXPECT_EQ(Found("kalender.dat"), "sets/bayern.DAT");
  EXPECT_EQ(Found("FARBE.DAT"), "-");
  EXPECT_TRUE(DosFiles(config).Exists("KALENDER.DAT"));

  // A stand-in that is gone hides the name: the current directory's file is not read.
  fs::remove(dir.Path() / "sets/bayern.DAT");
  EXPECT_EQ(Found("KALENDER.DAT"), "-");
}

// The name of the program on drive C leads to config.programFile, whatever that file is called on
// the host. Here C:\TAVO.EXE finds build/tavo, although prog holds no such file.
TEST_F(DosFilesTest, TheProgramFileStandsForTavoExeOnDriveC) {
  const fs::path binary = dir.Write("build/tavo", "MZ");
  dir.Write("cur/TAVO.EXE", "other");
  config.programFile = binary;
  const DosFiles files(config);
  EXPECT_EQ(files.ProgramPath(), "C:\\TAVO.EXE");
  EXPECT_EQ(Found("C:\\TAVO.EXE"), "build/tavo");
  EXPECT_EQ(Found("c:\\Tavo.exe"), "build/tavo");
  EXPECT_EQ(Found("TAVO.EXE"), "cur/TAVO.EXE");  // without the drive: the current directory

  // Without a program file the name is looked up like any other on C:, and prog is empty. A
  // program file that does not exist gives nothing either.
  config.programFile.reset();
  EXPECT_EQ(Found("C:\\TAVO.EXE"), "-");
  config.programFile = dir.Path() / "build" / "gone";
  EXPECT_EQ(Found("C:\\TAVO.EXE"), "-");
}

TEST_F(DosFilesTest, TheProgramDirectoryNeedNotExistOnTheHostToNameTheProgramFile) {
  // Only the directory is missing here. The program file is still found, so its lookup must not
  // depend on listing the program directory first.
  config.programDir = dir.Path() / "nowhere";
  config.programFile = dir.Write("build/tavo", "MZ");
  EXPECT_EQ(Found("C:\\TAVO.EXE"), "build/tavo");
}

TEST_F(DosFilesTest, StampOfTheProgramFileCanBeFixed) {
  config.programFile = dir.Write("build/tavo", "MZ");
  // The file was written a moment ago, so these values can only come from the configured stamp and
  // not from the file's own time.
  config.programStamp = FileTime{1993, 4, 7, 12, 34};
  const auto stamp = DosFiles(config).Stamp("C:\\TAVO.EXE");
  ASSERT_TRUE(stamp.has_value());
  EXPECT_EQ(stamp->year, 1993);
  EXPECT_EQ(stamp->month, 4);
  EXPECT_EQ(stamp->day, 7);
  EXPECT_EQ(stamp->hour, 12);
  EXPECT_EQ(stamp->minute, 34);
  EXPECT_FALSE(DosFiles(config).Stamp("C:\\MISSING.EXE").has_value());
}

TEST_F(DosFilesTest, StampOfAnOrdinaryFileIsItsLocalLastWriteTime) {
  const fs::path file = dir.Write("cur/KALENDER.DAT", "x");
  std::tm local{};
  // std::tm counts years from 1900 and months from 0, hence 101 for 2001 and 10 for November.
  local.tm_year = 2001 - 1900;
  local.tm_mon = 11 - 1;
  local.tm_mday = 23;
  local.tm_hour = 8;
  local.tm_min = 5;
  // A negative value lets mktime work out whether daylight saving time applies. With 0 the hour
  // could be off in zones that have it on that date.
  local.tm_isdst = -1;
  const auto when = std::chrono::system_clock::from_time_t(std::mktime(&local));
  // File times run on file_clock, whose epoch may differ from that of system_clock, so the time is
  // converted. As the test starts from local time and expects local time, it holds in any time
  // zone.
  fs::last_write_time(file, std::chrono::file_clock::from_sys(when));
  const auto stamp = DosFiles(config).Stamp("kalender.dat");
  ASSERT_TRUE(stamp.has_value());
  EXPECT_EQ(stamp->year, 2001);
  EXPECT_EQ(stamp->month, 11);
  EXPECT_EQ(stamp->day, 23);
  EXPECT_EQ(stamp->hour, 8);
  EXPECT_EQ(stamp->minute, 5);
}

// Unlike Find, Locate also answers for a file that does not exist: it joins the directory and the
// name as given. An existing file keeps its spelling, so KALENDER.TXT leads to kalender.txt and no
// second file appears beside it.
TEST_F(DosFilesTest, LocateReusesAnExistingSpellingAndOtherwiseNamesTheNewFile) {
  dir.Write("cur/kalender.txt", "old");
  const DosFiles files(config);
  EXPECT_EQ(files.Locate("KALENDER.TXT"), dir.Path() / "cur" / "kalender.txt");
  EXPECT_EQ(files.Locate("NEU.TXT"), dir.Path() / "cur" / "NEU.TXT");
  EXPECT_EQ(files.Locate("C:\\NEU.TXT"), dir.Path() / "prog" / "NEU.TXT");
}

// The old content is longer than the new, so a writer that merely wrote over the start of the file
// would leave a tail behind the five new bytes.
TEST_F(DosFilesTest, TextWriterEmptiesAnExistingFile) {
  dir.Write("cur/kalender.txt", "a much longer old content");
  const DosFiles files(config);
  {
    TextWriter out(files, "KALENDER.TXT");
    out.Write("neu\r\n");
    out.Close();
  }
  std::ifstream in(dir.Path() / "cur" / "kalender.txt", std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  EXPECT_EQ(content.str(), "neu\r\n");
}

// The names in the current directory, sorted.
std::vector<std::string> Names(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    names.push_back(entry.path().filename().string());
  }
  // A directory is listed in no particular order, so only the sorted names can be compared with a
  // fixed list.
  std::sort(names.begin(), names.end());
  return names;
}

// Until Close the old content stays readable under the name. Close puts the new content in its
// place and keeps the permissions, here 0640. A writer destroyed without Close changes nothing,
// and in both cases no other file is left in the directory.
TEST_F(DosFilesTest, TextWriterReplacesTheOldFileOnlyWhenClosed) {
  const fs::path cur = dir.Path() / "cur";
  dir.Write("cur/KALENDER.TXT", "alt\r\n");
  fs::permissions(cur / "KALENDER.TXT", fs::perms(0640));
  const DosFiles files(config);
  {
    TextWriter out(files, "KALENDER.TXT");
    out.Write("neu\r\n");
    EXPECT_EQ(dir.Read("cur/KALENDER.TXT"), "alt\r\n");  // until Close
    out.Close();
  }
  EXPECT_EQ(dir.Read("cur/KALENDER.TXT"), "neu\r\n");
  EXPECT_EQ(fs::status(cur / "KALENDER.TXT").permissions(), fs::perms(0640));
  EXPECT_EQ(Names(cur), std::vector<std::string>{"KALENDER.TXT"});
  {
    TextWriter out(files, "KALENDER.TXT");
    // With this much text some of it has to leave the writer's memory before Close, so the case
    // also covers output that has already reached the disk.
    out.Write(std::string(100'000, 'x'));  // more than the writer holds back
  }                                        // gone without Close: the run ended in between
  EXPECT_EQ(dir.Read("cur/KALENDER.TXT"), "neu\r\n");
  EXPECT_EQ(Names(cur), std::vector<std::string>{"KALENDER.TXT"});
}

// A file made anew has the permissions that the file mode creation mask leaves of 0666, as
// a file opened with O_CREAT has, not those of the temporary file it starts as.
TEST_F(DosFilesTest, TextWriterGivesANewFileThePermissionsTheMaskLeaves) {
  const fs::path cur = dir.Path() / "cur";
  const DosFiles files(config);
  // umask can only be read by setting it, so this call both saves the old mask and clears it. The
  // mask belongs to the process and has to be restored at the end.
  const mode_t saved = ::umask(0);
  // The mask's bits are taken out of 0666: 022 leaves 0644, 027 leaves 0640 and 0 leaves all of
  // it.
  for (const auto& [mask, name, expected] : {std::tuple{mode_t{022}, "A.TXT", fs::perms(0644)},
                                             std::tuple{mode_t{027}, "B.TXT", fs::perms(0640)},
                                             std::tuple{mode_t{0}, "C.TXT", fs::perms(0666)}}) {
    ::umask(mask);
    TextWriter out(files, name);
    out.Write("neu");
    out.Close();
    EXPECT_EQ(fs::status(cur / name).permissions(), expected) << name;
    // The call returns the mask in force, which is still the one set above only if the writer has
    // put back any change of its own.
    EXPECT_EQ(::umask(mask), mask) << "the mask is kept";
  }
  ::umask(saved);
  EXPECT_EQ(Names(cur), (std::vector<std::string>{"A.TXT", "B.TXT", "C.TXT"}));
}

// The writer has to replace the file a link leads to and not the link itself, which would turn the
// link into a regular file and leave the target with its old content.
TEST_F(DosFilesTest, TextWriterFollowsSymbolicLinksAsARedirectionWould) {
  const fs::path cur = dir.Path() / "cur";
  dir.Write("cur/real/old.txt", "alt");
  // A relative target counts from the directory of the link, so this one is cur/real/old.txt.
  fs::create_symlink("real/old.txt", cur / "KALENDER.TXT");
  fs::create_symlink("real/new.txt", cur / "NEU.TXT");  // dangling: the file is made
  const DosFiles files(config);
  for (const char* name : {"KALENDER.TXT", "NEU.TXT"}) {
    TextWriter out(files, name);
    out.Write(name);
    out.Close();
  }
  EXPECT_TRUE(fs::is_symlink(cur / "KALENDER.TXT"));
  EXPECT_EQ(dir.Read("cur/real/old.txt"), "KALENDER.TXT");
  EXPECT_EQ(dir.Read("cur/real/new.txt"), "NEU.TXT");
  // Only the two targets are there, so no temporary file has been left beside them.
  EXPECT_EQ(Names(cur / "real"), (std::vector<std::string>{"new.txt", "old.txt"}));
}

// The error must come from the constructor, before anything is written. LINK.TXT shows that the
// kind of file is judged behind a link: it leads to the FIFO and is refused like it.
TEST_F(DosFilesTest, TextWriterRefusesWhatIsNoRegularFileAtOnceWithRuntimeError5) {
  const fs::path cur = dir.Path() / "cur";
  ASSERT_EQ(mkfifo((cur / "FIFO.TXT").c_str(), 0600), 0);  // no reader: opening would wait
  fs::create_directory(cur / "DIR.TXT");
  fs::create_symlink("/dev/null", cur / "DEVICE.TXT");
  fs::create_symlink("FIFO.TXT", cur / "LINK.TXT");
  const DosFiles files(config);
  for (const char* name : {"FIFO.TXT", "DIR.TXT", "DEVICE.TXT", "LINK.TXT"}) {
    try {
      TextWriter out(files, name);
      ADD_FAILURE() << "no error for " << name;
    } catch (const Halt& halt) {
      EXPECT_EQ(halt.exitCode, 5) << name;
    }
  }
  // A refused name leaves the directory as it was: nothing is replaced and no temporary file
  // remains.
  EXPECT_EQ(Names(cur),
            (std::vector<std::string>{"DEVICE.TXT", "DIR.TXT", "FIFO.TXT", "LINK.TXT"}));
}

// Reading from the FIFO would wait for a writer and reading from /dev/zero would never end, so
// both are turned down before any read, as is a directory.
TEST_F(DosFilesTest, SpecialFilesCountAsMissingForReading) {
  const fs::path cur = dir.Path() / "cur";
  ASSERT_EQ(mkfifo((cur / "KALENDER.DAT").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", cur / "FARBE.DAT");
  fs::create_directory(cur / "BS.TXT");
  const DosFiles files(config);
  for (const char* name : {"KALENDER.DAT", "FARBE.DAT", "BS.TXT"}) {
    EXPECT_FALSE(files.Exists(name)) << name;
    EXPECT_THROW(TextReader(files, name), Halt) << name;
  }
}

std::vector<std::string> Lines(TempDir& dir, const FileSystemConfig& config,
                               std::string_view bytes) {
  dir.Write("cur/LINES.TXT", bytes);
  // The DosFiles is a temporary that is gone after this statement, while the reader goes on being
  // used, so TextReader must not keep a reference to it.
  TextReader reader(DosFiles(config), "LINES.TXT");
  std::vector<std::string> lines;
  while (!reader.AtEnd()) lines.push_back(reader.ReadLine());
  return lines;
}

TEST_F(DosFilesTest, TextReaderEndsLinesAtCrLfLfOrCrAndTheFileAtCtrlZ) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  };
  // A line end closes a line and does not open another, so a file that ends in CR LF has no empty
  // last line. The literals are split after \x1A because a hex escape takes in every hex digit
  // that follows, such as the c of the next line.
  const std::vector<Case> cases = {
      {"eins\r\nzwei\r\n", {"eins", "zwei"}},
      {"eins\nzwei", {"eins", "zwei"}},
      {"eins\rzwei\r", {"eins", "zwei"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\n\rb", {"a", "", "b"}},  // LF then CR: two line ends
      {"a\r\nb\x1A"
       "c\r\nd\r\n",
       {"a", "b"}},
      {"\x1A"
       "alles weg",
       {}},
      {"", {}},
      {"ohne Ende", {"ohne Ende"}},
      {std::string("M\x84rz\r\n", 6), {std::string("M\x84rz", 4)}},
  };
  for (const Case& c : cases) EXPECT_EQ(Lines(dir, config, c.bytes), c.lines) << c.bytes;
}

// The reader takes the file in blocks of 64 KiB: line ends, numbers and Ctrl-Z on either
// side of a block's end read as anywhere else.
TEST_F(DosFilesTest, TextReaderReadsAcrossItsBlocks) {
  constexpr std::size_t kBlock = 64 * 1024;
  // ReadLine without an argument keeps at most 255 characters and drops the rest of the line, so
  // each long run of a's comes back as this string.
  const std::string cut(255, 'a');
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {std::string(kBlock - 1, 'a') + "\r\nzwei", {cut, "zwei"}},  // CR | LF
      {std::string(3 * kBlock, 'a') + "\nzwei", {cut, "zwei"}},
      {"eins\r\n" + std::string(kBlock, 'a') + "\x1A" + "weg\r\n", {"eins", cut}},
  };
  for (const Case& c : cases) EXPECT_EQ(Lines(dir, config, c.bytes), c.lines) << c.bytes.size();

  // The blanks leave room for two digits, so 12 ends the first block and 34 begins the second. The
  // line feeds after the number are more than a block of their own to skip before -5.
  dir.Write("cur/NUMBERS.DAT",
            std::string(kBlock - 2, ' ') + "1234\r\n" + std::string(kBlock, '\n') + "-5");
  TextReader reader(DosFiles(config), "NUMBERS.DAT");
  EXPECT_EQ(reader.ReadInteger(), 1234);
  EXPECT_EQ(reader.ReadInteger(), -5);
  EXPECT_TRUE(reader.AtEnd());

  // Blanks up to a block's end, then an empty line: no number, and the line after it.
  dir.Write("cur/NUMBERS.DAT",
            "1\r\n" + std::string(kBlock - 3, ' ') + "\r\n" + std::string(kBlock, '\t') + "77\r\n");
  // The three bytes of the first line and the blanks fill the first block exactly, so the CR LF
  // that ends the blank line opens the second.
  TextReader lines(DosFiles(config), "NUMBERS.DAT");
  EXPECT_EQ(lines.ReadLineInteger(), 1);
  EXPECT_EQ(lines.ReadLineInteger(), std::nullopt);
  EXPECT_EQ(lines.ReadLineInteger(), 77);
  EXPECT_TRUE(lines.AtEnd());
}

// A sparse file reads as the same bytes written out: its holes are zeros in their lines,
// whether a line ends before, after or far beyond one, and a Ctrl-Z after a hole ends it.
TEST_F(DosFilesTest, TextReaderReadsTheHolesOfASparseFileAsZeros) {
  // A hole of this size spans many of the reader's 64 KiB blocks.
  constexpr off_t kHole = 4 * 1024 * 1024;
  // The pieces of data and where each begins; between them the file has holes.
  const std::vector<std::pair<off_t, std::string>> pieces = {{0, "ab"},
                                                             {kHole, "cd\r\nzwei\r\n"},
                                                             {3 * kHole, "\r\ndrei"},
                                                             {5 * kHole,
                                                              "\x1A"
                                                              "weg"}};
  std::string dense;
  const fs::path sparse = dir.Path() / "cur/SPARSE.TXT";
  {
    std::ofstream(sparse).flush();
    const int fd = ::open(sparse.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    for (const auto& [offset, bytes] : pieces) {
      // Builds the expected bytes alongside the file: growing the string to the offset fills the
      // gap with the zeros that a hole reads as.
      dense.resize(static_cast<std::size_t>(offset), '\0');
      dense += bytes;
      // Writing beyond the end of the file leaves the stretch in between without data, which is
      // what makes the hole.
      ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), offset),
                static_cast<ssize_t>(bytes.size()));
    }
    ::close(fd);
  }
  struct stat st {};
  ASSERT_EQ(::stat(sparse.c_str(), &st), 0);
  // st_blocks counts units of 512 bytes that are really allocated. If they cover the whole length
  // there are no holes, and the test would say nothing about them.
  if (st.st_blocks * 512 >= static_cast<blkcnt_t>(dense.size())) {
    GTEST_SKIP() << "this file system keeps no holes";
  }
  TextReader reader(DosFiles(config), "SPARSE.TXT");
  std::vector<std::string> lines;
  while (!reader.AtEnd()) lines.push_back(reader.ReadLine());
  EXPECT_EQ(lines, Lines(dir, config, dense));
  // The lines are indexed below, so a wrong count has to end the test here.
  ASSERT_EQ(lines.size(), 4u);
  // Two letters and 253 zeros make up the limit of 255 characters. The cd after the hole lies
  // beyond it and is dropped with the rest of the line.
  EXPECT_EQ(lines[0], "ab" + std::string(253, '\0'));
  EXPECT_EQ(lines[1], "zwei");
  EXPECT_EQ(lines[2], std::string(255, '\0'));
  EXPECT_EQ(lines[3], "drei" + std::string(251, '\0'));
}

TEST_F(DosFilesTest, ReadLineCutsLongLinesAndSkipsTheirRest) {
  dir.Write("cur/LINES.TXT", "abcdefgh\r\nxy\r\n");
  TextReader reader(DosFiles(config), "LINES.TXT");
  // The second read must return xy and not def: what the limit cuts off is skipped up to the line
  // end.
  EXPECT_EQ(reader.ReadLine(3), "abc");
  EXPECT_EQ(reader.ReadLine(3), "xy");
  EXPECT_TRUE(reader.AtEnd());
}

std::vector<int32_t> Integers(TempDir& dir, const FileSystemConfig& config, std::string_view bytes,
                              int count) {
  dir.Write("cur/NUMBERS.DAT", bytes);
  TextReader reader(DosFiles(config), "NUMBERS.DAT");
  std::vector<int32_t> values;
  // The count is fixed and AtEnd is not asked, so a caller can also see what ReadInteger returns
  // once the file is used up.
  for (int i = 0; i < count; ++i) values.push_back(reader.ReadInteger());
  return values;
}

TEST_F(DosFilesTest, ReadIntegerSkipsBlanksAndLineEndsAndTakesASign) {
  struct Case {
    std::string bytes;
    std::vector<int32_t> values;
  };
  // Line ends count as blanks here, so empty lines between numbers are passed over. A $ introduces
  // hexadecimal digits: $1F is 16 + 15 = 31. Both ends of the 32-bit range are accepted.
  const std::vector<Case> cases = {
      {"300", {300}},
      {"   42\r\n", {42}},
      {"\t-17", {-17}},
      {"+5 ", {5}},
      {"1\r\n2\n3\r4", {1, 2, 3, 4}},
      {"  7  8 \r\n\r\n  9", {7, 8, 9}},
      {"0007", {7}},
      {"$1F", {31}},
      {"12", {12, 0, 0}},  // at the end of the file: 0
      {"", {0}},
      {"-2147483648 2147483647", {-2147483648, 2147483647}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Integers(dir, config, c.bytes, static_cast<int>(c.values.size())), c.values)
        << c.bytes;
  }
}

// Each line read on its own: the number at its start after blanks and tabs, the rest of the
// line skipped; an empty line (or one of blanks) has none, and never takes the next line's.
TEST_F(DosFilesTest, ReadLineIntegerReadsTheNumberOfEachLine) {
  struct Case {
    std::string bytes;
    std::vector<std::optional<int32_t>> values;  // one per line, up to the end
  };
  const std::vector<Case> cases = {
      {"300", {300}},
      {"  \t42 \r\n", {42}},
      {"7 8\r\n9\r\n", {7, 9}},
      {"1\r\n\r\n3\r\n", {1, std::nullopt, 3}},
      {"\n \n\t\n-4", {std::nullopt, std::nullopt, std::nullopt, -4}},
      {"1\r2\r\r4", {1, 2, std::nullopt, 4}},  // CR-only line ends
      {"$1F\r\n", {31}},
      {"5\r\n\x1A"
       "6\r\n",
       {5}},
  };
  for (const Case& c : cases) {
    dir.Write("cur/NUMBERS.DAT", c.bytes);
    TextReader reader(DosFiles(config), "NUMBERS.DAT");
    std::vector<std::optional<int32_t>> values;
    // Allows one value more than expected: a surplus then shows up as a difference, while a reader
    // that never reached the end could not keep the loop running.
    while (!reader.AtEnd() && values.size() <= c.values.size()) {
      values.push_back(reader.ReadLineInteger());
    }
    EXPECT_EQ(values, c.values) << c.bytes;
  }
  // The rest of a line is skipped only after a blank: 7 8 gives 7, but 12x is an error, as the
  // number runs straight into something else.
  for (const char* bytes : {"abc\r\n", "  x1", "12x\r\n", "1.5"}) {
    dir.Write("cur/NUMBERS.DAT", bytes);
    TextReader reader(DosFiles(config), "NUMBERS.DAT");
    try {
      reader.ReadLineInteger();
      ADD_FAILURE() << "no error for " << bytes;
    } catch (const Halt& halt) {
      EXPECT_EQ(halt.exitCode, 106) << bytes;
    }
  }
}

TEST_F(DosFilesTest, ReadIntegerOfGarbageIsRuntimeError106) {
  // A sign must stand directly before its digits and a $ needs at least one hex digit. 2147483648
  // is one more than the largest 32-bit value and is reported instead of wrapping round.
  for (const char* bytes : {"abc", "12x", "-", "+ 3", "1.5", "$", "$G", "2147483648", "--1"}) {
    dir.Write("cur/NUMBERS.DAT", bytes);
    TextReader reader(DosFiles(config), "NUMBERS.DAT");
    try {
      reader.ReadInteger();
      ADD_FAILURE() << "no error for " << bytes;
    } catch (const Halt& halt) {
      EXPECT_EQ(halt.exitCode, 106) << bytes;
      EXPECT_EQ(halt.message, "Runtime error 106") << bytes;
    }
  }
}

TEST_F(DosFilesTest, OpeningAMissingFileIsARuntimeError) {
  const DosFiles files(config);
  try {
    TextReader reader(files, "MISSING.DAT");
    ADD_FAILURE() << "no error";
  } catch (const Halt& halt) {
    EXPECT_EQ(halt.exitCode, 2);
  }
  // The size of the records plays no part here: opening the file fails first.
  EXPECT_THROW(RecordFile(files, "MISSING.DAT", 40), Halt);
}

TEST_F(DosFilesTest, RecordFileReadsWholeRecordsAndPastTheEndIsRuntimeError100) {
  // Three records of 40 bytes and 7 bytes more make 127, of which 3 whole records count.
  std::string bytes;
  for (char c : std::string("ABC")) bytes += std::string(40, c);
  bytes += "partial";
  dir.Write("cur/ACDAT.DAT", bytes);
  const RecordFile records(DosFiles(config), "acdat.dat", 40);
  EXPECT_EQ(records.RecordCount(), 3u);
  EXPECT_EQ(records.Read(0), std::string(40, 'A'));
  EXPECT_EQ(records.Read(2), std::string(40, 'C'));
  // Record 3 begins at byte 120, where the 7 spare bytes are, and still counts as past the end, so
  // a short record is never returned.
  for (const std::size_t n : {3u, 4u, 1000u}) {
    try {
      records.Read(n);
      ADD_FAILURE() << "no error for record " << n;
    } catch (const Halt& halt) {
      EXPECT_EQ(halt.exitCode, 100) << n;
      EXPECT_EQ(halt.message, "Runtime error 100") << n;
    }
  }
}

}  // namespace
}  // namespace os
