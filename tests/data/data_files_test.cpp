// Checks the generated data files as the program will read them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

// Binary mode keeps CR LF pairs as stored, so sizes and offsets count the bytes on disk. A file
// that cannot be opened is a non-fatal failure and gives an empty string; the font tests therefore
// assert the size before they cut glyphs.
std::string ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Splits text whose every line ends in CR LF; fails on a bare CR or LF.
std::vector<std::string> CrLfLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (pos < text.size()) {
    // The search starts after the previous pair: "a\r\nb\r\n" gives "a" and "b", and empty text
    // gives no lines. A rest without CR LF is reported and left out of the result.
    const std::size_t end = text.find("\r\n", pos);
    if (end == std::string::npos) {
      ADD_FAILURE() << "last line without CR LF";
      break;
    }
    const std::string line = text.substr(pos, end - pos);
    // A lone CR or LF does not end a line here but stays inside it: "a\nb\r\n" is found as the one
    // line "a\nb" and fails this check. The line is still kept, so the line count goes on.
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "bare CR or LF in " << line;
    lines.push_back(line);
    pos = end + 2;
  }
  return lines;
}

// --- ACDAT.DAT ---------------------------------------------------------------------------

constexpr int kGlyphBytes = 40;

// The records follow each other from code 32 without separators: '!' (33) starts at byte 40 and
// '~' (126) at 94 * 40 = 3760. c must not be below 32, because the negative difference would wrap
// to a huge offset and substr would throw.
std::string Glyph(const std::string& font, char c) {
  return font.substr(static_cast<std::size_t>(c - 32) * kGlyphBytes, kGlyphBytes);
}

TEST(FontFile, HoldsNinetyFiveGlyphsOfDotsAndBlanks) {
  const std::string font = ReadFile(TAVO_FONT_FILE);
  // 95 glyphs, codes 32 to 126, of 40 bytes each make 3800.
  ASSERT_EQ(font.size(), 3800u);
  EXPECT_EQ(font.find_first_not_of("# "), std::string::npos);
}

TEST(FontFile, BlankIsEmptyAndEveryOtherCharacterHasDots) {
  const std::string font = ReadFile(TAVO_FONT_FILE);
  // Fatal on purpose: in a shorter file Glyph could start past the end, and substr would throw
  // instead of the test naming the wrong size.
  ASSERT_EQ(font.size(), 3800u);
  EXPECT_EQ(Glyph(font, ' '), std::string(kGlyphBytes, ' '));
  for (char c = 33; c <= 126; ++c) {
    EXPECT_NE(Glyph(font, c).find('#'), std::string::npos) << "glyph '" << c << "' is empty";
  }
}

TEST(FontFile, LettersAndDigitsAreDistinct) {
  const std::string font = ReadFile(TAVO_FONT_FILE);
  ASSERT_EQ(font.size(), 3800u);
  std::vector<char> chars;
  for (char c = 32; c <= 126; ++c) {
    if (std::isalnum(static_cast<unsigned char>(c))) chars.push_back(c);
  }
  // 26 capitals, 26 small letters and 10 digits. The count shows that the filter took what the
  // comparison below is meant to cover.
  ASSERT_EQ(chars.size(), 62u);
  for (std::size_t i = 0; i < chars.size(); ++i) {
    // Starting at i + 1 compares each pair once and never a glyph with itself.
    for (std::size_t j = i + 1; j < chars.size(); ++j) {
      EXPECT_NE(Glyph(font, chars[i]), Glyph(font, chars[j]))
          << "'" << chars[i] << "' and '" << chars[j] << "' look the same";
    }
  }
}

// The comparison of letters and digits leaves out punctuation, so this pair needs a check of its
// own.
TEST(FontFile, MarksOfTheMonthCalendarDiffer) {
  const std::string font = ReadFile(TAVO_FONT_FILE);
  ASSERT_EQ(font.size(), 3800u);
  EXPECT_NE(Glyph(font, '^'), Glyph(font, '*'));
}

// --- BS.TXT ------------------------------------------------------------------------------

TEST(PictureFile, FitsTheLeftHalfOfTheDeskPage) {
  const std::vector<std::string> lines = CrLfLines(ReadFile(TAVO_PICTURE_FILE));
  ASSERT_FALSE(lines.empty());
  EXPECT_LE(lines.size(), 30u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Placed from page column 40: up to column 115 it stays in the first printed half.
    EXPECT_LE(lines[i].size(), 76u) << "line " << i + 1;
    for (const char c : lines[i]) {
      // Bytes above 126 fail whether char is signed or not: they are negative in the one case and
      // too large in the other. The message goes through unsigned char, so that byte 0xC3 is shown
      // as 195 and not as -61.
      EXPECT_TRUE(c >= 32 && c <= 126)
          << "line " << i + 1 << " holds code " << static_cast<int>(static_cast<unsigned char>(c));
    }
  }
}

// --- TAVOHELP.DAT and TAVOHELP.IND -------------------------------------------------------

constexpr std::size_t kPageBytes = 645;
// 40 text bytes, one marker byte and CR LF; 15 such lines make the 645 bytes of a page.
constexpr std::size_t kLineBytes = 43;

