// Files written whole or not at all: through a temporary file of the write's
// own and a rename, so that no reader ever finds a partial file at the name.
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/file.h"
#include "platform/internal.h"

namespace {

// Closes a descriptor when it goes, keeping errno: the error of the step
// that failed is the one told.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ < 0) return;
    int kept = errno;
    ::close(fd_);
    errno = kept;
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// The folder part of path ("." for a bare name, "/" for a name at the root)
// and the name after its last '/'.
void SplitPath(const std::string& path, std::string* folder, std::string* name) {
  size_t slash = path.rfind('/');
  *folder = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
  *name = slash == std::string::npos ? path : path.substr(slash + 1);
}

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
// that the temporary name fits NAME_MAX. The descriptor, or -1.
int OpenOwnTemporary(int folder, const std::string& name, std::string* temp) {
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
    // 0666 lets the umask decide, as for any file the user makes.
    int fd = ::openat(folder, temp->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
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

// Held through each whole write, so that a run ended from another thread
// (the display's watch) never cuts one.
std::mutex gWholeWrites;

// The descriptor that /dev/stdout, /dev/stderr, /dev/fd/N or
// /proc/self/fd/N stands for, or -1 for any other name.
int DescriptorNamed(const std::string& path) {
  if (path == "/dev/stdout") return 1;
  if (path == "/dev/stderr") return 2;
  for (const char* prefix : {"/dev/fd/", "/proc/self/fd/"}) {
    if (path.rfind(prefix, 0) != 0) continue;
    std::string digits = path.substr(std::strlen(prefix));
    // As the system spells them: decimal, no leading zero.
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos ||
        (digits.size() > 1 && digits[0] == '0')) {
      return -1;
    }
    return std::atoi(digits.c_str());
  }
  return -1;
}

// Where an output named path goes.
struct OutputPlace {
  int descriptor = -1;  // a descriptor the process holds, written at its offset
  std::string file;     // else the name that takes the bytes, links followed
  bool exists = false;
  bool stream = false;  // there, and not a regular file
};

// Follows the links at path by hand, so that a dangling link leads to the
// file it names, as a plain write's open would make it. 0, or -1 with
// errno (ELOOP after as many links as the system itself follows); *at is
// the last name looked at.
int FindOutput(const char* path, OutputPlace* place, std::string* at) {
  constexpr int kMaxLinks = 40;
  *at = path;
  for (int hop = 0;; ++hop) {
    place->descriptor = DescriptorNamed(*at);
    if (place->descriptor >= 0) return 0;
    struct stat info {};
    if (::lstat(at->c_str(), &info) != 0) {
      if (errno != ENOENT) return -1;
      place->file = *at;
      return 0;
    }
    if (!S_ISLNK(info.st_mode)) {
      place->file = *at;
      place->exists = true;
      place->stream = !S_ISREG(info.st_mode);
      return 0;
    }
    if (hop == kMaxLinks) {
      errno = ELOOP;
      return -1;
    }
    char target[PATH_MAX];
    ssize_t n = ::readlink(at->c_str(), target, sizeof target);
    if (n < 0) return -1;
    if (static_cast<size_t>(n) >= sizeof target) {
      errno = ENAMETOOLONG;
      return -1;
    }
    std::string next(target, static_cast<size_t>(n));
    // A relative target is taken from the link's folder.
    size_t slash = at->rfind('/');
    *at = next[0] == '/' || slash == std::string::npos ? next : at->substr(0, slash + 1) + next;
  }
}

bool MayWrite(const std::string& path) { return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0; }

}  // namespace

void FileStopWrites() { gWholeWrites.lock(); }  // never given back: the run ends

int FileWriteWhole(const char* path, const void* bytes, size_t size, bool durable) {
  std::lock_guard<std::mutex> hold(gWholeWrites);
  std::string folderPath, name;
  SplitPath(path, &folderPath, &name);
  if (name.empty()) {
    errno = EISDIR;
    return -1;
  }
  // Every step works from the folder's descriptor, so that the temporary
  // file's path is never longer than the name's. O_PATH: a folder that may
  // be written and searched serves without being readable.
  Descriptor folder(::open(folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() < 0) return -1;
  // A file replaced keeps its permission bits.
  struct stat old {};
  bool keepMode = ::fstatat(folder.get(), name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(old.st_mode);
  std::string temp;
  int fd = OpenOwnTemporary(folder.get(), name, &temp);
  if (fd < 0) return -1;
  bool ok = (!keepMode || ::fchmod(fd, old.st_mode & 0777) == 0) && WriteAll(fd, bytes, size) &&
            (!durable || ::fsync(fd) == 0);
  int error = ok ? 0 : errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok) {
    if (::renameat(folder.get(), temp.c_str(), folder.get(), name.c_str()) == 0) {
      return durable ? SyncFolder(folder.get()) : 0;
    }
    error = errno;
  }
  // Only this write's own temporary file: another writer's may be in use.
  ::unlinkat(folder.get(), temp.c_str(), 0);
  errno = error;
  return -1;
}

int FileWriteOutput(const char* path, const void* bytes, size_t size) {
  OutputPlace place;
  std::string at;
  if (FindOutput(path, &place, &at) != 0) return -1;
  if (place.descriptor >= 0) {
    // Written into as the process holds it, after what stdio still keeps
    // for it; never reopened, so that nothing written before is lost.
    if (place.descriptor == 1) std::fflush(stdout);
    if (place.descriptor == 2) std::fflush(stderr);
    return WriteAll(place.descriptor, bytes, size) ? 0 : -1;
  }
  if (place.stream) {
    // A stream (a FIFO, a terminal) has no whole to replace.
    int fd = ::open(place.file.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) return -1;
    bool ok = WriteAll(fd, bytes, size);
    return ::close(fd) == 0 && ok ? 0 : -1;
  }
  // Refused as a plain write would refuse it, though the rename could
  // replace it.
  if (place.exists && !MayWrite(place.file)) return -1;
  return FileWriteWhole(place.file.c_str(), bytes, size, false);
}

int FileCheckOutput(const char* path, std::string* why) {
  OutputPlace place;
  std::string at, folder, name;
  if (FindOutput(path, &place, &at) != 0) {
    SplitPath(at, &folder, &name);
    *why = errno == ELOOP ? std::string("too many links from ") + path : "cannot write into " + folder;
    return -1;
  }
  if (place.descriptor >= 0) {
    // One closed at the start holds /dev/null, which would swallow the output.
    int flags = StandardDescriptorFoundClosed(place.descriptor) ? -1 : ::fcntl(place.descriptor, F_GETFL);
    if (flags == -1 || (flags & O_ACCMODE) == O_RDONLY) {
      *why = "descriptor " + std::to_string(place.descriptor) + " is not open for writing";
      return -1;
    }
    return 0;
  }
  if (place.exists && !MayWrite(place.file)) {
    *why = "cannot write " + place.file;
    return -1;
  }
  if (place.stream) return 0;
  // The temporary file goes beside the file that takes the bytes.
  SplitPath(place.file, &folder, &name);
  if (!MayWrite(folder)) {
    *why = "cannot write into " + folder;
    return -1;
  }
  return 0;
}
