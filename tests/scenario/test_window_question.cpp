// The window-size question in a real window, on an X server of the test's
// own (Xvfb): keys sent with xdotool answer it and the game window follows
// in the chosen size; closing it ends the program at once with code 0.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>

#include "game/core_fixture.h"

// Last: Xlib's macros (None, Status ...) would break the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string kContent = std::string(LANTERNS_BUILD_DIR) + "/content";
const char kQuestionTitle[] = "ウインドウサイズ選択";
const char kGameTitle[] = "Wandering Lanterns";

// Xvfb on a display number it picks itself, stopped with the test.
class XServer {
 public:
  XServer() {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      std::string fd = std::to_string(fds[1]);
      int null = open("/dev/null", O_WRONLY);
      dup2(null, 2);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x900x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    pollfd ready{fds[0], POLLIN, 0};
    char number[16] = {};
    if (poll(&ready, 1, 20000) == 1 && read(fds[0], number, sizeof number - 1) > 0) {
      display_ = ":" + std::to_string(std::atoi(number));
      connection_ = XOpenDisplay(display_.c_str());
      // A window gone by the time it is asked about is no reason to end.
      XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    }
    close(fds[0]);
  }
  ~XServer() {
    if (connection_) XCloseDisplay(connection_);
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  Display* connection() const { return connection_; }
  const std::string& name() const { return display_; }

  // A shown top-level window of process `pid` whose title holds `title`,
  // waited for up to 20 s; 0 if none came.
  Window WaitForWindow(pid_t pid, const std::string& title) const {
    for (auto end = std::chrono::steady_clock::now() + 20s; std::chrono::steady_clock::now() < end;
         std::this_thread::sleep_for(50ms)) {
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
    return 0;
  }
  std::pair<int, int> Size(Window w) const {
    XWindowAttributes a{};
    XGetWindowAttributes(connection_, w, &a);
    return {a.width, a.height};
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

  pid_t pid_ = -1;
  std::string display_;
  Display* connection_ = nullptr;
};

class WindowQuestion : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(kContent + "/img.mgd")) << "the build makes the demo content";
    ASSERT_NE(server_.connection(), nullptr) << "Xvfb (package xvfb, installed by scripts/setup) did not start";
    ASSERT_EQ(std::system("command -v xdotool > /dev/null"), 0) << "xdotool is installed by scripts/setup";
    fs::create_directory(Work());
    for (const char* entry : {"img", "img.mgd"}) fs::create_symlink(fs::path(kContent) / entry, Work() / entry);
  }
  void TearDown() override {
    if (game_ > 0) {
      kill(game_, SIGKILL);
      waitpid(game_, nullptr, 0);
    }
  }
  fs::path Work() const { return data_.path() / "work"; }

  // The game, windowed, for `frames` frames once it runs.
  void Start(int frames) {
    game_ = fork();
    if (game_ == 0) {
      setenv("DISPLAY", server_.name().c_str(), 1);
      setenv("XDG_DATA_HOME", data_.path().c_str(), 1);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      unsetenv("LANTERNS_HEADLESS_TEST");
      // Under the sanitizers, the system's windowing libraries (D-Bus among
      // them) keep global state at exit that the leak check reports, which
      // would turn the exit code to 1; the game's own leaks are checked by
      // every headless run.
      std::string sanitizer = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
      setenv("ASAN_OPTIONS", (sanitizer + (sanitizer.empty() ? "" : ":") + "detect_leaks=0").c_str(), 1);
      int out = open((data_.path() / "out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(out, 1);
      dup2(out, 2);
      std::string frameCount = std::to_string(frames), work = Work().string();
      execl(LANTERNS_BINARY, LANTERNS_BINARY, "--frames", frameCount.c_str(), "--data", work.c_str(),
            static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  // Keys to the game's window titled `title`, as xdotool types them. On a
  // loaded machine the focus can time out before the window takes it, and
  // xdotool then types nothing; the window is found again and the whole
  // command tried again.
  void Keys(const std::string& title, const std::string& keys) {
    std::string command;
    int result = -1;
    for (int attempt = 0; attempt < 5 && result != 0; ++attempt) {
      if (attempt > 0) std::this_thread::sleep_for(500ms);
      Window w = server_.WaitForWindow(game_, title);
      command = "DISPLAY=" + server_.name() + " xdotool windowfocus --sync " + std::to_string(w) +
                " key --delay 50 " + keys;
      if (w != 0) result = std::system(command.c_str());
    }
    ASSERT_EQ(result, 0) << command;
  }
  // The program's exit code, waited for up to 60 s; -1 if it did not end.
  int ExitCode() {
    for (auto end = std::chrono::steady_clock::now() + 60s; std::chrono::steady_clock::now() < end;
         std::this_thread::sleep_for(50ms)) {
      int status = 0;
      if (waitpid(game_, &status, WNOHANG) == game_) {
        game_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
    }
    return -1;
  }
  std::string Output() const { return core_test::ReadBytes(data_.path() / "out.txt"); }

  XServer server_;
  core_test::TempDir data_;
  pid_t game_ = -1;
};

TEST_F(WindowQuestion, ReturnAndRightThenReturnChooseTheGameWindowsSize) {
  const struct {
    const char* keys;
    int width, height;
  } kCases[] = {{"Return", 1280, 720}, {"Right Return", 800, 450}, {"Right Left space", 1280, 720}, {"Tab Return", 800, 450}};
  for (const auto& c : kCases) {
    Start(90);
    ASSERT_NE(server_.WaitForWindow(game_, kQuestionTitle), 0u) << c.keys << Output();
    Keys(kQuestionTitle, c.keys);
    Window game = server_.WaitForWindow(game_, kGameTitle);
    ASSERT_NE(game, 0u) << c.keys << Output();
    EXPECT_EQ(server_.Size(game), std::make_pair(c.width, c.height)) << c.keys;
    server_.Close(game);  // a loaded machine may be slow to play the frames out
    EXPECT_EQ(ExitCode(), 0) << c.keys << Output();
  }
}

TEST_F(WindowQuestion, EscapeGivesNoAnswerAndClosingEndsTheProgramBeforeAnythingIsWritten) {
  Start(90);
  ASSERT_NE(server_.WaitForWindow(game_, kQuestionTitle), 0u) << Output();
  Keys(kQuestionTitle, "Escape");
  std::this_thread::sleep_for(500ms);
  Window question = server_.WaitForWindow(game_, kQuestionTitle);
  ASSERT_NE(question, 0u) << "still asking";
  server_.Close(question);
  EXPECT_EQ(ExitCode(), 0) << Output();
  EXPECT_FALSE(fs::exists(data_.path() / "MOSSGATE_LABS")) << "no save folder";
  EXPECT_FALSE(fs::is_symlink(Work() / "SaveData.lnk")) << "no link in the working folder";
}

}  // namespace
