/*
 * Runs the context help in two windows, one for the page text and one for the topics that page
 * offers. ShowHelp loads the index, turns HelpTopic into a page number and repeats ShowPage, which
 * draws the page, waits for a choice and replaces topic and page for the next round, until it
 * returns false. FindHelpTopic needs index_ from LoadHelpIndex and pageCount_ from the opened text
 * file, so both are set before the first lookup. The menu's colours are borrowed meanwhile and put
 * back with the cursor state at the end.
 */
#include "ui/help_viewer.h"

#include <string>
#include <utility>

#include "ui/alert.h"
#include "ui/bar_menu.h"
#include "ui/files.h"
#include "ui/toolkit.h"

namespace ui {

namespace {

constexpr std::size_t kTopicNameLength = 12;
constexpr std::size_t kTextColumns = 40;
constexpr std::size_t kTextLines = 13;
constexpr std::size_t kMarkerByte = 40;  // byte 41 of a line
constexpr char kStatus[] = " Abbruch mit (ESC)";
constexpr char kPgUpStatus[] = "   PgUp";
constexpr char kPgDnStatus[] = "   PgDn";
constexpr uint8_t kRule = 0xC4;
// The topic list is an ordinary bar menu, which draws in the menu pairs: while the viewer
// runs they hold the help values, so that the list looks like the help window it stands in.
// (The list has no frame, so the menu frame pair stays.)
constexpr std::array<std::pair<ColourPair, ColourPair>, 3> kHelpPairs = {{
    {ColourPair::kMenuText, ColourPair::kHelpText},
    {ColourPair::kMenuHighlight, ColourPair::kHelpHighlight},
    {ColourPair::kMenuHotLetter, ColourPair::kHelpHotLetter},
}};

// A decimal integer with leading blanks and an optional sign, nothing else.
bool ParsePage(const std::string& line, int16_t& page) {
  std::size_t i = 0;
  while (i < line.size() && line[i] == ' ') ++i;
  bool negative = false;
  if (i < line.size() && (line[i] == '+' || line[i] == '-')) negative = line[i++] == '-';
  // An empty line, blanks alone or a bare sign are no number; page is left untouched on every
  // failure.
  if (i >= line.size()) return false;
  int32_t value = 0;
  for (; i < line.size(); ++i) {
    if (line[i] < '0' || line[i] > '9') return false;
    value = value * 10 + (line[i] - '0');
    // Checked after each digit, so value cannot overflow. 32768 passes here only for the sake of
    // -32768; without a minus sign the check after the loop rejects it.
    if (value > 32768) return false;
  }
  if (negative) value = -value;
  if (value > 32767) return false;
  page = static_cast<int16_t>(value);
  return true;
}

std::string_view PageLine(std::string_view page, std::size_t line) {
  return page.substr((line - 1) * kHelpLineBytes, kHelpLineBytes);
}

}  // namespace

void HelpViewer::ReportMissingHelp(Toolkit& tk, const std::string& text) {
  Warn(tk, " Hilfstext >" + text + "< nicht gefunden!");
}

bool HelpViewer::LoadHelpIndex(Toolkit& tk) {
  tk.windows.BiWa(true);
  const std::string textPath = tk.ProgramDir + HelpTextName;
  const std::string indexPath = tk.ProgramDir + HelpIndexName;
  // Both files must be in the program directory to be taken from there, so that a text is not
  // paired with an index from elsewhere. Otherwise both are looked for under their names as they
  // stand, and the first one missing is reported.
  if (FileExists(tk, textPath) && FileExists(tk, indexPath)) {
    HelpTextName = textPath;
    HelpIndexName = indexPath;
  } else if (!CheckFile(tk, HelpTextName) || !CheckFile(tk, HelpIndexName)) {
    tk.windows.BiWa(false);
    return false;
  }
  index_.clear();
  os::TextReader file(tk.pc.Files(), HelpIndexName);
  while (!file.AtEnd() && index_.size() < kMaxHelpTopics) {
    HelpIndexEntry entry;
    // FindHelpTopic compares whole names, so a topic longer than 12 characters can never match.
    entry.name = file.ReadLine().substr(0, kTopicNameLength);
    // Name and page alternate line by line. A name without a page line, or with one that is no
    // number, rejects the index, and ShowHelp then opens no window.
    if (file.AtEnd() || !ParsePage(file.ReadLine(), entry.page)) {
      tk.windows.BiWa(false);
      return false;
    }
    index_.push_back(entry);
  }
  tk.windows.BiWa(false);
  return true;
}

// The first entry with the name decides: if its page is outside the file, a later duplicate is not
// tried. page changes only on success.
bool HelpViewer::FindHelpTopic(const std::string& name, int16_t& page) const {
  for (const HelpIndexEntry& entry : index_) {
    if (entry.name != name) continue;
    if (entry.page < 0 || static_cast<std::size_t>(entry.page) >= pageCount_) return false;
    page = entry.page;
    return true;
  }
  return false;
}

// Shows one page and waits for the user's answer: a topic, a paging code or nothing.
bool HelpViewer::ShowPage(Toolkit& tk, os::RecordFile& file, std::string& topic,
                          int16_t& page) {
  screen::Console& console = tk.screen.console;
  const std::string text = file.Read(static_cast<std::size_t>(page));
  std::string status = kStatus;
  std::string exits;
  if (PageLine(text, 1)[kMarkerByte] != 'b') {
    status += kPgUpStatus;
    exits.push_back(static_cast<char>(key::kPgUp));
  }
  if (PageLine(text, 15)[kMarkerByte] != 'e') {
    status += kPgDnStatus;
    exits.push_back(static_cast<char>(key::kPgDn));
  }
  console.ClearWindow();
  for (std::size_t line = 1; line <= kTextLines; ++line) {
    console.MoveTo(1, static_cast<int16_t>(line));
    console.Write(PageLine(text, line).substr(0, kTextColumns));
  }
  console.MoveTo(1, 14);
  console.Write(std::string(kTextColumns, static_cast<char>(kRule)));
  console.MoveTo(1, 15);
  console.Write(status);

  const std::string topics = std::string(PageLine(text, 14).substr(0, kTextColumns)) +
                             std::string(PageLine(text, 15).substr(0, kTextColumns));
  if (topics.find_first_not_of(' ') != std::string::npos) {
    // ShowHelp made the topic window last, so it is the one shown here. Pages without topics never
    // put it up.
    tk.windows.Disp(tk.windows.MaxMakedWin());
    topic = BarMenu(tk, {topics, 61, 7, exits, "n", ""}, topic);
    tk.windows.Rem();
    tk.screen.video.SetCursorHidden(true);
  } else {
    for (;;) {
      // The code alone: an extended key with a paging code's scan code pages as well.
      const uint8_t code = Keyboard::MapKey(tk.keys.GetKey()).code;
      if (code == key::kEsc) {
        // An empty topic is also what BarMenu returns after ESC, so the code below treats both
        // ways of leaving alike.
        topic.clear();
        break;
      }
      if (exits.find(static_cast<char>(code)) != std::string::npos) {
        topic = std::string(1, static_cast<char>(code));
        break;
      }
    }
  }
  if (topic.empty()) return false;
  if (topic.size() == 1 && (topic[0] == key::kPgUp || topic[0] == key::kPgDn)) {
    page = static_cast<int16_t>(page + (topic[0] == key::kPgUp ? -1 : 1));
    // Pages count from 0. In a file of 20 pages, PgDn on page 19 gives 20, which is reported as
    // "(20)" and ends the help.
    if (page < 0 || static_cast<std::size_t>(page) >= pageCount_) {
      ReportMissingHelp(tk, "(" + std::to_string(page) + ")");
      return false;
    }
    return true;
  }
  if (!FindHelpTopic(topic, page)) {
    ReportMissingHelp(tk, topic);
    return false;
  }
  return true;
}

void HelpViewer::ShowHelp(Toolkit& tk) {
  screen::Video& video = tk.screen.video;
  const bool cursorHidden = video.CursorHidden();
  if (!LoadHelpIndex(tk)) {
    video.SetCursorHidden(cursorHidden);
    return;
  }
  // Opened only now because LoadHelpIndex may have changed HelpTextName to the full path.
  os::RecordFile file(tk.pc.Files(), HelpTextName, kHelpPageBytes);
  pageCount_ = file.RecordCount();
  // A copy, so that moving between topics does not change the caller's HelpTopic.
  std::string topic = tk.HelpTopic;
  int16_t page = 0;
  if (!FindHelpTopic(topic, page)) {
    ReportMissingHelp(tk, topic);
    video.SetCursorHidden(cursorHidden);
    return;
  }
  ColourSet& c = tk.colours;
  const ColourSet saved = c;
  for (const auto& [menuPair, helpPair] : kHelpPairs) c.SetPair(menuPair, c.Pair(helpPair));
  const Colours text = c.Pair(ColourPair::kHelpText);
  const Colours frame = c.Pair(ColourPair::kHelpFrame);
  tk.windows.Make({{20, 7, 59, 21}, text, screen::kDoubleFrame, frame});
  tk.windows.Disp(tk.windows.MaxMakedWin());
  tk.windows.Make({{61, 7, 74, 21}, text, screen::kDoubleFrame, frame});
  video.SetCursorHidden(true);
  while (ShowPage(tk, file, topic, page)) {
  }
  tk.windows.Zap();
  tk.windows.Zap();
  // Puts back just the borrowed pairs, from the set saved before the loop above overwrote them.
  for (const auto& pairs : kHelpPairs) c.SetPair(pairs.first, saved.Pair(pairs.first));
  video.SetCursorHidden(cursorHidden);
}

}  // namespace ui
