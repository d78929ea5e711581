// Every data file of the program in every bad shape: missing, empty, cut off in the middle
// of a record or line, binary garbage, 10 MB large, CR-only line ends, no final line end
// and a 10,000-character line. The program is driven to the point where it reads the file
// and must end the way the file calls for: as with a good file, with a warning, with the
// file ignored or with "Runtime error N" and exit code N; never with a crash or a hang.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "support/program_fixture.h"

namespace reliability {
namespace {

using test_support::ProgramFixture;
using test_support::RunOutcome;

enum class Shape {
  kMissing,
  kEmpty,
  kTruncated,
  kGarbage,
  kLarge,
  kCrOnly,
  kNoFinalLineEnd,
  kLongLine,
};

std::string_view ShapeName(Shape shape) {
  switch (shape) {
    case Shape::kMissing:
      return "missing";
    case Shape::kEmpty:
      return "empty";
    case Shape::kTruncated:
      return "truncated";
    case Shape::kGarbage:
      return "garbage";
    case Shape::kLarge:
      return "10 MB";
    case Shape::kCrOnly:
      return "CR only";
    case Shape::kNoFinalLineEnd:
      return "no final line end";
    case Shape::kLongLine:
      return "10,000-char line";
  }
  return "?";
}

// Where the program reads the file, as keys from the start of the program to its end.
// <snap> records the screens to compare; ESC keys that find the program ended already are
// left over.
struct Drive {
  std::string_view id;
  std::string_view keys;
  bool monochrome = false;
};

// Start-up, then the overview printed on the printer (the holiday marks show there). An
// alert at start-up takes the first Enter, the introductory screen the "x".
constexpr Drive kStartUp{"startup", "<snap><Enter>xdudd<snap><Esc><Esc><Esc><Esc>"};
constexpr Drive kColourScreen{"colour", "x<snap>d<snap><Esc><Esc><Esc>"};
constexpr Drive kMonoScreen{"mono", "x<snap>d<snap><Esc><Esc><Esc>", true};
// The medium question answered with Drucker, the preparation with Druck.
constexpr Drive kOverview{"overview", "xdud<snap>d<snap><Esc><Esc><Esc><Esc>"};
// F1 in the main menu, two pages on, then ESC: the screen must be as before F1.
constexpr Drive kHelp{"help", "x<snap><F1><snap><PgDn><PgDn><snap><Esc><snap><Esc><Esc><Esc>"};
// Month 1, no graphics printer, Druck.
constexpr Drive kMonth{"month", "xdm<Enter><Enter>d<snap><Esc><Esc><Esc><Esc>"};
// The banner "Hallo" and two empty lines, then Druck for both halves.
constexpr Drive kDesk{"desk", "xdsHallo<Enter><Enter><Enter>d<snap>d<snap><Esc><Esc><Esc><Esc>"};

// What a run must come to, built up as Expect().Shows(...).Printed(false) and so on.
struct Expect {
  int exitCode = 0;                  // N for "Runtime error N"; 0 for an orderly end
  bool asGood = false;               // the same screens and printout as with the good file
  std::string_view shown;            // a text that one of the recorded screens shows
  std::optional<bool> printed;       // whether anything reached the printer
  bool sameLength = false;           // as many bytes printed as with the good file
  std::string_view notPrinted;       // a text the printout must not hold
  bool nothingOpens = false;         // every recorded screen is the first one
  bool restored = false;             // the last recorded screen is the first one again
  std::optional<uint8_t> highlight;  // the main menu's bar and hot letter
  std::optional<uint8_t> hotLetter;

  constexpr Expect RuntimeError(int number) const { return With(&Expect::exitCode, number); }
  constexpr Expect AsGood() const { return With(&Expect::asGood, true); }
  constexpr Expect Shows(std::string_view text) const { return With(&Expect::shown, text); }
  constexpr Expect Printed(bool yes) const {
    Expect e = *this;
    e.printed = yes;
    return e;
  }
  constexpr Expect SameLength() const { return With(&Expect::sameLength, true).Printed(true); }
  constexpr Expect NotPrinted(std::string_view text) const {
    return With(&Expect::notPrinted, text);
  }
  constexpr Expect NothingOpens() const { return With(&Expect::nothingOpens, true); }
  constexpr Expect Restored() const { return With(&Expect::restored, true); }
  constexpr Expect Colours(uint8_t bar, std::optional<uint8_t> hot = std::nullopt) const {
    Expect e = *this;
    e.highlight = bar;
    e.hotLetter = hot;
    return e;
  }

