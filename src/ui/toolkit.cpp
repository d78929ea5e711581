#include "ui/toolkit.h"

#include "machine/halt.h"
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
  os::TextReader file(tk.pc.Files(), name);
  int entry = 1;
  // Trailing empty lines hold no value: they leave the remaining entries as they are.
  while (!file.OnlyBlanksLeft()) {
    const int32_t value = file.ReadInteger();
    file.SkipLine();
    if (entry >= 1 && entry <= kColourEntries)
      tk.colours[entry] = static_cast<uint8_t>(value & 0xFF);
    ++entry;
  }
}

}  // namespace ui
