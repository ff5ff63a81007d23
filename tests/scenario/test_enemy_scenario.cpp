// Monsters act on their own: a slot continued in block 3 stands still, and
// the block's placed monsters come at the heroine and hurt her through their
// attack boxes.
#include "scenario/title_scenario.h"

namespace {

using namespace title_scenario;

TEST(EnemyScenario, PlacedMonstersAttackAHeroineWhoStandsStill) {
  TitleRun run;
  // A used slot on Normal saved in block 3, entered from its left end.
  WriteSlotFile(run.SaveFolder(), SavedSlotWords(3, 0));
  // Continue it, then no input at all.
  std::string input = ContinueFirstSlotInput();
  const int play = kContinuePlay;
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