 private:
  template <typename T, typename V>
  constexpr Expect With(T Expect::*field, V value) const {
    Expect e = *this;
    e.*field = value;
    return e;
  }
};

struct Case {
  std::string_view file;
  Shape shape;
  const Drive* drive;
  Expect expect;
  std::string_view outcome;  // the outcome in words
};

std::ostream& operator<<(std::ostream& out, const Case& c) {
  return out << c.file << ", " << ShapeName(c.shape) << ", " << c.drive->id << ": " << c.outcome;
}

// --- The good files and how the bad ones are made from them ---

std::string Lines(const std::vector<std::string_view>& lines) {
  std::string text;
  for (const std::string_view line : lines) text.append(line).append("\r\n");
  return text;
}

// The built-in rules as a file: the same marks as no file at all.
std::string GoodHolidayFile() {
  return Lines({" 1 1", " 1 5", " 310", "2512", "2612", "3110", "O-02", "O+01", "O+39",
                "O+50", "O+60", "A-28", "A-32", " 6 1", "15 8", " 111", "0000", "0000",
                "0000", "0000", "0000", "0000", "O-47", "0000", "0000"});
}

// The built-in sets with another highlight colour, so that a file that is read shows.
std::string GoodColourFile() {
  return Lines({"7",  "0", "7", "0", "15", "4", "15", "4", "12", "7", "14", "4",
                "1",  "3", "1", "3", "14", "5", "14", "3", "11", "1", "11", "1",
                "13", "0", "5", "0", "0",  "6", "0",  "6", "0",  "7", "12", "6"});
}

std::string GoodMonoColourFile() {
  return Lines({"7",  "0", "7", "0", "0", "7", "0", "7", "15", "0", "7",  "0",
                "0",  "7", "0", "7", "0", "7", "7", "0", "15", "0", "15", "0",
                "15", "0", "7", "0", "0", "7", "0", "7", "15", "0", "7",  "0"});
}

std::string GoodPrinterCheckFile() {
  return Lines({"23", "2", "0", "144"});
}

constexpr std::size_t kLargeBytes = 10u << 20;
constexpr std::size_t kLongLineLength = 10'000;
constexpr std::size_t kHelpPageBytes = 645;
constexpr std::size_t kFontRecordBytes = 40;

bool IsLineEnd(char c) {
  return c == '\r' || c == '\n';
}

// Cut in the middle of a line: near the middle of the file, moved on until the cut
// leaves part of a line behind it and part before it.
std::string CutInLine(const std::string& text) {
  std::size_t at = text.size() / 2;
  while (at < text.size() && (IsLineEnd(text[at - 1]) || IsLineEnd(text[at]))) ++at;
  return text.substr(0, at);
}

std::string CutInRecord(const std::string& data, std::size_t recordBytes) {
  return data.substr(0, data.size() / 2 / recordBytes * recordBytes + recordBytes / 2);
}

// The same bytes on every platform: only the generator's raw output is used.
std::string Garbage() {
  std::mt19937 rng(0x7A40);
  std::string bytes(4096, '\0');
  for (char& byte : bytes) byte = static_cast<char>(rng() & 0xFF);
  return bytes;
}

std::string Grow(std::string data, std::string_view unit) {
  data.reserve(kLargeBytes + unit.size());
  while (data.size() < kLargeBytes) data.append(unit);
  return data;
}

std::string CrOnly(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    out.push_back(text[i] == '\n' ? '\r' : text[i]);
  }
  return out;
}

std::string WithoutFinalLineEnd(std::string text) {
  while (!text.empty() && IsLineEnd(text.back())) text.pop_back();
  return text;
}

// The first line made 10,000 characters long with the fill character.
std::string WithLongFirstLine(const std::string& text, char fill) {
  const std::size_t end = text.find_first_of("\r\n");
  std::string line = text.substr(0, end);
  line.resize(kLongLineLength, fill);
  return line + (end == std::string::npos ? "" : text.substr(end));
}

// The filler of a large file: more of what the file holds, after the good part.
std::string_view LargeFiller(std::string_view file) {
  if (file == "KALENDER.DAT") return "0000\r\n";
  if (file == "FARBE.DAT" || file == "MONOFARB.DAT") return "7\r\n";
  if (file == "DRUCHECK.DAT") return "0\r\n";
  if (file == "TAVOHELP.IND") return "Mehr\r\n0\r\n";
  if (file == "ACDAT.DAT") return "##### # # # # # # # # # # # # # #########";
  return "Noch eine Zeile des Bildes\r\n";
}

// A help page of 15 blank lines of 41 characters with CR LF.
std::string BlankHelpPage() {
  std::string page;
  for (int line = 0; line < 15; ++line) page.append(41, ' ').append("\r\n");
  return page;
}

std::optional<std::string> MakeShape(std::string_view file, Shape shape, const std::string& good) {
  switch (shape) {
    case Shape::kMissing:
      return std::nullopt;
    case Shape::kEmpty:
      return std::string();
    case Shape::kTruncated:
      if (file == "ACDAT.DAT") return CutInRecord(good, kFontRecordBytes);
      if (file == "TAVOHELP.DAT") return CutInRecord(good, kHelpPageBytes);
      return CutInLine(good);
    case Shape::kGarbage:
      return Garbage();
    case Shape::kLarge:
      return Grow(good, file == "TAVOHELP.DAT" ? BlankHelpPage() : LargeFiller(file));
    case Shape::kCrOnly:
      return CrOnly(good);
    case Shape::kNoFinalLineEnd:
      return WithoutFinalLineEnd(good);
    case Shape::kLongLine:
      return WithLongFirstLine(good, file == "BS.TXT" ? '~' : ' ');
  }
  return good;
}

// --- Running a case ---

struct Observation {
  RunOutcome outcome;
  std::vector<std::string> screens;  // each recorded screen: text, "#", attribute grid
  std::string printed;
  std::optional<uint8_t> highlight;  // of the first recorded screen
  std::optional<uint8_t> hotLetter;
};

bool Shows(const Observation& seen, std::string_view text) {
  for (const std::string& screen : seen.screens) {
    if (screen.find(text) != std::string::npos) return true;
  }
  return false;
}

std::string Describe(const Observation& seen) {
  std::ostringstream text;
  text << seen.outcome << ", " << seen.printed.size() << " bytes printed\n";
  for (const std::string& screen : seen.screens) text << screen.substr(0, screen.find('#'));
  return text.str();
}

// Runs the drive with the file in the given content (none: the file is missing).
// What stands in the place of a file that is not there: nothing, or a special file.
enum class Stand { kNothing, kFifo, kDevice, kDirectory };

Observation RunWith(std::string_view file, const std::optional<std::string>& content,
                    const Drive& drive, Stand stand = Stand::kNothing) {
  ProgramFixture fixture;
  fixture.SetMonochrome(drive.monochrome);
  fixture.CopyDataFiles();
  const std::filesystem::path path = fixture.WorkDir() / file;
  std::filesystem::remove(path);
  if (content) fixture.WriteFile(file, *content);
  if (stand == Stand::kFifo) {
    EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);  // with no writer: opening it for reading waits
  }
  if (stand == Stand::kDevice) std::filesystem::create_symlink("/dev/zero", path);
  if (stand == Stand::kDirectory) std::filesystem::create_directory(path);
  Observation seen;
  seen.outcome = fixture.Run(drive.keys);
  for (const auto& snapshot : fixture.Snapshots()) {
    seen.screens.push_back(snapshot.Utf8() + "#" + snapshot.AttrGrid());
  }
  if (!fixture.Snapshots().empty()) {
    seen.highlight = fixture.Snapshots().front().Attr(10, 25);  // "Anzeige_auf_Bs"
    seen.hotLetter = fixture.Snapshots().front().Attr(37, 25);  // the D of "Druck"
  }
  seen.printed = fixture.PrinterBytes();
  return seen;
}

