// A display that goes away under the running game (the session ends, the X
// server crashes) and a display the game cannot draw on. Each windowed run
// gets an X server of its own, which the test kills by its process id at one
// moment of the run: while the window-size question waits, while the window
// is being made, during the load and during play. The game must end by its
// own exit (never a signal: a crash in a destructor freeing textures against
// the dead display was the fault), with its own line and code 3, and leave
// its save folder whole. How soon it ends is reported, not bounded: a busy
// machine can hold a run for seconds; only a run that never ends fails.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "game/core_fixture.h"
#include "scenario/window_scenario.h"

namespace {

using namespace window_scenario;

const std::string kContent = std::string(LANTERNS_BUILD_DIR) + "/content";
constexpr int kExitDisplayFailed = 3;
const char kLostLine[] = "lanterns: the display was lost: the game ends\n";
constexpr int kExitNoDisplay = 2;
// An end or a moment that a loaded machine delays takes seconds (under the
// sanitizers and a load of five busy processes a core); they are waited for
// as long as kRunEnds and kFrameComes allow, which only a run that waits on
// for ever, or never gets there, reaches.

// The moments of a run at which its display goes.
enum class Moment { kQuestion, kWindow, kLoad, kPlay };

const char* Name(Moment moment) {
  switch (moment) {
    case Moment::kQuestion: return "while the question waits";
    case Moment::kWindow: return "while the window is made";
    case Moment::kLoad: return "during the load";
    case Moment::kPlay: return "during play";
  }
  return "";
}

// Whether process `pid` holds a socket: its connection to the display, the
// only one a start without an update address makes.
bool Connected(pid_t pid) {
  std::error_code error;
  for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
    if (fs::read_symlink(fd.path(), error).string().rfind("socket:", 0) == 0) return true;
  }
  return false;
}

// One windowed run, met at `moment` (its server killed, say); `step` spreads
// the runs of one moment over its span.
struct KilledRun {
  KilledRun(Moment moment, int step, const Descriptors& descriptors = {}) : moment(moment), step(step) {
    std::vector<std::string> args{"--frames", "100000", "--data", MakeWork(dir.path()).string()};
    // Frame 84 is the last logo frame: the load runs in the pass after it.
    for (int frame : {30, 84, 200}) args.push_back("--dump-state"), args.push_back(DumpArg(frame));
    if (moment != Moment::kQuestion) args.insert(args.end(), {"--window-scale", "1"});
    if (!server.name().empty()) game = StartGame(server.name(), dir.path(), dir.path() / "out.txt", args, {}, descriptors);
  }
  ~KilledRun() { KillGame(game); }
  fs::path Dump(int frame) const { return dir.path() / (std::to_string(frame) + ".json"); }
  std::string DumpArg(int frame) const { return std::to_string(frame) + ":" + Dump(frame).string(); }
  std::string Output() const { return core_test::ReadBytes(dir.path() / "out.txt"); }

  // Waits until `ready` holds (or the game ended, or it never came); where
  // it did not hold, `waited` tells how long it was waited for.
  template <typename Ready>
  bool WaitFor(Ready ready) {
    Deadline deadline(kFrameComes);
    for (; !deadline.Passed(); std::this_thread::sleep_for(10ms)) {
      if (ready()) return true;
      if (!Running(game)) break;
    }
    waited = deadline.Told();
    return false;
  }
  // Waits for the moment and kills the server in it; false if it never came.
  bool KillAtMoment() {
    bool reached = ReachMoment();
    killedAfterLoad = fs::exists(Dump(84));
    server.Kill();
    return reached;
  }
  // Waits for the moment; false if it never came.
  bool ReachMoment() {
    bool reached = true;
    switch (moment) {
      case Moment::kQuestion:
        reached = WaitFor([&] { return WaitsForAnAnswer(game); });
        break;
      case Moment::kWindow:
        // The window and its renderer are made in the moments after the
        // display check connects.
        reached = WaitFor([&] { return Connected(game); });
        std::this_thread::sleep_for(std::chrono::milliseconds(50 * step));
        break;
      case Moment::kLoad:
        reached = WaitFor([&] { return fs::exists(Dump(84)); });
        std::this_thread::sleep_for(std::chrono::milliseconds(60 * step));
        break;
      case Moment::kPlay:
        reached = WaitFor([&] { return fs::exists(Dump(200)); });
        std::this_thread::sleep_for(std::chrono::milliseconds(30 * step));
        break;
    }
    return reached;
  }

