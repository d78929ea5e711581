/*
 * Runs the help viewer on an index and a text file cut from the input and holds its index against
 * a second, simpler reading of the same bytes. FuzzHelpFiles puts both files on the machine and
 * opens the viewer twice, checking after each closing that windows, topic and screen are as
 * before. CheckIndex then compares the entries with ExpectedIndex, which gives no answer for files
 * it cannot judge.
 */
#include "fuzz/help_files_entry.h"

#include <optional>
#include <string>
#include <vector>

#include "ui/help_viewer.h"
#include "ui/toolkit.h"

namespace fuzz {

namespace {

constexpr std::size_t kMaxKeys = 16;
constexpr std::size_t kTopicNameLength = 12;
// Four digits keep a page number within 9999, so neither stoi nor the cast to int16_t can
// overflow.
constexpr std::size_t kMaxPageDigits = 4;

// For an index file of whole pairs of a name line and a plain page number, the entries that
// reading it must give: at most the first 100, each name cut to 12 characters. None for
// other files.
std::optional<std::vector<ui::HelpIndexEntry>> ExpectedIndex(std::string_view file) {
  const std::vector<std::string_view> lines = TextLines(file);
  if (lines.size() % 2 != 0) return std::nullopt;
  std::vector<ui::HelpIndexEntry> entries;
  // Pairs past the limit are not looked at, so a bad page number there does not make the file
  // unjudged.
  for (std::size_t i = 0; i < lines.size() && entries.size() < ui::kMaxHelpTopics; i += 2) {
    if (!IsPlainInteger(lines[i + 1], kMaxPageDigits)) return std::nullopt;
    entries.push_back({std::string(lines[i].substr(0, kTopicNameLength)),
                       static_cast<int16_t>(std::stoi(std::string(lines[i + 1])))});
  }
  return entries;
}

void CheckIndex(const ui::HelpViewer& help, std::string_view file) {
  const auto expected = ExpectedIndex(file);
  if (!expected) return;
  const std::vector<ui::HelpIndexEntry>& index = help.HelpIndex();
  // One index runs over both lists below, which needs equal sizes.
  if (index.size() != expected->size()) {
    Fail("the index holds " + std::to_string(index.size()) + " entries instead of " +
         std::to_string(expected->size()));
  }
  for (std::size_t i = 0; i < index.size(); ++i) {
    if (index[i].name != (*expected)[i].name || index[i].page != (*expected)[i].page) {
      Fail("index entry " + std::to_string(i + 1) + " is \"" + index[i].name + "\" " +
           std::to_string(index[i].page));
    }
  }
}

}  // namespace

void FuzzHelpFiles(Bytes data) {
  const std::vector<std::string_view> parts = SplitParts(AsText(data), 3);
  const MachineRun run{{{"TAVOHELP.IND", parts[1]}, {"TAVOHELP.DAT", parts[2]}},
                       KeysFromBytes(parts[0], kMaxKeys)};
  const std::string_view indexFile = parts[1];
  RunWithToolkit(run, [indexFile](ui::Toolkit& tk) {
    tk.help.HelpTextName = "TAVOHELP.DAT";
    tk.help.HelpIndexName = "TAVOHELP.IND";
    FillScreen(tk.pc.Video());
    for (int opening = 1; opening <= 2; ++opening) {
      const uint8_t windows = tk.windows.MaxMakedWin();
      // Taken anew for each opening and before the key, so the second round is measured against
      // the state the first one left.
      const ScreenKeeper before(tk);
      tk.keys.HelpKey();
      Check(!tk.keys.HelpOpen(), "the help viewer is still marked open after it closed");
      Check(tk.windows.MaxMakedWin() == windows, "the help viewer left a window behind");
      Check(tk.HelpTopic == "Index", "the help viewer changed the current topic");
      before.CheckRestored("the help viewer");
      CheckIndex(tk.help, indexFile);
    }
  });
}

}  // namespace fuzz
