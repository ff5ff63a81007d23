// Effect kinds 28-61 and the sparkle: attack objects and their boxes,
// emitters and the children they leave, and the ages at which they end.
#include <cmath>

#include "test_enemy_fixture.h"

using namespace enemy_test;
using combat_test::CountKind;
using combat_test::FindKind;
using combat_test::TickEffects;

namespace {

// Adds nothing to EnemyTest. Tests that loop over rows call ResetEnemyWorld between rows, so each
// row starts from an empty world.
class Fx2861 : public EnemyTest {};

// An effect at (x, y); returns its slot (the first free one from 1).
int32_t SpawnAt(float x, float y, int32_t kind, int32_t param = 0, int32_t owner = -1, int32_t param2 = 0,
                int32_t graphics = 0) {
  // The scan runs before SpawnEffect, because afterwards the chosen slot has hp above 0 and the
  // scan would pass it. The returned slot is right only while SpawnEffect fills the first slot
  // from 1 whose hp is not positive.
  int32_t slot = 1;
  while (gObjects[slot].hp > 0) ++slot;
  SpawnEffect(1, graphics, x, y, kind, 0, param, owner, 1, param2);
  return slot;
}

// Every effect in these tests starts at kPlayerX + 300, kPlayerY - 100, so position checks are
// made relative to those two constants.
int32_t Spawn(int32_t kind, int32_t param = 0, int32_t owner = -1, int32_t param2 = 0, int32_t graphics = 0) {
  return SpawnAt(kPlayerX + 300, kPlayerY - 100, kind, param, owner, param2, graphics);
}

// Ticks until the object in `slot` is gone; returns the age on which it went.
int32_t AgeOfRemoval(int32_t slot, int32_t limit) {
  // The age is read before the tick, so the result is the age the effect had on the tick that
  // removed it. For example, 31 means it was still alive after the tick it began with stateTimer
  // 30. The result is -1 if it is still there after `limit` ticks.
  for (int32_t n = 0; n < limit; ++n) {
    int32_t age = gObjects[slot].stateTimer;
    TickEffects();
    if (gObjects[slot].hp <= 0) return age;
  }
  return -1;
}

}  // namespace

// Each attack kind has no box for its first setupAge ticks. The next tick gives exactly one box,
// whose id is 1000 plus the kind, and one more tick must not add a second box. For example,
// FX_BOSS_ATK_49 shows no box after ages 0 to 2 and one box after age 3.
TEST_F(Fx2861, AttackObjectsPutTheirBoxOnThemselves) {
  struct Row {
    int32_t kind, setupAge, param;
  };
  const Row table[] = {
      {FX_BOSS_SHOT_30, 0, 0}, {FX_BOSS_SHOT_31, 0, 0}, {FX_BOSS_SHOT_32, 0, 1}, {FX_SNOW_SHOT, 0, 0},
      {FX_SPIRAL_SHOT, 0, 0},  {FX_BOSS_SHOT_44, 0, 0}, {FX_BOSS_ATK_49, 3, 0},  {FX_BOSS_ATK_56, 1, 0},
      {FX_BOSS_ATK_58, 0, 5},  {FX_BOSS_ATK_60, 0, 0},  {FX_BOSS_ATK_61, 0, 1},
  };
  for (const Row& row : table) {
    ResetEnemyWorld();
    int32_t s = Spawn(row.kind, row.param);
    // These ticks cover the ages on which the kind must not yet have put a box on itself.
    for (int32_t age = 0; age < row.setupAge; ++age) TickEffects();
    EXPECT_EQ(CountBoxesOn(s), 0) << row.kind;
    TickEffects();
    int32_t id = 0;
    EXPECT_EQ(CountBoxesOn(s, &id), 1) << row.kind;
    EXPECT_EQ(id, 1000 + row.kind);
    TickEffects();
    EXPECT_EQ(CountBoxesOn(s), 1) << row.kind << " one box only";
  }
}

