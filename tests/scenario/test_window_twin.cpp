// The game as a player runs it: in a real window on an X server of the
// test's own, drawn by one of the renderers SDL offers there, beside its
// headless twin with the same seed and scripted input. Game logic runs once
// per main-loop pass whatever the clock, so the twins reach the same state
// on the same frames; their pictures of those frames agree but for the
// frame-rate read-out (it measures the wall clock) and a small share of
// pixels where a renderer's blending rounds differently. What the window
// shows is what a screenshot of the windowed run holds.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "scenario/arena_scenario.h"
#include "scenario/title_scenario.h"
#include "scenario/window_scenario.h"

namespace {

using namespace arena_scenario;
using namespace window_scenario;

constexpr int kSeed = 7;

// The frame-rate read-out at (1228, 700), its edge included.
constexpr int kReadoutX = 1216, kReadoutY = 692;
// A pixel differs when a channel is further off than this; a share of at
// most kMaxShare of the pixels may differ.
constexpr int kTolerance = 8;
constexpr double kMaxShare = 0.005;

// Whether SDL makes the renderer `name` for a window on `display` when asked
// the way the game asks: SDL falls back to another renderer silently, so a
// run with the name set would not show that it drew with something else.
bool RendererAvailable(const std::string& display, const std::string& name) {
  pid_t pid = fork();
  if (pid == 0) {
    setenv("DISPLAY", display.c_str(), 1);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, name.c_str());
    if (SDL_Init(SDL_INIT_VIDEO) != 0) _exit(1);
    SDL_Window* window = SDL_CreateWindow("probe", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE) : nullptr;
    SDL_RendererInfo info{};
    _exit(renderer && SDL_GetRendererInfo(renderer, &info) == 0 && name == info.name ? 0 : 1);
  }
  int status = 0;
  return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The state of a dump without the clock reading.
std::string StateOf(const std::string& json) {
  return std::regex_replace(json, std::regex("\"tickMs\": [0-9]+"), "\"tickMs\": 0");
}

// Shares of the pixels outside the read-out that differ at all, and by more
// than the tolerance in a channel.
struct Difference {
  double any = 0, beyond = 0;
};
Difference Compare(const Picture& a, const Picture& b) {
  int any = 0, beyond = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      if (x >= kReadoutX && y >= kReadoutY) continue;
      uint32_t p = a.pixels[size_t(y) * a.width + x], q = b.pixels[size_t(y) * b.width + x];
      int most = 0;
      for (int shift = 0; shift < 24; shift += 8) {
        most = std::max(most, std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)));
      }
      any += most > 0;
      beyond += most > kTolerance;
    }
  }
  double pixels = double(a.width) * a.height;
  return {any / pixels, beyond / pixels};
}

class WindowTwin : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    ASSERT_NE(server_.connection(), nullptr) << "Xvfb (package xvfb, installed by scripts/setup) did not start";
    if (!RendererAvailable(server_.name(), GetParam())) {
      GTEST_SKIP() << "SDL cannot make the " << GetParam() << " renderer on this X server: not tested";
    }
  }
  void TearDown() override {
    KillGame(window_);
    KillGame(twin_);
  }

  // Both twins with the slot `words`, the input and the frames to take (the
  // windowed one also takes the screenshots `windowShots`).
  void Start(const std::vector<int32_t>& words, int frames, const std::string& input, const std::vector<int>& taken,
             const std::vector<int>& windowShots = {}) {
    WriteSlotFile(headless_.SaveFolder(), words);
    WriteSlotFile(windowed_.SaveFolder(), words);
    std::vector<std::string> args = Arguments(windowed_, frames, input, taken);
    for (int f : windowShots) {
      args.insert(args.end(), {"--screenshot", std::to_string(f) + ":" + windowed_.Shot(f).string()});
    }
    window_ = StartGame(server_.name(), windowed_.Home(), windowed_.Out("log.txt"), args,
                        {{"SDL_RENDER_DRIVER", GetParam()}});
    twin_ = StartGame("", headless_.Home(), headless_.Out("log.txt"), Arguments(headless_, frames, input, taken));
  }
  // Fails unless both twins end well.
  void Finish() {
    EXPECT_EQ(WaitForExit(twin_, 300s), 0) << core_test::ReadBytes(headless_.Out("log.txt"));
    // Paced at 60 frames a second after a start-up load of a few seconds.
    ASSERT_EQ(WaitForExit(window_, 300s), 0) << core_test::ReadBytes(windowed_.Out("log.txt"));
  }

  // What the window shows once the windowed twin has saved the screenshot
  // of frame `first`: the game is stopped while the picture is read.
  std::vector<uint32_t> GrabAfter(int first) {
    Window window = server_.WaitForWindow(window_, "Wandering Lanterns");
    for (auto end = std::chrono::steady_clock::now() + 300s;
         !fs::exists(windowed_.Shot(first)) && std::chrono::steady_clock::now() < end;) {
      std::this_thread::sleep_for(1ms);
    }
    kill(window_, SIGSTOP);
    std::vector<uint32_t> shown = window ? server_.Grab(window) : std::vector<uint32_t>{};
    kill(window_, SIGCONT);
    return shown;
  }
  fs::path WindowShot(int f) const { return windowed_.Shot(f); }

  // Frame `f` of the twins: the same state, and pictures that agree.
  void ExpectTwins(int f) {
    EXPECT_EQ(StateOf(windowed_.Json(f)), StateOf(headless_.Json(f))) << "frame " << f;
    Picture window = ReadPicture(windowed_.Shot(f)), twin = ReadPicture(headless_.Shot(f));
    ASSERT_EQ(window.width, 1280) << windowed_.Shot(f);
    ASSERT_EQ(twin.width, 1280) << headless_.Shot(f);
    Difference d = Compare(window, twin);
    std::printf("%s renderer, frame %d: %.4f %% of the pixels differ, %.4f %% by more than %d\n", GetParam(), f,
                d.any * 100, d.beyond * 100, kTolerance);
    EXPECT_LE(d.beyond, kMaxShare) << GetParam() << " renderer, frame " << f;
  }

  std::string Json(int f) const { return headless_.Json(f); }

 private:
  static std::vector<std::string> Arguments(const TitleRun& run, int frames, const std::string& input,
                                            const std::vector<int>& taken) {
    std::ofstream(run.Out("input.txt")) << input;
    std::vector<std::string> args{"--window-scale", "1", "--seed", std::to_string(kSeed), "--frames",
                                  std::to_string(frames), "--data", run.WorkFolder().string(),
                                  "--input", run.Out("input.txt").string()};
    for (int f : taken) {
      args.insert(args.end(), {"--screenshot", std::to_string(f) + ":" + run.Shot(f).string(), "--dump-state",
                               std::to_string(f) + ":" + run.Dump(f).string()});
    }
    return args;
  }

  XServer server_;
  TitleRun headless_, windowed_;
  pid_t window_ = -1, twin_ = -1;
};