  Moment moment;
  int step;
  XServer server{false};
  core_test::TempDir dir;
  pid_t game = -1;
  bool killedAfterLoad = false;
  std::string waited;  // by the last WaitFor that saw no moment
};

// The save folder after the run: every option file that is there is whole,
// and no temporary file is left.
void ExpectWholeSaveFolder(const fs::path& home, const std::string& which) {
  const fs::path folder = home / "MOSSGATE_LABS/ORVEL/SaveData";
  if (!fs::exists(folder)) return;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    EXPECT_EQ(name.find(".tmp."), std::string::npos) << which << "a temporary file was left: " << name;
    if (name == "ButtonConfig.dat" || name == "Volume.dat" || name == "Trophy.dat") {
      EXPECT_GT(fs::file_size(entry.path()), 0u) << which << name << " is empty";
    }
  }
}

TEST(DisplayLost, TheGameEndsAtOnceInItsOwnWordsAtEveryMoment) {
  ASSERT_TRUE(fs::exists(kContent + "/img.mgd")) << "the build makes the demo content";
  constexpr int kRunsPerMoment = 6;
  constexpr int kAtOnce = 4;
  std::vector<std::pair<Moment, int>> plan;
  for (Moment moment : {Moment::kQuestion, Moment::kWindow, Moment::kLoad, Moment::kPlay}) {
    for (int step = 0; step < kRunsPerMoment; ++step) plan.emplace_back(moment, step);
  }
  std::chrono::milliseconds slowest{0};
  std::string slowestRun;
  for (size_t first = 0; first < plan.size(); first += kAtOnce) {
    std::vector<std::unique_ptr<KilledRun>> runs;
    for (size_t i = first; i < first + kAtOnce && i < plan.size(); ++i) {
      runs.push_back(std::make_unique<KilledRun>(plan[i].first, plan[i].second));
      ASSERT_FALSE(runs.back()->server.name().empty()) << runs.back()->server.failure();
    }
    for (auto& run : runs) {
      const std::string which =
          std::string("the display killed ") + Name(run->moment) + " (step " + std::to_string(run->step) + ")\n";
      ASSERT_TRUE(run->KillAtMoment()) << which << "the moment had not come after " << run->waited << "\n"
                                       << run->Output();
      // Well under a second on a quiet machine, seconds on a loaded one; a
      // run that waits on, for the dead display, never ends.
      Ending ending = WaitForEnding(run->game, kRunEnds);
      if (ending.took > slowest) slowest = ending.took, slowestRun = which;
      ASSERT_TRUE(ending.ended) << which << "the game, its display gone, was " << Describe(ending) << "\n"
                                << ThreadWaits(run->game) << run->Output();
      const std::string output = run->Output();
      ASSERT_TRUE(WIFEXITED(ending.status)) << which << "ended by signal " << WTERMSIG(ending.status) << "\n"
                                            << output;
      // A display gone before the display check could use it is one that
      // cannot be opened: that start ends as one with a stale DISPLAY does.
      const std::string unopened = "lanterns: the display DISPLAY=" + run->server.name() + " could not be opened: ";
      const bool missing = run->moment == Moment::kWindow && output.find(unopened) != std::string::npos;
      EXPECT_EQ(WEXITSTATUS(ending.status), missing ? kExitNoDisplay : kExitDisplayFailed) << which << output;
      EXPECT_NE(output.find(missing ? unopened : kLostLine), std::string::npos) << which << output;
      EXPECT_EQ(output.find("X connection to"), std::string::npos) << which << output;
      EXPECT_EQ(output.find("XIO:"), std::string::npos) << which << output;
      if (run->killedAfterLoad) ExpectWholeSaveFolder(run->dir.path(), which);
    }
  }
  std::cout << "the slowest run ended " << slowest.count() << " ms after its display went: " << slowestRun;
}