// The spawn param sets the direction. FX_BOSS_SHOT_32 goes left at 8 for param 0 and right at 8
// for param 1. FX_BOSS_SHOT_30 with param 90 has velY 10. FX_BOSS_SHOT_44 with param 20 flies at
// 60 degrees at speed 15.
TEST_F(Fx2861, ShotsTakeTheirDirectionFromTheSpawn) {
  int32_t left = Spawn(FX_BOSS_SHOT_32, 0);
  int32_t right = Spawn(FX_BOSS_SHOT_32, 1);
  int32_t down = Spawn(FX_BOSS_SHOT_30, 90);
  int32_t fan = Spawn(FX_BOSS_SHOT_44, 20);
  TickEffects();
  EXPECT_EQ(gObjects[left].velX, -8.0f);
  EXPECT_EQ(gObjects[right].velX, 8.0f);
  EXPECT_FLOAT_EQ(gObjects[down].velY, 10.0f);
  EXPECT_NEAR(gObjects[fan].velX, 15 * gCosTable[60], 1e-5) << "3 x param degrees";
  EXPECT_EQ(gObjects[fan].anim, 40);
}

// Param 2003 ends up as 3 in param, with the whole 2003 kept in param2. The 3 shifts the spiral's
// start by 8 * 3 = 24 ticks, so age 0 flies at (0 + 24) * 9 = 216 degrees and age 16 wraps round
// to 0. The speed is 10 until age 40, then 7 at 240 degrees.
TEST_F(Fx2861, SpiralShotFliesItsSpiralThenLeavesByItsThousands) {
  int32_t s = Spawn(FX_SPIRAL_SHOT, 2003);
  for (int32_t age = 0; age < 40; ++age) {
    TickEffects();
    int32_t a = ((age + 8 * 3) * 9) % 360;
    ASSERT_FLOAT_EQ(gObjects[s].velX, 10 * gCosTable[a]) << age;
  }
  EXPECT_EQ(gObjects[s].param, 3);
  EXPECT_EQ(gObjects[s].param2, 2003);
  TickEffects();  // age 40
  EXPECT_FLOAT_EQ(gObjects[s].velX, 7 * gCosTable[240]);
  EXPECT_FLOAT_EQ(gObjects[s].velY, 7 * gSinTable[240]);
  // Ages 0 through 40 are 41 ticks, with one trail left on each.
  EXPECT_EQ(CountKind(FX_SPIRAL_TRAIL), 41) << "a trail every tick";
}

// For each facing, the shot's velX has the sign of the thrower's facing (positive only for facing
// 1). It falls downwards, is drawn at alpha 128 and is removed on age 31.
TEST_F(Fx2861, SnowShotGoesTheWayItsThrowerFacesAndEndsAfterThirty) {
  for (int32_t facing : {0, 1}) {
    ResetEnemyWorld();
    combat_test::PlaceObject(5, CAT_ENEMY, ENEMY_SNOWMAN_PARENT, kPlayerX, kPlayerY);
    gObjects[5].facing = facing;
    // Slot 5 is passed as the owner, so the direction comes from the snowman placed there.
    int32_t s = Spawn(FX_SNOW_SHOT, 0, 5);
    TickEffects();
    EXPECT_EQ(gObjects[s].velX > 0, facing == 1);
    EXPECT_GT(gObjects[s].velY, 0.0f) << "10..40 degrees from the horizontal, downwards";
    EXPECT_EQ(gObjects[s].alpha, 128);
    EXPECT_EQ(AgeOfRemoval(s, 100), 31);
  }
}

