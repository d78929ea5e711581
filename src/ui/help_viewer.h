#pragma once
// The context help: pages of 15 lines of 43 bytes in the help text file, topics and their
// first pages in the index file. F1 shows the page of the current HelpTopic.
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
  explicit HelpViewer(Toolkit& toolkit) : toolkit_(toolkit) {}

  void HelpKey();
  void ShowHelp();
  bool LoadHelpIndex();
  bool FindHelpTopic(const std::string& name, int16_t& page) const;
  void ReportMissingHelp(const std::string& text);

  bool HelpActive = false;
  std::string HelpTextName = "testhelp.dat";
  std::string HelpIndexName = "testhelp.ind";
  const std::vector<HelpIndexEntry>& HelpIndex() const { return index_; }

 private:
  bool ShowPage(os::RecordFile& file, std::string& topic, int16_t& page);
  void Close(bool cursorHidden);

  Toolkit& toolkit_;
  std::vector<HelpIndexEntry> index_;
  std::size_t pageCount_ = 0;
};

}  // namespace ui
