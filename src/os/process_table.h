#pragma once
// The processes of the system as /proc shows them: for each its parent, process group,
// session and state. Read with system calls into fixed buffers, so a signal handler may
// walk the table too (async-signal-safe).
#include <sys/types.h>

namespace os {

struct ProcessEntry {
  pid_t pid = 0;
  pid_t parent = 0;
  pid_t group = 0;
  pid_t session = 0;
  char state = 0;  // as /proc tells it: 'Z' for a process that has ended but is not reaped

  bool Ended() const { return state == 'Z' || state == 'X'; }
};

using ProcessVisitor = void (*)(const ProcessEntry& entry, void* context);

// Calls visit for every process that /proc lists (one that ends meanwhile may be left
// out). False when /proc cannot be read.
bool ForEachProcess(ProcessVisitor visit, void* context);

// The same with a callable object, which must not throw.
template <typename Visit>
bool ForEachProcess(Visit& visit) {
  return ForEachProcess(
      [](const ProcessEntry& entry, void* context) { (*static_cast<Visit*>(context))(entry); },
      &visit);
}

}  // namespace os
