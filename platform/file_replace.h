// What the writers of whole files share (file_whole.cpp): an owned
// descriptor, whether a folder can take a temporary file, the links a
// save's name may lead through (file_links.cpp), and the replacement of a
// name in a folder through a temporary file of the write's own and a
// rename, keeping what the replaced file kept.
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
  // The descriptor, no longer closed here.
  int Release() { return std::exchange(fd_, -1); }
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

// Whether a temporary file made in folder could also be renamed over a name
// there and removed: 0, or the error the folder gives (EPERM for an
// append-only or immutable folder, ENOENT for one of the process file
// system, where nothing can be made). A file that could neither be renamed
// nor removed would stay behind for good, so none is made there.
int WhyNoTemporaryIn(int folder);

// Whether fd lies in the process file system, where nothing can be made.
bool InProcessFileSystem(int fd);

// As many links as the kernel follows on one name.
constexpr int kMaxLinks = 40;

// Steps of a walk along links (file_links.cpp). OpenUnfollowed opens, as a
// path alone (O_PATH), what `path` names from the folder `from` without
// following it where it is a link: the folder part is taken as the kernel
// takes it, a name left empty ("sub/") is the folder itself. false with
// errno. ReadLinkText reads the text of the link open at `link`; 0, or -1
// with errno (ENOENT for an empty text, ENAMETOOLONG for one past PATH_MAX).
bool OpenUnfollowed(int from, const std::string& path, OwnedDescriptor* folder, std::string* name,
                    OwnedDescriptor* at, struct stat* info);
int ReadLinkText(int link, std::string* text);

// Where a save's name leads (file_links.cpp): the folder and name of what
// was found, that opened as a path alone (O_PATH), and its status.
struct Reached {
  OwnedDescriptor folder;
  std::string name;
  OwnedDescriptor file;
  struct stat info {};
};
// Looks up name in folder and, while what is there is a symbolic link of
// this user's own or root's, the name its text gives, in turn; folders on
// the way are taken as the kernel takes them. 1 with *reached the first
// thing that is not a link (the name itself where it is none). 0, with
// errno, where a link leads nowhere: to nothing, through too many links
// (ELOOP), or on through another user's link (EACCES), which is never
// followed; *reached is then of no use. -1 with errno where the name itself
// cannot be looked up (ENOENT: nothing is there), or a step failed.
int FollowOwnLinks(int folder, const std::string& name, Reached* reached);

// Where the kernel says the file open at fd is (its name in the process
// file system).
bool KernelPath(int fd, std::string* path);

// What a new file put at a name keeps of the file it replaces.
enum class Keeping {
  // Nothing: a new name, made as any new file is (the umask, or the
  // folder's default access list, decides).
  kNothing,
  // An output's: the owner, group and permission bits, and just what the
  // replaced file carries (extended attributes, access control lists among
  // them, and inode flags), or the replace is refused.
  kEverything,
  // A save's: the permission bits and exactly the access control list (or
  // none), else it fails; the owner, group, other attributes and inode
  // flags where the writer may give them. Where the group cannot be kept,
  // the bits and the list's owning-group and other entries give the new
  // group and others only what the old group and others both had.
  kSave,
};
enum class Replaced { kDone, kFailed, kRefused };
// Replaces `name` in `folder` with size bytes: a temporary file of this
// write's own beside it, then a rename. Unless keeping is kNothing, old is
// the replaced file's status and replaced the file, open (as a path alone
// will do for a save), and the temporary file is open to its writer alone
// until it holds what keeping keeps. durable syncs the file before the
// rename and the folder after.
// kRefused (errno EACCES, EPERM or EBUSY) when the folder, the owner or the
// file does not allow it: the temporary file could not be made, given the
// replaced file's owner or all it carries (kEverything), or the rename was
// refused (a sticky folder, a file mounted at the name); the name is then
// untouched. On kFailed before the rename the name is untouched too; after
// it, only the folder's sync failed.
Replaced ReplaceInFolder(int folder, const std::string& name, const void* bytes, size_t size, bool durable,
                         Keeping keeping, const struct stat* old, int replaced);
