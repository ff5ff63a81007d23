// Windowed runs of the game on an X server of the test's own (Xvfb), and the
// launcher that starts the game windowed or headless with its own
// environment and output file.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "scenario/wait_limits.h"

// Last in every file that includes this one: Xlib's macros (None, Status
// ...) would break headers included after it.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace window_scenario {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Limits only a hang reaches (see wait_limits.h), many times what a machine
// under a load of 99 on 8 cores has needed: an X server's display number;
// a window shown, or a question waiting for its answer; a frame after the
// game's start-up load, which such a machine has held for most of a minute;
// a run's end.
constexpr auto kServerStarts = 300s;
constexpr auto kWindowComes = 300s;
constexpr auto kFrameComes = 600s;
constexpr auto kRunEnds = 600s;
// All the waits of one windowed test together: tests/CMakeLists.txt gives
// these tests 3600 s, which leaves time to tell what hung and tidy up.
constexpr auto kWaitsInAll = 3300s;

// A wait's clock for these tests: `own`, cut to what the test has left.
class Deadline : public wait_limits::Deadline {
 public:
  explicit Deadline(std::chrono::milliseconds own) : wait_limits::Deadline(own, kWaitsInAll) {}
};

// Xvfb on a display number it picks itself, stopped with the test. It resets
// whenever its last client leaves, as under xvfb-run; the test's own
// connection, made at once unless `connect` is false, keeps it from that.
// `screen` is Xvfb's WIDTHxHEIGHTxDEPTH.
class XServer {
 public:
  explicit XServer(bool connect = true, const char* screen = "1600x900x24") {
    int fds[2];
    if (pipe(fds) != 0) {
      failure_ = std::string(kXvfb) + " could not be started: no pipe for its display number";
      return;
    }
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      std::string fd = std::to_string(fds[1]);
      int null = open("/dev/null", O_WRONLY);
      dup2(null, 2);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen, "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    // Xvfb writes the number and its newline apart: the pipe is closed only
    // after both, or the second write would end the server (SIGPIPE).
    pollfd ready{fds[0], POLLIN, 0};
    std::string number;
    char c = 0;
    bool ended = false;
    Deadline deadline(kServerStarts);
    while (c != '\n' && number.size() < 16 && !deadline.Passed()) {
      const int polled = poll(&ready, 1, int(deadline.Left().count()) + 1);
      if (polled < 0 && errno == EINTR) continue;
      if (polled != 1) continue;  // the deadline has passed
      if (read(fds[0], &c, 1) != 1) {
        ended = true;
        break;
      }
      number += c;
    }
    if (c == '\n') {
      const std::string n = std::to_string(std::atoi(number.c_str()));
      display_ = ":" + n;
      socket_ = "/tmp/.X11-unix/X" + n;
      if (stat(socket_.c_str(), &socketFile_) != 0) socket_.clear();
      if (connect) Connect();
    } else if (ended) {
      // Its end follows the pipe's close at once: a moment to read its code.
      int status = 0;
      bool gone = false;
      for (int look = 0; look < 100 && !(gone = waitpid(pid_, &status, WNOHANG) == pid_); ++look) {
        std::this_thread::sleep_for(10ms);
      }
      if (gone) pid_ = -1;
      failure_ = std::string(kXvfb) + " ended before it gave a display number" +
                 (gone && WIFEXITED(status) && WEXITSTATUS(status) == 127 ? ": it could not be run" : "");
    } else {
      failure_ = std::string(kXvfb) + " gave no display number within " + deadline.Told() +
                 (number.empty() ? "" : ", only '" + number + "'");
    }
    close(fds[0]);
  }
  ~XServer() {
    Disconnect();
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  Display* connection() const { return connection_; }
  pid_t pid() const { return pid_; }
  // Why the server, or the test's connection to it, is not there.
  const std::string& failure() const { return failure_; }
  // Ends the server at once, as a crash or the end of a session does. The
  // test must hold no connection then: Xlib would end the test. What the
  // server would have removed at a clean end, its socket's name, goes too,
  // unless another server has bound that name since.
  void Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
    struct stat now {};
    if (!socket_.empty() && lstat(socket_.c_str(), &now) == 0 && now.st_dev == socketFile_.st_dev &&
        now.st_ino == socketFile_.st_ino) {
      unlink(socket_.c_str());
    }
  }
  const std::string& name() const { return display_; }
  bool Connect() {
    if (!connection_ && !display_.empty()) connection_ = XOpenDisplay(display_.c_str());
    // A window gone by the time it is asked about is no reason to end.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    if (!connection_ && !display_.empty()) failure_ = "the display " + display_ + " of Xvfb could not be opened";
    return connection_ != nullptr;
  }
  void Disconnect() {
    if (connection_) XCloseDisplay(connection_);
    connection_ = nullptr;
  }

