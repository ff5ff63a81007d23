// Drawing a typical frame: six full-screen layers, 300 alpha and additive
// sprites turned and scaled, 50 rectangles, then the present. Headless
// (software surface) and windowed (the real renderer; needs a display).
//
// The windowed case on an X server of its own: start it with -noreset
// (`Xvfb :7 -noreset &`, then DISPLAY=:7), or keep another client connected
// to it. A server started without it resets whenever its last client
// leaves, and drops a client that connects at that moment: a run started as
// the one before it ends cannot open the display, and says so. A platform
// that cannot start fails every repetition of its case, and the program
// ends with 1.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/internal.h"
#include "platform/platform.h"
#include "platform/video_internal.h"

namespace {

struct Scene {
  int layers[6];
  int sprites[4];
};

int MakeImage(int w, int h, uint32_t seed) {
  std::vector<uint32_t> px(size_t(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint32_t v = (uint32_t(x) * 2654435761u) ^ (uint32_t(y) * 40503u) ^ seed;
      uint32_t alpha = (x + y) % 7 == 0 ? 0 : 0xFF;  // some holes, as in real art
      px[size_t(y) * w + x] = (alpha << 24) | (v & 0xFFFFFF);
    }
  }
  int image = VidCreateImage(w, h);
  VidUploadImage(image, px.data(), w);
  return image;
}

void DrawFrame(const Scene& s, int frame) {
  GfxClearScreen();
  GfxSetBlend(BLEND_NONE, 0);
  GfxDrawImage(0, 0, s.layers[0], 0);
  for (int i = 1; i < 6; ++i) GfxDrawImage(-(frame * i) % 64, 0, s.layers[i], 1);
  for (int i = 0; i < 300; ++i) {
    GfxSetBlend(i % 2 ? BLEND_ADD : BLEND_ALPHA, 128 + i % 128);
    int x = (i * 97 + frame * 3) % 1280, y = (i * 61 + frame) % 720;
    GfxDrawImageRotated(x, y, 0.5 + (i % 10) * 0.1, i * 0.1 + frame * 0.05, s.sprites[i % 4], 1,
                        i % 3 == 0);
  }
  GfxSetBlend(BLEND_ALPHA, 160);
  for (int i = 0; i < 50; ++i) {
    int x = (i * 131) % 1200, y = (i * 71) % 660;
    GfxDrawRect(x, y, x + 80, y + 40, GfxMakeColor(i * 5, 255 - i * 5, 128), i % 2);
  }
  GfxSetBlend(BLEND_NONE, 0);
  GfxPresent();
}

// The platform and the frame's images, started once for every repetition
// of a case: a start per repetition would connect to the display anew each
// time, and a resetting server could drop any of them.
struct Held {
  bool started = false;
  bool headless = false;
  Scene scene{};
  bool made = false;
};
Held gHeld;
bool gStartFailed[2] = {false, false};  // by headless

void StopPlatform() {
  if (gHeld.started) SysShutdown();
  gHeld.started = false;
}

// Starts the platform in the mode asked for, once; false where it cannot.
bool StartPlatform(bool headless) {
  if (gHeld.started && gHeld.headless == headless) return true;
  StopPlatform();
  if (gStartFailed[headless]) return false;
  PlatformSetHeadless(headless);
  SysSetRunInBackground(1);
  SysSetWindowScale(1.0, -1.0);
  if (SysInit() != 0) {
    gStartFailed[headless] = true;
    return false;
  }
  gHeld.started = true;
  gHeld.headless = headless;
  Scene& s = gHeld.scene;
  for (int i = 0; i < 6; ++i) s.layers[i] = MakeImage(1280 + 64, 720, uint32_t(i));
  for (int i = 0; i < 4; ++i) s.sprites[i] = MakeImage(64, 64, uint32_t(100 + i));
  gHeld.made = true;
  for (int image : s.layers) gHeld.made = gHeld.made && image > 0;
  for (int image : s.sprites) gHeld.made = gHeld.made && image > 0;
  return true;
}

void RunFrames(benchmark::State& state, bool headless) {
  if (!StartPlatform(headless)) {
    state.SkipWithError("the platform cannot start here (no display?)");
    return;
  }
  if (!gHeld.made) {
    state.SkipWithError("an image could not be made");
    return;
  }
  int frame = 0;
  for (auto _ : state) {
    DrawFrame(gHeld.scene, frame++);
    SysPumpMessages();
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["layers"] = 6;
  state.counters["sprites"] = 300;
  state.counters["rects"] = 50;
  state.SetLabel(VidRendererName());
}

void BM_DrawFrameHeadless(benchmark::State& state) { RunFrames(state, true); }
void BM_DrawFrameWindowed(benchmark::State& state) { RunFrames(state, false); }

}  // namespace

BENCHMARK(BM_DrawFrameHeadless)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawFrameWindowed)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  StopPlatform();
  return gStartFailed[0] || gStartFailed[1] ? 1 : 0;
}
