// What the process needs of its surroundings before it opens anything.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "platform/internal.h"

namespace {

bool gFoundClosed[3] = {false, false, false};
int gStartFolder = AT_FDCWD;
int gStartFolderError = 0;

void DoNothing(int) {}

}  // namespace

void HoldStandardDescriptors() {
  // A launcher or daemon may start the program with 0, 1 or 2 closed. The
  // next file opened would then take that number, and a message meant for
  // standard error would go into it (the display's connection, a save).
  // /dev/null holds each closed one; open() takes the lowest free number.
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    gFoundClosed[fd] = true;
    int null = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (null >= 0 && null != fd) close(null);  // a lower one was free after all
  }
}

bool StandardDescriptorFoundClosed(int fd) { return fd >= STDIN_FILENO && fd <= STDERR_FILENO && gFoundClosed[fd]; }

void CatchWriteSignals() {
  // A write past the file-size limit (ulimit -f) then fails with EFBIG as
  // one on a full disk does, and is told, instead of ending the run by the
  // signal with a temporary file left behind. A write into a pipe whose
  // reader has gone (`| head`) fails with EPIPE: a diagnostic line is
  // dropped and play goes on, an output fails as any other output does.
  // Caught by a handler that does nothing rather than ignored: exec gives a
  // program the process starts (a library starts the session bus's
  // launcher) the default back, where an ignored signal stays ignored.
  struct sigaction nothing {};
  nothing.sa_handler = DoNothing;
  nothing.sa_flags = SA_RESTART;
  sigemptyset(&nothing.sa_mask);
  sigaction(SIGXFSZ, &nothing, nullptr);
  sigaction(SIGPIPE, &nothing, nullptr);
}

void HoldStartFolder() {
  // O_PATH asks for no permission on the folder: it is only a place to
  // start from, as the current folder is.
  int folder = open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
  gStartFolderError = folder >= 0 ? 0 : errno;
  if (gStartFolder >= 0) close(gStartFolder);
  // Not held (no descriptor left, say): no descriptor at all, so that a
  // relative name fails rather than land in the content folder the game
  // moves to.
  gStartFolder = folder >= 0 ? folder : -1;
}

int StartFolder() { return gStartFolder; }

int StartFolderError() { return gStartFolderError; }