// Param 60 sets the emitter's lifetime: it is removed on age 61. Over that life it leaves a glow
// on ages 0, 8, ... 56, which is 8 glows. In the second half, hurting the boss after the first
// tick ends it on age 1.
TEST_F(Fx2861, ChargeEmitterGlowsEveryEighthAgeUntilItsLifetimeOrTheBossIsHurt) {
  combat_test::PlaceObject(5, CAT_BOSS, BOSS_ICE_FAIRY, kPlayerX, kPlayerY);
  int32_t s = Spawn(FX_CHARGE_EMITTER, 60, 5);
  int32_t glows = 0;
  // The loop stops early if the emitter goes before age 61, and it runs the age-61 tick itself,
  // the one on which hp must reach 0.
  for (int32_t age = 0; age <= 61 && gObjects[s].hp > 0; ++age) {
    int32_t before = CountKind(FX_EXPANDING_GLOW);
    TickEffects();
    if (CountKind(FX_EXPANDING_GLOW) > before) {
      EXPECT_EQ(age % 8, 0);
      ++glows;
    }
    EXPECT_EQ(gObjects[s].hp > 0, age < 61) << age;
  }
  EXPECT_EQ(glows, 8) << "ages 0, 8, ..., 56";

  ResetEnemyWorld();
  combat_test::PlaceObject(5, CAT_BOSS, BOSS_ICE_FAIRY, kPlayerX, kPlayerY);
  s = Spawn(FX_CHARGE_EMITTER, 60, 5);
  TickEffects();
  // Setting the boss's anim to 1 stands in the test for the boss being hurt. The emitter must then
  // go on its very next tick.
  gObjects[5].anim = 1;
  EXPECT_EQ(AgeOfRemoval(s, 10), 1);
}

// Over its 30 ticks the emitter leaves 3 children of form 1, 9 of form 2, 3 of form 3 and 5 with
// param 100 or more. It keeps hp 1 through age 29 and is gone after age 30.
TEST_F(Fx2861, Blast33EmitterLeavesItsParts) {
  int32_t s = Spawn(FX_BLAST_33);
  int32_t forms[5] = {0, 0, 0, 0, 0};
  int32_t directions = 0;
  // Indexed by slot. It makes each child count once even though every slot is scanned again on
  // every tick.
  bool seen[14096] = {};
  for (int32_t age = 0; age < 30; ++age) {
    TickEffects();
    for (int32_t c = 1; c < OBJECT_CAPACITY; ++c) {
      const GameObject& o = gObjects[c];
      if (c == s || seen[c] || o.hp <= 0 || o.type != FX_BLAST_33 || o.category != CAT_EFFECT) continue;
      seen[c] = true;
      // Children with param 100 or more are counted as directions. The others are tallied under
      // their param as a form.
      if (o.param >= 100) {
        ++directions;
      } else {
        ++forms[o.param];
      }
      // The nine pieces fly 40 degrees apart.
      if (o.param == 2 && o.stateTimer > 0) {
        EXPECT_EQ(o.anim, 27);
      }
    }
  }
  EXPECT_EQ(forms[1], 3);
  EXPECT_EQ(forms[2], 9);
  EXPECT_EQ(forms[3], 3);
  EXPECT_EQ(directions, 5);
  EXPECT_EQ(gObjects[s].hp, 1);
  TickEffects();
  EXPECT_EQ(gObjects[s].hp, 0) << "gone at age 30";

  // The nine pieces' directions from their graphics argument.
  ResetEnemyWorld();
  // A form-2 piece spawned with graphics g flies at 40 * g degrees at speed 7, slowed by 0.9 once
  // on its first update. For g = 2 that gives velX = 6.3 * cos 80. Each piece is cleared before
  // the next one is spawned.
  for (int32_t g = 0; g < 9; ++g) {
    int32_t p = Spawn(FX_BLAST_33, 2, -1, 0, g);
    TickEffects();
    EXPECT_NEAR(gObjects[p].velX, 7 * 0.9f * gCosTable[40 * g], 1e-4) << g;
    ClearObject(p);
  }
}

