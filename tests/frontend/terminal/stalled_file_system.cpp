// stalled_file_system MOUNTPOINT NOTICE: a FUSE file system with one regular file, DATA
// (1 MiB), whose reads and writes never get an answer, as on a network file system whose
// server has gone quiet. A read or write that is interrupted by a signal is answered with
// EINTR (as a server that honours interrupts does), so that a caller which retries after
// EINTR blocks again. Prints "mounted" once the file system is up and creates NOTICE at the
// first read or write.
// SIGTERM unmounts it and ends the program. Needs root and /dev/fuse.
#include <fcntl.h>
#include <linux/fuse.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr uint64_t kDataNode = 2;
constexpr uint64_t kDataBytes = 1 << 20;
constexpr char kDataName[] = "DATA";
constexpr std::size_t kBufferBytes = (1 << 20) + 4096;

volatile std::sig_atomic_t stopRequested = 0;

extern "C" void OnStop(int) {
  stopRequested = 1;
}

class Server {
 public:
  Server(int fd, std::string notice) : fd_(fd), notice_(std::move(notice)) {}

  // Answers requests until a stop is requested or the connection ends.
  void Serve() {
    std::vector<char> buffer(kBufferBytes);
    while (stopRequested == 0) {
      const ssize_t n = read(fd_, buffer.data(), buffer.size());
      if (n < 0 && (errno == EINTR || errno == ENOENT)) continue;
      if (n < static_cast<ssize_t>(sizeof(fuse_in_header))) return;
      fuse_in_header in{};
      std::memcpy(&in, buffer.data(), sizeof in);
      Handle(in, buffer.data() + sizeof in);
    }
  }

 private:
  void Reply(uint64_t unique, int error, const void* body = nullptr, std::size_t size = 0) {
    fuse_out_header out{};
    out.len = static_cast<uint32_t>(sizeof out + size);
    out.error = -error;
    out.unique = unique;
    std::vector<char> message(sizeof out + size);
    std::memcpy(message.data(), &out, sizeof out);
    if (size > 0) std::memcpy(message.data() + sizeof out, body, size);
    if (write(fd_, message.data(), message.size()) < 0) {
      // The request is gone (its reader was killed): nothing to answer.
    }
  }

  static fuse_attr Attributes(uint64_t node) {
    fuse_attr attr{};
    attr.ino = node;
    attr.nlink = 1;
    attr.blksize = 4096;
    if (node == FUSE_ROOT_ID) {
      attr.mode = S_IFDIR | 0755;
    } else {
      attr.mode = S_IFREG | 0644;
      attr.size = kDataBytes;
      attr.blocks = kDataBytes / 512;
    }
    return attr;
  }

  void Handle(const fuse_in_header& in, const char* body) {
    switch (in.opcode) {
      case FUSE_INIT: {
        fuse_init_in init{};
        std::memcpy(&init, body, std::min(sizeof init, in.len - sizeof in));
        fuse_init_out out{};
        out.major = FUSE_KERNEL_VERSION;
        out.minor = FUSE_KERNEL_MINOR_VERSION;
        out.max_readahead = init.max_readahead;
        out.max_write = 4096;
        Reply(in.unique, 0, &out, sizeof out);
        std::puts("mounted");
        std::fflush(stdout);
        return;
      }
      case FUSE_LOOKUP: {
        if (in.nodeid != FUSE_ROOT_ID || std::strcmp(body, kDataName) != 0) {
          Reply(in.unique, ENOENT);
          return;
        }
        fuse_entry_out out{};
        out.nodeid = kDataNode;
        out.attr = Attributes(kDataNode);
        Reply(in.unique, 0, &out, sizeof out);
        return;
      }
      case FUSE_GETATTR: {
        fuse_attr_out out{};
        out.attr = Attributes(in.nodeid);
        Reply(in.unique, 0, &out, sizeof out);
        return;
      }
      case FUSE_OPEN:
      case FUSE_OPENDIR: {
        fuse_open_out out{};
        out.fh = 1;
        out.open_flags = in.opcode == FUSE_OPEN ? FOPEN_DIRECT_IO : 0;
        Reply(in.unique, 0, &out, sizeof out);
        return;
      }
      case FUSE_READ:
      case FUSE_WRITE:
        // No answer: the call waits until it is interrupted.
        if (!noticed_) {
          noticed_ = true;
          const int fd = open(notice_.c_str(), O_WRONLY | O_CREAT, 0644);
          if (fd >= 0) close(fd);
        }
        return;
      case FUSE_INTERRUPT: {
        fuse_interrupt_in interrupt{};
        std::memcpy(&interrupt, body, sizeof interrupt);
        Reply(interrupt.unique, EINTR);
        return;
      }
      case FUSE_READDIR:  // an empty directory listing
      case FUSE_FLUSH:
      case FUSE_RELEASE:
      case FUSE_RELEASEDIR:
      case FUSE_ACCESS:
        Reply(in.unique, 0);
        return;
      case FUSE_FORGET:
      case FUSE_BATCH_FORGET:
        return;  // no answer expected
      default:
        Reply(in.unique, ENOSYS);
        return;
    }
  }

  int fd_;
  std::string notice_;
  bool noticed_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: stalled_file_system MOUNTPOINT NOTICE\n", stderr);
    return 2;
  }
  struct sigaction action {};
  action.sa_handler = OnStop;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
  const int fd = open("/dev/fuse", O_RDWR | O_CLOEXEC);
  if (fd < 0) {
    std::perror("stalled_file_system: /dev/fuse");
    return 77;
  }
  const std::string options = "fd=" + std::to_string(fd) +
                              ",rootmode=40000,user_id=" + std::to_string(getuid()) +
                              ",group_id=" + std::to_string(getgid()) + ",allow_other";
  if (mount("stalled", argv[1], "fuse.stalled", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
    std::perror("stalled_file_system: mount");
    return 77;
  }
  Server(fd, argv[2]).Serve();
  umount2(argv[1], MNT_DETACH);
  return 0;
}
