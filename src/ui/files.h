#pragma once
// File existence checks, the printer readiness check and the program's date stamp.
#include <string>
#include <string_view>

namespace ui {

class Toolkit;

bool FileExists(Toolkit& toolkit, std::string_view name);
// Like FileExists, and warns "*** nicht gefunden Datei:" + name when the file is missing.
bool CheckFile(Toolkit& toolkit, std::string_view name);
bool PrinterReady(Toolkit& toolkit);
// Day.Month.Year Hour:Minute of the file in the program directory; ends the program with
// "Programm nicht im aktuellen Pfad!" when it cannot be found.
std::string ProgramStamp(Toolkit& toolkit, std::string_view fileName);

}  // namespace ui
