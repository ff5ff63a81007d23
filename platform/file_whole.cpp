// Files written whole or not at all: through a temporary file of the write's
// own and a rename, so that no reader ever finds a partial file at the name.
#include <fcntl.h>
#include <linux/fs.h>
#include <linux/magic.h>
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

// What the file open at fd carries; false with errno when that cannot be
// read in full. A file system without extended attributes or flags carries
// none.
bool ReadCarried(int fd, Carried* carried) {
  std::string names;
  if (!ReadGrowing([&](char* buffer, size_t size) { return ::flistxattr(fd, buffer, size); }, &names)) {
    if (errno != ENOTSUP) return false;
    names.clear();
  }
  for (size_t at = 0; at < names.size();) {
    std::string name = names.c_str() + at, value;
    at += name.size() + 1;
    if (!ReadGrowing([&](char* buffer, size_t size) { return ::fgetxattr(fd, name.c_str(), buffer, size); },
                     &value)) {
      if (errno == ENODATA) continue;  // removed since the list was read
      return false;
    }
    carried->attributes.emplace_back(std::move(name), std::move(value));
  }
  std::sort(carried->attributes.begin(), carried->attributes.end());
  int flags = 0;
  if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) {
    if (errno != ENOTTY && errno != ENOTSUP && errno != EINVAL) return false;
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
                         const struct stat* keep, int keepAll) {
  std::string temp;
  // A file replaced may be closed to others: until the temporary file holds
  // its owner and mode, none but this user may open it, or another could
  // open it now and read the new bytes through that descriptor later. A new
  // name keeps nothing from anyone: the umask (or the folder's default
  // access list) decides at once, as for any file the user makes.
  OwnedDescriptor file(OpenOwnTemporary(folder, name, keep ? 0600 : 0666, &temp));
  if (file.get() < 0) return RefusedBy(errno) ? Replaced::kRefused : Replaced::kFailed;
  bool refused = false;
  bool ok = true;
  if (keep && keepAll >= 0) {
    // Made as this user's; only root, or an owner giving it a group of its
    // own, can give it the replaced file's owner and group.
    struct stat made {};
    ok = ::fstat(file.get(), &made) == 0 &&
         ((made.st_uid == keep->st_uid && made.st_gid == keep->st_gid) ||
          ::fchown(file.get(), keep->st_uid, keep->st_gid) == 0);
    refused = !ok && RefusedBy(errno);
  }
  // After the owner: a change of owner drops the set-id bits.
  ok = ok && (!keep || ::fchmod(file.get(), keep->st_mode & 0777) == 0);
  // Compared once the mode is set, which sets an access list's mask.
  if (ok && keepAll >= 0 && !CarriesAll(file.get(), keepAll)) {
    ok = false;
    refused = true;
    errno = EPERM;
  }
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
  // Where the write cannot be made whole, it is not made at all.
  if (int why = WhyNoTemporaryIn(folder.get()); why != 0) {
    errno = why;
    return -1;
  }
  // A file replaced keeps its permission bits.
  struct stat old {};
  bool keepMode = ::fstatat(folder.get(), name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(old.st_mode);
  return ReplaceInFolder(folder.get(), name, bytes, size, durable, keepMode ? &old : nullptr, -1) ==
                 Replaced::kDone
             ? 0
             : -1;
}
