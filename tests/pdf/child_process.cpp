/*
 * Starts a child with pipes on its three standard streams, feeds and drains them in one poll loop,
 * then reaps it. RunProcess makes the pipes, spawns the child and closes the child's ends in the
 * parent, so that end of file can reach either side. Exchange returns once both outputs have
 * ended, and after that wait4 collects the status and peak memory into the same ProcessResult.
 * Reaping comes last because a child blocked on a full output pipe would not exit.
 */
#include "pdf/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace pdf_test {

namespace {

// A pipe whose ends close themselves.
class Pipe {
 public:
  Pipe() {
    // Close-on-exec leaves the child with just the copies made by dup2. If it inherited the write
    // end of its own input, it would not see end of file there.
    if (pipe2(fds_.data(), O_CLOEXEC) != 0) {
      throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    }
  }
  ~Pipe() {
    CloseRead();
    CloseWrite();
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;

  int Read() const { return fds_[0]; }
  int Write() const { return fds_[1]; }
  void CloseRead() { Close(0); }
  void CloseWrite() { Close(1); }

 private:
  // Closing twice is harmless, and the -1 left behind makes poll skip the entry and report no
  // events for it.
  void Close(int end) {
    if (fds_[end] >= 0) close(fds_[end]);
    fds_[end] = -1;
  }
  std::array<int, 2> fds_{-1, -1};
};

// Feeds the input and drains both outputs at once, so that no pipe fills up and stalls
// the child.
void Exchange(Pipe& in, Pipe& out, Pipe& err, const std::string& input, ProcessResult& result) {
  std::size_t written = 0;
  if (input.empty()) in.CloseWrite();
  // POLLOUT promises room for some bytes, not for the whole rest. A blocking write could stall
  // here while the child waits for its output to be drained.
  fcntl(in.Write(), F_SETFL, O_NONBLOCK);
  std::array<char, 65536> buffer{};
  while (out.Read() >= 0 || err.Read() >= 0) {
    std::array<pollfd, 3> fds = {
        {{out.Read(), POLLIN, 0}, {err.Read(), POLLIN, 0}, {in.Write(), POLLOUT, 0}}};
    if (poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error(std::string("poll: ") + std::strerror(errno));
    }
    if (fds[2].revents & (POLLOUT | POLLERR | POLLHUP)) {
      const ssize_t n = write(in.Write(), input.data() + written, input.size() - written);
      if (n > 0) written += static_cast<std::size_t>(n);
      // Counting the rest as written closes the pipe below and ends the feeding, while the outputs
      // are still read to their end.
      if (n < 0 && errno != EAGAIN) written = input.size();  // the child stopped reading
      if (written == input.size()) in.CloseWrite();
    }
    const std::array<std::pair<Pipe*, std::string*>, 2> outputs = {
        {{&out, &result.out}, {&err, &result.err}}};
    for (std::size_t i = 0; i < outputs.size(); ++i) {
      if (!(fds[i].revents & (POLLIN | POLLERR | POLLHUP))) continue;
      const ssize_t n = read(outputs[i].first->Read(), buffer.data(), buffer.size());
      if (n > 0) {
        outputs[i].second->append(buffer.data(), static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        outputs[i].first->CloseRead();
      }
    }
  }
}

}  // namespace

std::ostream& operator<<(std::ostream& os, const ProcessResult& result) {
  os << "exit " << result.exitCode;
  if (result.signal != 0) os << " (signal " << result.signal << ")";
  return os << ", " << result.out.size() << " bytes out, stderr \"" << result.err << "\"";
}

ProcessResult RunProcess(const std::vector<std::string>& argv, const std::string& input) {
  Pipe in;
  Pipe out;
  Pipe err;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in.Read(), STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out.Write(), STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err.Write(), STDERR_FILENO);
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    // posix_spawnp returns the error number instead of setting errno.
    throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(spawned));
  }
  in.CloseRead();
  out.CloseWrite();
  err.CloseWrite();

  // A child that stops reading early must not end the test with SIGPIPE.
  struct sigaction ignore {};
  struct sigaction old {};
  ignore.sa_handler = SIG_IGN;
  // Set after the spawn, because an ignored signal stays ignored across exec and the child would
  // inherit that.
  sigaction(SIGPIPE, &ignore, &old);
  ProcessResult result;
  Exchange(in, out, err, input, result);
  sigaction(SIGPIPE, &old, nullptr);

  int status = 0;
  struct rusage usage {};
  while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  result.peakRssKb = usage.ru_maxrss;
  // After a signal exitCode keeps its -1.
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  return result;
}

}  // namespace pdf_test