// One topic, held in the index file as two lines: the name, then its first page counted from 0.
// The last page is not stored; TopicEnd works it out from the next entry.
struct IndexEntry {
  std::string name;
  int page = 0;
};

// Loads both help files afresh for each test. text_ stays one raw block that the helpers cut by
// offset, with pages counted from 0 and lines from 1; entries_ keeps the order of the index file,
// on which TopicEnd depends.
class HelpFilesTest : public ::testing::Test {
 protected:
  // A fatal failure in here makes googletest skip the test body, so the tests do not run on a
  // half-read index.
  void SetUp() override {
    text_ = ReadFile(TAVO_HELP_TEXT_FILE);
    const std::string index = ReadFile(TAVO_HELP_INDEX_FILE);
    ASSERT_FALSE(index.empty());
    const std::vector<std::string> lines = CrLfLines(index);
    // The loop reads lines in pairs; with an odd count lines[i + 1] would run past the end.
    ASSERT_EQ(lines.size() % 2, 0u) << "a topic name without its page";
    for (std::size_t i = 0; i < lines.size(); i += 2) {
      const std::string& number = lines[i + 1];
      // The digit check below passes an empty string, on which std::stoi throws, so this case is
      // caught first. The digit check in turn stops text such as "12x", which std::stoi would read
      // as 12.
      ASSERT_FALSE(number.empty());
      ASSERT_EQ(number.find_first_not_of("0123456789"), std::string::npos) << number;
      entries_.push_back({lines[i], std::stoi(number)});
    }
  }

  // The division drops an incomplete page at the end; the test of whole pages checks the
  // remainder.
  int PageCount() const { return static_cast<int>(text_.size() / kPageBytes); }

  // Line 1 to 15 of a page: 40 text bytes, the marker, the line end.
  std::string Line(int page, int line) const {
    return text_.substr(static_cast<std::size_t>(page) * kPageBytes +
                            static_cast<std::size_t>(line - 1) * kLineBytes,
                        kLineBytes);
  }
  char Marker(int page, int line) const { return Line(page, line)[40]; }

  std::vector<std::string> TopicList(int page) const {
    const std::string list = Line(page, 14).substr(0, 40) + Line(page, 15).substr(0, 40);
    std::vector<std::string> items;
    std::size_t pos = 0;
    while ((pos = list.find_first_not_of(' ', pos)) != std::string::npos) {
      // For a name that runs to the end of the list, find gives npos; the minimum turns that into
      // the list size, 80, so that pos stays a valid position for the next search.
      const std::size_t end = std::min(list.find(' ', pos), list.size());
      items.push_back(list.substr(pos, end - pos));
      pos = end;
    }
    return items;
  }

  // The pages [first, end) of index entry i.
  int TopicEnd(std::size_t i) const {
    // A topic ends where the next one starts, and the last topic at the end of the file. This
    // holds only if the entries are sorted by page, which the test of the topic pages asserts.
    return i + 1 < entries_.size() ? entries_[i + 1].page : PageCount();
  }

  bool Indexed(const std::string& name) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const IndexEntry& e) { return e.name == name; });
  }

  std::string text_;
  std::vector<IndexEntry> entries_;
};

TEST_F(HelpFilesTest, TextFileIsWholePagesOfReadableLines) {
  ASSERT_FALSE(text_.empty());
  // Line and Marker cut by fixed offsets, so whole pages must be certain before the loop.
  ASSERT_EQ(text_.size() % kPageBytes, 0u);
  for (int page = 0; page < PageCount(); ++page) {
    for (int line = 1; line <= 15; ++line) {
      const std::string bytes = Line(page, line);
      EXPECT_EQ(bytes.substr(41), "\r\n") << "page " << page << " line " << line;
      // CR, LF, BS and BEL would act on the console instead of showing.
      EXPECT_EQ(bytes.substr(0, 40).find_first_of("\r\n\b\a"), std::string::npos)
          << "page " << page << " line " << line;
      const char marker = Marker(page, line);
      EXPECT_TRUE(marker == ' ' || (line == 1 && marker == 'b') || (line == 15 && marker == 'e'))
          << "page " << page << " line " << line;
    }
  }
}

// The first entry starts at page 0 and each range ends where the next begins, so the topics cover
// the file without gap or overlap.
TEST_F(HelpFilesTest, EveryPageBelongsToOneTopicFromItsFirstToItsLastPage) {
  ASSERT_FALSE(entries_.empty());
  ASSERT_LE(entries_.size(), 100u);
  EXPECT_EQ(entries_.front().page, 0);
  std::set<std::string> names;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const IndexEntry& entry = entries_[i];
    EXPECT_TRUE(names.insert(entry.name).second) << entry.name << " listed twice";
    EXPECT_FALSE(entry.name.empty());
    EXPECT_LE(entry.name.size(), 12u) << entry.name;
    const int end = TopicEnd(i);
    // An empty or backward range must stop the test here, since end - 1 would then not be a page
    // of this topic.
    ASSERT_LT(entry.page, end) << entry.name;
    EXPECT_EQ(Marker(entry.page, 1), 'b') << entry.name;
    EXPECT_EQ(Marker(end - 1, 15), 'e') << entry.name;
    // For a topic on pages 3 to 5, end is 6: 'b' must be on page 3 and not on 4 or 5, 'e' on page
    // 5 and not on 3 or 4. With a single page neither loop runs.
    for (int page = entry.page + 1; page < end; ++page) {
      EXPECT_NE(Marker(page, 1), 'b') << entry.name << " page " << page;
    }
    for (int page = entry.page; page < end - 1; ++page) {
      EXPECT_NE(Marker(page, 15), 'e') << entry.name << " page " << page;
    }
  }
}

