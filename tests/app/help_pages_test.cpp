// The shipped help pages as the viewer shows them, compared with their readable source:
// every page keeps within the page format and shows its text whole, and every topic list
// names only topics that open.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "support/program_fixture.h"
#include "text/cp437.h"

namespace {

// The page format: 13 text rows of 40 columns; beside them a topic list of at most 15
// names, each at most 12 characters, in a window 14 columns wide.
constexpr std::size_t kTextColumns = 40;
constexpr std::size_t kTextRows = 13;
constexpr std::size_t kListRows = 15;
constexpr std::size_t kNameLength = 12;

// Where the viewer shows them: the text window from column 20, row 7; its status on row
// 21; the list items from column 62 in a window of columns 61 to 74, framed at 75.
constexpr int kTextColumn = 20;
constexpr int kFirstRow = 7;
constexpr int kStatusRow = 21;
constexpr int kListColumn = 62;
constexpr int kListFrameColumn = 75;

const char* const kNextPageHint = "Weiter mit (PgDn)";

struct SourceLine {
  int number = 0;  // line number in the source file
  std::string text;
};
using SourcePage = std::vector<SourceLine>;

struct SourceTopic {
  std::string name;
  std::vector<SourcePage> pages;
  std::vector<std::string> links;
};

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::size_t pos = 0;
  while ((pos = text.find_first_not_of(' ', pos)) != std::string::npos) {
    const std::size_t end = std::min(text.find(' ', pos), text.size());
    words.push_back(text.substr(pos, end - pos));
    pos = end;
  }
  return words;
}

void DropTrailingEmptyLines(SourcePage& page) {
  while (!page.empty() && page.back().text.empty()) page.pop_back();
}

// Reads the help source as its authors write it: ";" comments, "@topic Name",
// "@links Name ...", "@page" and text lines. Each page is the text up to the next
// "@page" or topic, without its trailing empty lines.
std::vector<SourceTopic> ReadHelpSource() {
  std::ifstream in(TAVO_HELP_SOURCE);
  EXPECT_TRUE(in) << TAVO_HELP_SOURCE;
  std::vector<SourceTopic> topics;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    while (!line.empty() && line.back() == ' ') line.pop_back();
    if (line.starts_with(";")) continue;
    if (line.starts_with("@topic")) {
      topics.push_back({Words(line.substr(6)).at(0), {{}}, {}});
    } else if (topics.empty()) {
      continue;
    } else if (line.starts_with("@links")) {
      topics.back().links = Words(line.substr(6));
    } else if (line.starts_with("@page")) {
      topics.back().pages.emplace_back();
    } else {
      topics.back().pages.back().push_back({number, line});
    }
  }
  for (SourceTopic& topic : topics) {
    for (SourcePage& page : topic.pages) DropTrailingEmptyLines(page);
  }
  return topics;
}

std::size_t CodePoints(const std::string& utf8) {
  std::size_t count = 0;
  for (const char c : utf8) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  }
  return count;
}

std::string Padded(const std::string& utf8, std::size_t columns) {
  const std::size_t length = CodePoints(utf8);
  return length >= columns ? utf8 : utf8 + std::string(columns - length, ' ');
}

std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string ShownText(const test_support::ScreenSnapshot& screen, int row) {
  return text::Cp437ToUtf8(screen.Text(kTextColumn, row, static_cast<int>(kTextColumns)));
}

std::string Repeated(const std::string& key, std::size_t times) {
  std::string keys;
  for (std::size_t i = 0; i < times; ++i) keys += key;
  return keys;
}

class HelpPagesTest : public test_support::ProgramTest {
 protected:
  void SetUp() override {
    CopyDataFiles();
    topics_ = ReadHelpSource();
    ASSERT_FALSE(topics_.empty());
  }

  const SourceTopic* Find(const std::string& name) const {
    for (const SourceTopic& topic : topics_) {
      if (topic.name == name) return &topic;
    }
    return nullptr;
  }

  // The list item the bar stands on when the page opens; normal items have the colours
  // of the text window, the bar its own.
  std::size_t HighlightedItem(const test_support::ScreenSnapshot& screen, std::size_t items) const {
    const uint8_t normal = screen.Attr(kTextColumn, kFirstRow);
    for (std::size_t i = 0; i < items; ++i) {
      if (screen.Attr(kListColumn + 1, kFirstRow + static_cast<int>(i)) != normal) return i;
    }
    ADD_FAILURE() << "no highlighted item\n" << screen;
    return 0;
  }

  // The keys that open a topic: F1 on the introductory screen shows "Index", and from
  // there the topic lists lead on, the shortest way first.
  std::map<std::string, std::string> KeysToEveryTopic() {
    std::map<std::string, std::string> keys = {{"Index", "<F1>"}};
    std::deque<std::string> pending = {"Index"};
    while (!pending.empty()) {
      const SourceTopic* topic = Find(pending.front());
      const std::string& opening = keys[pending.front()];
      pending.pop_front();
      if (topic == nullptr || topic->links.empty()) continue;
      Run(opening + "<snap>");
      if (Snapshots().size() != 1) {
        ADD_FAILURE() << topic->name << " does not open\n" << ScreenUtf8();
        continue;
      }
      const std::size_t count = topic->links.size();
      const std::size_t bar = HighlightedItem(Snapshots().front(), count);
      for (std::size_t i = 0; i < count; ++i) {
        const std::string& item = topic->links[i];
        if (keys.contains(item)) continue;
        keys[item] = opening + Repeated("<Down>", (i + count - bar) % count) + "<Enter>";
        pending.push_back(item);
      }
    }
    return keys;
  }

