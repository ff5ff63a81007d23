// Fades and frame pacing, on the headless backend's virtual clock.
#include <gtest/gtest.h>

#include <vector>

#include "core/game.h"

namespace {

std::vector<int> RunFade(int state, int speed, int autoIn, int frames, std::vector<int>* states) {
  gFadeState = state;
  gFadeCount = 0;
  gFadeSpeed = speed;
  gFadeColor = 0;
  gFadeAutoIn = autoIn;
  std::vector<int> alphas;
  for (int i = 0; i < frames; ++i) {
    UpdateFade();
    alphas.push_back(gFadeAlpha);
    if (states) states->push_back(gFadeState);
  }
  return alphas;
}

TEST(Fade, OutWithAutoReturnThenIn) {
  std::vector<int> states;
  std::vector<int> alphas = RunFade(FADE_OUT, 30, 1, 20, &states);
  const std::vector<int> expected = {0,   30,  60,  90,  120, 150, 180, 210, 240, 255,
                                     255, 225, 195, 165, 135, 105, 75,  45,  15,  0};
  EXPECT_EQ(alphas, expected);
  EXPECT_EQ(states[8], FADE_OUT);
  EXPECT_EQ(states[9], FADE_IN);  // turns on the frame it reaches 255
  EXPECT_EQ(states[18], FADE_IN);
  EXPECT_EQ(states[19], FADE_NONE);
  EXPECT_EQ(gFadeCount, 0);
}

TEST(Fade, OutWithoutAutoReturnHoldsAndNoneDrawsNothing) {
  std::vector<int> alphas = RunFade(FADE_OUT, 30, 0, 14, nullptr);
  EXPECT_EQ(alphas.back(), 255);
  EXPECT_EQ(gFadeState, FADE_OUT);
  EXPECT_EQ(gFadeCount, 14);
  gFadeState = FADE_NONE;
  gFadeAlpha = 77;
  UpdateFade();
  EXPECT_EQ(gFadeAlpha, 77);
  EXPECT_EQ(gFadeCount, 14);
}

TEST(Pacing, SixtyFramesTakeOneSecondAndTheReadOutFollows) {
  gPaceIndex = 0;
  gPaceLastTick = 0;
  gPaceWindowStart = 0;
  gPaceAverage = 0.0;
  uint32_t start = SysGetTickMs();
  PaceFrame();  // the run's first frame does not wait
  EXPECT_EQ(SysGetTickMs(), start);
  EXPECT_EQ(gPaceFrameTimes[0], static_cast<int32_t>(start));
  for (int k = 1; k < 60; ++k) {
    if (k == 30) SysSleep(40);  // a slow frame: later frames catch up
    PaceFrame();
    uint32_t expected = 16u * k;
    if (k >= 30 && expected < 16u * 29 + 40) expected = 16u * 29 + 40;
    EXPECT_EQ(SysGetTickMs() - start, expected) << k;
  }
  // The first window's average is dominated by the tick itself: far below 50.
  EXPECT_GT(gPaceAverage, 1000.0);
  PaceFrame();  // frame 0 of the next window waits for the whole second
  EXPECT_EQ(SysGetTickMs() - start, 1000u);
  for (int k = 1; k < 60; ++k) PaceFrame();
  EXPECT_NEAR(gPaceAverage, 1000.0 / 60.0, 1e-9);
  EXPECT_EQ(gPaceIndex, 0);
}

}  // namespace