TEST_F(HelpFilesTest, TopicListsNameIndexedTopicsAndFitTheListWindow) {
  for (int page = 0; page < PageCount(); ++page) {
    const std::vector<std::string> items = TopicList(page);
    // The two lines could hold up to 40 names of one letter, so the limit of 15 does not follow
    // from the page layout.
    EXPECT_LE(items.size(), 15u) << "page " << page;
    for (const std::string& item : items) {
      EXPECT_TRUE(Indexed(item)) << "page " << page << " lists " << item;
    }
  }
}

// Follows the topic lists from Index outward. A name enters reached when it is put on the pending
// stack, so it is visited once at most and topics that link to each other do not keep the loop
// going.
TEST_F(HelpFilesTest, EveryTopicIsReachableFromIndex) {
  std::set<std::string> reached = {"Index"};
  std::vector<std::string> pending = {"Index"};
  while (!pending.empty()) {
    const std::string name = pending.back();
    pending.pop_back();
    const auto entry = std::find_if(entries_.begin(), entries_.end(),
                                    [&](const IndexEntry& e) { return e.name == name; });
    // Fatal, because entry is dereferenced below. A listed name without an index entry ends the
    // walk here.
    ASSERT_NE(entry, entries_.end()) << name;
    const std::size_t i = static_cast<std::size_t>(entry - entries_.begin());
    for (int page = entry->page; page < TopicEnd(i); ++page) {
      for (const std::string& item : TopicList(page)) {
        if (reached.insert(item).second) pending.push_back(item);
      }
    }
  }
  for (const IndexEntry& entry : entries_) {
    EXPECT_TRUE(reached.count(entry.name)) << entry.name << " cannot be reached from Index";
  }
}

TEST_F(HelpFilesTest, HoldsTheTopicsThatTheProgramAsksFor) {
  // Menus and messages name these topics; only their first 12 characters count.
  for (const std::string key : {"Index", "Hauptmenue", "Druck", "Ausgabe-Medium", "Drucken_Ja",
                                "WeiterDruck", "Mon_falsch", "FalschZeich"}) {
    // "Ausgabe-Medium" is looked up as "Ausgabe-Medi", as index names have at most 12 characters.
    // substr leaves shorter keys whole.
    EXPECT_TRUE(Indexed(key.substr(0, 12))) << key;
  }
}

// Without a topic of two pages or more, the loops over inner pages in the test of the topic pages
// would have nothing to check.
TEST_F(HelpFilesTest, SomeTopicSpansSeveralPages) {
  bool found = false;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const int end = TopicEnd(i);
    found = found || end - entries_[i].page > 1;
  }
  EXPECT_TRUE(found);
}

// --- feiertage/NAME.DAT ------------------------------------------------------------------

// Every shipped set is what the holiday file reader takes without a word: 25 lines, rules
// first in each section, then "0000"; Shrove Tuesday alone in the special section.
TEST(HolidaySetFiles, AreTwentyFiveLinesWithEmptyRowsAtEachSectionsEnd) {
  const std::filesystem::path dir = TAVO_HOLIDAY_SET_DIR;
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() != ".DAT") continue;
    names.insert(entry.path().stem().string());
    const std::vector<std::string> lines = CrLfLines(ReadFile(entry.path().c_str()));
    // Fatal, because the iterators below go to begin() + 22. The 25 lines are 22 for holidays and
    // 3 for the special section.
    ASSERT_EQ(lines.size(), 25u) << entry.path();
    // The position of the first "0000" is the number of rules. In a full section find gives
    // begin() + 22, and all_of then passes on the empty range.
    const auto firstEmpty = std::find(lines.begin(), lines.begin() + 22, "0000");
    EXPECT_GE(firstEmpty - lines.begin(), 9) << entry.path() << ": too few holidays";
    EXPECT_TRUE(std::all_of(firstEmpty, lines.begin() + 22, [](const std::string& line) {
      return line == "0000";
    })) << entry.path();
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 22, lines.end()),
              (std::vector<std::string>{"O-47", "0000", "0000"}))
        << entry.path();
  }
  // The count finds a set added or lost; the names below find a swap that leaves the count at 19.
  EXPECT_EQ(names.size(), 19u);
  for (const char* name : {"deutschland", "bayern", "thueringen", "oesterreich", "schweiz"}) {
    EXPECT_EQ(names.count(name), 1u) << name;
  }
}

}  // namespace