// Two ticks after the emitter spawns, there must be 21 children of its own kind. They carry the
// brightness and blend set by the colour in param2: green for sparkle 3, violet for 4, and white
// for any other value. The emitter itself is removed on age 31.
TEST_F(Fx2861, ShineAndSparkleBurstIntoTwentyOneChildren) {
  struct Row {
    int32_t kind, colour, r, g, b, blend;
  };
  const Row table[] = {
      {FX_SHINE, 3, 255, 255, 255, BLEND_ALPHA},
      {FX_SPARKLE, 3, 64, 255, 64, BLEND_ADD},
      {FX_SPARKLE, 4, 192, 64, 255, BLEND_ADD},
      {FX_SPARKLE, 9, 255, 255, 255, BLEND_ADD},  // an unknown colour stays white
  };
  for (const Row& row : table) {
    ResetEnemyWorld();
    // The colour is the fourth argument, so it reaches the effect as param2.
    int32_t s = Spawn(row.kind, 0, -1, row.colour);
    TickEffects();
    TickEffects();
    int32_t children = 0;
    for (int32_t c = 1; c < OBJECT_CAPACITY; ++c) {
      const GameObject& o = gObjects[c];
      if (c == s || o.hp <= 0 || o.type != row.kind || o.category != CAT_EFFECT) continue;
      ++children;
      EXPECT_EQ(o.brightR, row.r) << row.kind;
      EXPECT_EQ(o.brightG, row.g) << row.kind;
      EXPECT_EQ(o.brightB, row.b) << row.kind;
      EXPECT_EQ(o.blendMode, row.blend) << row.kind;
    }
    EXPECT_EQ(children, 21) << row.kind;
    EXPECT_EQ(AgeOfRemoval(s, 100), 31);
  }
}

// A sweep child keeps scale 1.0 through age shrinkFrom - 1 and then shrinks. Its box is last seen
// 49 ages after shrinking starts. For example, group 3 starts at 180 and loses its box on age 229.
TEST_F(Fx2861, SweepChildrenShrinkByGroupAndLoseTheirBoxBelowHalfSize) {
  struct Row {
    int32_t group, shrinkFrom;
  };
  const Row table[] = {{1, 360}, {2, 360}, {3, 180}, {6, 180}};
  for (const Row& row : table) {
    ResetEnemyWorld();
    // Param 1 spawns one sweep child directly; param 0 spawns the emitter that leaves them.
    int32_t s = Spawn(FX_BOSS_ATK_61, 1);
    TickEffects();
    gObjects[s].param2 = row.group;  // the group is drawn at random: set it
    int32_t boxGoneAt = -1;
    // The age limit of 1000 keeps the loop finite if the child never ends.
    while (gObjects[s].hp > 0 && gObjects[s].stateTimer < 1000) {
      int32_t age = gObjects[s].stateTimer;
      TickEffects();
      // On this tick the child must still be whole, which shows that shrinking has not begun
      // before shrinkFrom.
      if (age == row.shrinkFrom - 1) {
        ASSERT_EQ(gObjects[s].scale, 1.0) << row.group;
      }
      // This records the age at the start of the first tick after which the slot carries no box.
      if (boxGoneAt < 0 && CountBoxesOn(s) == 0) boxGoneAt = age;
    }
    // Fifty subtractions of 0.01 in double precision leave 0.49999999999999956,
    // already below 0.5.
    EXPECT_EQ(boxGoneAt, row.shrinkFrom + 49) << row.group;
  }
}

// With a Sky Dweller boss in slot 5 as gBossSlot, the emitter's first child starts at gCameraX +
// 1280. The emitter is removed on age 128.
TEST_F(Fx2861, SweepEmitterCrossesTheViewAwayFromTheBossFacing) {
  combat_test::PlaceObject(5, CAT_BOSS, BOSS_SKY_DWELLER, kPlayerX, kPlayerY);
  gBossSlot = 5;
  int32_t s = Spawn(FX_BOSS_ATK_61, 0);
  TickEffects();
  // The search starts one past the emitter's own slot so that the emitter, which has the same
  // kind, is not returned.
  int32_t child = FindKind(FX_BOSS_ATK_61, s + 1);
  ASSERT_GT(child, 0);
  EXPECT_EQ(gObjects[child].posX, gCameraX + 1280) << "the boss faces left: from the right edge";
  EXPECT_EQ(AgeOfRemoval(s, 200), 128);
}

