/*
 * Compiles the help source into the text file of fixed-size pages and the index that gives each
 * topic's first page. HelpParser first reads the whole source into topics, converting text to code
 * page 437 and checking each line by itself. CompileHelp then checks the links, packs them into
 * the two list lines, cuts the text into pages and appends the bytes topic by topic. Parsing must
 * be complete before links are checked, since a link may name a topic defined further down. The
 * first fault ends the work and leaves both outputs empty.
 */
#include "help_source.h"

#include <optional>
#include <vector>

#include "source_text.h"
#include "text/cp437.h"

namespace datagen {

namespace {

using Page = std::vector<std::string>;  // up to 13 text lines in code page 437

// Once StartTopic has stored it, a topic has at least one segment, so segments.back() is valid.
struct Topic {
  std::string name;
  int line = 0;                // source line of its @topic
  std::vector<Page> segments;  // text between @page breaks, not yet paginated
  std::vector<std::string> links;
  int linksLine = 0;  // source line of its @links, 0 for none
};

// Splits a directive's arguments at blanks.
std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t start = text.find_first_not_of(' ', pos);
    if (start == std::string_view::npos) break;
    // For the last word find returns npos, which min turns into the end of the text.
    const std::size_t end = std::min(text.find(' ', start), text.size());
    words.emplace_back(text.substr(start, end - start));
    pos = end;
  }
  return words;
}

bool ValidTopicName(std::string_view name) {
  if (name.empty() || name.size() > kHelpTopicNameMax) return false;
  for (const char c : name) {
    // Bytes outside ASCII fail whether char is signed or not: they are either negative or above
    // 126.
    if (c <= 32 || c > 126) return false;
  }
  return true;
}

// Codes the console shows as glyphs: everything from the blank on except DEL, and the
// four arrows. CR, LF, BS and BEL act on the console and so must not appear.
bool ShowableCode(unsigned char code) {
  if (code >= 24 && code <= 27) return true;
  return code >= 32 && code != 127;
}

std::optional<std::string> TextLineToCp437(std::string_view utf8) {
  std::optional<std::string> cp437 = text::Utf8ToCp437(utf8);
  if (!cp437) return std::nullopt;
  // Conversion alone is not enough, because a control character can have a code and still not be
  // showable.
  for (const char c : *cp437) {
    if (!ShowableCode(static_cast<unsigned char>(c))) return std::nullopt;
  }
  return cp437;
}

