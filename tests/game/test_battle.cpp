// Battle screen: when the first member is ready, the heroine's scripted
// attack that shows 100 and changes nobody's hp, the action state that an
// ally without an attack never leaves, and the next-ready search.
#include "test_pause_fixture.h"

#include "combat/enemies.h"
#include "frontend/battle.h"

namespace {

class BattleTest : public PauseTest {
 protected:
  void SetUp() override {
    PauseTest::SetUp();
    // The two foes need hit points to hold their slots while effects spawn.
    gAnimFrames[CAT_ENEMY][ENEMY_FURABA][0][0].baseHp = 50;
    gAnimFrames[CAT_ENEMY][ENEMY_MUSHROOM][0][0].baseHp = 50;
    gTitleState = TITLE_BATTLE_INTRO;
    gBattleActive = -1;
    Press(ACT_DECIDE);
    UpdateBattleIntro();
    ReleaseAll();
    ASSERT_EQ(gTitleState, TITLE_BATTLE);
  }
  void TearDown() override {
    gAnimFrames[CAT_ENEMY][ENEMY_FURABA][0][0].baseHp = 0;
    gAnimFrames[CAT_ENEMY][ENEMY_MUSHROOM][0][0].baseHp = 0;
    PauseTest::TearDown();
  }
  void Step(std::initializer_list<int32_t> pressed = {}) {
    ReleaseAll();
    for (int32_t a : pressed) Press(a);
    UpdateBattleMinigame();
  }
};

TEST_F(BattleTest, CommandWindowOpensAt123AndTheFastestIsReadyBy199) {
  int frame = 0;
  for (; frame < 123; ++frame) Step();
  EXPECT_EQ(gBattleState, BATTLE_COMMAND);
  EXPECT_EQ(gBattleFrame, 0);
  EXPECT_EQ(gBattleActive, -1);
  EXPECT_EQ(gObjects[1].hp, 200);
  EXPECT_FLOAT_EQ(gObjects[1].gaugeSpeed, 5.0f);
  while (gBattleActive == -1 && frame < 400) {
    Step();
    ++frame;
  }
  EXPECT_EQ(gBattleActive, 1);
  EXPECT_GE(frame, 197);
  EXPECT_LE(frame, 199);
  EXPECT_FLOAT_EQ(gObjects[1].floorType, 1000.0f);
}

TEST_F(BattleTest, HeroineAttackShowsOneHundredAndHurtsNobody) {
  for (int i = 0; i < 123; ++i) Step();
  for (int k = 0; k < 4; ++k) gObjects[k].floorType = 1000.0f;
  gBattleActive = 2;
  Step({ACT_ASSIST});  // the next ready member after 2 is 3, then 0
  EXPECT_EQ(gBattleActive, 3);
  Step({ACT_ASSIST});
  EXPECT_EQ(gBattleActive, 0);
  gObjects[1].floorType = gObjects[2].floorType = gObjects[3].floorType = 500.0f;
  Step({ACT_ASSIST});  // nobody else is ready: the turn stays
  EXPECT_EQ(gBattleActive, 0);
  int32_t foeHp = gObjects[11].hp;
  Step({ACT_DECIDE});
  ASSERT_EQ(gBattleState, BATTLE_TARGET);
  Step({ACT_DOWN});
  EXPECT_EQ(gBattleTarget, 11);
  Step({ACT_DECIDE});
  ASSERT_EQ(gBattleState, BATTLE_ACTION);
  for (int f = 0; f < 10; ++f) Step();
  const GameObject& number = gObjects[30];
  EXPECT_EQ(number.category, CAT_EFFECT);
  EXPECT_EQ(number.type, FX_DAMAGE_NUMBER);
  EXPECT_EQ(number.param, 100);
  EXPECT_EQ(gObjects[11].anim, 1);
  for (int f = 10; f < 50; ++f) Step();
  EXPECT_EQ(gBattleState, BATTLE_WAIT);
  EXPECT_EQ(gBattleActive, -1);
  EXPECT_LT(gObjects[0].floorType, 1000.0f);  // the turn used the gauge up
  EXPECT_EQ(gObjects[11].hp, foeHp);
}

TEST_F(BattleTest, AnAllyWithoutAnAttackWaitsUntilDecideAndCancelTogether) {
  for (int i = 0; i < 123; ++i) Step();
  gObjects[1].floorType = 1000.0f;
  gBattleActive = 1;
  Step({ACT_DECIDE});
  Step({ACT_DECIDE});
  ASSERT_EQ(gBattleState, BATTLE_ACTION);
  for (int i = 0; i < 300; ++i) Step();
  EXPECT_EQ(gBattleState, BATTLE_ACTION);
  Step({ACT_DECIDE, ACT_CANCEL});
  EXPECT_EQ(gTitleState, TITLE_BATTLE_INTRO);
  EXPECT_EQ(gObjects[0].hp, 0);
  EXPECT_EQ(gObjects[10].hp, 0);
}

TEST_F(BattleTest, CurtainOpensFromTheMiddle) {
  struct Case {
    int frame;
    int y;
    bool black;
  };
  const Case cases[] = {{0, 260, true}, {10, 5, true}, {11, 250, false}, {11, 239, true},
                        {22, 10, true}, {23, 0, false}, {32, 715, true}, {33, 719, false}};
  int frame = 0;
  for (const Case& c : cases) {
    while (frame < c.frame) {
      Step();
      ++frame;
    }
    Clear();
    Step();
    ++frame;
    EXPECT_EQ(At(1000, c.y) == 0, c.black) << c.frame << " " << c.y;
    // Put the frame back: the case is read on the frame itself.
    gBattleFrame -= 1;
    --frame;
    if (gBattleState != BATTLE_SETUP) break;
  }
}

}  // namespace
