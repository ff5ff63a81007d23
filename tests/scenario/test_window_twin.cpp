// The game as a player runs it: in real windows on an X server of the
// test's own, drawn by each renderer SDL offers there, beside a headless
// twin with the same seed and scripted input. Game logic runs once
// per main-loop pass whatever the clock, so the twins reach the same state
// on the same frames; their pictures of those frames agree but for the
// frame-rate read-out (it measures the wall clock) and a small share of
// pixels where a renderer's blending rounds differently. What the window
// shows is what a screenshot of the windowed run holds.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <deque>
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
// The runs' ends: up to 820 frames, paced at 60 a second, in three windows
// and a headless twin at once. Twice kRunEnds, which only a hang reaches.
constexpr auto kPlayedOut = 2 * kRunEnds;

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

// The renderers SDL has under X11; each window runs on one of them.
const char* const kRenderers[] = {"software", "opengl", "opengles2"};

// One headless run and, beside it, one windowed run on each renderer that SDL
// makes here, all at once. Each window has an X server to itself: a window
// that loses the focus to another pauses once the title's movie has ended.
class WindowTwins : public ::testing::Test {
 protected:
  struct Windowed {
    std::string renderer;
    XServer server;
    TitleRun run;
    pid_t pid = -1;
    Window window = 0;
    std::vector<uint32_t> shown;  // read from the window during the run
    std::string unread;           // why nothing was
  };

  void SetUp() override {
    for (const char* renderer : kRenderers) {
      Windowed& w = windows_.emplace_back();
      ASSERT_NE(w.server.connection(), nullptr) << w.server.failure();
      w.renderer = renderer;
      if (!RendererAvailable(w.server.name(), renderer)) {
        std::printf("SDL cannot make the %s renderer on this X server: not tested\n", renderer);
        windows_.pop_back();
      }
    }
    ASSERT_FALSE(windows_.empty()) << "no renderer";
  }
  void TearDown() override {
    for (Windowed& w : windows_) KillGame(w.pid);
    KillGame(twin_);
  }

  // Every run with the slot `words`, the input and the frames to take; the
  // windowed ones also take the screenshots `windowShots` and, once the
  // first of them is saved, are stopped while their window is read.
  void Run(const std::vector<int32_t>& words, int frames, const std::string& input, const std::vector<int>& taken,
           const std::vector<int>& windowShots = {}) {
    WriteSlotFile(headless_.SaveFolder(), words);
    for (Windowed& w : windows_) {
      WriteSlotFile(w.run.SaveFolder(), words);
      std::vector<std::string> args = Arguments(w.run, frames, input, taken);
      for (int f : windowShots) {
        args.insert(args.end(), {"--screenshot", std::to_string(f) + ":" + w.run.Shot(f).string()});
      }
      w.pid = StartGame(w.server.name(), w.run.Home(), w.run.Out("log.txt"), args, {{"SDL_RENDER_DRIVER", w.renderer}});
    }
    twin_ = StartGame("", headless_.Home(), headless_.Out("log.txt"), Arguments(headless_, frames, input, taken));
    if (!windowShots.empty()) ReadWindows(windowShots.front());
    EXPECT_EQ(Describe(WaitForEnding(twin_, kPlayedOut)), "exit code 0")
        << core_test::ReadBytes(headless_.Out("log.txt"));
    // Paced at 60 frames a second after a start-up load of a few seconds.
    for (Windowed& w : windows_) {
      ASSERT_EQ(Describe(WaitForEnding(w.pid, kPlayedOut)), "exit code 0")
          << w.renderer << "\n"
          << core_test::ReadBytes(w.run.Out("log.txt"));
    }
  }

  // Frame `f` of every window and the headless run: the same state, and
  // pictures that agree.
  void ExpectTwins(int f) {
    Picture twin = ReadPicture(headless_.Shot(f));
    ASSERT_EQ(twin.width, 1280) << headless_.Shot(f);
    for (const Windowed& w : windows_) {
      EXPECT_EQ(StateOf(w.run.Json(f)), StateOf(headless_.Json(f))) << w.renderer << " renderer, frame " << f;
      Picture window = ReadPicture(w.run.Shot(f));
      ASSERT_EQ(window.width, 1280) << w.run.Shot(f);
      Difference d = Compare(window, twin);
      std::printf("%s renderer, frame %d: %.4f %% of the pixels differ, %.4f %% by more than %d\n",
                  w.renderer.c_str(), f, d.any * 100, d.beyond * 100, kTolerance);
      EXPECT_LE(d.beyond, kMaxShare) << w.renderer << " renderer, frame " << f;
    }
  }