// The good content of a file: the shipped one, or the built-in values as a file.
std::string GoodContent(std::string_view file) {
  if (file == "KALENDER.DAT") return GoodHolidayFile();
  if (file == "FARBE.DAT") return GoodColourFile();
  if (file == "MONOFARB.DAT") return GoodMonoColourFile();
  if (file == "DRUCHECK.DAT") return GoodPrinterCheckFile();
  ProgramFixture fixture;
  fixture.CopyDataFiles();
  return fixture.ReadFile(file);
}

class BadFileTest : public ::testing::TestWithParam<Case> {};

TEST_P(BadFileTest, EndsAsTheFileCallsFor) {
  const Case& c = GetParam();
  const Expect& expect = c.expect;
  const std::string good = GoodContent(c.file);
  const Observation seen = RunWith(c.file, MakeShape(c.file, c.shape, good), *c.drive);
  SCOPED_TRACE(Describe(seen));
  EXPECT_FALSE(seen.outcome.keysRanOut);
  EXPECT_EQ(seen.outcome.exitCode, expect.exitCode);
  EXPECT_EQ(seen.outcome.halted, expect.exitCode != 0);
  EXPECT_EQ(seen.outcome.haltMessage,
            expect.exitCode == 0 ? "" : "Runtime error " + std::to_string(expect.exitCode));
  if (!expect.shown.empty()) {
    EXPECT_TRUE(Shows(seen, expect.shown)) << expect.shown;
  }
  if (expect.printed) {
    EXPECT_EQ(!seen.printed.empty(), *expect.printed);
  }
  if (!expect.notPrinted.empty()) {
    EXPECT_EQ(seen.printed.find(expect.notPrinted), std::string::npos) << expect.notPrinted;
  }
  if (expect.nothingOpens) {
    for (const std::string& screen : seen.screens) EXPECT_EQ(screen, seen.screens.front());
  }
  if (expect.restored) {
    ASSERT_FALSE(seen.screens.empty());
    EXPECT_EQ(seen.screens.back(), seen.screens.front());
  }
  if (expect.highlight) {
    EXPECT_EQ(seen.highlight, expect.highlight);
  }
  if (expect.hotLetter) {
    EXPECT_EQ(seen.hotLetter, expect.hotLetter);
  }
  if (expect.asGood || expect.sameLength) {
    const Observation base = RunWith(c.file, good, *c.drive);
    EXPECT_EQ(seen.printed.size(), base.printed.size());
    if (expect.asGood) {
      EXPECT_EQ(seen.outcome, base.outcome);
      EXPECT_EQ(seen.screens, base.screens);
      EXPECT_TRUE(seen.printed == base.printed) << "the printout differs";
    }
  }
}

