#include "app/program.h"

namespace app {

int Run(machine::Pc& pc) {
  // Until the start-up sequence is in place: wait for one key and end.
  pc.ReadKeyCode();
  return 0;
}

}  // namespace app
