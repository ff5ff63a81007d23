// Preloaded into the game (LD_PRELOAD) by the runner's tests: the open that
// holds the folder the program starts in, the first open of "." as a mere
// place to start from, fails with EMFILE, as when the process starts with
// no descriptor left. Every other open goes to the system as it was.
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "open_mode.h"

namespace {

std::atomic<bool> gFailed{false};

}  // namespace

extern "C" int open(const char* path, int flags, ...) {
  if (flags == (O_PATH | O_DIRECTORY | O_CLOEXEC) && std::strcmp(path, ".") == 0 && !gFailed.exchange(true)) {
    errno = EMFILE;
    return -1;
  }
  va_list args;
  va_start(args, flags);
  mode_t mode = OpenModeArgument(flags, args);
  va_end(args);
  return static_cast<int>(::syscall(SYS_openat, AT_FDCWD, path, flags, mode));
}
