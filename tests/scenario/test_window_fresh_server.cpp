// Windowed starts on an X server that no other client holds, as xvfb-run
// gives: such a server resets whenever its last client leaves. A start that
// let go of the display between the display check, the window-size question
// and the game window could meet the server mid-reset and go on with a video
// driver that shows nothing. Each start here gets a server of its own, and
// the test stays off it while the game starts (a client of the test's would
// keep it from resetting); then the game's window, found by its process id,
// must be there. Starts run a few at a time: the reset is met on a busy
// machine. The window's close must end the game with 0; how soon is
// reported, not bounded: a close that lands in the start-up load is honoured
// when the load is over, which a busy machine holds for most of a minute.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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
const char kQuestionTitle[] = "ウインドウサイズ選択";
const char kGameTitle[] = "Wandering Lanterns";
constexpr int kStarts = 20;  // of each kind
constexpr int kAtOnce = 4;
// Beside a load of 60 (two busy loops a core and other builds), the load took
// up to 53 s and a close in it was honoured up to 55 s later: frame 30 and
// the end after the close are waited for as long as kFrameComes and
// kRunEnds allow, which only a game that never gets there reaches.
// After each answer typed, frame 30 is waited for this long before the
// question is looked for again (and, still shown, answered again).
constexpr auto kAnswerTaken = 100s;

// One windowed start: its own X server, folders and game.
struct Start {
  explicit Start(bool ask) {
    MakeWork(dir.path());
    std::vector<std::string> args{"--frames", "100000", "--data", Work().string(), "--dump-state",
                                  "30:" + Dump().string()};
    if (!ask) args.insert(args.end(), {"--window-scale", "1"});
    if (!server.name().empty()) game = StartGame(server.name(), dir.path(), dir.path() / "out.txt", args);
  }
  ~Start() { KillGame(game); }
  fs::path Work() const { return dir.path() / "work"; }
  fs::path Dump() const { return dir.path() / "30.json"; }
  std::string Output() const { return core_test::ReadBytes(dir.path() / "out.txt"); }
  // Waits up to `limit` for the frame-30 dump: the game's start is over.
  // Where it did not come (in time, or before the game ended), `waited`
  // tells how long it was waited for.
  bool WaitForDump(std::chrono::milliseconds limit) {
    Deadline deadline(limit);
    for (; !deadline.Passed(); std::this_thread::sleep_for(20ms)) {
      if (fs::exists(Dump())) return true;
      if (!Running(game)) break;
    }
    waited = deadline.Told();
    return false;
  }
  // Answers the question with Return. On a loaded machine the focus can
  // time out before the window takes it, and xdotool then types nothing: a
  // question still shown is answered again.
  void Answer() {
    std::string command;
    constexpr int kAttempts = 5;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
      ASSERT_TRUE(server.Connect()) << server.failure();
      // After an answer the question, if still shown, is found at once: a
      // short look that finds none is the answer taken.
      Window question = server.WaitForWindow(game, kQuestionTitle, attempt == 0 ? kWindowComes : 1s);
      server.Disconnect();  // the game's move from question to window is its own
      if (attempt > 0 && question == 0) return;
      ASSERT_NE(question, 0u) << "no window of this server showed the question within " << server.waited() << "\n"
                              << Output();
      command = "DISPLAY=" + server.name() + " xdotool windowfocus --sync " + std::to_string(question) +
                " key Return";
      if (std::system(command.c_str()) == 0 && WaitForDump(kAnswerTaken)) return;
    }
    FAIL() << "the question was still shown after " << kAttempts << " answers, each followed by a wait of up to "
           << kAnswerTaken.count() << " s for frame 30: " << command;
  }

  XServer server{false};
  core_test::TempDir dir;
  pid_t game = -1;
  std::string waited;  // by the last WaitForDump that saw no dump
};

void RequireGameWindows(bool ask) {
  ASSERT_TRUE(fs::exists(kContent + "/img.mgd")) << "the build makes the demo content";
  ASSERT_EQ(std::system("command -v xdotool > /dev/null"), 0) << "xdotool is installed by scripts/setup";
  const char* how = ask ? "through the question" : "at --window-scale 1";
  std::chrono::milliseconds slowest{0};
  std::string slowestStart;
  for (int first = 0; first < kStarts; first += kAtOnce) {
    std::vector<std::unique_ptr<Start>> starts;
    for (int i = first; i < first + kAtOnce && i < kStarts; ++i) {
      starts.push_back(std::make_unique<Start>(ask));
      ASSERT_FALSE(starts.back()->server.name().empty()) << starts.back()->server.failure();
    }
    for (size_t i = 0; i < starts.size(); ++i) {
      Start& start = *starts[i];
      const std::string which = "start " + std::to_string(first + i + 1) + " " + how + "\n";
      if (ask) {
        Deadline deadline(kWindowComes);
        while (!WaitsForAnAnswer(start.game) && Running(start.game) && !deadline.Passed()) {
          std::this_thread::sleep_for(50ms);
        }
        ASSERT_TRUE(WaitsForAnAnswer(start.game)) << which << "the question did not wait for an answer within "
                                                  << deadline.Told() << "\n"
                                                  << start.Output();
        start.Answer();
        if (::testing::Test::HasFatalFailure()) return;
      }
      if (!start.WaitForDump(kFrameComes)) {
        const std::string state =
            Running(start.game) ? ThreadWaits(start.game) : Describe(WaitForEnding(start.game)) + "\n";
        FAIL() << which << "frame 30 had not come after " << start.waited << ": " << state << start.Output();
      }
      ASSERT_TRUE(start.server.Connect()) << start.server.failure();
      // Shown by frame 30: the wait ends at once, where the window is there.
      Window game = start.server.WaitForWindow(start.game, kGameTitle);
      EXPECT_NE(game, 0u) << which << "the game runs with no window on the server within " << start.server.waited()
                          << "\n"
                          << start.Output();
      if (game == 0) continue;
      start.server.Close(game);
      Ending ending = WaitForEnding(start.game);
      if (ending.ended && ending.took > slowest) slowest = ending.took, slowestStart = which;
      EXPECT_EQ(Describe(ending), "exit code 0")
          << which << ending.took.count() << " ms after the close\n"
          << (ending.ended ? "" : ThreadWaits(start.game)) << start.Output();
    }
  }
  std::cout << "the slowest start ended " << slowest.count() << " ms after its close: " << slowestStart;
}

TEST(WindowOnAFreshServer, EveryStartAtScaleOneShowsTheGameWindow) { RequireGameWindows(false); }

TEST(WindowOnAFreshServer, EveryStartThroughTheQuestionShowsTheGameWindow) { RequireGameWindows(true); }

}  // namespace