// A pipe for the game's standard error that takes nothing: its reader gone
// (`| head -n 1` after its line), or held but never read, the pipe full.
class DeafPipe {
 public:
  explicit DeafPipe(bool full) {
    if (pipe(ends_) != 0) return;
    if (!full) {
      close(ends_[0]);
      ends_[0] = -1;
      return;
    }
    fcntl(ends_[1], F_SETFL, O_NONBLOCK);
    static const char kBlock[4096] = {};
    while (write(ends_[1], kBlock, sizeof kBlock) > 0 || (errno == EAGAIN && write(ends_[1], kBlock, 1) > 0)) {
    }
    fcntl(ends_[1], F_SETFL, 0);  // the game's writes wait, as into any full pipe
  }
  ~DeafPipe() {
    for (int end : ends_) {
      if (end >= 0) close(end);
    }
  }
  DeafPipe(const DeafPipe&) = delete;
  DeafPipe& operator=(const DeafPipe&) = delete;
  int writer() const { return ends_[1]; }

 private:
  int ends_[2] = {-1, -1};
};

// Once the end on a lost display has begun, nothing stops it: a standard
// error that cannot take its line (the write fails with EPIPE, or would
// wait for ever) still ends the run with 3 at once. The line went into a
// pipe whose reader had gone, which raised the same SIGPIPE that a write
// into the lost display's connection raised, and the run then waited for
// an end already begun.
TEST(DisplayLost, AStandardErrorThatTakesNothingDoesNotHoldTheEnd) {
  ASSERT_TRUE(fs::exists(kContent + "/img.mgd")) << "the build makes the demo content";
  struct Case {
    bool full;
    Moment moment;
  };
  const Case cases[] = {{false, Moment::kPlay}, {false, Moment::kQuestion}, {true, Moment::kPlay},
                        {true, Moment::kQuestion}};
  std::vector<std::unique_ptr<DeafPipe>> pipes;
  std::vector<std::unique_ptr<KilledRun>> runs;
  for (const Case& c : cases) {
    pipes.push_back(std::make_unique<DeafPipe>(c.full));
    ASSERT_GE(pipes.back()->writer(), 0);
    runs.push_back(std::make_unique<KilledRun>(c.moment, 0, Descriptors{{2, pipes.back()->writer()}}));
    ASSERT_FALSE(runs.back()->server.name().empty()) << runs.back()->server.failure();
  }
  for (size_t i = 0; i < runs.size(); ++i) {
    KilledRun& run = *runs[i];
    const std::string which = std::string("standard error a pipe ") +
                              (cases[i].full ? "full and never read" : "whose reader has gone") +
                              ", the display killed " + Name(run.moment) + "\n";
    ASSERT_TRUE(run.KillAtMoment()) << which << "the moment had not come after " << run.waited << "\n" << run.Output();
    Ending ending = WaitForEnding(run.game, kRunEnds);
    ASSERT_TRUE(ending.ended) << which << "the game, its display gone, was " << Describe(ending) << "\n"
                              << run.Output();
    ASSERT_TRUE(WIFEXITED(ending.status)) << which << "ended by signal " << WTERMSIG(ending.status) << "\n"
                                          << run.Output();
    EXPECT_EQ(WEXITSTATUS(ending.status), kExitDisplayFailed) << which << run.Output();
    std::cout << which << "ended " << ending.took.count() << " ms after its display went\n";
  }
}

