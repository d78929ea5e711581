// The libFuzzer entry of one target, named by TAVO_FUZZ_TARGET at compile time.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const fuzz::Entry entry = fuzz::FindTarget(TAVO_FUZZ_TARGET).entry;
  entry(fuzz::Bytes(data, size));
  return 0;
}