constexpr uint8_t kColourBar = 0x1F;  // built-in colour set: white on blue
constexpr uint8_t kColourHot = 0x3E;  // yellow on cyan
constexpr uint8_t kMonoBar = 0x0F;    // built-in monochrome set
constexpr uint8_t kMonoHot = 0x07;
constexpr uint8_t kGoodColourBar = 0x5E;  // yellow on magenta, from the good FARBE.DAT
constexpr uint8_t kGoodMonoBar = 0x70;    // black on grey, from the good MONOFARB.DAT

constexpr std::string_view kHolidayFileAlert = "Achtung! Fehler in Kalenderdatei!";
constexpr std::string_view kPrinterPrompt =
    "Sie sollten,bevor Sie weitermachen,den Drucker einschalten oder ESC druecken!";
constexpr std::string_view kHelpShown = "Abbruch mit (ESC)";
constexpr std::string_view kTopicMissing = "Achtung!  Hilfstext >Hauptmenue< nicht gefunden!";

using enum Shape;

// clang-format off
const Case kCases[] = {
    // The holiday file, read at start-up; the overview shows the marks.
    {"KALENDER.DAT", kMissing, &kStartUp, Expect().AsGood(), "the built-in rules, the same marks as the good file"},
    {"KALENDER.DAT", kEmpty, &kStartUp, Expect().Shows(kHolidayFileAlert).Printed(true).NotPrinted("^"), "warning \"Fehler in Kalenderdatei!\", then no holidays at all"},
    {"KALENDER.DAT", kTruncated, &kStartUp, Expect().Shows(kHolidayFileAlert).Printed(true), "warning, the 13 rules read are used, the rest empty"},
    {"KALENDER.DAT", kGarbage, &kStartUp, Expect().Shows(kHolidayFileAlert).Printed(true), "warning (fewer than 25 lines); the odd codes mark nothing"},
    {"KALENDER.DAT", kLarge, &kStartUp, Expect().AsGood(), "the first 25 lines are used, the rest ignored"},
    {"KALENDER.DAT", kCrOnly, &kStartUp, Expect().AsGood(), "as the good file"},
    {"KALENDER.DAT", kNoFinalLineEnd, &kStartUp, Expect().AsGood(), "as the good file"},
    {"KALENDER.DAT", kLongLine, &kStartUp, Expect().AsGood(), "as the good file (a line counts by its first 4 characters)"},
    // The colour file of a colour screen, read at start-up.
    {"FARBE.DAT", kMissing, &kColourScreen, Expect().Colours(kColourBar, kColourHot), "the built-in colour set"},
    {"FARBE.DAT", kEmpty, &kColourScreen, Expect().Colours(kMonoBar, kMonoHot), "every entry keeps the monochrome set's value"},
    {"FARBE.DAT", kTruncated, &kColourScreen, Expect().Colours(kGoodColourBar, 0x01), "entries 1-19 from the file (the cut line gives 1), 20-36 monochrome values"},
    {"FARBE.DAT", kGarbage, &kColourScreen, Expect().RuntimeError(106), "Runtime error 106 (not a number), exit code 106"},
    {"FARBE.DAT", kLarge, &kColourScreen, Expect().AsGood().Colours(kGoodColourBar), "as the good file, lines after the 36th read and ignored"},
    {"FARBE.DAT", kCrOnly, &kColourScreen, Expect().AsGood().Colours(kGoodColourBar), "as the good file"},
    {"FARBE.DAT", kNoFinalLineEnd, &kColourScreen, Expect().AsGood().Colours(kGoodColourBar), "as the good file"},
    {"FARBE.DAT", kLongLine, &kColourScreen, Expect().AsGood().Colours(kGoodColourBar), "as the good file (blanks after the number are skipped)"},
    {"FARBE.DAT", kGarbage, &kMonoScreen, Expect().AsGood().Colours(kMonoBar), "ignored on a monochrome screen"},
    // The colour file of a monochrome screen.
    {"MONOFARB.DAT", kMissing, &kMonoScreen, Expect().Colours(kMonoBar, kMonoHot), "the built-in monochrome set"},
    {"MONOFARB.DAT", kEmpty, &kMonoScreen, Expect().Colours(kMonoBar, kMonoHot), "the monochrome set's values stay"},
    {"MONOFARB.DAT", kTruncated, &kMonoScreen, Expect().Colours(kGoodMonoBar, kMonoHot), "entries 1-21 from the file, the rest monochrome values"},
    {"MONOFARB.DAT", kGarbage, &kMonoScreen, Expect().RuntimeError(106), "Runtime error 106, exit code 106"},
    {"MONOFARB.DAT", kLarge, &kMonoScreen, Expect().AsGood().Colours(kGoodMonoBar), "as the good file"},
    {"MONOFARB.DAT", kCrOnly, &kMonoScreen, Expect().AsGood().Colours(kGoodMonoBar), "as the good file"},
    {"MONOFARB.DAT", kNoFinalLineEnd, &kMonoScreen, Expect().AsGood().Colours(kGoodMonoBar), "as the good file"},
    {"MONOFARB.DAT", kLongLine, &kMonoScreen, Expect().AsGood().Colours(kGoodMonoBar), "as the good file"},
    {"MONOFARB.DAT", kGarbage, &kColourScreen, Expect().AsGood().Colours(kColourBar), "ignored on a colour screen"},
    // The printer check, read by every printer readiness test.
    {"DRUCHECK.DAT", kMissing, &kOverview, Expect().AsGood(), "the built-in values 23, 2, 0, 144; printed"},
    {"DRUCHECK.DAT", kEmpty, &kOverview, Expect().AsGood(), "all four values read as 0: interrupt 0 changes no register, so AH = 0 equals the ready value 0; printed"},
    {"DRUCHECK.DAT", kTruncated, &kOverview, Expect().Shows(kPrinterPrompt).Printed(false), "ready value 1: the printer counts as off, the prompt comes, ESC gives up, nothing printed"},
    {"DRUCHECK.DAT", kGarbage, &kOverview, Expect().RuntimeError(106), "Runtime error 106, exit code 106"},
    {"DRUCHECK.DAT", kLarge, &kOverview, Expect().AsGood(), "the first 4 lines are used"},
    {"DRUCHECK.DAT", kCrOnly, &kOverview, Expect().AsGood(), "as the good file"},
    {"DRUCHECK.DAT", kNoFinalLineEnd, &kOverview, Expect().AsGood(), "as the good file"},
    {"DRUCHECK.DAT", kLongLine, &kOverview, Expect().AsGood(), "as the good file"},
    // The help text, read on F1.
    {"TAVOHELP.DAT", kMissing, &kHelp, Expect().Shows("Achtung! *** nicht gefunden Datei:TAVOHELP.DAT").Restored(), "warning \"*** nicht gefunden Datei:TAVOHELP.DAT\", no viewer"},
    {"TAVOHELP.DAT", kEmpty, &kHelp, Expect().Shows(kTopicMissing).Restored(), "no pages: warning \"Hilfstext >Hauptmenue< nicht gefunden!\""},
    {"TAVOHELP.DAT", kTruncated, &kHelp, Expect().AsGood().Restored(), "the partial last page is never shown; the pages before it as usual"},
    {"TAVOHELP.DAT", kGarbage, &kHelp, Expect().Shows(kHelpShown).Restored(), "the garbage pages are shown as they are, ESC restores the screen"},
    {"TAVOHELP.DAT", kLarge, &kHelp, Expect().AsGood().Restored(), "as the good file"},
    {"TAVOHELP.DAT", kCrOnly, &kHelp, Expect().Shows(kHelpShown).Restored(), "pages of fixed size slip: shifted text shown, ESC restores the screen"},
    {"TAVOHELP.DAT", kNoFinalLineEnd, &kHelp, Expect().AsGood().Restored(), "the last page is partial and never shown"},
    {"TAVOHELP.DAT", kLongLine, &kHelp, Expect().Shows(kHelpShown).Restored(), "the pages slip: a blank page is shown, ESC restores the screen"},
    // The help index, read on F1.
    {"TAVOHELP.IND", kMissing, &kHelp, Expect().Shows("Achtung! *** nicht gefunden Datei:TAVOHELP.IND").Restored(), "warning \"*** nicht gefunden Datei:TAVOHELP.IND\", no viewer"},
    {"TAVOHELP.IND", kEmpty, &kHelp, Expect().Shows(kTopicMissing).Restored(), "no topics: warning \"Hilfstext >Hauptmenue< nicht gefunden!\""},
    {"TAVOHELP.IND", kTruncated, &kHelp, Expect().NothingOpens(), "a name without its number: the viewer does not open, no message"},
    {"TAVOHELP.IND", kGarbage, &kHelp, Expect().NothingOpens(), "not a number: the viewer does not open, no message"},
    {"TAVOHELP.IND", kLarge, &kHelp, Expect().AsGood().Restored(), "the first 100 topics are read"},
    {"TAVOHELP.IND", kCrOnly, &kHelp, Expect().AsGood().Restored(), "as the good file"},
    {"TAVOHELP.IND", kNoFinalLineEnd, &kHelp, Expect().AsGood().Restored(), "as the good file"},
    {"TAVOHELP.IND", kLongLine, &kHelp, Expect().AsGood().Restored(), "as the good file (the topic Index becomes unreachable, names count by 12 characters)"},
    // The font, read while the month and the desk calendar print (no line ends in it).
    {"ACDAT.DAT", kMissing, &kMonth, Expect().Shows("Achtung! *** nicht gefunden Datei:ACDAT.DAT").Printed(false), "warning \"*** nicht gefunden Datei:ACDAT.DAT\", nothing printed"},
    {"ACDAT.DAT", kEmpty, &kMonth, Expect().RuntimeError(100).Printed(false), "Runtime error 100 (read past the end), exit code 100"},
    {"ACDAT.DAT", kTruncated, &kMonth, Expect().RuntimeError(100).Printed(false), "Runtime error 100: the month name needs a record that is cut off"},
    {"ACDAT.DAT", kGarbage, &kMonth, Expect().SameLength(), "the garbage pictures are printed byte for byte"},
    {"ACDAT.DAT", kLarge, &kMonth, Expect().AsGood(), "as the good file"},
    {"ACDAT.DAT", kMissing, &kDesk, Expect().Shows("Achtung! *** nicht gefunden Datei:ACDAT.DAT").Printed(false), "warning, nothing printed"},
    {"ACDAT.DAT", kEmpty, &kDesk, Expect().RuntimeError(100).Printed(false), "Runtime error 100, exit code 100"},
    {"ACDAT.DAT", kTruncated, &kDesk, Expect().RuntimeError(100).Printed(false), "Runtime error 100: the banner needs a record that is cut off"},
    {"ACDAT.DAT", kGarbage, &kDesk, Expect().SameLength(), "printed, the banner from the garbage pictures"},
    {"ACDAT.DAT", kLarge, &kDesk, Expect().AsGood(), "as the good file"},
    // The picture of the desk calendar.
    {"BS.TXT", kMissing, &kDesk, Expect().Shows("Achtung! *** nicht gefunden Datei:BS.TXT").Printed(false), "warning \"*** nicht gefunden Datei:BS.TXT\", nothing printed"},
    {"BS.TXT", kEmpty, &kDesk, Expect().SameLength(), "printed with a blank picture area"},
    {"BS.TXT", kTruncated, &kDesk, Expect().SameLength(), "printed with the lines there are"},
    {"BS.TXT", kGarbage, &kDesk, Expect().SameLength(), "printed, the garbage lines cut at the page edge; the page keeps its size"},
    {"BS.TXT", kLarge, &kDesk, Expect().AsGood(), "the first 30 lines are used"},
    {"BS.TXT", kCrOnly, &kDesk, Expect().AsGood(), "as the good file"},
    {"BS.TXT", kNoFinalLineEnd, &kDesk, Expect().AsGood(), "as the good file"},
    {"BS.TXT", kLongLine, &kDesk, Expect().SameLength(), "printed, the long line cut at column 230"},
};
// clang-format on

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name = std::string(info.param.file) + "_" + std::string(ShapeName(info.param.shape)) +
                     "_" + std::string(info.param.drive->id);
  for (char& ch : name) {
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Files, BadFileTest, ::testing::ValuesIn(kCases), CaseName);

