// The object pool: slot search, spawning by category, slot resets, the live
// bound, freezing and the small shared operations.
#include <gtest/gtest.h>

#include "engine_fixture.h"

using engine_test::Engine;
using engine_test::SetAnim;

namespace {

// The sixth argument of SetAnim is read as the base hp by the tests below. Effect type 5 gets a 10
// by 10 record so its spawns have a box.
class Pool : public Engine {
 protected:
  void SetUp() override {
    Engine::SetUp();
    SetAnim(CAT_EFFECT, 5, 0, 10, 10);
  }
  // Slots from..to, both included, are marked live by hp 1, which is what the slot search treats
  // as taken.
  static void Occupy(int from, int to) {
    for (int s = from; s <= to; ++s) gObjects[s].hp = 1;
  }
};

// The first argument of SpawnObject and SpawnEffect is where the search starts. Starting at 1 with
// 1 to 5 taken lands on 6, and starting at 3 lands on 7. Slot 0 takes the player and its hp of
// 100.
TEST_F(Pool, SpawnsTakeTheFirstFreeSlotFromTheStart) {
  Occupy(1, 5);
  SpawnObject(1, 0, 0, CAT_EFFECT, 5, 0, 0, -1, 0);
  EXPECT_EQ(gObjects[6].category, CAT_EFFECT);
  SpawnObject(0, 0, 0, CAT_PLAYER, 0, 0, 0, -1, 1);
  EXPECT_EQ(gObjects[0].category, CAT_PLAYER);
  EXPECT_EQ(gObjects[0].hp, 100);  // the save slot's life
  SpawnEffect(3, 5, 0, 0, 7, 8, 0, -1, 0, 0);
  EXPECT_EQ(gObjects[7].type, 7);
  CountLiveObjects();
  // The live bound is one past the highest live slot: 7 + 1 = 8.
  EXPECT_EQ(gLiveBound, 8);
}

TEST_F(Pool, AFullPoolLosesItsLastObjectAndSpawnsNothing) {
  Occupy(0, OBJECT_CAPACITY - 1);
  gObjects[OBJECT_CAPACITY - 1].category = CAT_ENEMY;
  gObjects[OBJECT_CAPACITY - 2].category = CAT_ENEMY;
  // With every slot taken, the spawn frees the last slot (hp 0, category 0) and places nothing.
  // The second-to-last enemy is untouched.
  SpawnEffect(1, 5, 0, 0, 9, 8, 0, -1, 0, 0);
  EXPECT_EQ(gObjects[OBJECT_CAPACITY - 1].hp, 0);
  EXPECT_EQ(gObjects[OBJECT_CAPACITY - 1].category, 0);
  EXPECT_EQ(gObjects[OBJECT_CAPACITY - 2].category, CAT_ENEMY);
  // The freed slot is taken by the next spawn.
  SpawnObject(1, 0, 0, CAT_EFFECT, 5, 0, 0, -1, 0);
  EXPECT_EQ(gObjects[OBJECT_CAPACITY - 1].category, CAT_EFFECT);
  // A start at or beyond the capacity creates nothing and clears nothing.
  SpawnObject(OBJECT_CAPACITY, 0, 0, CAT_EFFECT, 5, 0, 0, -1, 0);
  EXPECT_EQ(gObjects[OBJECT_CAPACITY - 1].category, CAT_EFFECT);
}

TEST_F(Pool, EnemyHpScalesByDifficultyFromElevenUp) {
  struct Case {
    // The scale only applies from a base of 11: 10 on lunatic stays 10, hard gives 1.5x truncated
    // (11 gives 16, 101 gives 151), lunatic gives 2x (11 gives 22), and normal and easy keep the
    // base.
    int baseHp, difficulty, hp;
  } cases[] = {
      {10, DIFF_LUNATIC, 10}, {11, DIFF_NORMAL, 11}, {11, DIFF_HARD, 16},
      {11, DIFF_LUNATIC, 22}, {100, DIFF_EASY, 100}, {101, DIFF_HARD, 151},
  };
  for (const Case& c : cases) {
    SetAnim(CAT_ENEMY, 3, 0, 20, 20, c.baseHp);
    gSaveSlots[0].difficulty = c.difficulty;
    // Clearing slot 1 makes each spawn from 1 land there again.
    ClearObject(1);
    SpawnObject(1, 0, 0, CAT_ENEMY, 3, 0, 0, -1, 0);
    EXPECT_EQ(gObjects[1].hp, c.hp) << c.baseHp << " on " << c.difficulty;
  }
}

TEST_F(Pool, EnemiesKeepTheirPlacementExceptThrownTypes) {
  SetAnim(CAT_ENEMY, 3, 0, 20, 20, 5);
  SetAnim(CAT_ENEMY, 10, 0, 20, 20, 5);
  SpawnObject(1, 0, 0, CAT_ENEMY, 3, 42, 0, -1, 0);
  EXPECT_EQ(gObjects[1].placement, 42);
  EXPECT_EQ(gObjects[1].anim, 0);
  EXPECT_EQ(gObjects[1].guardTimer, 999999);
  // Slot 1 is still live, so this spawn goes to slot 2. Type 10 ignores the given 42 and gets
  // placement 1000.
  SpawnObject(1, 0, 0, CAT_ENEMY, 10, 42, 0, -1, 0);
  EXPECT_EQ(gObjects[2].placement, 1000);
}

TEST_F(Pool, ABaseHpOfZeroLeavesTheSlotFree) {
  SetAnim(CAT_ENEMY, 4, 0, 20, 20, 0);
  // A base hp of 0 sets the category but leaves hp 0, so the next search from 1 reuses slot 1.
  SpawnObject(1, 0, 0, CAT_ENEMY, 4, 0, 0, -1, 0);
  EXPECT_EQ(gObjects[1].hp, 0);
  EXPECT_EQ(gObjects[1].category, CAT_ENEMY);
  SpawnObject(1, 0, 0, CAT_EFFECT, 5, 0, 0, -1, 0);
  EXPECT_EQ(gObjects[1].category, CAT_EFFECT);
}

TEST_F(Pool, BoxesOfCentredAndCornerSpawns) {
  SetAnim(CAT_ENEMY, 6, 0, 33, 20, 5);
  // A last argument of 1 centres the 33-wide box on x: left = 100 - 33/2 = 84 by integer halving,
  // right = 84 + 33 = 117. The 20-high box gives top 50 - 10 = 40.
  SpawnObject(1, 100, 50, CAT_ENEMY, 6, 0, 0, -1, 1);
  EXPECT_EQ(gObjects[1].left, 84.0f);
  EXPECT_EQ(gObjects[1].right, 117.0f);
  EXPECT_EQ(gObjects[1].posX, 100.0f);
  EXPECT_EQ(gObjects[1].top, 40.0f);
  // With 0 the point is the box's left corner and posX moves to 100 + 16 = 116.
  SpawnObject(1, 100, 50, CAT_ENEMY, 6, 0, 0, -1, 0);
  EXPECT_EQ(gObjects[2].left, 100.0f);
  EXPECT_EQ(gObjects[2].posX, 116.0f);
  // The effect gets a 41-px box both ways, centred on (200, 300): 180 to 221 and 280 to 321.
  SpawnEffect(1, 5, 200, 300, 9, 41, 0, -1, 1, 0);
  const GameObject& e = gObjects[3];
  EXPECT_EQ(e.left, 180.0f);
  EXPECT_EQ(e.top, 280.0f);
  EXPECT_EQ(e.right, 221.0f);
  EXPECT_EQ(e.bottom, 321.0f);
  EXPECT_EQ(e.posX, 200.0f);
  EXPECT_EQ(e.posY, 300.0f);
  EXPECT_EQ(e.scale, 1.0);
  EXPECT_EQ(e.blendMode, BLEND_ALPHA);
}

TEST_F(Pool, DebrisBossAndEffectsSetTheirOwnFields) {
  SetAnim(CAT_DEBRIS, 3, 0, 8, 8, 1);
  SetAnim(CAT_DEBRIS, 3, 1, 8, 8, 1);
  // The sixth argument picks the piece and the seventh the facing. Even and odd pieces get
  // different launch velocities, and only the second gets gravity 1 here.
  SpawnObject(1, 0, 0, CAT_DEBRIS, 3, 0, 0, -1, 0);  // even piece, facing left
  SpawnObject(1, 0, 0, CAT_DEBRIS, 3, 1, 1, -1, 0);  // odd piece, facing right
  EXPECT_EQ(gObjects[1].velX, -2.5f);
  EXPECT_EQ(gObjects[1].velY, -4.0f);
  EXPECT_EQ(gObjects[2].velX, 2.0f);
  EXPECT_EQ(gObjects[2].velY, -3.0f);
  EXPECT_EQ(gObjects[2].gravity, 1.0f);

  SetAnim(CAT_BOSS, 2, 0, 100, 100, 500);
  gRageGauge = 77;
  // A boss starts at hp 1 whatever its base hp, takes its owner from the eighth argument, records
  // its slot and clears the rage gauge.
  SpawnObject(5, 0, 0, CAT_BOSS, 2, 0, 0, 3, 0);
  EXPECT_EQ(gObjects[5].hp, 1);
  EXPECT_EQ(gObjects[5].owner, 3);
  EXPECT_EQ(gBossSlot, 5);
  EXPECT_EQ(gRageGauge, 0);

  // While gItemUseFrame is set, new effects are freeze exempt. Slots 1 and 2 hold debris, so the
  // effect lands in slot 3.
  gItemUseFrame = 1;
  SpawnEffect(1, 5, 0, 0, 9, 8, 0, -1, 0, 0);
  EXPECT_EQ(gObjects[3].freezeExempt, 1);
  EXPECT_EQ(gObjects[3].owner, 0);  // a negative owner leaves 0
}

TEST_F(Pool, ClearObjectKeepsWhatOutlivesTheObject) {
  // Only the player's slot keeps its position. Hp and scale are zeroed, brightR goes to 255, and
  // the blend, ice, placement, guard timer, noUpdate and status timers survive in both slots.
  for (int slot : {0, 5}) {
    GameObject& o = gObjects[slot];
    o.posX = 10;
    o.posY = 20;
    o.hp = 3;
    o.scale = 2.0;
    o.brightR = 7;
    o.blendMode = BLEND_ADD;
    o.onIce = 1;
    o.placement = 12;
    o.guardTimer = 30;
    o.noUpdate = 1;
    o.statusTimer[STATUS_POISON] = 99;
    ClearObject(slot);
    EXPECT_EQ(o.posX, slot == 0 ? 10.0f : 0.0f);
    EXPECT_EQ(o.posY, slot == 0 ? 20.0f : 0.0f);
    EXPECT_EQ(o.hp, 0);
    EXPECT_EQ(o.scale, 0.0);
    EXPECT_EQ(o.brightR, 255);
    EXPECT_EQ(o.blendMode, BLEND_ADD);
    EXPECT_EQ(o.onIce, 1);
    EXPECT_EQ(o.placement, 12);
    EXPECT_EQ(o.guardTimer, 30);
    EXPECT_EQ(o.noUpdate, 1);
    EXPECT_EQ(o.statusTimer[STATUS_POISON], 99);
  }
}

TEST_F(Pool, FreezeReachesOnlyTheFirst1024Slots) {
  for (int s : {1, 500, 1023, 1024, 5000}) gObjects[s].hp = 1;
  gObjects[500].freezeExempt = 1;
  // Live slots below 1024 freeze unless exempt. Slot 1024 and beyond are never touched.
  SetFreeze(1);
  EXPECT_EQ(gObjects[1].frozen, 1);
  EXPECT_EQ(gObjects[500].frozen, 0);
  EXPECT_EQ(gObjects[1023].frozen, 1);
  EXPECT_EQ(gObjects[1024].frozen, 0);
  EXPECT_EQ(gFreeze, 1);
  SetFreeze(0);
  EXPECT_EQ(gObjects[1].frozen, 0);
}

TEST_F(Pool, AnglesAndDirections) {
  struct Case {
    int degrees, used;
  } cases[] = {{-370, 350}, {725, 5}, {360, 0}, {-1, 359}, {90, 90}};
  for (const Case& c : cases) {
    SetVelocityByAngle(c.degrees, 2.0f, 1);
    EXPECT_EQ(gObjects[1].velX, gCosTable[c.used] * 2.0f) << c.degrees;
    EXPECT_EQ(gObjects[1].velY, 2.0f * gSinTable[c.used]) << c.degrees;
  }
  // A second argument of 1 mirrors the angle as 180 - degrees before wrapping: 30 gives 150, and
  // -30 gives 210.
  EXPECT_EQ(NormalizeDegrees(30, 1), 150);
  EXPECT_EQ(NormalizeDegrees(-30, 0), 330);
  EXPECT_EQ(NormalizeDegrees(-30, 1), 210);
  EXPECT_EQ(NormalizeDegrees(720, 0), 0);
}

TEST_F(Pool, FacingDistancesBoxesAndOverlap) {
  gObjects[0].posX = 100;
  gObjects[0].posY = 50;
  GameObject& o = gObjects[1];
  o.posX = 100;
  o.posY = 80;
  // Equal x counts as facing right. The player is left of x 130, so the object faces 0 and the
  // sign is -1, which GetFacingSign also stores in gFacingSign.
  EXPECT_EQ(FacePlayer(1), 1);  // a difference of 0 faces right
  EXPECT_EQ(GetFacingSign(1), 1.0f);
  o.posX = 130;
  EXPECT_EQ(FacePlayer(1), 0);
  EXPECT_EQ(GetFacingSign(1), -1.0f);
  EXPECT_EQ(gFacingSign, -1.0f);
  EXPECT_EQ(DistanceXToPlayer(1), 30.0f);
  EXPECT_EQ(DistanceYToPlayer(1), 30.0f);

  // The box for slot 2 centres on slot 1's x plus 5 = 135. Halving 21 to 10 gives 125 to 145, one
  // px narrower than 21.
  PlaceBoxX(1, 21, 2, 5);  // half width 10 by integer division
  EXPECT_EQ(gObjects[2].left, 125.0f);
  EXPECT_EQ(gObjects[2].right, 145.0f);
  EXPECT_EQ(gObjects[2].posX, 135.0f);
  // Centre 80 - 10 = 70, with half of 40 each way: 50 to 90.
  PlaceBoxY(1, 40, 2, -10);
  EXPECT_EQ(gObjects[2].top, 50.0f);
  EXPECT_EQ(gObjects[2].bottom, 90.0f);

  GameObject& a = gObjects[3];
  GameObject& b = gObjects[4];
  a.left = 0, a.right = 10, a.top = 0, a.bottom = 10;
  b.left = 10, b.right = 20, b.top = 10, b.bottom = 20;
  // Edges are compared inclusively, so touching boxes overlap, but a half-pixel gap does not.
  EXPECT_EQ(ObjectsOverlap(3, 4), 1);  // a shared corner counts
  b.left = 10.5f;
  EXPECT_EQ(ObjectsOverlap(3, 4), 0);
}

TEST_F(Pool, AnimationStateAndAim) {
  SetAnim(CAT_ENEMY, 3, 2, 20, 20, 5, 1, -1);
  GameObject& o = gObjects[1];
  o.category = CAT_ENEMY;
  o.type = 3;
  o.frame = 4;
  o.frameTimer = 9;
  // Frame and timer restart and the layer is copied from the record, here -1 from SetAnim's last
  // argument.
  SetAnimation(1, 2);
  EXPECT_EQ(o.anim, 2);
  EXPECT_EQ(o.frame, 0);
  EXPECT_EQ(o.frameTimer, 0);
  EXPECT_EQ(o.layer, -1);
  SetAnimation(1, 40);  // past the table: a blank record, no read out of range
  EXPECT_EQ(o.layer, 0);
  // A new state's timer starts at -1.
  SetState(1, 6);
  EXPECT_EQ(o.state, 6);
  EXPECT_EQ(o.stateTimer, -1);
  o.velX = 3, o.velY = -2;
  ScaleVelocity(1, 0.5);
  EXPECT_EQ(o.velX, 1.5f);
  EXPECT_EQ(o.velY, -1.0f);

  // Aiming straight left lands a degree short, as the float pi makes it.
  gObjects[0].posX = 0, gObjects[0].posY = 0;
  o.posX = 100, o.posY = 0;
  // The object is 100 px right of the player at the same height, so it turns left and takes the
  // velocity of table entry 179, not 180.
  AimAtPlayer(1, 1.0f);
  EXPECT_EQ(o.facing, 0);
  EXPECT_EQ(o.velX, gCosTable[179]);
  EXPECT_EQ(o.velY, gSinTable[179]);
}

}  // namespace
