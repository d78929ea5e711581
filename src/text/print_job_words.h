#pragma once
// The words of the print jobs that the program describes to its printer, shared by the
// program and the print filter: each calendar's name as a print command learns it and in
// German, the papers the program asks for, and the title made of them (code page 437).
#include <array>
#include <string>
#include <string_view>

namespace text {

struct PrintJobKindWords {
  std::string_view name;    // TAVO_JOB, --job
  std::string_view german;  // as the program names the calendar
  std::string_view paper;   // TAVO_PAPER of the paper it asks for
};

// The environment in which a print command learns its job.
namespace job_variable {
inline constexpr const char* kKind = "TAVO_JOB";
inline constexpr const char* kPass = "TAVO_JOB_PASS";
inline constexpr const char* kYear = "TAVO_YEAR";
inline constexpr const char* kMonth = "TAVO_MONTH";
inline constexpr const char* kPaper = "TAVO_PAPER";
inline constexpr const char* kTitle = "TAVO_TITLE";  // UTF-8
}  // namespace job_variable

inline constexpr std::string_view kA4SquarePaper = "a4-square";
inline constexpr std::string_view kFanfoldLandscapePaper = "a4-fanfold-landscape";

// Overview, month, appointment and desk calendar, in that order.
inline constexpr std::array<PrintJobKindWords, 4> kPrintJobKinds = {{
    {"overview",
     "\x9A"
     "bersichtskalender",
     kA4SquarePaper},
    {"month", "Monatskalender", kFanfoldLandscapePaper},
    {"appointment", "Terminkalender", kA4SquarePaper},
    {"desk", "Schreibtischkalender", kA4SquarePaper},
}};

// The paper's name in the program's question ("A4 quadrat", "Leporello A4 quer"); empty for
// a name it does not know.
std::string_view PaperInGerman(std::string_view paper);

// A job's title: the calendar's German name, the month's (month 1 ... 12; 0: none), the year
// (empty: none) and the sheet of a calendar printed in passes (pass 0: none), as in
// "Monatskalender M\x84rz 2027" and "Schreibtischkalender 2027, Blatt 1".
std::string PrintJobTitle(std::string_view german, int month, std::string_view year, int pass);

}  // namespace text
