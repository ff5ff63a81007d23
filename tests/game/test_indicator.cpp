// Indicators around the heroine: the guard gauge by guard frames, the react
// units on the HUD (positions, camera-fixed pieces, the lack blink), the
// status auras and when they end, and the fading parts' lifetimes.
#include <cmath>

#include "fx_skills_fixture.h"

using namespace fx_test;

namespace {

// Every test starts from a reset combat world.
class Indicator : public ::testing::Test {
 protected:
  void SetUp() override { ResetCombatWorld(); }
};

// Each row gives the age on which a kind and mode are removed. For example, FX_ITEM_USE_SPARK in
// mode 3 goes on age 0, its first update, while mode 4 lives to age 24.
TEST_F(Indicator, FadingPartsEndOnTheirAge) {
  struct Row {
    int32_t kind, mode, removedOnAge;
  };
  const Row table[] = {
      {FX_GUARD_GAUGE, 0, 2},      {FX_REACT_SPEND, 1, 24},    {FX_REACT_SPEND, 4, 24},
      {FX_REACT_GAIN, 1, 3},       {FX_REACT_GAIN, 2, 3},      {FX_REACT_LACK_BLINK, 0, 10},
      {FX_BLOCK_FLASH, 0, 41},     {FX_BLOCK_FLASH, 2, 28},    {FX_BLOCK_FLASH, 3, 12},
      {FX_RECOVERY_FLASH, 0, 11},  {FX_RECOVERY_FLASH, 1, 12}, {FX_ITEM_USE_SPARK, 0, 10},
      {FX_ITEM_USE_SPARK, 1, 6},   {FX_ITEM_USE_SPARK, 3, 0},  {FX_ITEM_USE_SPARK, 4, 24},
      {FX_ITEM_USE_SPARK, 6, 12},  {FX_LOWERED_AURA, 1, 39},
  };
  for (const Row& row : table) {
    ResetCombatWorld();
    int32_t s = SpawnFx(row.kind, row.mode);
    EXPECT_EQ(AgeOfRemoval(s), row.removedOnAge) << "kind " << row.kind << " mode " << row.mode;
  }
}

TEST_F(Indicator, GuardGaugeShrinksThenWarns) {
  struct Row {
    int32_t guardFrames, graphics;
    double scale;
  };
  const Row table[] = {{2, 17, 299 * 0.0033333}, {240, 17, 180 * 0.0033333}, {242, 18, 1.0}};
  for (const Row& row : table) {
    ResetCombatWorld();
    gGuardFrames = row.guardFrames;
    int32_t s = SpawnFx(FX_GUARD_GAUGE, 0);
    Age(s);
    EXPECT_EQ(gObjects[s].anim, row.graphics) << row.guardFrames;
    EXPECT_DOUBLE_EQ(gObjects[s].scale, row.scale) << row.guardFrames;
    EXPECT_EQ(gObjects[s].alpha, 192);
    Age(s);
    EXPECT_EQ(gObjects[s].alpha, 92);
  }
}

// A spend of unit 3 leaves four quarters (modes 1 to 4) at camera + 3 + 15 * 3 = 45 across and +
// 627 down, plus 8 sparks of mode 6. A gain of unit 5 puts its mode-2 part at + 3 + 75.
TEST_F(Indicator, ReactUnitsStandOnTheirHudIcons) {
  gCameraX = 1234;
  gCameraY = 56;
  // With the previous camera equal to the current one, following the camera adds no shift on these
  // updates.
  gPrevCameraX = gCameraX;
  gPrevCameraY = gCameraY;
  int32_t spend = SpawnFx(FX_REACT_SPEND, 0, kPlayerX, kPlayerY, -1, 3);
  Age(spend);
  EXPECT_EQ(gObjects[spend].hp, 0);
  for (int32_t quarter = 1; quarter <= 4; ++quarter) {
    std::vector<int32_t> q = SlotsOf(FX_REACT_SPEND, quarter);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_FLOAT_EQ(gObjects[q[0]].posX, 1234 + 3 + 45);
    EXPECT_FLOAT_EQ(gObjects[q[0]].posY, 56 + 627);
  }
  EXPECT_EQ(SlotsOf(FX_REACT_SPEND, 6).size(), 8u);

  int32_t gain = SpawnFx(FX_REACT_GAIN, 0, kPlayerX, kPlayerY, -1, 5);
  Age(gain);
  EXPECT_EQ(gObjects[gain].hp, 0);
  ASSERT_EQ(SlotsOf(FX_REACT_GAIN, 1).size(), 1u);
  ASSERT_EQ(SlotsOf(FX_REACT_GAIN, 2).size(), 1u);
  EXPECT_FLOAT_EQ(gObjects[SlotsOf(FX_REACT_GAIN, 2)[0]].posX, 1234 + 3 + 75);
}

TEST_F(Indicator, ReactPiecesStayOnTheScreenWhileTheCameraScrolls) {
  int32_t quarter = SpawnFx(FX_REACT_SPEND, 2);
  int32_t spark = SpawnFx(FX_REACT_SPEND, 6);
  Age(quarter);
  Age(spark);
  float quarterX = gObjects[quarter].posX, sparkY = gObjects[spark].posY;
  float boxLeft = gObjects[quarter].left;
  // The previous camera is taken before the shift, so the camera moves by exactly +12 and -5.
  gPrevCameraX = gCameraX;
  gPrevCameraY = gCameraY;
  gCameraX += 12;
  gCameraY -= 5;
  Age(quarter);
  Age(spark);
  EXPECT_FLOAT_EQ(gObjects[quarter].posX, quarterX + 12);
  EXPECT_FLOAT_EQ(gObjects[spark].posY, sparkY - 5);
  EXPECT_FLOAT_EQ(gObjects[quarter].left, boxLeft);  // the box stays behind
  // The spark blinks 128, 128, 32, 32.
  EXPECT_EQ(gObjects[spark].alpha, 128);
  Age(spark);
  EXPECT_EQ(gObjects[spark].alpha, 32);
}

// For ages 0 to 9 the blink sits at camera + 17, + 623 with anim 133. Its alpha is 32 on even ages
// and 255 on odd ages. It is removed on age 10.
TEST_F(Indicator, LackBlinkOfUnitZero) {
  int32_t s = SpawnFx(FX_REACT_LACK_BLINK, 0);
  for (int32_t age = 0; age < 10; ++age) {
    Age(s);
    ASSERT_EQ(gObjects[s].hp, 1) << age;
    EXPECT_FLOAT_EQ(gObjects[s].posX, gCameraX + 17);
    EXPECT_FLOAT_EQ(gObjects[s].posY, gCameraY + 623);
    EXPECT_EQ(gObjects[s].alpha, age % 2 == 0 ? 32 : 255) << age;
    EXPECT_EQ(gObjects[s].anim, 133);
  }
  Age(s);
  EXPECT_EQ(gObjects[s].hp, 0);
}

// While the heroine's status timer runs, the aura keeps objects of its kind. Two ticks after the
// timer reaches 0, only parts of mode 1 may remain.
TEST_F(Indicator, StatusAurasEndWithTheirStatus) {
  struct Row {
    int32_t kind, status;
  };
  const Row table[] = {
      {FX_PARALYSIS_AURA, STATUS_PARALYSIS}, {FX_SEAL_AURA, STATUS_SEAL}, {FX_LOWERED_AURA, STATUS_LOWERED}};
  for (const Row& row : table) {
    ResetCombatWorld();
    gObjects[0].statusTimer[row.status] = 300;
    SpawnFx(row.kind, 0);
    for (int i = 0; i < 50; ++i) TickEffects();
    EXPECT_GT(CountKind(row.kind), 0) << row.kind;
    gObjects[0].statusTimer[row.status] = 0;
    TickEffects();
    TickEffects();  // arrows already falling keep falling; nothing else stays
    EXPECT_EQ(CountKind(row.kind, 0), 0) << row.kind;
    EXPECT_EQ(CountKind(row.kind) - CountKind(row.kind, 1), 0) << row.kind;
  }
}

// No status is set here. The lowered aura still leaves three mode-1 arrows before it goes. The
// paralysis aura goes on its first tick, leaving four objects of its kind that are gone one tick
// later.
TEST_F(Indicator, AnAuraWhoseStatusHasEndedGoesAtOnce) {
  // The lowered aura still drops its first three arrows.
  int32_t lowered = SpawnFx(FX_LOWERED_AURA, 0);
  Age(lowered);
  EXPECT_EQ(gObjects[lowered].hp, 0);
  EXPECT_EQ(CountKind(FX_LOWERED_AURA, 1), 3);
  int32_t seal = SpawnFx(FX_SEAL_AURA, 0);
  Age(seal);
  EXPECT_EQ(gObjects[seal].hp, 0);
  int32_t paralysis = SpawnFx(FX_PARALYSIS_AURA, 0);
  TickEffects();
  EXPECT_EQ(gObjects[paralysis].hp, 0);
  EXPECT_EQ(CountKind(FX_PARALYSIS_AURA), 4);
  TickEffects();
  EXPECT_EQ(CountKind(FX_PARALYSIS_AURA), 0);
}

TEST_F(Indicator, ParalysisMarksStandOnTheDiagonals) {
  gObjects[0].statusTimer[STATUS_PARALYSIS] = 100;
  int32_t s = SpawnFx(FX_PARALYSIS_AURA, 0);
  Age(s);
  for (int32_t m = 1; m <= 4; ++m) {
    int32_t mark = SlotsOf(FX_PARALYSIS_AURA, m)[0];
    Age(mark);
    Age(mark);
    // Mark m stands at 90m - 45 degrees, 40 from the player, so mark 3 is at 225. Marks 3 and 4
    // are raised by 20.
    int32_t d = 90 * m - 45;
    float raise = m >= 3 ? 20.0f : 0.0f;
    EXPECT_FLOAT_EQ(gObjects[mark].posX, kPlayerX + gCosTable[d] * 40) << m;
    EXPECT_FLOAT_EQ(gObjects[mark].posY, kPlayerY + gSinTable[d] * 40 - raise) << m;
    EXPECT_DOUBLE_EQ(gObjects[mark].angle, (m - 1) * 1.5707963705062866 + 0.7853981852531433);
    EXPECT_EQ(gObjects[mark].alpha, 32);  // age 1
  }
}

// After ages 0 to 3 there is one mode-4 part and eight mode-3 column pieces. There are also 30
// mode-5 burst parts, each 10 to 40 from the player along its param2 angle. The last column piece
// is 30 below the player.
TEST_F(Indicator, ItemUseSparkDrawsAColumnARingAndABurst) {
  int32_t s = SpawnFx(FX_ITEM_USE_SPARK, 0);
  for (int32_t age = 0; age <= 3; ++age) Age(s);
  EXPECT_EQ(CountKind(FX_ITEM_USE_SPARK, 4), 1);
  EXPECT_EQ(CountKind(FX_ITEM_USE_SPARK, 3), 8);
  std::vector<int32_t> burst = SlotsOf(FX_ITEM_USE_SPARK, 5);
  ASSERT_EQ(burst.size(), 30u);
  for (int32_t b : burst) {
    int32_t a = gObjects[b].param2;
    float dx = gObjects[b].posX - kPlayerX, dy = gObjects[b].posY - kPlayerY;
    float d = std::hypot(dx, dy);
    EXPECT_GE(d, 10 - 1e-3);
    EXPECT_LE(d, 40 + 1e-3);
    EXPECT_NEAR(dx, gCosTable[a] * d, 1e-2);
  }
  std::vector<int32_t> column = SlotsOf(FX_ITEM_USE_SPARK, 3);
  EXPECT_FLOAT_EQ(gObjects[column.back()].posY, kPlayerY + 30);
}

}  // namespace
