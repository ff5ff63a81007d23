// A windowed game started with standard descriptors closed, as some
// launchers and daemons start programs. Unheld, the display's connection
// took the lowest free number, 2 say, and the first message (here the one
// that says there is no audio device) went into the X connection: the game
// froze in the GL library's swap and ignored SIGTERM. And one whose output
// streams go into a pipe whose reader has gone (`2>&1 | true`): that first
// message ended the game by SIGPIPE, where a line that cannot be written is
// dropped and play goes on.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "game/core_fixture.h"
#include "scenario/window_scenario.h"

namespace {

using namespace window_scenario;

const std::string kContent = std::string(LANTERNS_BUILD_DIR) + "/content";

TEST(WindowStreams, AGameWhoseStandardDescriptorsAreClosedOrUnreadPlaysToItsEnd) {
  ASSERT_TRUE(fs::exists(kContent + "/img.mgd")) << "the build makes the demo content";
  int unread[2];
  ASSERT_EQ(pipe2(unread, O_CLOEXEC), 0);
  close(unread[0]);
  struct Case {
    const char* name;
    Descriptors descriptors;
  };
  const Case cases[] = {{"2 closed", {{2, -1}}},
                        {"1 and 2 closed", {{1, -1}, {2, -1}}},
                        {"0, 1 and 2 closed", {{0, -1}, {1, -1}, {2, -1}}},
                        {"0 closed", {{0, -1}}},
                        {"1 and 2 into a pipe whose reader has gone", {{1, unread[1]}, {2, unread[1]}}}};
  struct Run {
    XServer server{false};
    core_test::TempDir dir;
    pid_t game = -1;
    ~Run() { KillGame(game); }
  };
  std::vector<std::unique_ptr<Run>> runs;
  for (const Case& c : cases) {
    auto run = std::make_unique<Run>();
    ASSERT_FALSE(run->server.name().empty()) << run->server.failure();
    const fs::path work = MakeWork(run->dir.path());
    // An audio driver that cannot start: its message is the first line the
    // game writes, once the display is connected.
    run->game = StartGame(run->server.name(), run->dir.path(), run->dir.path() / "out.txt",
                          {"--window-scale", "1", "--frames", "300", "--data", work.string(), "--dump-state",
                           "300:" + (run->dir.path() / "300.json").string()},
                          {{"SDL_AUDIODRIVER", "none-here"}}, c.descriptors);
    runs.push_back(std::move(run));
  }
  close(unread[1]);  // each game holds its own
  // Five windowed runs at once: beside a load of 99 on 8 cores they were
  // still going after 120 s, each thread waiting or drawing. Each is waited
  // for as long as kRunEnds allows: only a run that hangs reaches it.
  for (size_t i = 0; i < runs.size(); ++i) {
    Run& run = *runs[i];
    Ending ending = WaitForEnding(run.game, kRunEnds);
    const std::string output = core_test::ReadBytes(run.dir.path() / "out.txt");
    EXPECT_EQ(Describe(ending), "exit code 0") << cases[i].name << "\n"
                                               << (ending.ended ? "" : ThreadWaits(run.game)) << output;
    EXPECT_TRUE(fs::exists(run.dir.path() / "300.json")) << cases[i].name << "\n" << output;
    std::cout << cases[i].name << ": ended " << ending.took.count() << " ms after the wait began\n";
  }
}

}  // namespace
