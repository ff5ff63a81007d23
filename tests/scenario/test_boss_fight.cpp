// A slot saved at the right end of block 3 walks right into the arena of
// block 5: the boss conversation (skipped with a held cancel), the intro
// cut-in filling the boss's hp, then the fight, where slashes wound it.
#include <vector>

#include "scenario/title_scenario.h"

namespace {

using namespace title_scenario;

void WriteBlockThreeRightEndSlot(const fs::path& folder) {
  std::vector<int32_t> words(8224, 0);
  words[0] = 1;    // in use
  words[1] = 1;    // Normal
  words[2] = 120;  // life
  words[3] = 120;  // maximum life
  words[6] = 3;    // react units
  words[8] = 1;    // trace bars
  words[11] = 14;  // attack
  words[12] = 16;  // defence
  words[13] = 15;  // speed
  words[21] = 3;   // save block
  words[22] = 1;   // entered from its right end, next to the arena
  for (int s = 0; s < 256; ++s) words[32 + s] = -1;  // no Syega level
  const int chain[4] = {1, 2, 1, 2};
  for (int i = 0; i < 4; ++i) {
    words[32 + 256 * 9 + i] = chain[i];  // combo chain
    words[32 + 256 * 11 + i] = 1;        // combo levels
  }
  std::ofstream(folder / "SaveData00.dat", std::ios::binary)
      .write(reinterpret_cast<const char*>(words.data()), words.size() * 4);
}

TEST(BossFightScenario, WalkingIntoTheFirstArenaLeadsThroughTheTalkIntoAFightThatWoundsTheBoss) {
  TitleRun run;
  WriteBlockThreeRightEndSlot(run.SaveFolder());
  // movie, press-button screen, title menu, start menu (continue), slot 0;
  // walk right out of block 3, hold cancel through the talk, wait out the
  // cut-in, walk up to the boss and slash three times.
  std::string input;
  for (int f = kSkipMovie; f <= kSkipMovie + 20; f += 5) input += std::to_string(f) + " key Z\n";
  const int play = kSkipMovie + 22;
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