// The game as a background job of a shell of the test's own, its standard
// error on the shell's terminal (a pseudo-terminal), which stops the output
// of a background job (stty tostop). The shell leads the terminal's
// session from its foreground; it hands on the game's process id, then its
// wait status when the game ends or is stopped.
class BackgroundJob {
 public:
  BackgroundJob(const std::string& display, const fs::path& home, const std::vector<std::string>& args) {
    int report[2];
    if (openpty(&terminal_, &device_, nullptr, nullptr, nullptr) != 0 || pipe2(report, O_CLOEXEC) != 0) {
      failure_ = "no terminal or pipe for the shell";
      return;
    }
    const int terminal = device_;
    shell_ = fork();
    if (shell_ == 0) {
      close(report[0]);
      termios modes{};
      if (setsid() < 0 || ioctl(terminal, TIOCSCTTY, 0) != 0 || tcgetattr(terminal, &modes) != 0) _exit(1);
      modes.c_lflag |= TOSTOP;
      if (tcsetattr(terminal, TCSANOW, &modes) != 0) _exit(1);
      pid_t game = fork();
      if (game == 0) {
        setpgid(0, 0);
        ExecGame(display, home, home / "out.txt", args, {}, {{2, terminal}});
      }
      setpgid(game, game);  // as a shell does: whichever call comes first
      int status = 0;
      (void)!write(report[1], &game, sizeof game);
      while (waitpid(game, &status, WUNTRACED) < 0 && errno == EINTR) {
      }
      (void)!write(report[1], &status, sizeof status);
      _exit(0);
    }
    // The terminal's device stays open here too, so that what the game wrote
    // stays readable after it ended.
    close(report[1]);
    report_ = report[0];
    Deadline deadline(kWindowComes);
    if (shell_ > 0 && !Read(&game_, deadline.Left())) {
      game_ = -1;
      failure_ = "the shell handed on no process id of the game within " + deadline.Told();
    }
  }
  ~BackgroundJob() {
    if (game_ > 0) kill(game_, SIGKILL);  // the shell's to wait for
    KillGame(shell_);
    for (int fd : {terminal_, device_, report_}) {
      if (fd >= 0) close(fd);
    }
  }
  BackgroundJob(const BackgroundJob&) = delete;
  BackgroundJob& operator=(const BackgroundJob&) = delete;

  pid_t game() const { return game_; }
  // Why the shell did not start the game.
  const std::string& failure() const { return failure_; }
  // How the game ended, or that it was stopped, waited for up to `limit`.
  Ending WaitForEnding(std::chrono::milliseconds limit) {
    Ending ending;
    Deadline deadline(limit);
    ending.ended = Read(&ending.status, deadline.Left());
    if (ending.ended && !WIFSTOPPED(ending.status)) game_ = -1;
    ending.took = deadline.Waited();
    return ending;
  }
  // What the game wrote on the terminal so far.
  std::string Terminal() const {
    std::string text;
    char buffer[4096];
    pollfd ready{terminal_, POLLIN, 0};
    for (ssize_t n; poll(&ready, 1, 0) == 1 && (n = read(terminal_, buffer, sizeof buffer)) > 0;) {
      text.append(buffer, n);
    }
    return text;
  }

 private:
  template <typename T>
  bool Read(T* value, std::chrono::milliseconds limit) const {
    pollfd ready{report_, POLLIN, 0};
    return poll(&ready, 1, int(limit.count())) == 1 && read(report_, value, sizeof *value) == sizeof *value;
  }

  std::string failure_;
  int terminal_ = -1;  // the side the test reads
  int device_ = -1;    // the side the game writes into
  int report_ = -1;
  pid_t shell_ = -1;
  pid_t game_ = -1;
};

