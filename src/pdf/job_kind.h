#pragma once
// The kinds of print job that tavo sends, by the names its print command learns them
// (TAVO_JOB, --job), and how each is described in a PDF's information.
#include <optional>
#include <string>
#include <string_view>

namespace pdf {

enum class JobKind { kOverview, kMonth, kAppointment, kDesk };

// The kind of a name: overview, month, appointment or desk.
std::optional<JobKind> JobKindByName(std::string_view name);
// The names, for messages: "overview, month, appointment, desk".
std::string_view JobKindNames();

// What a print job is, as far as it is known: its kind and what the program tells of it.
struct JobDescription {
  std::optional<JobKind> kind;  // none: a job of no known kind
  std::string title;            // UTF-8; empty: the kind's own title
  std::string year;             // the calendar's year, digits; may be empty
  int month = 0;                // the month calendar's month, 1 ... 12; 0: not known
  int pass = 0;                 // the desk calendar's pass (sheet), 1 or 2; 0: not known
  std::string paper;            // the paper the program asked for (TAVO_PAPER); may be empty
};

// The title of a job: its own, or the kind's name with what is known of year, month and
// pass, as the program names its jobs ("Monatskalender Mai 2027", "Schreibtischkalender
// 2027, Blatt 1"). Empty for a job of no known kind without a title of its own.
std::string TitleOf(const JobDescription& job);
// The subject: the kind's name and the paper the program asks for, such as
// "Terminkalender (A4 quadrat)"; empty for a job of no known kind.
std::string SubjectOf(const JobDescription& job);

}  // namespace pdf
