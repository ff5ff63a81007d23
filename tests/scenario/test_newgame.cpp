// A new game from a first start: skip the movie, press a button, start a new
// game on Normal in the first slot, read the wake-up monologue and play
// block 0 of the town street.
#include "scenario/title_scenario.h"

#include "platform/internal.h"

namespace {

using namespace title_scenario;

TEST(NewGameScenario, NormalInTheFirstSlotReachesBlockZeroWithItsSlotOnlyInMemory) {
  TitleRun run;
  // movie, press-button screen, title menu row 0, start menu row 0 (new
  // game), data select slot 0 (empty), difficulty row 1 (Normal).
  std::string input;
  for (int f = kSkipMovie; f <= kSkipMovie + 25; f += 5) input += std::to_string(f) + " key Z\n";
  // The new game opens on the wake-up monologue at home: five pages, turned
  // once its first 60 frames have passed, then the stage.
  const int home = kSkipMovie + 27;
  for (int f = home + 60; f <= home + 68; f += 2) input += std::to_string(f) + " key Z\n";
  const int play = home + 70;
  run.Start(play + 20, input, {kSkipMovie + 22, play, play + 20}, {play + 20});

  std::string chosen = run.Json(kSkipMovie + 22);
  EXPECT_EQ(Field(chosen, "title.state"), 7) << chosen;       // difficulty select
  EXPECT_EQ(Field(chosen, "difficulty.cursor"), 1) << chosen;  // opens on Normal

  std::string json = run.Json(play + 20);
  EXPECT_EQ(Field(json, "scene"), 1) << json;
  EXPECT_EQ(Field(json, "stage.block"), 0) << json;
  EXPECT_EQ(Field(json, "stage.region"), 0) << json;
  EXPECT_GT(Field(json, "stage.stageFrame"), 10) << json;
  EXPECT_EQ(Field(json, "currentSlot"), 0) << json;
  std::vector<long> header = SlotHeader(json);
  ASSERT_EQ(header.size(), 32u) << json;
  EXPECT_EQ(header[0], 1);    // in use
  EXPECT_EQ(header[1], 1);    // Normal
  EXPECT_EQ(header[2], 100);  // life
  EXPECT_EQ(header[3], 100);  // maximum life
  EXPECT_EQ(header[6], 3);    // react units
  EXPECT_EQ(header[11], 14);  // attack
  EXPECT_EQ(header[21], 0);   // save block
  EXPECT_GT(header[4], 0);    // play time runs in the stage

  // Nothing wrote the slot since the press-button screen made it blank.
  std::string slot0 = core_test::ReadBytes(run.SaveFolder() / "SaveData00.dat");
  ASSERT_EQ(slot0.size(), 32896u);
  EXPECT_EQ(slot0, core_test::ReadBytes(run.SaveFolder() / "SaveData01.dat"));
  int32_t words[4];
  std::memcpy(words, slot0.data(), sizeof words);
  EXPECT_EQ(words[0], 0);
  EXPECT_EQ(words[2], 100);

  // The HUD: the life bar's cover picture lies at (10, 570).
  std::vector<uint32_t> shot, cover;
  int w = 0, h = 0, cw = 0, ch = 0;
  ASSERT_EQ(VidDecodePng(run.Shot(play + 20).c_str(), shot, w, h), 0);
  ASSERT_EQ(VidDecodePng((kContent + "/img/status_ui/02.png").c_str(), cover, cw, ch), 0);
  ASSERT_EQ(w, 1280);
  ASSERT_GT(cw, 200);
  ASSERT_GT(ch, 20);
  for (int x : {5, 150, 200}) {
    EXPECT_EQ(shot[size_t(570 + 10) * 1280 + 10 + x] & 0xFFFFFF, cover[size_t(10) * cw + x] & 0xFFFFFF) << x;
  }
}

}  // namespace
