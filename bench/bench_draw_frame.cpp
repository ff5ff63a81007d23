// Drawing a typical frame: six full-screen layers, 300 alpha and additive
// sprites turned and scaled, 50 rectangles, then the present. Headless
// (software surface) and windowed (the real renderer; needs a display).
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

void RunFrames(benchmark::State& state, bool headless) {
  PlatformSetHeadless(headless);
  SysSetRunInBackground(1);
  SysSetWindowScale(1.0, -1.0);
  if (SysInit() != 0) {
    state.SkipWithError("the platform cannot start here (no display?)");
    return;
  }
  Scene s;
  for (int i = 0; i < 6; ++i) s.layers[i] = MakeImage(1280 + 64, 720, uint32_t(i));
  for (int i = 0; i < 4; ++i) s.sprites[i] = MakeImage(64, 64, uint32_t(100 + i));
  bool made = true;
  for (int image : s.layers) made = made && image > 0;
  for (int image : s.sprites) made = made && image > 0;
  if (!made) state.SkipWithError("an image could not be made");
  int frame = 0;
  for (auto _ : state) {
    DrawFrame(s, frame++);
    SysPumpMessages();
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["layers"] = 6;
  state.counters["sprites"] = 300;
  state.counters["rects"] = 50;
  state.SetLabel(VidRendererName());
  SysShutdown();
}

void BM_DrawFrameHeadless(benchmark::State& state) { RunFrames(state, true); }
void BM_DrawFrameWindowed(benchmark::State& state) { RunFrames(state, false); }

}  // namespace

BENCHMARK(BM_DrawFrameHeadless)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawFrameWindowed)->Unit(benchmark::kMillisecond);
