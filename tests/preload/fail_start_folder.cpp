// Preloaded into the game (LD_PRELOAD) by the runner's tests: the open that
// holds the folder the program starts in, the first open of "." as a mere
// place to start from, fails with EMFILE, as when the process starts with
// no descriptor left. Every other open goes to the system as it was.
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstring>

namespace {

std::atomic<bool> gFailed{false};

int Open(const char* path, int flags, mode_t mode) {
  if (flags == (O_PATH | O_DIRECTORY | O_CLOEXEC) && std::strcmp(path, ".") == 0 && !gFailed.exchange(true)) {
    errno = EMFILE;
    return -1;
  }
  return static_cast<int>(::syscall(SYS_openat, AT_FDCWD, path, flags, mode));
}

mode_t ModeOf(int flags, va_list args) {
  return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(args, mode_t) : 0;
}

}  // namespace

extern "C" int open(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  mode_t mode = ModeOf(flags, args);
  va_end(args);
  return Open(path, flags, mode);
}

extern "C" int open64(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  mode_t mode = ModeOf(flags, args);
  va_end(args);
  return Open(path, flags, mode);
}
