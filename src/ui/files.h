#pragma once
// File existence checks, the printer readiness check and the program's date stamp.
#include <string>
#include <string_view>

namespace ui {

class Toolkit;

bool FileExists(Toolkit& toolkit, std::string_view name);
// Like FileExists, and warns "*** nicht gefunden Datei:" + name when the file is missing.
bool CheckFile(Toolkit& toolkit, std::string_view name);
// The name under which a data file that ships with the program is read: the file of the
// current directory when there is one (a user's own font or picture wins), else the one of
// the program directory; the plain name when neither exists, for the missing-file alert.
std::string DataFileName(Toolkit& toolkit, std::string_view name);
bool PrinterReady(Toolkit& toolkit);
// Day.Month.Year Hour:Minute of the file in the program directory; ends the program with
// "Programm nicht im aktuellen Pfad!" when it cannot be found.
std::string ProgramStamp(Toolkit& toolkit, std::string_view fileName);

}  // namespace ui
