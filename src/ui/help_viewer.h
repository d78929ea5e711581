#pragma once
// The context help: pages of 15 lines of 43 bytes in the help text file, topics and their
// first pages in the index file. F1 shows the page of the current HelpTopic.
//
// The viewer keeps the help's files and index; it shows them with the toolkit's windows,
// menu and alerts, so the toolkit is handed to the calls that show something.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "os/dos_files.h"

namespace ui {

class Toolkit;

inline constexpr std::size_t kHelpPageBytes = 645;
inline constexpr std::size_t kHelpLineBytes = 43;
inline constexpr std::size_t kMaxHelpTopics = 100;

struct HelpIndexEntry {
  std::string name;  // at most 12 characters
  int16_t page = 0;
};

class HelpViewer {
 public:
  // Shows the help until the user leaves it. The keyboard opens it (Keyboard::HelpKey), so
  // that F1 inside does not open it again.
  void ShowHelp(Toolkit& toolkit);
  bool LoadHelpIndex(Toolkit& toolkit);
  bool FindHelpTopic(const std::string& name, int16_t& page) const;
  void ReportMissingHelp(Toolkit& toolkit, const std::string& text);

  std::string HelpTextName = "testhelp.dat";
  std::string HelpIndexName = "testhelp.ind";
  const std::vector<HelpIndexEntry>& HelpIndex() const { return index_; }

 private:
  bool ShowPage(Toolkit& toolkit, os::RecordFile& file, std::string& topic, int16_t& page);

  std::vector<HelpIndexEntry> index_;
  std::size_t pageCount_ = 0;
};

}  // namespace ui
