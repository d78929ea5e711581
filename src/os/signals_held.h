#pragma once
// Holds back signals of this thread while the object lives: all of them, or only SIGCHLD,
// so that a signal handler cannot run between steps that must look as one to it.
#include <signal.h>

namespace os {

class SignalsHeld {
 public:
  enum class Which { kAll, kChild };
  explicit SignalsHeld(Which which) {
    sigset_t held;
    sigfillset(&held);
    if (which == Which::kChild) {
      sigemptyset(&held);
      sigaddset(&held, SIGCHLD);
    }
    pthread_sigmask(SIG_BLOCK, &held, &previous_);
  }
  ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t previous_{};
};

}  // namespace os