  // A shown top-level window of process `pid` whose title holds `title`,
  // waited for up to `limit`; 0 if none came, waited() then telling how
  // long it was waited for.
  Window WaitForWindow(pid_t pid, const std::string& title, std::chrono::milliseconds limit = kWindowComes) const {
    Deadline deadline(limit);
    for (; !deadline.Passed(); std::this_thread::sleep_for(50ms)) {
      Window root = DefaultRootWindow(connection_), parent = 0, *children = nullptr;
      unsigned count = 0;
      if (!XQueryTree(connection_, root, &root, &parent, &children, &count)) continue;
      Window found = 0;
      for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes a;
        if (XGetWindowAttributes(connection_, children[i], &a) && a.map_state == IsViewable &&
            Property(children[i], "_NET_WM_PID") == std::to_string(pid) &&
            Property(children[i], "_NET_WM_NAME").find(title) != std::string::npos) {
          found = children[i];
        }
      }
      if (children) XFree(children);
      if (found) return found;
    }
    waited_ = deadline.Told();
    return 0;
  }
  // How long the last WaitForWindow that found none waited: "300 s".
  const std::string& waited() const { return waited_; }
  std::pair<int, int> Size(Window w) const {
    XWindowAttributes a{};
    XGetWindowAttributes(connection_, w, &a);
    return {a.width, a.height};
  }
  // What the server shows of window `w`, as 0xRRGGBB pixels row by row;
  // empty when it cannot be read.
  std::vector<uint32_t> Grab(Window w) const {
    auto [width, height] = Size(w);
    std::vector<uint32_t> pixels;
    XImage* image = width > 0 ? XGetImage(connection_, w, 0, 0, width, height, AllPlanes, ZPixmap) : nullptr;
    if (!image) return pixels;
    pixels.reserve(size_t(width) * height);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) pixels.push_back(uint32_t(XGetPixel(image, x, y)) & 0xFFFFFFu);
    }
    XDestroyImage(image);
    return pixels;
  }
  // What a window manager sends when the close button is pressed.
  void Close(Window w) const {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(connection_, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(XInternAtom(connection_, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(connection_, w, False, NoEventMask, &e);
    XFlush(connection_);
  }

 private:
  // A CARDINAL property as a number, a text property as its bytes.
  std::string Property(Window w, const char* name) const {
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    std::string value;
    if (XGetWindowProperty(connection_, w, XInternAtom(connection_, name, False), 0, 1024, False, AnyPropertyType,
                           &type, &format, &items, &after, &data) == Success && data) {
      if (type == XA_CARDINAL && format == 32 && items > 0) value = std::to_string(*reinterpret_cast<long*>(data));
      else if (format == 8) value.assign(reinterpret_cast<char*>(data), items);
      XFree(data);
    }
    return value;
  }

  static constexpr char kXvfb[] = "Xvfb (package xvfb, installed by scripts/setup)";

  pid_t pid_ = -1;
  std::string failure_;
  mutable std::string waited_;
  std::string display_;
  std::string socket_;  // the name of its socket, where found
  struct stat socketFile_ {};
  Display* connection_ = nullptr;
};

// A working folder `dir`/work of the test's own holding links to the build's
// demo content, so that what a game leaves there (SaveData.lnk) stays out of
// the build's.
inline fs::path MakeWork(const fs::path& dir) {
  fs::path work = dir / "work";
  fs::create_directory(work);
  for (const char* entry : {"img", "img.mgd"}) {
    fs::create_symlink(fs::path(LANTERNS_BUILD_DIR) / "content" / entry, work / entry);
  }
  return work;
}

using Environment = std::vector<std::pair<std::string, std::string>>;
// Standard descriptors set otherwise: {descriptor, what it becomes}, -1
// closing it.
using Descriptors = std::vector<std::pair<int, int>>;

// This process becomes the game with `args`, windowed on the X server
// `display` or, when that is empty, headless; its saves under `home`, both
// output streams into `log` unless `descriptors` says otherwise,
// `environment` set last (a windowed run has no audio device unless it says
// otherwise). For a child just forked.
[[noreturn]] inline void ExecGame(const std::string& display, const fs::path& home, const fs::path& log,
                                  const std::vector<std::string>& args, const Environment& environment = {},
                                  const Descriptors& descriptors = {}) {
  setenv("XDG_DATA_HOME", home.c_str(), 1);
  if (!display.empty()) {
    setenv("DISPLAY", display.c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("LANTERNS_HEADLESS_TEST");
    // Under the sanitizers, the system's windowing libraries (D-Bus among
    // them) keep global state at exit that the leak check reports, which
    // would turn the exit code to 1; the game's own leaks are checked by
    // every headless run.
    std::string sanitizer = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
    setenv("ASAN_OPTIONS", (sanitizer + (sanitizer.empty() ? "" : ":") + "detect_leaks=0").c_str(), 1);
  }
  for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
  int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  dup2(out, 1);
  dup2(out, 2);
  for (const auto& [fd, becomes] : descriptors) {
    if (becomes < 0) close(fd);
    else dup2(becomes, fd);
  }
  std::vector<char*> argv{const_cast<char*>(LANTERNS_BINARY)};
  if (display.empty()) argv.push_back(const_cast<char*>("--headless"));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execv(LANTERNS_BINARY, argv.data());
  _exit(127);
}

// The game as ExecGame has it, in a process of its own: its id.
inline pid_t StartGame(const std::string& display, const fs::path& home, const fs::path& log,
                       const std::vector<std::string>& args, const Environment& environment = {},
                       const Descriptors& descriptors = {}) {
  pid_t pid = fork();
  if (pid == 0) ExecGame(display, home, log, args, environment, descriptors);
  return pid;
}

// How a process ended: its wait status, or nothing within the limit; how
// long it was waited for either way.
struct Ending {
  bool ended = false;
  int status = 0;
  std::chrono::milliseconds took{0};
};

// Waits up to `limit` for `pid` to end. Once it ended, `pid` is set to -1.
inline Ending WaitForEnding(pid_t& pid, std::chrono::milliseconds limit = kRunEnds) {
  Ending ending;
  Deadline deadline(limit);
  while (!deadline.Passed()) {
    if (waitpid(pid, &ending.status, WNOHANG) == pid) {
      ending.ended = true;
      pid = -1;
      break;
    }
    std::this_thread::sleep_for(10ms);
  }
  ending.took = deadline.Waited();
  return ending;
}

// How it ended in words: "exit code N", "signal N (NAME)", "stopped by
// signal N (NAME)" (for a wait that reports stops) or "still running after
// N s" (the wait's).
inline std::string Describe(const Ending& ending) {
  if (!ending.ended) return "still running after " + wait_limits::Told(ending.took, kWaitsInAll);
  if (WIFEXITED(ending.status)) return "exit code " + std::to_string(WEXITSTATUS(ending.status));
  if (WIFSIGNALED(ending.status) || WIFSTOPPED(ending.status)) {
    const int signal = WIFSIGNALED(ending.status) ? WTERMSIG(ending.status) : WSTOPSIG(ending.status);
    return std::string(WIFSTOPPED(ending.status) ? "stopped by signal " : "signal ") + std::to_string(signal) +
           " (" + strsignal(signal) + ")";
  }
  return "wait status " + std::to_string(ending.status);
}

// What each thread of a running process `pid` waits on: its state and
// kernel wait channel, and, where gdb is installed, every thread's stack. A
// process that hangs says here where.
inline std::string ThreadWaits(pid_t pid) {
  const std::string proc = "/proc/" + std::to_string(pid);
  std::vector<std::string> tasks;
  std::error_code error;
  for (const auto& task : fs::directory_iterator(proc + "/task", error)) tasks.push_back(task.path().string());
  std::sort(tasks.begin(), tasks.end());
  std::string text = "the threads of process " + std::to_string(pid) + ":\n";
  auto read = [](const std::string& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
  };
  for (const std::string& task : tasks) {
    // "TID (NAME) STATE ...", where the name may hold spaces and brackets.
    const std::string stat = read(task + "/stat");
    const size_t close = stat.rfind(')');
    if (close == std::string::npos || close + 2 >= stat.size()) continue;
    const std::string syscall = read(task + "/syscall");
    text += "  " + stat.substr(0, close + 1) + " state " + stat[close + 2] +
            ", waits in " + read(task + "/wchan") + ", system call " + syscall.substr(0, syscall.find(' ')) + "\n";
  }
  if (tasks.empty()) return text + "  none to read: the process is gone\n";
  if (std::system("command -v gdb > /dev/null 2>&1") != 0) return text + "(no gdb here for the threads' stacks)\n";
  // Its own limit, or less: the test's time for waiting is spent on it too.
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(wait_limits::Limit(120s, kWaitsInAll)).count();
  const std::string command = "timeout " + std::to_string(seconds) + " gdb -batch -nx -p " + std::to_string(pid) +
                              " -ex 'thread apply all bt' 2>&1 < /dev/null";
  FILE* gdb = popen(command.c_str(), "r");
  if (!gdb) return text + "(gdb could not be started)\n";
  text += "their stacks, by gdb:\n";
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, gdb)) > 0;) text.append(buffer, n);
  const int status = pclose(gdb);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 124) {
    text += "(gdb was ended by timeout after " + std::to_string(seconds) + " s)\n";
  }
  return text;
}

