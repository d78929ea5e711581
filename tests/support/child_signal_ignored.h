#pragma once
// SIGCHLD ignored, as a parent may hand it on, for as long as the object lives.
#include <csignal>

namespace test_support {

class ChildSignalIgnored {
 public:
  ChildSignalIgnored() {
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    action.sa_handler = SIG_IGN;
    sigaction(SIGCHLD, &action, &previous_);
  }
  ~ChildSignalIgnored() { sigaction(SIGCHLD, &previous_, nullptr); }
  ChildSignalIgnored(const ChildSignalIgnored&) = delete;
  ChildSignalIgnored& operator=(const ChildSignalIgnored&) = delete;

 private:
  struct sigaction previous_ {};
};

}  // namespace test_support
