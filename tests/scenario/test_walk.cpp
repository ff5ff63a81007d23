// A new game walks the town street: her x moves by her walk speed every
// frame, and the street's right exit fades out to the world map.
#include "scenario/title_scenario.h"

namespace {

using namespace title_scenario;

TEST(WalkScenario, ANewGameWalksBlockZeroAndLeavesByItsRightExit) {
  TitleRun run;
  // movie, press-button screen, title menu, start menu (new game), slot 0,
  // Normal; then right held from the first frames of the street.
  std::string input;
  for (int f = kSkipMovie; f <= kSkipMovie + 25; f += 5) input += std::to_string(f) + " key Z\n";
  // The wake-up monologue at home: five pages, turned once its first 60
  // frames have passed, then the street.
  const int home = kSkipMovie + 27;
  for (int f = home + 60; f <= home + 68; f += 2) input += std::to_string(f) + " key Z\n";
  const int walk = home + 80;
  input += std::to_string(walk) + "-1100 key RIGHT\n";
  const int mapFrame = 1000;
  run.Start(mapFrame, input, {walk + 10, walk + 11, walk + 12, mapFrame});

  long x0 = -999;
  for (int f = walk + 10; f <= walk + 12; ++f) {
    std::string json = run.Json(f);
    ASSERT_EQ(Field(json, "scene"), 1) << json;
    EXPECT_EQ(Field(json, "stage.block"), 0) << json;
    EXPECT_EQ(Field(json, "player.state"), 1) << json;  // walking
    EXPECT_EQ(Field(json, "player.velX"), 8) << json;   // speed 15 walks 8 px a frame
    long x = Field(json, "player.posX");
    if (x0 != -999) { EXPECT_EQ(x - x0, 8) << json; }
    x0 = x;
  }

  // Past the street's right end the exit has faded out to the world map.
  std::string json = run.Json(mapFrame);
  EXPECT_EQ(Field(json, "scene"), 2) << json;  // the map's own objects now fill the pool
}

}  // namespace
