#pragma once
// The program entry: one run of the calendar on an emulated PC. Returns the exit code of an
// orderly end; a run-time error or a fatal error leaves as machine::Halt.
#include "machine/pc.h"

namespace app {

int Run(machine::Pc& pc);

}  // namespace app