TEST_P(WindowTwin, TheDataSelectsTextAndAStageFrameOfBlockZeroAndTheWindowShowsWhatItsScreenshotsHold) {
  // Continue a slot saved at the left end of block 0 and walk right.
  std::string input = ContinueFirstSlotInput();
  input += std::to_string(kContinuePlay + 13) + "-" + std::to_string(kContinuePlay + 28) + " key RIGHT\n";
  const int dataSelect = kSkipMovie + 18, stage = kContinuePlay + 38;
  // During the walk the window is read, and it shows one of these frames.
  const std::vector<int> walk = FramesEvery(kContinuePlay + 13, kContinuePlay + 24, 1);
  Start(SavedSlotWords(0, 0), stage + 1, input, {dataSelect, stage}, walk);
  std::vector<uint32_t> shown = GrabAfter(walk.front());
  Finish();
  ASSERT_FALSE(HasFatalFailure());

  EXPECT_EQ(Field(Json(dataSelect), "scene"), 0) << Json(dataSelect);
  EXPECT_EQ(Field(Json(stage), "scene"), 1) << Json(stage);
  EXPECT_EQ(Field(Json(stage), "stage.block"), 0) << Json(stage);
  ExpectTwins(dataSelect);
  ExpectTwins(stage);

  ASSERT_EQ(shown.size(), size_t(1280) * 720) << "the window could not be read";
  int match = 0;
  for (int f : walk) {
    std::vector<uint32_t> saved = ReadPicture(WindowShot(f)).pixels;
    for (uint32_t& p : saved) p &= 0xFFFFFFu;
    if (saved == shown) match = f;
  }
  EXPECT_NE(match, 0) << "the window shows none of the screenshots of frames " << walk.front() << ".." << walk.back();
  std::printf("%s renderer: the window showed the screenshot of frame %d\n", GetParam(), match);
}

TEST_P(WindowTwin, ABossFight) {
  // From the right end of block 3 into the arena of block 5, through the
  // talk, then slashes across the arena.
  std::vector<int32_t> words = SavedSlotWords(3, 1);
  words[2] = 120;  // life
  AddFightingStats(words);
  const int end = kFightFrom + 60;
  std::string input = WalkIntoArenaInput() + SweepInput(kFightFrom, end, 20, 10, 2);
  const std::vector<int> frames{kFightFrom + 5, kFightFrom + 45};
  Start(words, end, input, frames);
  Finish();
  ASSERT_FALSE(HasFatalFailure());

  for (int f : frames) {
    EXPECT_EQ(Field(Json(f), "boss.phase"), 3) << "fighting " << Json(f);
    ExpectTwins(f);
  }
}

INSTANTIATE_TEST_SUITE_P(Renderers, WindowTwin, ::testing::Values("software", "opengl", "opengles2"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
