// lease_holder FILE NOTICE: holds a write lease on FILE, so that any other process that
// opens FILE waits in open(2) (until the kernel breaks the lease, 45 s by default): a file
// that blocks, as one on a stalled network or FUSE file system does. Prints "held" once the
// lease is in place and creates NOTICE when another process has begun to open FILE. Runs
// until it is killed.
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

namespace {

volatile std::sig_atomic_t openedElsewhere = 0;

extern "C" void OnLeaseBreak(int) {
  openedElsewhere = 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: lease_holder FILE NOTICE\n", stderr);
    return 2;
  }
  struct sigaction action {};
  action.sa_handler = OnLeaseBreak;
  sigemptyset(&action.sa_mask);
  sigaction(SIGIO, &action, nullptr);
  // Blocked outside sigsuspend, so that a break of the lease cannot come between the look
  // at the flag and the wait.
  sigset_t blocked;
  sigemptyset(&blocked);
  sigaddset(&blocked, SIGIO);
  sigset_t waiting;
  sigprocmask(SIG_BLOCK, &blocked, &waiting);
  const int fd = open(argv[1], O_RDWR);
  if (fd < 0 || fcntl(fd, F_SETLEASE, F_WRLCK) != 0) {
    std::perror("lease_holder");
    return 1;
  }
  std::puts("held");
  std::fflush(stdout);
  while (openedElsewhere == 0) sigsuspend(&waiting);
  const int notice = open(argv[2], O_WRONLY | O_CREAT, 0644);
  if (notice >= 0) close(notice);
  for (;;) pause();
}
