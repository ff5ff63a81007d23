// Monsters act on their own: a slot continued in block 3 stands still, and
// the block's placed monsters come at the heroine and hurt her through their
// attack boxes.
#include "scenario/title_scenario.h"

namespace {

using namespace title_scenario;

TEST(EnemyScenario, PlacedMonstersAttackAHeroineWhoStandsStill) {
  TitleRun run;
  // A used slot on Normal saved in block 3, entered from its left end.
  std::vector<int32_t> words(8224, 0);
  words[0] = 1;
  words[1] = 1;
  words[2] = 80;
  words[3] = 120;
  words[6] = 3;
  words[8] = 1;
  words[11] = 14;
  words[21] = 3;
  for (int s = 0; s < 256; ++s) words[32 + s] = -1;
  std::ofstream(run.SaveFolder() / "SaveData00.dat", std::ios::binary)
      .write(reinterpret_cast<const char*>(words.data()), words.size() * 4);

  // movie, press-button screen, title menu, start menu (continue), slot 0;
  // then no input at all.
  std::string input;
  for (int f = kSkipMovie; f <= kSkipMovie + 20; f += 5) input += std::to_string(f) + " key Z\n";
  const int play = kSkipMovie + 22;
  const int last = 530;
  run.Start(last, input, {play + 10, last});

  std::string start = run.Json(play + 10);
  ASSERT_EQ(Field(start, "stage.block"), 3) << start;
  EXPECT_GE(Field(start, "liveByCategory.enemy"), 2) << "the placer and a monster" << start;
  EXPECT_EQ(Field(start, "player.hp"), 80) << start;

  std::string json = run.Json(last);
  EXPECT_EQ(Field(json, "stage.block"), 3) << json;
  EXPECT_LT(Field(json, "player.hp"), 80) << "a monster's attack landed" << json;
  EXPECT_GE(Field(json, "liveByEffectKind.102"), 1) << "the save point (with its parts) stays" << json;
}

}  // namespace
