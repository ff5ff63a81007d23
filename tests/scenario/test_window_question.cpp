// The window-size question in a real window, on an X server of the test's
// own (Xvfb): keys sent with xdotool answer it and the game window follows
// in the chosen size; closing it ends the program at once with code 0.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>

#include "game/core_fixture.h"
#include "scenario/window_scenario.h"

namespace {

using namespace window_scenario;

const std::string kContent = std::string(LANTERNS_BUILD_DIR) + "/content";
const char kQuestionTitle[] = "ウインドウサイズ選択";
const char kGameTitle[] = "Wandering Lanterns";

class WindowQuestion : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(kContent + "/img.mgd")) << "the build makes the demo content";
    ASSERT_NE(server_.connection(), nullptr) << server_.failure();
    ASSERT_EQ(std::system("command -v xdotool > /dev/null"), 0) << "xdotool is installed by scripts/setup";
    MakeWork(data_.path());
  }
  void TearDown() override { KillGame(game_); }
  fs::path Work() const { return data_.path() / "work"; }

  // The game, windowed, for `frames` frames once it runs.
  void Start(int frames) {
    game_ = StartGame(server_.name(), data_.path(), data_.path() / "out.txt",
                      {"--frames", std::to_string(frames), "--data", Work().string()});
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
      else command = "no window titled " + title + " within " + server_.waited();
    }
    ASSERT_EQ(result, 0) << command;
  }
  // How the program ended ("exit code 0"), waited for as long as kRunEnds
  // allows: a loaded machine may be slow to play the frames out.
  std::string HowItEnded() { return Describe(WaitForEnding(game_)); }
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
    ASSERT_NE(server_.WaitForWindow(game_, kQuestionTitle), 0u)
        << c.keys << ": no question within " << server_.waited() << "\n"
        << Output();
    Keys(kQuestionTitle, c.keys);
    Window game = server_.WaitForWindow(game_, kGameTitle);
    ASSERT_NE(game, 0u) << c.keys << ": no game window within " << server_.waited() << "\n" << Output();
    EXPECT_EQ(server_.Size(game), std::make_pair(c.width, c.height)) << c.keys;
    server_.Close(game);
    EXPECT_EQ(HowItEnded(), "exit code 0") << c.keys << Output();
  }
}

TEST_F(WindowQuestion, EscapeGivesNoAnswerAndClosingEndsTheProgramBeforeAnythingIsWritten) {
  Start(90);
  ASSERT_NE(server_.WaitForWindow(game_, kQuestionTitle), 0u)
      << "no question within " << server_.waited() << "\n"
      << Output();
  Keys(kQuestionTitle, "Escape");
  std::this_thread::sleep_for(500ms);
  Window question = server_.WaitForWindow(game_, kQuestionTitle);
  ASSERT_NE(question, 0u) << "still asking: no question within " << server_.waited();
  server_.Close(question);
  EXPECT_EQ(HowItEnded(), "exit code 0") << Output();
  EXPECT_FALSE(fs::exists(data_.path() / "MOSSGATE_LABS")) << "no save folder";
  EXPECT_FALSE(fs::is_symlink(Work() / "SaveData.lnk")) << "no link in the working folder";
}

}  // namespace
