// What the writers of whole files share (file_whole.cpp): an owned
// descriptor and the replacement of a name in a folder through a temporary
// file of the write's own and a rename.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <mutex>
#include <string>
#include <utility>

// A descriptor closed when it goes, keeping errno: the error of the step
// that failed is the one told.
class OwnedDescriptor {
 public:
  OwnedDescriptor() = default;
  explicit OwnedDescriptor(int fd) : fd_(fd) {}
  ~OwnedDescriptor() {
    int kept = errno;
    Close();
    errno = kept;
  }
  OwnedDescriptor(OwnedDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  OwnedDescriptor& operator=(OwnedDescriptor&& other) noexcept {
    if (this != &other) {
      Close();
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  int get() const { return fd_; }
  // 0, or -1 with errno: a file system may tell a failed write only here.
  int Close() { return fd_ < 0 ? 0 : ::close(std::exchange(fd_, -1)); }

 private:
  int fd_ = -1;
};

// The folder part of path ("." for a bare name, "/" for a name at the root)
// and the name after its last '/'.
void SplitPath(const std::string& path, std::string* folder, std::string* name);

// Held through each whole write, so that a run ended from another thread
// (FileStopWrites) never cuts one.
std::unique_lock<std::mutex> HoldWholeWrite();

enum class Replaced { kDone, kFailed, kRefused };
// Replaces `name` in `folder` with size bytes: a temporary file of this
// write's own beside it, then a rename. The new file takes keep's
// permission bits when keep is given, and with keepOwner its owner and
// group too. durable syncs the file before the rename and the folder after.
// kRefused (errno EACCES or EPERM) when the folder or the owner does not
// allow it: the temporary file could not be made or given keep's owner, or
// the rename was refused (a sticky folder); the name is then untouched. On
// kFailed before the rename the name is untouched too; after it, only the
// folder's sync failed.
Replaced ReplaceInFolder(int folder, const std::string& name, const void* bytes, size_t size, bool durable,
                         const struct stat* keep, bool keepOwner);
