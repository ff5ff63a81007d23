// A new game's wake-up monologue in the headless game: the room and the
// heroine's balloon on screen, presses in its first 60 frames ignored, five
// pages, then the town street.
#include "platform/internal.h"
#include "scenario/title_scenario.h"

namespace {

using namespace title_scenario;

TEST(TownScenario, TheWakeUpMonologueReadsFivePagesThenTheStreetBegins) {
  TitleRun run;
  std::string input;
  for (int f = kSkipMovie; f <= kSkipMovie + 25; f += 5) input += std::to_string(f) + " key Z\n";
  const int home = kSkipMovie + 27;  // the first frame of the home event
  input += std::to_string(home + 20) + " key Z\n";  // too early
  for (int f = home + 60; f <= home + 66; f += 2) input += std::to_string(f) + " key Z\n";
  input += std::to_string(home + 72) + " key Z\n";
  run.Start(home + 80, input, {home + 71, home + 80}, {home + 65});

  std::string reading = run.Json(home + 71);
  EXPECT_EQ(Field(reading, "scene"), 3) << reading;
  std::string street = run.Json(home + 80);
  EXPECT_EQ(Field(street, "scene"), 1) << street;
  EXPECT_EQ(Field(street, "stage.block"), 0) << street;

  std::vector<uint32_t> shot, room;
  int w = 0, h = 0, rw = 0, rh = 0;
  ASSERT_EQ(VidDecodePng(run.Shot(home + 65).c_str(), shot, w, h), 0);
  ASSERT_EQ(VidDecodePng((kContent + "/img/event/06.png").c_str(), room, rw, rh), 0);
  ASSERT_EQ(w, 1280);
  ASSERT_EQ(rw, 1280);
  EXPECT_EQ(shot[size_t(100) * 1280 + 1200] & 0xFFFFFF, room[size_t(100) * rw + 1200] & 0xFFFFFF);
  EXPECT_EQ(shot[size_t(450) * 1280 + 270] & 0xFFFFFF, 0xFFF1E5u);  // the balloon over the portrait
}

}  // namespace