// A background job on a terminal that stops a background job's output is
// stopped by its first write there (SIGTTOU): the end on a lost display was
// stopped by its line and never ended. Its line is written and the run ends
// with 3.
TEST(DisplayLost, ABackgroundJobOnATerminalThatStopsItsOutputStillEnds) {
  ASSERT_TRUE(fs::exists(kContent + "/img.mgd")) << "the build makes the demo content";
  XServer server(false);
  ASSERT_FALSE(server.name().empty()) << server.failure();
  core_test::TempDir dir;
  const fs::path dump = dir.path() / "200.json";
  BackgroundJob job(server.name(), dir.path(),
                    {"--window-scale", "1", "--frames", "100000", "--data", MakeWork(dir.path()).string(),
                     "--dump-state", "200:" + dump.string()});
  ASSERT_GT(job.game(), 0) << "the shell did not start the game: " << job.failure();
  Deadline deadline(kFrameComes);
  while (!fs::exists(dump) && Running(job.game()) && !deadline.Passed()) {
    std::this_thread::sleep_for(10ms);
  }
  ASSERT_TRUE(fs::exists(dump)) << "the game had not played to frame 200 after " << deadline.Told() << "\n"
                                << core_test::ReadBytes(dir.path() / "out.txt") << job.Terminal();
  const std::string socket = "/tmp/.X11-unix/X" + server.name().substr(1);
  ASSERT_TRUE(fs::exists(socket));
  server.Kill();
  EXPECT_FALSE(fs::exists(socket)) << "the killed server's socket was left behind";
  Ending ending = job.WaitForEnding(kRunEnds);
  const std::string terminal = job.Terminal();
  EXPECT_EQ(Describe(ending), "exit code 3") << core_test::ReadBytes(dir.path() / "out.txt") << terminal;
  // The terminal turns each line break into a carriage return and a break.
  EXPECT_NE(terminal.find("lanterns: the display was lost: the game ends\r\n"), std::string::npos) << terminal;
  std::cout << "ended " << ending.took.count() << " ms after its display went\n";
}

// An 8-bit screen has no visual a renderer can use: the start says so in
// its own words, with SDL's reason, and ends with 3.
TEST(DisplayLost, AScreenTheGameCannotDrawOnEndsTheStartInItsOwnWords) {
  ASSERT_TRUE(fs::exists(kContent + "/img.mgd")) << "the build makes the demo content";
  XServer server(false, "800x600x8");
  ASSERT_FALSE(server.name().empty()) << server.failure();
  core_test::TempDir dir;
  pid_t game = StartGame(server.name(), dir.path(), dir.path() / "out.txt",
                         {"--window-scale", "1", "--frames", "100", "--data", MakeWork(dir.path()).string()});
  Ending ending = WaitForEnding(game, kRunEnds);
  const std::string output = core_test::ReadBytes(dir.path() / "out.txt");
  ASSERT_TRUE(ending.ended) << "the start was " << Describe(ending) << "\n" << output;
  ASSERT_TRUE(WIFEXITED(ending.status)) << output;
  EXPECT_EQ(WEXITSTATUS(ending.status), kExitDisplayFailed) << output;
  EXPECT_EQ(output.rfind("lanterns: the game window", 0), 0u) << output;
  EXPECT_NE(output.find(" could not be made: "), std::string::npos) << output;
  EXPECT_EQ(output.find('\n'), output.size() - 1) << "one line:\n" << output;
}

// A SIGSEGV or SIGBUS that was sent (by kill, a watchdog or a crash
// reporter) has no faulting instruction behind it: the display's fault
// handler hands it on at once, and the game ends by it as a run without a
// window does (under the sanitizers, whose action reports it and exits).
TEST(DisplayLost, AFaultSignalThatWasSentEndsTheGameByThatSignal) {
  ASSERT_TRUE(fs::exists(kContent + "/img.mgd")) << "the build makes the demo content";
  struct Case {
    Moment moment;
    int signal;
    const char* report;  // the sanitizer's
  };
  const Case cases[] = {{Moment::kPlay, SIGSEGV, "AddressSanitizer: SEGV"},
                        {Moment::kPlay, SIGBUS, "AddressSanitizer: BUS"},
                        {Moment::kQuestion, SIGSEGV, "AddressSanitizer: SEGV"},
                        {Moment::kQuestion, SIGBUS, "AddressSanitizer: BUS"}};
  std::vector<std::unique_ptr<KilledRun>> runs;
  for (const Case& c : cases) {
    runs.push_back(std::make_unique<KilledRun>(c.moment, 0));
    ASSERT_FALSE(runs.back()->server.name().empty()) << runs.back()->server.failure();
  }
  for (size_t i = 0; i < runs.size(); ++i) {
    KilledRun& run = *runs[i];
    const std::string which = std::string(strsignal(cases[i].signal)) + " sent " + Name(run.moment) + "\n";
    ASSERT_TRUE(run.ReachMoment()) << which << "the moment had not come after " << run.waited << "\n" << run.Output();
    kill(run.game, cases[i].signal);
    Ending ending = WaitForEnding(run.game, kRunEnds);
    ASSERT_TRUE(ending.ended) << which << "the game was " << Describe(ending) << "\n"
                              << ThreadWaits(run.game) << run.Output();
#ifdef __SANITIZE_ADDRESS__
    EXPECT_NE(run.Output().find(cases[i].report), std::string::npos) << which << run.Output();
#else
    ASSERT_TRUE(WIFSIGNALED(ending.status)) << which << "exit " << WEXITSTATUS(ending.status) << "\n"
                                            << run.Output();
    EXPECT_EQ(WTERMSIG(ending.status), cases[i].signal) << which << run.Output();
#endif
    std::cout << which << "ended " << ending.took.count() << " ms after the signal\n";
  }
}