  // Rows 7 to 19 show the page's lines, each whole and in its own row.
  void ExpectShowsPage(const test_support::ScreenSnapshot& screen, const SourcePage& page) {
    for (std::size_t i = 0; i < kTextRows; ++i) {
      const int row = kFirstRow + static_cast<int>(i);
      std::string where = "row " + std::to_string(row);
      std::string expected;
      if (i < page.size()) {
        where += ", source line " + std::to_string(page[i].number);
        expected = page[i].text;
      }
      EXPECT_EQ(ShownText(screen, row), Padded(expected, kTextColumns)) << where << "\n" << screen;
    }
  }

  std::vector<SourceTopic> topics_;
};

TEST_F(HelpPagesTest, SourceKeepsToThePageFormat) {
  for (const SourceTopic& topic : topics_) {
    SCOPED_TRACE(topic.name);
    EXPECT_FALSE(topic.name.empty());
    EXPECT_LE(topic.name.size(), kNameLength);
    for (const SourcePage& page : topic.pages) {
      ASSERT_FALSE(page.empty()) << "an empty page";
      // A longer page would be split where its author did not break it.
      EXPECT_LE(page.size(), kTextRows) << "the page from source line " << page.front().number;
      for (const SourceLine& line : page) {
        EXPECT_LE(CodePoints(line.text), kTextColumns) << "source line " << line.number;
      }
    }
    EXPECT_LE(topic.links.size(), kListRows);
    for (const std::string& link : topic.links) {
      EXPECT_LE(link.size(), kNameLength) << link;
    }
  }
}

TEST_F(HelpPagesTest, EveryPageShowsItsTextWholeBesideItsTopicList) {
  const std::map<std::string, std::string> keys = KeysToEveryTopic();
  for (const SourceTopic& topic : topics_) {
    SCOPED_TRACE(topic.name);
    const auto opening = keys.find(topic.name);
    ASSERT_NE(opening, keys.end()) << "no topic list leads to " << topic.name;
    std::string script = opening->second;
    for (std::size_t i = 0; i < topic.pages.size(); ++i) {
      script += i == 0 ? "<snap>" : "<PgDn><snap>";
    }
    const auto outcome = Run(script);
    EXPECT_TRUE(outcome.keysRanOut);
    ASSERT_EQ(Snapshots().size(), topic.pages.size()) << ScreenUtf8();

    for (std::size_t i = 0; i < topic.pages.size(); ++i) {
      SCOPED_TRACE("page " + std::to_string(i + 1));
      const test_support::ScreenSnapshot& screen = Snapshots()[i];
      const SourcePage& page = topic.pages[i];
      ExpectShowsPage(screen, page);

      const bool hasNext = i + 1 < topic.pages.size();
      const std::string status =
          screen.Text(kTextColumn, kStatusRow, static_cast<int>(kTextColumns));
      EXPECT_TRUE(status.starts_with(" Abbruch mit (ESC)")) << status;
      EXPECT_EQ(status.find("PgUp") != std::string::npos, i > 0) << status;
      EXPECT_EQ(status.find("PgDn") != std::string::npos, hasNext) << status;
      for (std::size_t line = 0; line < page.size(); ++line) {
        if (!page[line].text.starts_with(kNextPageHint)) continue;
        EXPECT_TRUE(hasNext) << "source line " << page[line].number << " promises a next page";
        EXPECT_TRUE(line > 0 && page[line - 1].text.empty())
            << "source line " << page[line].number << " has no empty line before it";
      }

      for (std::size_t row = 0; row < kListRows; ++row) {
        const int y = kFirstRow + static_cast<int>(row);
        const std::string item =
            Trimmed(screen.Text(kListColumn, y, static_cast<int>(kNameLength)));
        EXPECT_EQ(item, row < topic.links.size() ? topic.links[row] : std::string())
            << "list row " << y << "\n"
            << screen;
        EXPECT_EQ(screen.Text(kListFrameColumn, y, 1), "\xBA") << "list frame, row " << y;
      }
    }
  }
}

TEST_F(HelpPagesTest, EveryTopicListNamesOnlyTopicsThatOpen) {
  const std::map<std::string, std::string> keys = KeysToEveryTopic();
  for (const SourceTopic& topic : topics_) {
    SCOPED_TRACE(topic.name);
    if (topic.name != "Index") {
      ASSERT_FALSE(topic.links.empty());
      EXPECT_EQ(topic.links.front(), "Index") << "Index stands first in every topic list";
    }
    const auto opening = keys.find(topic.name);
    ASSERT_NE(opening, keys.end()) << "no topic list leads to " << topic.name;
    if (topic.links.empty()) continue;

    Run(opening->second + "<snap>");
    ASSERT_EQ(Snapshots().size(), 1u) << ScreenUtf8();
    const std::size_t count = topic.links.size();
    const std::size_t bar = HighlightedItem(Snapshots().front(), count);
    for (std::size_t i = 0; i < count; ++i) {
      const std::string& item = topic.links[i];
      SCOPED_TRACE("item " + item);
      const auto outcome =
          Run(opening->second + Repeated("<Down>", (i + count - bar) % count) + "<Enter>");
      EXPECT_TRUE(outcome.keysRanOut);
      EXPECT_EQ(ScreenUtf8().find("nicht gefunden"), std::string::npos) << ScreenUtf8();
      const SourceTopic* target = Find(item);
      ASSERT_NE(target, nullptr) << topic.name << " lists " << item << ", which is no topic";
      ExpectShowsPage(Screen(), target->pages.front());
    }
  }
}

}  // namespace
