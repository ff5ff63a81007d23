// Files written whole or not at all: through a temporary file of the write's
// own and a rename, so that no reader ever finds a partial file at the name.
#include <fcntl.h>
#include <linux/fs.h>
#include <linux/magic.h>
#include <linux/posix_acl.h>
#include <linux/posix_acl_xattr.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <sys/xattr.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/file.h"
#include "platform/file_replace.h"
#include "platform/internal.h"

namespace {

std::mutex gWholeWrites;

// Syncs the folder, so that a rename in it outlives a crash.
int SyncFolder(int folder) {
  int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return -1;
  bool ok = ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  return ok ? 0 : -1;
}

// Creates a temporary file of this write's own in the folder,
// "<name>.tmp.XXXXXX", never through a symbolic link: two writers of one
// file never share it, and a name left by a killed write is never reused.
// A name too long for that is cut, at the start of a UTF-8 character, so
// that the temporary name fits NAME_MAX. mode is the mode it is made with,
// before the umask. The descriptor, or -1.
int OpenOwnTemporary(int folder, const std::string& name, mode_t mode, std::string* temp) {
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  static const size_t kTail = sizeof ".tmp.XXXXXX" - 1;
  static std::atomic<uint64_t> counter{0};
  size_t keep = name.size();
  if (keep + kTail > NAME_MAX) {
    keep = NAME_MAX - kTail;
    for (int back = 0; back < 3 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80; ++back) --keep;
  }
  for (int attempt = 0; attempt < 100; ++attempt) {
    // The process id and the counter keep processes and threads apart, the
    // clock keeps runs apart; the exclusive create settles any clash.
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    uint64_t x = (static_cast<uint64_t>(::getpid()) << 40) ^ static_cast<uint64_t>(now.tv_sec) * 1000000007u ^
                 static_cast<uint64_t>(now.tv_nsec) ^ (counter.fetch_add(1) + 1) * 0x9E3779B97F4A7C15u;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9u;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBu;
    x ^= x >> 31;
    char suffix[7];
    for (int i = 0; i < 6; ++i) {
      suffix[i] = kLetters[x % 62];
      x /= 62;
    }
    suffix[6] = '\0';
    *temp = name.substr(0, keep) + ".tmp." + suffix;
    int fd = ::openat(folder, temp->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// An error by which the folder or the owner, not the disk, stands in the way.
bool RefusedBy(int error) { return error == EACCES || error == EPERM; }

// All that a file carries besides its bytes, mode and owner, which a new
// file put in its place by a rename would have to carry as well: its
// extended attributes (an access control list, user attributes), names and
// values, and its inode flags (nodump, noatime ...).
struct Carried {
  std::vector<std::pair<std::string, std::string>> attributes;  // sorted by name
  int flags = 0;
  bool operator==(const Carried&) const = default;
};

// Flags a file system sets by itself, on each file as it lays it out.
constexpr int kLayoutFlags = FS_EXTENT_FL | FS_INDEX_FL | FS_INLINE_DATA_FL | FS_HUGE_FILE_FL;

// Reads a list or a value of fd's extended attributes into *out, however
// its size changes meanwhile: call(buffer, size) is the system call. false
// with errno.
template <typename Call>
bool ReadGrowing(Call call, std::string* out) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    ssize_t size = call(nullptr, 0);
    if (size < 0) return false;
    out->resize(static_cast<size_t>(size));
    size = call(out->data(), out->size());
    if (size >= 0) {
      out->resize(static_cast<size_t>(size));
      return true;
    }
    if (errno != ERANGE) return false;
  }
  return false;
}

// A descriptor opened only as a path (O_PATH) has no attribute calls of its
// own: its name in the process file system leads to the very file.
std::string ProcessName(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

ssize_t ListAttributes(int fd, char* buffer, size_t size) {
  ssize_t n = ::flistxattr(fd, buffer, size);
  return n < 0 && errno == EBADF ? ::listxattr(ProcessName(fd).c_str(), buffer, size) : n;
}

ssize_t GetAttribute(int fd, const char* name, char* buffer, size_t size) {
  ssize_t n = ::fgetxattr(fd, name, buffer, size);
  return n < 0 && errno == EBADF ? ::getxattr(ProcessName(fd).c_str(), name, buffer, size) : n;
}

// One attribute of fd: 1 with its value, 0 where the file has none (or its
// file system keeps none), -1 with errno.
int ReadAttribute(int fd, const char* name, std::string* value) {
  if (ReadGrowing([&](char* buffer, size_t size) { return GetAttribute(fd, name, buffer, size); }, value)) return 1;
  value->clear();
  return errno == ENODATA || errno == ENOTSUP ? 0 : -1;
}

// What the file open at fd carries; false with errno when that cannot be
// read in full. A file system without extended attributes or flags carries
// none, and so, as to flags, does a descriptor opened only as a path.
bool ReadCarried(int fd, Carried* carried) {
  std::string names;
  if (!ReadGrowing([&](char* buffer, size_t size) { return ListAttributes(fd, buffer, size); }, &names)) {
    if (errno != ENOTSUP) return false;
    names.clear();
  }
  for (size_t at = 0; at < names.size();) {
    std::string name = names.c_str() + at, value;
    at += name.size() + 1;
    if (!ReadGrowing([&](char* buffer, size_t size) { return GetAttribute(fd, name.c_str(), buffer, size); },
                     &value)) {
      if (errno == ENODATA) continue;  // removed since the list was read
      return false;
    }
    carried->attributes.emplace_back(std::move(name), std::move(value));
  }
  std::sort(carried->attributes.begin(), carried->attributes.end());
  int flags = 0;
  if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) {
    if (errno != ENOTTY && errno != ENOTSUP && errno != EINVAL && errno != EBADF) return false;
    flags = 0;
  }
  carried->flags = flags & ~kLayoutFlags;
  return true;
}

// Whether the file made carries just what the file it replaces does.
bool CarriesAll(int made, int replaced) {
  Carried was, is;
  return ReadCarried(replaced, &was) && ReadCarried(made, &is) && was == is;
}

constexpr char kAccessList[] = "system.posix_acl_access";

// Gives the file made the replaced file's owner and group where this
// writer may (root always; another user a group it belongs to), and keeps
// the writer's where it may not: a file the writer could replace anyway
// becomes its own, as any new file would.
void KeepOwnerWherePossible(int made, const struct stat& old) {
  struct stat is {};
  if (::fstat(made, &is) != 0 || (is.st_uid == old.st_uid && is.st_gid == old.st_gid)) return;
  if (::fchown(made, old.st_uid, old.st_gid) != 0 && is.st_gid != old.st_gid) {
    ::fchown(made, static_cast<uid_t>(-1), old.st_gid);
  }
}

// Gives the file made exactly that access list (has 1), or none (has 0:
// a folder's default list is for new names alone). The list sets the
// permission bits; the mode set after it agrees. false with errno.
bool GiveAccessList(int made, const std::string& list, int has) {
  if (has == 1) return ::fsetxattr(made, kAccessList, list.data(), list.size(), 0) == 0;
  return ::fremovexattr(made, kAccessList) == 0 || errno == ENODATA || errno == ENOTSUP;
}

// Whether the file made holds that list now, and no other.
bool HoldsAccessList(int made, const std::string& list, int has) {
  std::string is;
  int now = ReadAttribute(made, kAccessList, &is);
  return now == has && is == list;
}

// Copies the replaced file's other attributes and its inode flags where
// this writer may set them; what cannot be set is left behind. Flags that
// would stop the rename (immutable, append-only) and those the file system
// lays out by itself are never copied; set before the first byte, as some
// flags (no copy-on-write) must be.
void CopyTheRest(int made, int replaced) {
  Carried was;
  if (!ReadCarried(replaced, &was)) return;
  for (const auto& [name, value] : was.attributes) {
    if (name != kAccessList) ::fsetxattr(made, name.c_str(), value.data(), value.size(), 0);
  }
  int is = 0;
  if (::ioctl(made, FS_IOC_GETFLAGS, &is) != 0) return;
  int wanted = (is & kLayoutFlags) | (was.flags & ~(FS_IMMUTABLE_FL | FS_APPEND_FL));
  if (wanted != is) ::ioctl(made, FS_IOC_SETFLAGS, &wanted);
}

// An output's keeping: the replaced file's owner, group and mode, and just
// what it carries, or the replace is refused (*refused) and the output is
// written in place. false with errno.
bool KeepEverything(int made, const struct stat& old, int replaced, bool* refused) {
  // Made as this user's; only root, or an owner giving it a group of its
  // own, can give it the replaced file's owner and group.
  struct stat is {};
  if (::fstat(made, &is) != 0) return false;
  if ((is.st_uid != old.st_uid || is.st_gid != old.st_gid) && ::fchown(made, old.st_uid, old.st_gid) != 0) {
    *refused = RefusedBy(errno);
    return false;
  }
  // After the owner: a change of owner drops the set-id bits.
  if (::fchmod(made, old.st_mode & 0777) != 0) return false;
  // Compared once the mode is set, which sets an access list's mask.
  if (!CarriesAll(made, replaced)) {
    *refused = true;
    errno = EPERM;
    return false;
  }
  return true;
}

// Where a save's new file cannot keep the replaced file's group, its group
// and others each get no more than the old file gave both: r, w and x each
// only where the old group (as the mask let it) and the old others both had
// it. In an access list the owning-group and other entries are narrowed so;
// the mask and the named entries stay, which may only lose rights by it.
// The mode to set, the list (if any) narrowed in place; false with errno
// for a list in no form the system keeps.
bool NarrowForNewGroup(mode_t* mode, std::string* list, bool hasList) {
  const mode_t owner = *mode & 0700;
  if (!hasList) {
    const mode_t both = (*mode >> 3) & *mode & 07;
    *mode = owner | both << 3 | both;
    return true;
  }
  constexpr size_t kHeader = sizeof(posix_acl_xattr_header), kEntry = sizeof(posix_acl_xattr_entry);
  if (list->size() < kHeader || (list->size() - kHeader) % kEntry != 0) {
    errno = EINVAL;
    return false;
  }
  // Little-endian 16-bit fields: the tag, then the permissions.
  auto field = [&](size_t at) {
    return static_cast<unsigned>(static_cast<unsigned char>((*list)[at]) |
                                 static_cast<unsigned char>((*list)[at + 1]) << 8);
  };
  size_t groupAt = 0, otherAt = 0;
  unsigned mask = 07;
  bool hasMask = false;
  for (size_t at = kHeader; at < list->size(); at += kEntry) {
    switch (field(at)) {
      case ACL_GROUP_OBJ: groupAt = at + 2; break;
      case ACL_OTHER: otherAt = at + 2; break;
      case ACL_MASK:
        mask = field(at + 2) & 07;
        hasMask = true;
        break;
      default: break;
    }
  }
  if (groupAt == 0 || otherAt == 0) {
    errno = EINVAL;
    return false;
  }
  const unsigned both = field(groupAt) & mask & field(otherAt) & 07;
  (*list)[groupAt] = static_cast<char>(both);
  (*list)[groupAt + 1] = 0;
  (*list)[otherAt] = static_cast<char>(both);
  (*list)[otherAt + 1] = 0;
  // The mode's group bits are the mask where there is one, as the system
  // keeps them.
  *mode = owner | (hasMask ? mask : both) << 3 | both;
  return true;
}

// A save's keeping: the replaced file's mode and access list exactly, or
// the save fails (a new file more open than the old one would give others
// what the old one kept from them); its owner, group, other attributes and
// flags where this writer may give them. Where the group cannot be kept,
// the mode and list are narrowed first (NarrowForNewGroup). false with
// errno.
bool KeepForSave(int made, const struct stat& old, int replaced) {
  KeepOwnerWherePossible(made, old);
  struct stat is {};
  std::string list;
  const int has = ReadAttribute(replaced, kAccessList, &list);
  if (has < 0 || ::fstat(made, &is) != 0) return false;
  mode_t mode = old.st_mode & 0777;
  if (is.st_gid != old.st_gid && !NarrowForNewGroup(&mode, &list, has == 1)) return false;
  if (!GiveAccessList(made, list, has) || ::fchmod(made, mode) != 0) return false;
  CopyTheRest(made, replaced);
  if (!HoldsAccessList(made, list, has)) {
    errno = EPERM;
    return false;
  }
  return true;
}

}  // namespace

bool InProcessFileSystem(int fd) {
  struct statfs system {};
  return ::fstatfs(fd, &system) == 0 && system.f_type == PROC_SUPER_MAGIC;
}

int WhyNoTemporaryIn(int folder) {
  if (InProcessFileSystem(folder)) return ENOENT;
  // An append-only folder takes a new name but never gives one up again.
  struct statx info {};
  if (::statx(folder, "", AT_EMPTY_PATH, 0, &info) == 0 &&
      (info.stx_attributes & info.stx_attributes_mask & (STATX_ATTR_APPEND | STATX_ATTR_IMMUTABLE)) != 0) {
    return EPERM;
  }
  return 0;
}

void SplitPath(const std::string& path, std::string* folder, std::string* name) {
  size_t slash = path.rfind('/');
  *folder = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
  *name = slash == std::string::npos ? path : path.substr(slash + 1);
}

bool WriteAll(int fd, const void* data, size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  size_t done = 0;
  while (done < size) {
    ssize_t n = ::write(fd, bytes + done, size - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else if (n == 0 || errno != EINTR) {
      return false;
    }
  }
  return true;
}

std::unique_lock<std::mutex> HoldWholeWrite() { return std::unique_lock<std::mutex>(gWholeWrites); }

void FileStopWrites() { gWholeWrites.lock(); }  // never given back: the run ends

Replaced ReplaceInFolder(int folder, const std::string& name, const void* bytes, size_t size, bool durable,
                         Keeping keeping, const struct stat* old, int replaced) {
  std::string temp;
  // A file replaced may be closed to others: until the temporary file holds
  // all that keeps them out (its owner, mode and access list), none but this
  // user may open it, or another could open it now and read the new bytes
  // through that descriptor later. A new name keeps nothing from anyone: the
  // umask (or the folder's default access list) decides at once, as for any
  // file the user makes.
  OwnedDescriptor file(OpenOwnTemporary(folder, name, keeping == Keeping::kNothing ? 0666 : 0600, &temp));
  if (file.get() < 0) return RefusedBy(errno) ? Replaced::kRefused : Replaced::kFailed;
  bool refused = false;
  bool ok = keeping == Keeping::kNothing ||
            (keeping == Keeping::kEverything ? KeepEverything(file.get(), *old, replaced, &refused)
                                             : KeepForSave(file.get(), *old, replaced));
  ok = ok && WriteAll(file.get(), bytes, size) && (!durable || ::fsync(file.get()) == 0);
  int error = ok ? 0 : errno;
  if (file.Close() != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok) {
    if (::renameat(folder, temp.c_str(), folder, name.c_str()) == 0) {
      if (durable && SyncFolder(folder) != 0) return Replaced::kFailed;
      return Replaced::kDone;
    }
    error = errno;
    // A sticky folder keeps others' files; a file mounted at the name stays.
    refused = RefusedBy(error) || error == EBUSY;
  }
  // Only this write's own temporary file: another writer's may be in use.
  ::unlinkat(folder, temp.c_str(), 0);
  errno = error;
  return refused ? Replaced::kRefused : Replaced::kFailed;
}

bool KernelPath(int fd, std::string* path) {
  char target[PATH_MAX];
  ssize_t n = ::readlink(ProcessName(fd).c_str(), target, sizeof target);
  if (n <= 0 || static_cast<size_t>(n) >= sizeof target) return false;
  path->assign(target, static_cast<size_t>(n));
  return true;
}

namespace {

// The regular file a save at `name` in `folder` replaces: the file at the
// name or, where the name is a link that FollowOwnLinks follows, the file
// the link leads to, with `folder` and `name` then its own (the link stays).
// Open (for reading where the writer may read it, else as a path alone),
// with its status in *info. An invalid descriptor and errno 0 where nothing
// is to be kept: nothing at the name, or a link that leads nowhere, past
// another user's link or to anything but a regular file, which the save
// replaces itself as a new name; else with errno.
OwnedDescriptor OpenReplaced(OwnedDescriptor* folder, std::string* name, struct stat* info) {
  Reached reached;
  int followed = FollowOwnLinks(folder->get(), *name, &reached);
  if (followed < 0) {
    if (errno == ENOENT) errno = 0;
    return {};
  }
  if (followed == 0 || !S_ISREG(reached.info.st_mode)) {
    errno = 0;
    return {};
  }
  *folder = std::move(reached.folder);
  *name = std::move(reached.name);
  *info = reached.info;
  // Opened again to be read (its inode flags need that), never through a
  // link and never blocking, and only where it is still the same file.
  OwnedDescriptor readable(::openat(folder->get(), name->c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY |
                                                                      O_CLOEXEC));
  struct stat at {};
  if (readable.get() >= 0 && ::fstat(readable.get(), &at) == 0 && at.st_dev == info->st_dev &&
      at.st_ino == info->st_ino) {
    return readable;
  }
  return std::move(reached.file);
}

}  // namespace

int FileWriteWhole(const char* path, const void* bytes, size_t size, bool durable) {
  auto hold = HoldWholeWrite();
  std::string folderPath, name;
  SplitPath(path, &folderPath, &name);
  if (name.empty()) {
    errno = EISDIR;
    return -1;
  }
  // Every step works from the folder's descriptor, so that the temporary
  // file's path is never longer than the name's. O_PATH: a folder that may
  // be written and searched serves without being readable.
  OwnedDescriptor folder(::open(folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() < 0) return -1;
  struct stat old {};
  OwnedDescriptor replaced = OpenReplaced(&folder, &name, &old);
  if (replaced.get() < 0 && errno != 0) return -1;
  // Where the write cannot be made whole, it is not made at all.
  if (int why = WhyNoTemporaryIn(folder.get()); why != 0) {
    errno = why;
    return -1;
  }
  Keeping keeping = replaced.get() >= 0 ? Keeping::kSave : Keeping::kNothing;
  return ReplaceInFolder(folder.get(), name, bytes, size, durable, keeping, &old, replaced.get()) == Replaced::kDone
             ? 0
             : -1;
}