// A display that is named but cannot be opened (a stale DISPLAY left by a
// session that ended) is named, with SDL's reason, where a start with no
// display named at all is told of --headless; both end with 2.
TEST(DisplayLost, ADisplayNamedButNotThereIsNamed) {
  ASSERT_TRUE(fs::exists(kContent + "/img.mgd")) << "the build makes the demo content";
  int number = 9000;
  while (fs::exists("/tmp/.X11-unix/X" + std::to_string(number)) || fs::exists("/tmp/.X" + std::to_string(number) + "-lock")) {
    ++number;
  }
  const std::string x = ":" + std::to_string(number);
  core_test::TempDir dir;
  const std::string wayland = (dir.path() / "no-compositor").string();
  struct Case {
    Environment environment;
    std::string line;
  };
  const Case cases[] = {
      {{}, "lanterns: the display DISPLAY=" + x + " could not be opened: "},
      {{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", wayland}},
       "lanterns: the display WAYLAND_DISPLAY=" + wayland + " could not be opened: "},
      {{{"WAYLAND_DISPLAY", wayland}},
       "lanterns: the display DISPLAY=" + x + " and WAYLAND_DISPLAY=" + wayland + " could not be opened: "},
      {{{"DISPLAY", ""}}, "lanterns: no display to open the window on: --headless runs without one\n"},
      // Named whole and as given, however long, in UTF-8 or with a line break.
      {{{"DISPLAY", x + "." + std::string(5000, '0')}},
       "lanterns: the display DISPLAY=" + x + "." + std::string(5000, '0') + " could not be opened: "},
      {{{"DISPLAY", x + "é日"}},
       "lanterns: the display DISPLAY=" + x + "é日 could not be opened: "},
      {{{"DISPLAY", x + "\n" + kLostLine}},
       "lanterns: the display DISPLAY=" + x + "\\nlanterns: the display was lost: the game ends\\n could not be opened: "},
  };
  const fs::path work = MakeWork(dir.path());
  for (const Case& c : cases) {
    pid_t game = StartGame(x, dir.path(), dir.path() / "out.txt",
                           {"--window-scale", "1", "--frames", "100", "--data", work.string()}, c.environment);
    Ending ending = WaitForEnding(game, kRunEnds);
    const std::string output = core_test::ReadBytes(dir.path() / "out.txt");
    ASSERT_TRUE(ending.ended) << "the start was " << Describe(ending) << "\n" << output;
    ASSERT_TRUE(WIFEXITED(ending.status)) << output;
    EXPECT_EQ(WEXITSTATUS(ending.status), kExitNoDisplay) << output;
    EXPECT_EQ(output.rfind(c.line, 0), 0u) << "expected: " << c.line << "\n" << output;
    if (c.line.back() != '\n') {
      EXPECT_GT(output.size(), c.line.size() + 1) << "SDL's reason follows:\n" << output;
    }
    EXPECT_EQ(output.find('\n'), output.size() - 1) << "one line:\n" << output;
  }
}

}  // namespace