// The burst moves while the boss's stateTimer is 0 and stands still at 100. At 160 it is removed
// and leaves one FX_BOSS_ATK_56, one pop flash and four shot trails.
TEST_F(Fx2861, FreezeBurstWaitsOnTheBossTimer) {
  combat_test::PlaceObject(5, CAT_BOSS, BOSS_ICE_FAIRY, kPlayerX, kPlayerY);
  gBossSlot = 5;
  gObjects[5].stateTimer = 0;
  int32_t s = Spawn(FX_BOSS_ATK_55);
  TickEffects();
  EXPECT_NE(gObjects[s].velX, 0.0f);
  gObjects[5].stateTimer = 100;
  TickEffects();
  EXPECT_EQ(gObjects[s].velX, 0.0f);
  EXPECT_EQ(gObjects[s].velY, 0.0f);
  gObjects[5].stateTimer = 160;
  TickEffects();
  EXPECT_EQ(CountKind(FX_BOSS_ATK_55), 0) << "gone right after its burst";
  EXPECT_EQ(CountKind(FX_BOSS_ATK_56), 1);
  EXPECT_EQ(CountKind(FX_POP_FLASH), 1);
  EXPECT_EQ(CountKind(FX_SHOT_TRAIL), 4);
}

// Each row gives the age on which the kind is removed. -1 means FX_BOSS_ATK_53 is still there
// after 200 ticks.
TEST_F(Fx2861, EndsByAgeAlphaOrScale) {
  struct Row {
    int32_t kind, param, removedAt;
  };
  const Row table[] = {
      {FX_EXPANDING_GLOW, 0, 26},  // 192 - 7 a tick drops below 10 on age 26
      {FX_FLARE, 0, 9},            // 128 - 12 a tick
      {FX_BLAST_37, 0, 31},
      {FX_POP_FLASH, 0, 24},
      {FX_BLAST_35, 0, 31},
      {FX_BLAST_36, 0, 31},
      {FX_BLAST_34, 0, 30},
      {FX_BOSS_ATK_60, 0, 24},
      {FX_SPIRAL_TRAIL, 0, 46},
      {FX_BOSS_ATK_52, 0, 46},
      {FX_BACKDROP_COLUMNS_A, 0, 27},
      {FX_BACKDROP_COLUMNS_B, 1, 51},
      {FX_BOSS_ATK_53, 0, -1},
  };
  for (const Row& row : table) {
    ResetEnemyWorld();
    int32_t s = Spawn(row.kind, row.param);
    EXPECT_EQ(AgeOfRemoval(s, 200), row.removedAt) << row.kind;
  }
}

// Row A is removed on age 27 after leaving one column on each of ages 0 to 26. Row B leaves 51
// columns. With param 0 its leftmost column lies 25 * 50 = 1250 left of where the row started.
TEST_F(Fx2861, ColumnRowsLeaveOneColumnATick) {
  int32_t a = Spawn(FX_BACKDROP_COLUMNS_A);
  while (gObjects[a].hp > 0) TickEffects();
  EXPECT_EQ(CountKind(FX_BACKDROP_COLUMN), 27);
  ResetEnemyWorld();
  int32_t b = SpawnAt(gCameraX + 1200, gCameraY + 300, FX_BACKDROP_COLUMNS_B, 0);
  // The start x is read before any tick can move the row.
  float x = gObjects[b].posX;
  while (gObjects[b].hp > 0) TickEffects();
  EXPECT_EQ(CountKind(FX_BACKDROP_COLUMN), 51);
  float leftmost = x;
  for (const GameObject& o : gObjects) {
    if (o.hp > 0 && o.type == FX_BACKDROP_COLUMN && o.category == CAT_EFFECT)
      leftmost = std::min(leftmost, o.posX);
  }
  EXPECT_EQ(leftmost, x - 25 * 50) << "param 0 grows to the left";
}
