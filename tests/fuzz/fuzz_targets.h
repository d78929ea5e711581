#pragma once
// The fuzz targets by name: one entry function per reader of outside data, shared by the
// libFuzzer executables (fuzz_<name>) and the replay test of the normal build. The seeds of
// a target lie in corpus/<name>/, the inputs of faults found in regressions/<name>/.
#include <span>
#include <string_view>

#include "fuzz/fuzz_input.h"

namespace fuzz {

using Entry = void (*)(Bytes data);

struct Target {
  std::string_view name;
  Entry entry;
};

std::span<const Target> Targets();
// The target of that name; std::invalid_argument when there is none.
const Target& FindTarget(std::string_view name);

}  // namespace fuzz
