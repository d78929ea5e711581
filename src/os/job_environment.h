#pragma once
// The environment a print command runs with: this process's own, with the command's PATH
// and the job's description (PrintJobInfo) in TAVO_ variables for the command to lay out
// or name its job:
//   TAVO_JOB       overview, month, appointment or desk
//   TAVO_JOB_PASS  1 or 2: the pass of the desk calendar (only for it)
//   TAVO_YEAR      the year printed
//   TAVO_MONTH     1 ... 12: the month of the month calendar (only for it)
//   TAVO_PAPER     the paper the user was asked to load: a4-square, a4-fanfold-landscape
//   TAVO_TITLE     a German title in UTF-8, such as "Terminkalender 2027"
// Variables of these names in this process's own environment are left out, so a job that
// is not described, or has no month, carries none of them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "machine/print_destination.h"

namespace os {

// base: "NAME=value" entries ending with a null pointer (environ).
std::vector<std::string> JobEnvironment(const char* const* base, std::string_view path,
                                        const std::optional<machine::PrintJobInfo>& job);

}  // namespace os
