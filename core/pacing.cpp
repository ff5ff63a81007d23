// Frame pacing at 60 frames a second and the measured frame-rate read-out.
#include <cstdio>

#include "core/game.h"

int32_t gPaceIndex;
int32_t gPaceWindowStart;
int32_t gPaceLastTick;
int32_t gPaceFrameTimes[60];
double gPaceAverage;

namespace {

// Waits until the tick reaches target; a target already passed is not waited for.
// Tick arithmetic is done unsigned so that a wrapping clock stays defined.
void WaitUntil(uint32_t target) {
  int32_t left = static_cast<int32_t>(target - SysGetTickMs());
  if (left > 0) SysWaitMs(left);
}

}  // namespace

void PaceFrame() {
  int32_t k = gPaceIndex;
  // Frames 1..59 at 16 ms steps from the window's start; frame 0 waits for
  // the whole second to be over (but the run's first frame never waits).
  if (k != 0) {
    WaitUntil(static_cast<uint32_t>(gPaceWindowStart) + 16u * static_cast<uint32_t>(k));
  } else if (gPaceLastTick != 0) {
    WaitUntil(static_cast<uint32_t>(gPaceWindowStart) + 1000u);
  }
  uint32_t t = SysGetTickMs();
  if (k == 0) gPaceWindowStart = static_cast<int32_t>(t);
  gPaceFrameTimes[k] = static_cast<int32_t>(t - static_cast<uint32_t>(gPaceLastTick));
  gPaceLastTick = static_cast<int32_t>(t);
  if (k == 59) {
    // Summed in 64 bits: the first window's first entry is the tick itself.
    int64_t sum = 0;
    for (int32_t time : gPaceFrameTimes) sum += time;
    gPaceAverage = static_cast<double>(sum) / 60.0;
  }
  gPaceIndex = (k + 1) % 60;

  if (gPaceAverage == 0.0) return;
  double rate = 1000.0 / gPaceAverage;
  char text[64];
  std::snprintf(text, sizeof text, "%.1f", rate);
  unsigned int colour = rate < 50.0 ? GfxMakeColor(255, 64, 64) : GfxMakeColor(16, 16, 16);
  GfxDrawText(1228, 700, text, colour, gEdgeFonts[0], GfxMakeColor(255, 255, 255));
}
