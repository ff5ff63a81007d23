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

#include "platform/file.h"

namespace {

// Syncs the folder holding path, so that a rename in it outlives a crash.
int SyncFolderOf(const char* path) {
  char folder[SYS_PATH_MAX];
  int n = std::snprintf(folder, sizeof folder, "%s", path);
  if (n < 0 || static_cast<size_t>(n) >= sizeof folder) return -1;
  char* slash = std::strrchr(folder, '/');
  if (slash == nullptr) return -1;
  slash[slash == folder ? 1 : 0] = '\0';
  int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return -1;
  bool ok = ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  return ok ? 0 : -1;
}

// Creates a temporary file of this write's own beside path,
// "<path>.tmp.XXXXXX", never through a symbolic link: two writers of one
// file never share it, and a name left by a killed write is never reused.
// The descriptor, or -1.
int OpenOwnTemporary(const char* path, char* temp, size_t size) {
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  static std::atomic<uint64_t> counter{0};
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
    int n = std::snprintf(temp, size, "%s.tmp.%s", path, suffix);
    if (n < 0 || static_cast<size_t>(n) >= size) return -1;
    // 0666 lets the umask decide, as for any file the user makes.
    int fd = ::open(temp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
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

}  // namespace

void FileStopWrites() { gWholeWrites.lock(); }  // never given back: the run ends

int FileWriteWhole(const char* path, const void* bytes, size_t size, bool durable) {
  std::lock_guard<std::mutex> hold(gWholeWrites);
  char temp[SYS_PATH_MAX];
  int fd = OpenOwnTemporary(path, temp, sizeof temp);
  if (fd < 0) return -1;
  bool ok = WriteAll(fd, bytes, size);
  ok = ok && (!durable || ::fsync(fd) == 0);
  ok = ::close(fd) == 0 && ok;
  if (ok && ::rename(temp, path) == 0) return durable ? SyncFolderOf(path) : 0;
  // Only this write's own temporary file: another writer's may be in use.
  ::unlink(temp);
  return -1;
}

int FileWriteOutput(const char* path, const void* bytes, size_t size) {
  struct stat info {};
  if (::stat(path, &info) == 0 && !S_ISREG(info.st_mode)) {
    // A stream (a FIFO, a terminal, /dev/stdout) has no whole to replace.
    int fd = ::open(path, O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) return -1;
    bool ok = WriteAll(fd, bytes, size);
    return ::close(fd) == 0 && ok ? 0 : -1;
  }
  // A link to a file is followed: the file is replaced, the link kept.
  char target[PATH_MAX];
  bool found = ::realpath(path, target) != nullptr;
  return FileWriteWhole(found ? target : path, bytes, size, false);
}
