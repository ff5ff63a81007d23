// A slot saved at the right end of block 3 walks right into the arena of
// block 5: the boss conversation (skipped with a held cancel), the intro
// cut-in filling the boss's hp, then the fight, where slashes wound it.
#include <vector>

#include "scenario/title_scenario.h"

namespace {

using namespace title_scenario;

void WriteBlockThreeRightEndSlot(const fs::path& folder) {
  std::vector<int32_t> words = SavedSlotWords(3, 1);
  words[2] = 120;  // life
  AddFightingStats(words);
  WriteSlotFile(folder, words);
}

TEST(BossFightScenario, WalkingIntoTheFirstArenaLeadsThroughTheTalkIntoAFightThatWoundsTheBoss) {
  TitleRun run;
  WriteBlockThreeRightEndSlot(run.SaveFolder());
  // movie, press-button screen, title menu, start menu (continue), slot 0;
  // walk right out of block 3, hold cancel through the talk, wait out the
  // cut-in, walk up to the boss and slash three times.
  std::string input = ContinueFirstSlotInput();
  const int play = kContinuePlay;
  input += std::to_string(play + 8) + "-" + std::to_string(play + 40) + " key RIGHT\n";
  input += std::to_string(play + 60) + "-" + std::to_string(play + 500) + " key X\n";
  const int fight = 720;  // the hp fill of the cut-in ends at frame 712
  input += std::to_string(fight) + "-" + std::to_string(fight + 92) + " key RIGHT\n";
  for (int f = fight + 98; f <= fight + 122; f += 12) input += std::to_string(f) + " key Z\n";
  const int talk = play + 48, intro = play + 140, hit = fight + 140;
  run.Start(hit, input, {play + 20, talk, intro, fight, hit});

  std::string before = run.Json(play + 20);
  EXPECT_EQ(Field(before, "stage.block"), 3) << before;
  EXPECT_EQ(Field(before, "boss.phase"), 0) << before;

  // The arena hands over to the conversation over the stage; the boss waits
  // with one hit point until the cut-in fills it.
  std::string talking = run.Json(talk);
  EXPECT_EQ(Field(talking, "scene"), 3) << talking;
  EXPECT_EQ(Field(talking, "stage.block"), 5) << talking;
  EXPECT_EQ(Field(talking, "boss.phase"), 1) << talking;
  EXPECT_EQ(Field(talking, "liveByCategory.boss"), 1) << talking;
  EXPECT_EQ(Field(talking, "boss.hp"), 1) << talking;

  std::string cutIn = run.Json(intro);
  EXPECT_EQ(Field(cutIn, "scene"), 3) << cutIn;
  EXPECT_EQ(Field(cutIn, "boss.phase"), 2) << "the held cancel turned every page" << cutIn;

  std::string fighting = run.Json(fight);
  EXPECT_EQ(Field(fighting, "scene"), 1) << fighting;
  EXPECT_EQ(Field(fighting, "boss.phase"), 3) << fighting;
  EXPECT_EQ(Field(fighting, "boss.hp"), 3000) << "full hp on Normal" << fighting;

  std::string wounded = run.Json(hit);
  EXPECT_EQ(Field(wounded, "boss.phase"), 3) << wounded;
  EXPECT_EQ(Field(wounded, "liveByCategory.boss"), 1) << wounded;
  EXPECT_EQ(Field(wounded, "combat.comboStep"), 3) << wounded;
  long hp = Field(wounded, "boss.hp");
  EXPECT_LT(hp, 3000) << wounded;
  EXPECT_GT(hp, 0) << wounded;
}

}  // namespace
