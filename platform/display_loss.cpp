// The end of a run whose display goes away under it (the X server ends or
// crashes). Xlib's own answer is exit(), from inside whatever call met the
// broken connection: the static destructors then free textures and a GL
// context against the dead display, and the GL library can crash there. The
// run ends here instead, at once, with its own line and code and without
// running any destructor or exit handler.
//
// A thread of its own watches the connection, so the end comes at once
// whatever the game's thread is doing (a long load step, the GL library's
// start); it waits for a file write under way, so no save is left
// half-written. The game's thread, which never writes a file while inside a
// display call, ends the run the same way when a call of its own meets the
// loss first.
#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>
#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <thread>

#include "platform/internal.h"
#include "platform/sys.h"

namespace {

// How long the end's line waits for room in a full standard error (a pipe
// or terminal that is not read): the end comes either way.
constexpr int kLineWaitMs = 100;

[[noreturn]] void EndOnLostDisplay() {
  static const char kLine[] = "lanterns: the display was lost: the game ends\n";
  static std::atomic<bool> ending{false};
  // The first thread to meet the loss ends the run; any other waits for that.
  if (ending.exchange(true)) {
    for (;;) pause();
  }
  // Nothing may stop the end once it has begun, the line least of all: a
  // standard error whose reader has gone fails the write (SIGPIPE is
  // ignored, whatever action the run set), a terminal that stops a
  // background job's output (stty tostop) takes it (SIGTTOU is ignored),
  // and a full one is not written into. Only calls that are safe in a
  // signal handler: nothing here may need the heap or a lock that the
  // interrupted call could hold.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, nullptr);
  sigaction(SIGTTOU, &ignore, nullptr);
  pollfd out{STDERR_FILENO, POLLOUT, 0};
  if (poll(&out, 1, kLineWaitMs) == 1 && (out.revents & POLLOUT)) {
    ssize_t written = write(STDERR_FILENO, kLine, sizeof kLine - 1);
    (void)written;
  }
  _exit(SYS_EXIT_DISPLAY_FAILED);
}

int OnBrokenConnection(Display*) { EndOnLostDisplay(); }

bool Closed(const pollfd& connection) { return connection.revents & (POLLHUP | POLLRDHUP | POLLERR); }

// The thread that waits for the display's connection to close, until told to
// stop (by the eventfd `stop`).
class ConnectionWatch {
 public:
  ~ConnectionWatch() { Stop(); }
  void Start(int connection) {
    if (connection == watched_) return;
    Stop();
    stop_ = eventfd(0, EFD_CLOEXEC);
    if (stop_ < 0) return;  // the game's own calls still meet the loss
    watched_ = connection;
    thread_ = std::thread([connection, stop = stop_] {
      pollfd waits[2] = {{connection, POLLRDHUP, 0}, {stop, POLLIN, 0}};
      while (poll(waits, 2, -1) < 0 && errno == EINTR) {
      }
      if (waits[1].revents == 0 && Closed(waits[0])) {
        FileStopWrites();
        EndOnLostDisplay();
      }
    });
  }
  void Stop() {
    if (thread_.joinable()) {
      uint64_t one = 1;
      ssize_t written = write(stop_, &one, sizeof one);
      (void)written;
      thread_.join();
    }
    if (stop_ >= 0) close(stop_);
    stop_ = -1;
    watched_ = -1;
  }

 private:
  std::thread thread_;
  int stop_ = -1;
  int watched_ = -1;
};
ConnectionWatch gConnectionWatch;

// The GL library has no error path for a connection lost in the middle of
// its start: it reads the reply that never came and faults. A fault while
// the display's connection is closed by the other end is that loss; any
// other takes its course with the action found before. (A write into the
// closed connection raises no signal that ends the run: the start catches
// SIGPIPE, the write fails, and Xlib's I/O error handler meets the loss.)
volatile sig_atomic_t gDisplayConnection = -1;
constexpr int kWatched[2] = {SIGSEGV, SIGBUS};
struct sigaction gFoundAction[2];

// The handler's own stack: a fault of an overflowing stack has no room left
// on that stack to run a handler in, and the action found (a sanitizer's
// report) must still be reached.
alignas(16) char gFaultStack[64 * 1024];

// A fault the kernel raised for an instruction, as against one that was
// sent (kill, raise, a watchdog: a code of 0 or less), which has no
// instruction to fault again.
bool RaisedByAFault(const siginfo_t* info) { return info && info->si_code > 0; }

// Ends the run when the display's connection is closed.
void CheckDisplayConnection() {
  pollfd connection{gDisplayConnection, POLLIN | POLLRDHUP, 0};
  if (connection.fd >= 0 && poll(&connection, 1, 0) == 1 && Closed(connection)) EndOnLostDisplay();
}

void OnWatchedSignal(int signal, siginfo_t* info, void*) {
  const bool fault = RaisedByAFault(info);
  if (fault) CheckDisplayConnection();  // poll, write and _exit: safe in a handler
  sigaction(signal, &gFoundAction[signal == SIGSEGV ? 0 : 1], nullptr);
  if (fault) return;  // the faulting instruction runs again, under the old action
  // Any other is sent again, with what its sender gave, and meets the old
  // action once this handler returns and unblocks it.
  if (syscall(SYS_rt_tgsigqueueinfo, getpid(), gettid(), signal, info) != 0) raise(signal);
}

}  // namespace

void WatchForDisplayLoss() {
  // Xlib comes with SDL's X11 driver; RTLD_NOLOAD takes it only when the
  // process already holds it, so nothing new is linked or loaded.
  void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (!xlib) return;
  using SetIoErrorHandler = int (*(*)(int (*)(Display*)))(Display*);
  if (auto set = reinterpret_cast<SetIoErrorHandler>(dlsym(xlib, "XSetIOErrorHandler"))) set(OnBrokenConnection);
  dlclose(xlib);  // gives back the reference this open took; SDL's stays
}

void WatchDisplayConnection(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
    WatchConnection(ConnectionNumber(info.info.x11.display));
  }
}

void WatchConnection(int connection) {
  static bool signalsWatched = false;
  if (!signalsWatched) WatchFatalSignals();
  signalsWatched = true;
  gDisplayConnection = connection;
  gConnectionWatch.Start(connection);
}

void StopWatchingDisplay() {
  gConnectionWatch.Stop();
  gDisplayConnection = -1;
}

void WatchFatalSignals() {
  // This thread's stack for handlers, unless it has one (a sanitizer's).
  stack_t found{};
  if (sigaltstack(nullptr, &found) == 0 && (found.ss_flags & SS_DISABLE)) {
    stack_t own{};
    own.ss_sp = gFaultStack;
    own.ss_size = sizeof gFaultStack;
    sigaltstack(&own, nullptr);
  }
  struct sigaction action {};
  action.sa_sigaction = OnWatchedSignal;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (int i = 0; i < 2; ++i) sigaction(kWatched[i], &action, &gFoundAction[i]);
}
