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

}  // namespace

extern "C" int open(const char* path, int flags, ...) {
  if (flags == (O_PATH | O_DIRECTORY | O_CLOEXEC) && std::strcmp(path, ".") == 0 && !gFailed.exchange(true)) {
    errno = EMFILE;
    return -1;
  }
  mode_t mode = 0;
  if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
    va_list args;
    va_start(args, flags);
    mode = va_arg(args, mode_t);
    va_end(args);
  }
  return static_cast<int>(::syscall(SYS_openat, AT_FDCWD, path, flags, mode));
}
