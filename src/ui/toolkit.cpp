#include "ui/toolkit.h"

#include "machine/halt.h"
#include "os/number_lines.h"
#include "ui/alert.h"
#include "ui/files.h"

namespace ui {

namespace {
constexpr std::size_t kMaxProgramDir = 67;
}

void Toolkit::ToolkitStartup() {
  windows.Clear();
  if (screen.video.IsMonochrome()) {
    if (FileExists(*this, "MONOFARB.DAT")) {
      LoadColourFile(*this, "MONOFARB.DAT");
    } else {
      colours.Assign(kMonochromeSet);
    }
  } else if (FileExists(*this, "FARBE.DAT")) {
    LoadColourFile(*this, "FARBE.DAT");
  } else {
    colours.Assign(kColourSet);
  }
  // The toolkit's own help files, which serve it where no program has named any (the
  // toolkit's tests use them). The program names "TAVOHELP.DAT" and "TAVOHELP.IND" only at
  // the end of its start-up, after the holiday file is read: F1 in that file's error alert
  // still looks for "testhelp.dat", which the program does not ship, and reports it missing.
  help.HelpTextName = "testhelp.dat";
  help.HelpIndexName = "testhelp.ind";
  const std::string path = pc.Files().ProgramPath();
  ProgramDir = path.substr(0, path.rfind('\\') + 1).substr(0, kMaxProgramDir);
}

void Toolkit::EndProgram() {
  throw machine::Halt{0, ""};
}

void Toolkit::ShowHelp() {
  help.ShowHelp(*this);
}

void Toolkit::AlertFailure(std::string_view message) {
  Alert(*this, AlertKind::kWarning, message, "", "");
}

void LoadColourFile(Toolkit& tk, const std::string& name) {
  os::NumberLines file(tk.pc.Files(), name);
  // Line i holds entry i; empty lines at the end leave the remaining entries as they are.
  for (int entry = 1; !file.AtEnd(); ++entry) {
    const std::optional<int32_t> value = file.Next();
    if (value && entry <= kColourEntries) tk.colours[entry] = static_cast<uint8_t>(*value & 0xFF);
  }
}

}  // namespace ui
