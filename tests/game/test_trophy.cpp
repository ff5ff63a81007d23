// Trophies: the ending conditions, the development trophy, the banner queue
// and the trophy file's bytes.
#include "frontend_fixture.h"

#include "stage/stage.h"

namespace {

using TrophyTest = FrontendTest;

std::vector<int> WonList() {
  std::vector<int> won;
  for (int t = 0; t < TROPHY_COUNT; ++t) {
    if (gTrophyWon[t] == 1) won.push_back(t);
  }
  return won;
}

TEST_F(TrophyTest, EndingConditions) {
  struct Case {
    int difficulty, playFrames, deaths, itemUses;
    std::vector<int> won;
  };
  const Case cases[] = {
      {DIFF_NORMAL, 500000, 1, 1, {0}},
      {DIFF_HARD, 500000, 1, 1, {0, 1}},
      {DIFF_LUNATIC, 431999, 0, 0, {0, 1, 2, 3, 4, 5}},
      {DIFF_EASY, 432000, 0, 3, {0, 4}},
      {DIFF_NORMAL, 100, 2, 0, {0, 3, 5}},
  };
  for (const Case& c : cases) {
    std::memset(gTrophyWon, 0, sizeof gTrophyWon);
    SaveSlot& slot = gSaveSlots[0];
    slot.difficulty = c.difficulty;
    slot.playFrames = c.playFrames;
    slot.deaths = c.deaths;
    slot.itemUses = c.itemUses;
    CheckEndingTrophies();
    EXPECT_EQ(WonList(), c.won) << c.difficulty << " " << c.playFrames;
  }
}

TEST_F(TrophyTest, CompletionComesLastAndTheFileHoldsTheFlags) {
  for (int t = 6; t <= 9; ++t) gTrophyWon[t] = 1;
  gSaveSlots[0].difficulty = DIFF_LUNATIC;
  CheckEndingTrophies();
  EXPECT_EQ(gTrophyWon[TROPHY_ALL], 1);
  std::string bytes = core_test::ReadBytes(SaveDir() / "Trophy.dat");
  ASSERT_EQ(bytes.size(), 128u);
  std::string expected(128, '\0');
  for (int t = 0; t <= 10; ++t) expected[4 * t] = 1;
  EXPECT_EQ(bytes, expected);
}

TEST_F(TrophyTest, DevelopmentNeedsItemsZeroToThreeAtTheirMaximum) {
  ItemCatalog saved = gItemCatalog;
  std::memset(gItemCatalog.maxLevel, 0, sizeof gItemCatalog.maxLevel);
  CheckDevelopmentTrophy();  // an empty catalogue wins nothing
  EXPECT_EQ(gTrophyWon[TROPHY_DEVELOP_MAX], 0);
  const int32_t maxLevels[5] = {7, 1, 7, 4, 4};
  for (int i = 0; i < 5; ++i) gItemCatalog.maxLevel[i] = maxLevels[i];
  for (int i = 0; i < 4; ++i) gSaveSlots[0].itemLevel[i] = maxLevels[i];
  gSaveSlots[0].itemLevel[2] = 6;
  CheckDevelopmentTrophy();
  EXPECT_EQ(gTrophyWon[TROPHY_DEVELOP_MAX], 0);
  gSaveSlots[0].itemLevel[2] = 7;  // item 4 stays at 0: it does not count
  CheckDevelopmentTrophy();
  EXPECT_EQ(gTrophyWon[TROPHY_DEVELOP_MAX], 1);
  gItemCatalog = saved;
}

TEST_F(TrophyTest, BannersFollowLowestFirstAndALowerOneTakesOver) {
  // The update in which each banner ends (its just-won flag clears).
  int ended[TROPHY_COUNT];
  std::fill(std::begin(ended), std::end(ended), -1);
  auto run = [&](int from, int to) {
    for (int f = from; f < to; ++f) {
      UpdateTrophyPopup();
      for (int t = 0; t < TROPHY_COUNT; ++t) {
        if (gTrophyJustWon[t] == 0 && ended[t] == -1 && gTrophyWon[t] == 2) ended[t] = f;
      }
    }
  };
  gTrophyWon[6] = 2;  // marks the ones to watch
  gTrophyJustWon[6] = 1;
  run(0, 50);
  EXPECT_EQ(gTrophyBannerFrame, 50);
  EXPECT_EQ(gTrophyQueue[6], 1);
  gTrophyWon[2] = gTrophyWon[4] = 2;
  gTrophyJustWon[2] = 1;
  gTrophyJustWon[4] = 1;
  run(50, 500);
  // 2 takes over at banner frame 50 and ends 90 updates later; 4 follows in
  // full, then 6 again in full.
  EXPECT_EQ(ended[2], 139);
  EXPECT_EQ(ended[4], 139 + 140);
  EXPECT_EQ(ended[6], 139 + 280);
  EXPECT_EQ(gTrophyBannerFrame, 0);
}

}  // namespace
