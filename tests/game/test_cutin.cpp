// The boss cut-ins: the intro's timeline and hp fill by difficulty, the
// second final boss's skipped intro, and the special cut-in's frames,
// freeze, pause, ending rules and its opening backdrop.
#include "frontend_fixture.h"
#include "test_boss_fixture.h"

using namespace boss_test;

namespace {

class CutIns : public FrontendTest {
 protected:
  void SetUp() override {
    FrontendTest::SetUp();
    ResetBossWorld();
  }
};

// Calls the intro until the fight begins; returns the calls made.
int32_t RunIntroToFight() {
  int32_t calls = 0;
  gBossPhase = BOSS_PHASE_INTRO;
  while (gBossPhase == BOSS_PHASE_INTRO && calls < 2000) {
    RunBossIntroCutIn();
    ++calls;
  }
  return calls;
}

}  // namespace

TEST_F(CutIns, IntroFillsTheHpByDifficulty) {
  struct Row {
    int32_t difficulty, baseHp, filled;
  };
  const Row table[] = {
      {DIFF_EASY, 1000, 1000}, {DIFF_NORMAL, 1000, 1000}, {DIFF_HARD, 1001, 1501}, {DIFF_LUNATIC, 1000, 2000}};
  for (const Row& r : table) {
    ResetBossWorld();
    gBlock = 11;
    CurrentSlot().difficulty = r.difficulty;
    gAnimFrames[CAT_BOSS][BOSS_RIVAL][0][0].baseHp = r.baseHp;
    PlaceBoss(BOSS_RIVAL, 1);
    int32_t calls = RunIntroToFight();
    EXPECT_EQ(gObjects[kBossSlot].hp, r.filled) << r.difficulty;
    EXPECT_EQ(gIntroCutInFrame, 0);
    EXPECT_EQ(gIntroCutInIndex, 2);
    // 370 frames of pictures, then about 100 of filling.
    EXPECT_GE(calls, 370 + 99) << r.difficulty;
    EXPECT_LE(calls, 370 + 101) << r.difficulty;
    EXPECT_EQ(gBgmBannerIndex, 4);  // requested even with the music off
  }
}

TEST_F(CutIns, SecondFinalBossSkipsToTheHpFill) {
  gBlock = 21;
  gFinalBattleStage = FINAL_BATTLE_SECOND;
  PlaceBoss(BOSS_FINAL_PHASE2, 1);
  RunBossIntroCutIn();
  EXPECT_EQ(gIntroCutInFrame, 371);
  EXPECT_EQ(gBgmBannerIndex, -1);  // no battle music for it
  EXPECT_EQ(RunIntroToFight(), 99);
}

TEST_F(CutIns, SpecialRunsItsFramesAndFreezesTheFightForAHundred) {
  gBlock = 9;
  PlaceBoss(BOSS_SKY_DWELLER);
  RunBossSpecialCutIn(BOSS_SKY_DWELLER);
  EXPECT_EQ(gSpecialCutInFrame, 0);  // idle until a special starts it
  gBossSpecialActive = 1;
  int32_t frozenFrames = 0;
  int32_t calls = 0;
  while (gBossSpecialActive == 1 && calls < 400) {
    RunBossSpecialCutIn(BOSS_SKY_DWELLER);
    ++calls;
    frozenFrames += gFreeze;
    if (calls == 61) { EXPECT_EQ(gFreeze, 0); }
    if (calls == 62) { EXPECT_EQ(gFreeze, 1); }
  }
  EXPECT_EQ(calls, 190);
  EXPECT_EQ(frozenFrames, 99);
  EXPECT_EQ(gSpecialCutInFrame, 0);
  EXPECT_EQ(gSpecialCutInTime, -60);
}

TEST_F(CutIns, PauseHoldsTheSpecialAndItsFreeze) {
  gBlock = 9;
  PlaceBoss(BOSS_SKY_DWELLER);
  gBossSpecialActive = 1;
  for (int32_t i = 0; i < 100; ++i) RunBossSpecialCutIn(BOSS_SKY_DWELLER);
  gPauseOpen = 1;
  for (int32_t i = 0; i < 500; ++i) RunBossSpecialCutIn(BOSS_SKY_DWELLER);
  EXPECT_EQ(gSpecialCutInFrame, 100);
  EXPECT_EQ(gFreeze, 1);
  gPauseOpen = 0;
  for (int32_t i = 0; i < 61; ++i) RunBossSpecialCutIn(BOSS_SKY_DWELLER);
  EXPECT_EQ(gFreeze, 0);
  EXPECT_EQ(gBossSpecialActive, 1);
}

TEST_F(CutIns, SpecialEndsWithTheBossOrOutsideTheArenas) {
  gBlock = 9;
  PlaceBoss(BOSS_SKY_DWELLER);
  gBossSpecialActive = 1;
  for (int32_t i = 0; i < 30; ++i) RunBossSpecialCutIn(BOSS_SKY_DWELLER);
  ClearObject(kBossSlot);  // the victory freed the slot
  gPauseOpen = 1;          // the test runs while paused too
  RunBossSpecialCutIn(0);
  EXPECT_EQ(gBossSpecialActive, 0);
  EXPECT_EQ(gSpecialCutInFrame, 0);

  gPauseOpen = 0;
  PlaceBoss(BOSS_SKY_DWELLER);
  gBossSpecialActive = 1;
  gSpecialCutInFrame = 20;
  gBlock = 3;
  RunBossSpecialCutIn(BOSS_SKY_DWELLER);
  EXPECT_EQ(gBossSpecialActive, 0);
  EXPECT_EQ(gSpecialCutInFrame, 0);

  // The second final boss holds it at 0 while its special is called off.
  gBlock = 21;
  PlaceBoss(BOSS_FINAL_PHASE2);
  gSpecialCutInFrame = 40;
  RunBossSpecialCutIn(BOSS_FINAL_PHASE2);
  EXPECT_EQ(gSpecialCutInFrame, 0);
}

TEST_F(CutIns, SpecialBackdropOpensFromTheCentre) {
  gBlock = 9;
  PlaceBoss(BOSS_SKY_DWELLER);
  gSpellCutIns[BOSS_SKY_DWELLER] = {-1, {-1, -1, -1, -1}, {-1, -1, -1, -1}, Solid(64, 64, 0x0000FF), -1};
  gSpellCutIns[0].banner = -1;
  gBossSpecialActive = 1;
  gSpecialCutInFrame = 65;  // T = 5: the backdrop spans 640 +- 320
  Clear();
  RunBossSpecialCutIn(BOSS_SKY_DWELLER);
  EXPECT_EQ(FirstX(360, 0x0000FF), 320);
  EXPECT_EQ(CountOnRow(360, 0x0000FF), 640);
  SetFreeze(0);
}
