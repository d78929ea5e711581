#pragma once
// A file written anew without risk to the old one: the bytes go to a new hidden file beside
// it, in the same directory, which takes the old file's place only on Commit. A write that
// fails part-way, or a run that ends before Commit, leaves the old file as it was and no new
// file behind. The new file keeps the old one's owner and permissions where it can; a new
// file gets those of any file the program creates (0666 less the umask).
//
// Where the directory takes no new file, or a sticky directory keeps another user's file
// from being replaced, an existing file is written in place instead (emptied first).
#include <filesystem>

#include "os/file_descriptor.h"

namespace os {

// The file a path names once its symbolic links are followed, as a shell redirection
// follows them; for a dangling link, the missing file it points to.
std::filesystem::path FollowLinks(std::filesystem::path path);

class ReplacementFile {
 public:
  // target: a regular file or none, its links already followed. File() is closed when
  // neither a new file nor the old one could be opened (errno tells why).
  ReplacementFile(std::filesystem::path target, const StopCheck& stop);
  ~ReplacementFile();
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  // The descriptor to write to; its owner may take it over and close it before Commit.
  FileDescriptor& File() { return file_; }
  // Closes the descriptor (when still open) and puts the new file in the old one's place;
  // false when either fails, errno telling why, and then the new file is removed.
  bool Commit();
  // Removes the new file; the old one stays as it was.
  void Discard();

 private:
  std::filesystem::path target_;
  std::filesystem::path temporary_;  // empty: written in place
  FileDescriptor file_;
};

}  // namespace os
