/*
 * Pairs each target name with its entry function in one fixed table and hands the table out whole
 * or by name. The libFuzzer entry and the replay test both take their targets from here, so a name
 * without a row can be neither fuzzed nor replayed.
 */
#include "fuzz/fuzz_targets.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include "fuzz/config_file_entries.h"
#include "fuzz/help_files_entry.h"
#include "fuzz/key_input_entries.h"
#include "fuzz/number_check_entry.h"
#include "fuzz/print_file_entries.h"

namespace fuzz {

namespace {

// clang-format off
constexpr std::array<Target, 9> kTargets = {{
  {"holiday_file",  FuzzHolidayFile},
  {"colour_file",   FuzzColourFile},
  {"printer_check", FuzzPrinterCheckFile},
  {"help_files",    FuzzHelpFiles},
  {"banner_font",   FuzzBannerFont},
  {"desk_picture",  FuzzDeskPicture},
  {"number_check",  FuzzNumberCheck},
  {"key_decoder",   FuzzKeyDecoder},
  {"key_notation",  FuzzKeyNotation},
}};
// clang-format on

}  // namespace

// The table has static storage, so the span stays valid for the whole run.
std::span<const Target> Targets() {
  return kTargets;
}

const Target& FindTarget(std::string_view name) {
  const auto it = std::find_if(kTargets.begin(), kTargets.end(),
                               [name](const Target& target) { return target.name == name; });
  if (it == kTargets.end()) throw std::invalid_argument("no fuzz target " + std::string(name));
  return *it;
}

}  // namespace fuzz