// A FIFO (with no writer), a device (an endless one) or a directory in the place of a data
// file: the program runs exactly as with the file missing, at every point it reads it.
class SpecialFileTest : public ::testing::TestWithParam<std::tuple<Case, Stand>> {};

TEST_P(SpecialFileTest, CountsAsMissing) {
  const auto& [c, stand] = GetParam();
  const Observation seen = RunWith(c.file, std::nullopt, *c.drive, stand);
  const Observation missing = RunWith(c.file, std::nullopt, *c.drive);
  SCOPED_TRACE(Describe(seen));
  EXPECT_EQ(seen.outcome, missing.outcome);
  EXPECT_EQ(seen.screens, missing.screens);
  EXPECT_TRUE(seen.printed == missing.printed) << "the printout differs";
}

std::vector<Case> MissingCases() {
  std::vector<Case> cases;
  for (const Case& c : kCases) {
    if (c.shape == Shape::kMissing) cases.push_back(c);
  }
  return cases;
}

std::string SpecialCaseName(const ::testing::TestParamInfo<std::tuple<Case, Stand>>& info) {
  const auto& [c, stand] = info.param;
  const char* kinds[] = {"nothing", "FIFO", "device", "directory"};
  std::string name =
      std::string(c.file) + "_" + std::string(c.drive->id) + "_" + kinds[static_cast<int>(stand)];
  for (char& ch : name) {
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Files, SpecialFileTest,
                         ::testing::Combine(::testing::ValuesIn(MissingCases()),
                                            ::testing::Values(Stand::kFifo, Stand::kDevice,
                                                              Stand::kDirectory)),
                         SpecialCaseName);

}  // namespace
}  // namespace reliability