  std::string Json(int f) const { return headless_.Json(f); }

  std::deque<Windowed> windows_;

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

  // Reads each window as soon as its run has saved the screenshot of frame
  // `first`, the game stopped meanwhile. A window not read says why in
  // `unread`.
  void ReadWindows(int first) {
    for (Windowed& w : windows_) {
      w.window = w.server.WaitForWindow(w.pid, "Wandering Lanterns");
      if (!w.window) w.unread = "no window within " + w.server.waited();
    }
    size_t left = size_t(std::count_if(windows_.begin(), windows_.end(), [](const Windowed& w) { return w.window; }));
    Deadline deadline(kFrameComes);
    for (; left > 0 && !deadline.Passed(); std::this_thread::sleep_for(1ms)) {
      for (Windowed& w : windows_) {
        if (!w.shown.empty() || !w.window || !fs::exists(w.run.Shot(first))) continue;
        kill(w.pid, SIGSTOP);
        w.shown = w.server.Grab(w.window);
        kill(w.pid, SIGCONT);
        if (w.shown.empty()) w.window = 0, w.unread = "the server gave no picture of it";
        --left;
      }
    }
    for (Windowed& w : windows_) {
      if (w.window && w.shown.empty()) {
        w.unread = "frame " + std::to_string(first) + " not saved within " + deadline.Told();
      }
    }
  }

  TitleRun headless_;
  pid_t twin_ = -1;
};

TEST_F(WindowTwins, TheDataSelectsTextAndAStageFrameOfBlockZeroAndTheWindowShowsWhatItsScreenshotsHold) {
  // Continue a slot saved at the left end of block 0 and walk right.
  std::string input = ContinueFirstSlotInput();
  input += std::to_string(kContinuePlay + 13) + "-" + std::to_string(kContinuePlay + 28) + " key RIGHT\n";
  const int dataSelect = kSkipMovie + 18, stage = kContinuePlay + 38;
  // During the walk each window is read, and it shows one of these frames.
  const std::vector<int> walk = FramesEvery(kContinuePlay + 13, kContinuePlay + 24, 1);
  Run(SavedSlotWords(0, 0), stage + 1, input, {dataSelect, stage}, walk);
  ASSERT_FALSE(HasFatalFailure());

  EXPECT_EQ(Field(Json(dataSelect), "scene"), 0) << Json(dataSelect);
  EXPECT_EQ(Field(Json(stage), "scene"), 1) << Json(stage);
  EXPECT_EQ(Field(Json(stage), "stage.block"), 0) << Json(stage);
  ExpectTwins(dataSelect);
  ExpectTwins(stage);

  for (const Windowed& w : windows_) {
    ASSERT_EQ(w.shown.size(), size_t(1280) * 720) << w.renderer << ": the window could not be read: " << w.unread;
    int match = 0;
    for (int f : walk) {
      std::vector<uint32_t> saved = ReadPicture(w.run.Shot(f)).pixels;
      for (uint32_t& p : saved) p &= 0xFFFFFFu;
      if (saved == w.shown) match = f;
    }
    EXPECT_NE(match, 0) << w.renderer << ": the window shows none of the screenshots of frames " << walk.front()
                        << ".." << walk.back();
    std::printf("%s renderer: the window showed the screenshot of frame %d\n", w.renderer.c_str(), match);
  }
}

TEST_F(WindowTwins, ABossFight) {
  // From the right end of block 3 into the arena of block 5, through the
  // talk, then slashes across the arena.
  std::vector<int32_t> words = SavedSlotWords(3, 1);
  words[2] = 120;  // life
  AddFightingStats(words);
  const int end = kFightFrom + 60;
  std::string input = WalkIntoArenaInput() + SweepInput(kFightFrom, end, 20, 10, 2);
  const std::vector<int> frames{kFightFrom + 5, kFightFrom + 45};
  Run(words, end, input, frames);
  ASSERT_FALSE(HasFatalFailure());

  for (int f : frames) {
    EXPECT_EQ(Field(Json(f), "boss.phase"), 3) << "fighting " << Json(f);
    ExpectTwins(f);
  }
}

}  // namespace