std::string PadTo(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

bool Fits(const std::string& line, const std::string& name, std::size_t width) {
  // Counts the blank that Append puts before each name but the first.
  return line.size() + (line.empty() ? 0 : 1) + name.size() <= width;
}

void Append(std::string& line, const std::string& name) {
  if (!line.empty()) line += ' ';
  line += name;
}

// Lines 14 and 15 of a page: the names in order; line 14 keeps its last column blank so
// that its last name and the first name of line 15 stay apart.
std::optional<std::string> PackTopicList(const std::vector<std::string>& names) {
  std::string first;
  std::string second;
  for (const std::string& name : names) {
    // Once the second line has a name, the first takes no more, even a short one that would fit;
    // otherwise the names would change order. With a width of 40, three names of 12 characters
    // take 38 columns and fit into the 39 allowed, and a fourth opens the second line.
    if (second.empty() && Fits(first, name, kHelpTextWidth - 1)) {
      Append(first, name);
    } else if (Fits(second, name, kHelpTextWidth)) {
      Append(second, name);
    } else {
      return std::nullopt;
    }
  }
  // Without names this gives two blank lines, so a topic without @links passes.
  return PadTo(first, kHelpTextWidth) + PadTo(second, kHelpTextWidth);
}

std::vector<Page> Paginate(const std::vector<Page>& segments) {
  std::vector<Page> pages;
  // Works on a copy, as empty lines at the end of a segment are dropped. A segment of nothing but
  // empty lines yields no page, so a doubled @page adds none; empty lines at the start or in the
  // middle stay.
  for (Page segment : segments) {
    while (!segment.empty() && segment.back().empty()) segment.pop_back();
    // A long segment runs on over further pages: at 13 lines a page, 30 lines become pages of 13,
    // 13 and 4.
    for (std::size_t i = 0; i < segment.size(); i += kHelpTextLines) {
      const std::size_t end = std::min(segment.size(), i + kHelpTextLines);
      pages.emplace_back(segment.begin() + static_cast<std::ptrdiff_t>(i),
                         segment.begin() + static_cast<std::ptrdiff_t>(end));
    }
  }
  return pages;
}

std::string PageBytes(const Page& page, const std::string& topicList, bool first, bool last) {
  std::string bytes;
  for (int line = 1; line <= kHelpPageLines; ++line) {
    if (line <= kHelpTextLines) {
      const std::size_t i = static_cast<std::size_t>(line - 1);
      bytes += PadTo(i < page.size() ? page[i] : std::string(), kHelpTextWidth);
    } else {
      bytes += topicList.substr(
          static_cast<std::size_t>(line - kHelpTextLines - 1) * kHelpTextWidth, kHelpTextWidth);
    }
    char marker = ' ';
    // The marks belong to the topic, not the file; a topic of one page carries both.
    if (line == 1 && first) marker = 'b';
    if (line == kHelpPageLines && last) marker = 'e';
    bytes += marker;
    bytes += "\r\n";
  }
  return bytes;
}

// Collects the topics in source order; text and directives other than @topic go to the last one
// started.
class HelpParser {
 public:
  // Reads the source into topics; returns the first fault, or an empty text.
  std::string Parse(std::string_view source) {
    for (const SourceLine& line : SplitLines(source)) {
      const std::string problem = ParseLine(line.number, TrimRight(line.text));
      if (!problem.empty()) return LineError(line.number, problem);
    }
    if (topics_.empty()) return "the source holds no topic";
    return {};
  }

  const std::vector<Topic>& Topics() const { return topics_; }

 private:
  std::string ParseLine(int number, std::string_view text) {
    // The first character decides before anything else, so help text cannot begin with ';' or '@'.
    if (!text.empty() && text.front() == ';') return {};
    if (!text.empty() && text.front() == '@') return ParseDirective(number, text);
    // Empty lines before the first topic are ignored; after it they count as text and keep their
    // place on the page.
    if (topics_.empty()) return text.empty() ? std::string() : "text before the first @topic";
    const std::optional<std::string> cp437 = TextLineToCp437(text);
    if (!cp437) return "a character that the help window cannot show";
    // Measured after conversion, where each character is one byte; the UTF-8 length would count an
    // umlaut twice.
    if (cp437->size() > kHelpTextWidth) {
      return "the line has " + std::to_string(cp437->size()) + " characters, at most " +
             std::to_string(kHelpTextWidth) + " fit";
    }
    topics_.back().segments.back().push_back(*cp437);
    return {};
  }

  std::string ParseDirective(int number, std::string_view text) {
    const std::size_t end = std::min(text.find(' '), text.size());
    const std::string_view keyword = text.substr(0, end);
    const std::vector<std::string> args = Words(text.substr(end));
    // Tested first because @topic is the one directive allowed while there is no topic; the others
    // need topics_.back().
    if (keyword == "@topic") return StartTopic(number, args);
    if (topics_.empty()) return std::string(keyword) + " before the first @topic";
    if (keyword == "@links") return SetLinks(number, args);
    if (keyword == "@page") {
      if (!args.empty()) return "@page takes no arguments";
      // Opens a new segment, which Paginate starts on a fresh page.
      topics_.back().segments.emplace_back();
      return {};
    }
    return "unknown directive " + std::string(keyword);
  }

  std::string StartTopic(int number, const std::vector<std::string>& args) {
    if (args.size() != 1) return "@topic takes one name";
    const std::string& name = args.front();
    if (!ValidTopicName(name)) {
      return "a topic name has 1 to 12 printable characters without blanks";
    }
    for (const Topic& topic : topics_) {
      if (topic.name == name) return "topic " + name + " is defined twice";
    }
    if (topics_.size() >= kHelpMaxTopics) return "more than 100 topics";
    Topic topic;
    topic.name = name;
    topic.line = number;
    // The first segment takes the text that follows without an @page.
    topic.segments.emplace_back();
    topics_.push_back(std::move(topic));
    return {};
  }

  std::string SetLinks(int number, const std::vector<std::string>& args) {
    Topic& topic = topics_.back();
    if (topic.linksLine != 0) return "a second @links in topic " + topic.name;
    if (args.empty()) return "@links without a topic";
    if (args.size() > kHelpTopicListMax) return "more than 15 topics in the list";
    // The names are stored unchecked, as their topics may still follow; CompileHelp looks them up
    // later.
    topic.links = args;
    topic.linksLine = number;
    return {};
  }

  std::vector<Topic> topics_;
};

bool Known(const std::vector<Topic>& topics, const std::string& name) {
  for (const Topic& topic : topics) {
    if (topic.name == name) return true;
  }
  return false;
}

}  // namespace

HelpFiles CompileHelp(std::string_view source) {
  HelpParser parser;
  if (std::string problem = parser.Parse(source); !problem.empty()) return {{}, {}, problem};
  HelpFiles files;
  int pageNumber = 0;
  for (const Topic& topic : parser.Topics()) {
    for (const std::string& link : topic.links) {
      if (!Known(parser.Topics(), link)) {
        return {{}, {}, LineError(topic.linksLine, "unknown topic " + link)};
      }
    }
    const std::optional<std::string> topicList = PackTopicList(topic.links);
    if (!topicList) {
      // An empty list always packs, so a failure here means the topic has an @links line to
      // report.
      return {{}, {}, LineError(topic.linksLine, "the topic list does not fit on two lines")};
    }
    const std::vector<Page> pages = Paginate(topic.segments);
    if (pages.empty())
      return {{}, {}, LineError(topic.line, "topic " + topic.name + " has no text")};
    // Page numbers count from 0 across the whole file. If the first topic has 3 pages, it is
    // listed with 0 and the second with 3.
    files.index += topic.name + "\r\n" + std::to_string(pageNumber) + "\r\n";
    for (std::size_t i = 0; i < pages.size(); ++i) {
      files.text += PageBytes(pages[i], *topicList, i == 0, i + 1 == pages.size());
    }
    // Must follow the index entry, which needs the number of pages before this topic.
    pageNumber += static_cast<int>(pages.size());
  }
  return files;
}

}  // namespace datagen