// Whether process `pid` still runs (it is not waited for here).
inline bool Running(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  size_t end = line.rfind(')');
  return end != std::string::npos && end + 2 < line.size() && line[end + 2] != 'Z';
}

// Whether the game's main thread waits, with no time limit, for one
// connection to speak: the question shown and waiting for its answer (a
// driver that shows nothing never waits so). Read from /proc, steady for
// 300 ms: the test may not connect before the game's start is over.
inline bool WaitsForAnAnswer(pid_t pid) {
  for (int look = 0; look < 4; ++look) {
    if (look > 0) std::this_thread::sleep_for(100ms);
    std::ifstream call("/proc/" + std::to_string(pid) + "/syscall");
    std::string number, fds, count, timeout;
    call >> number >> fds >> count >> timeout;
    bool waits = false;
#ifdef SYS_poll
    waits = waits || (number == std::to_string(SYS_poll) && count == "0x1" && timeout == "0xffffffff");
#endif
    waits = waits || (number == std::to_string(SYS_ppoll) && count == "0x1" && timeout == "0x0");
    if (!waits) return false;
  }
  return true;
}

// Ends a game still running at the end of a test.
inline void KillGame(pid_t& pid) {
  if (pid <= 0) return;
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  pid = -1;
}

}  // namespace window_scenario
