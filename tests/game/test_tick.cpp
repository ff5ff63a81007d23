// The world tick: its order (move, camera, ambient spawns, behaviours,
// timers, poison, freeing), the live bound, and the camera follow.
#include <gtest/gtest.h>

#include "engine_fixture.h"

using engine_test::Engine;
using engine_test::SetAnim;
using engine_test::SpawnPlayer;

namespace {

class Tick : public Engine {
 protected:
  // The effect, debris and enemy categories each get an animation here, before any test spawns
  // one; the poison test's enemy ends at 495, a hundredth below the 500 given in the enemy's row.
  void SetUp() override {
    Engine::SetUp();
    SetAnim(CAT_EFFECT, 0, 0, 8, 8, 1, 0);  // graphics 0: no terrain
    SetAnim(CAT_DEBRIS, 3, 0, 8, 8, 1, 0);
    SetAnim(CAT_ENEMY, 3, 0, 20, 20, 500, 0);
  }
  // Only live slots count: a mote whose hp has dropped to zero or below is left out even while its
  // category and type remain.
  static int CountMotes() {
    int n = 0;
    for (const GameObject& o : gObjects) n += o.hp > 0 && o.category == CAT_EFFECT && o.type == FX_AMBIENT_MOTE;
    return n;
  }
};

// Block 1 makes the tick spawn ambient motes; the effect spawned here holds slot 1, below the
// bound, so it is the one object updated on the first tick.
TEST_F(Tick, ObjectsSpawnedAboveTheBoundWaitForTheNextTick) {
  gBlock = 1;
  SpawnEffect(1, 0, 0, 0, 9, 8, 0, -1, 0, 0);
  TickWorld();  // ten motes go to slots 2..11, above the bound of 2
  ASSERT_EQ(CountMotes(), 10);
  // Neither the state count nor the life count advances for a slot filled during the tick above
  // the bound.
  for (int s = 2; s <= 11; ++s) {
    EXPECT_EQ(gObjects[s].stateTimer, 0) << s;
    EXPECT_EQ(gObjects[s].lifeFrames, 0) << s;
  }
  EXPECT_EQ(gObjects[1].stateTimer, 1);
  // On the second tick the bound has grown past slot 11, so the motes count like any other object.
  TickWorld();
  EXPECT_EQ(gObjects[11].stateTimer, 1);
  EXPECT_EQ(gObjects[11].frameTimer, 1);
}

// Ten motes fill slots 1 to 10; clearing three leaves holes below the bound that the tick's spawns
// reuse.
TEST_F(Tick, HolesBelowTheBoundAreFilledAndUpdatedInTheSameTick) {
  gBlock = 1;
  for (int i = 0; i < 10; ++i) SpawnEffect(1, 0, 0, 0, FX_AMBIENT_MOTE, 8, 0, -1, 0, 0);
  for (int s : {2, 5, 8}) ClearObject(s);
  ASSERT_EQ(CountMotes(), 7);
  TickWorld();
  EXPECT_EQ(CountMotes(), 10);  // block 1 tops the motes up to ten
  // A mote placed into a hole is updated in the same tick because its slot lies below the bound
  // counted at the start.
  for (int s : {2, 5, 8}) EXPECT_EQ(gObjects[s].stateTimer, 1) << s;
  // Another block and region must neither push the mote count past ten nor remove motes within one
  // tick.
  gBlock = 2;
  gRegion = 1;
  TickWorld();
  EXPECT_EQ(CountMotes(), 10);
}

// The spawn places the centre at 100 + 8 / 2 = 104; the velocity is applied before behaviour and
// gravity change it.
TEST_F(Tick, MovementComesBeforeBehaviourAndGravity) {
  GameObject& o = gObjects[1];
  SpawnEffect(1, 0, 100, 100, 9, 8, 0, -1, 0, 0);
  // A gravity of 1.0 adds 0.6 to velY per tick, the value checked below.
  o.gravity = 1.0f;
  o.velX = 2.0f;
  TickWorld();
  EXPECT_EQ(o.posX, 106.0f);  // 100 + 8 / 2 + the velocity
  EXPECT_EQ(o.posY, 104.0f);  // gravity added this tick moves it next tick
  EXPECT_FLOAT_EQ(o.velY, 0.6f);
  TickWorld();
  EXPECT_FLOAT_EQ(o.posY, 104.6f);
}

TEST_F(Tick, DeadSlotsStillMoveAndAreFreedAtTheEnd) {
  SpawnEffect(1, 0, 0, 0, 9, 8, 0, -1, 0, 0);
  SpawnEffect(1, 0, 0, 0, 9, 8, 0, -1, 0, 0);
  // MoveObjects runs alone here, so the live bound is counted first to cover slots 1 and 2.
  CountLiveObjects();
  gObjects[1].hp = -1;
  gObjects[1].velX = 5.0f;
  gObjects[2].frozen = 1;
  gObjects[2].velX = 5.0f;
  MoveObjects();
  // A slot with hp below zero still moves: 4 + 5 = 9.
  EXPECT_EQ(gObjects[1].posX, 9.0f);
  EXPECT_EQ(gObjects[2].posX, 4.0f);  // frozen: not moved
  TickWorld();
  // The dead slot is freed only at the end of the tick, after it has moved.
  EXPECT_EQ(gObjects[1].category, 0);
  EXPECT_EQ(gObjects[2].category, CAT_EFFECT);
  EXPECT_EQ(gObjects[2].stateTimer, 0);  // frozen: no timers either
  EXPECT_EQ(gObjects[2].lifeFrames, 0);
}

// noUpdate skips behaviour and gravity but not the frame and life counters; the invulnerability
// counter runs down from 2 and clears the flag when it reaches 0.
TEST_F(Tick, TimersOfQuietAndInvulnerableObjects) {
  SpawnEffect(1, 0, 0, 0, 9, 8, 0, -1, 0, 0);
  SpawnEffect(1, 0, 0, 0, 9, 8, 0, -1, 0, 0);
  GameObject& quiet = gObjects[1];
  quiet.noUpdate = 1;
  quiet.gravity = 1.0f;
  GameObject& blinking = gObjects[2];
  blinking.invulnerable = 1;
  blinking.invulnTimer = 2;
  TickWorld();
  EXPECT_EQ(quiet.stateTimer, 0);
  EXPECT_EQ(quiet.velY, 0.0f);
  EXPECT_EQ(quiet.frameTimer, 1);
  EXPECT_EQ(quiet.lifeFrames, 1);
  EXPECT_EQ(blinking.invulnerable, 1);
  TickWorld();
  EXPECT_EQ(blinking.invulnerable, 0);
  EXPECT_EQ(blinking.invulnTimer, 0);
}

TEST_F(Tick, DebrisIsFreedBelowTheView) {
  gCameraY = 100;
  SpawnObject(1, 0, 822, CAT_DEBRIS, 3, 0, 0, -1, 0);  // posY 826 after its first move: 726 below the top
  SpawnObject(1, 0, 830, CAT_DEBRIS, 3, 0, 0, -1, 0);  // 734
  // With no motion the positions stay at 826 and 834, so the cut lies between 726 and 734 below
  // the view's top.
  gObjects[1].velX = gObjects[1].velY = gObjects[1].gravity = 0;
  gObjects[2].velX = gObjects[2].velY = gObjects[2].gravity = 0;
  TickWorld();
  EXPECT_EQ(gObjects[1].category, CAT_DEBRIS);
  EXPECT_EQ(gObjects[2].category, 0);
}

TEST_F(Tick, PoisonTakesAHundredthEveryTenthStateFrame) {
  SetAnim(CAT_PLAYER, 0, 0, 32, 64, 1, 0);
  gSaveSlots[0].maxLife = 250;
  GameObject& p = SpawnPlayer(500, 500);
  p.statusTimer[STATUS_POISON] = 100;
  SetState(0, PS_STAND);  // the tick brings the timer to 0: a poison frame
  // Poison frames fall where the state count is a multiple of ten; the loss is a hundredth of the
  // maximum life, 250 / 100 = 2 in integers.
  TickWorld();
  EXPECT_EQ(p.hp, 98);
  // The state count is now 1, so this tick takes no life and spawns no second puff.
  TickWorld();
  EXPECT_EQ(p.hp, 98);
  int puffs = 0;
  for (const GameObject& o : gObjects) puffs += o.hp > 0 && o.type == FX_POISON_PUFF;
  EXPECT_EQ(puffs, 1);

  SpawnObject(20, 0, 0, CAT_ENEMY, 3, 0, 0, -1, 0);
  GameObject& e = gObjects[20];
  e.statusTimer[STATUS_POISON] = 100;
  // The tick raises 9 to 10, a poison frame: 500 / 100 = 5 comes off.
  e.stateTimer = 9;
  TickWorld();
  EXPECT_EQ(e.hp, 495);
}

TEST_F(Tick, WalkingOffAnEdgeStartsAFallButAStepDoesNot) {
  SetAnim(CAT_PLAYER, 0, 0, 32, 64, 1, 0);
  GameObject& p = SpawnPlayer(500, 500);
  p.velY = 2.5f;
  p.gravity = 0.0f;
  p.stateTimer = 5;
  // A step under her keeps her standing despite the downward speed; a block ends the stand.
  p.floorType = COL_STEP;
  TickWorld();
  EXPECT_EQ(p.state, PS_STAND);
  p.floorType = COL_BLOCK;
  TickWorld();
  EXPECT_EQ(p.state, PS_FALL);
  EXPECT_EQ(p.airborne, 1.0f);
  EXPECT_EQ(p.stateTimer, 0);  // SetState's -1 plus this tick's count
  EXPECT_EQ(p.gravity, 0.0f);
  TickWorld();  // a state's first update restores normal gravity
  EXPECT_EQ(p.gravity, 1.0f);
}

TEST_F(Tick, CameraDeadZoneAndLimits) {
  // Right scrolls from screen x 630 on and left from 650 down; x is clamped to 980..1020, whereas
  // a vertical step that would pass 96..104 is dropped whole, so 100 + 5 = 105 leaves y at 100.
  struct Case {
    const char* what;
    float playerScreenX, playerScreenY, vx, vy;
    float camX, camY;  // the camera after the follow, from (1000, 100)
  };
  const Case cases[] = {
      {"right at 630 scrolls", 630, 360, 8, 0, 1008, 100},
      {"right at 629 does not", 629, 360, 8, 0, 1000, 100},
      {"left at 650 scrolls", 650, 360, -8, 0, 992, 100},
      {"left at 651 does not", 651, 360, -8, 0, 1000, 100},
      {"right is clamped to the limit", 700, 360, 30, 0, 1020, 100},
      {"left is clamped to the limit", 600, 360, -30, 0, 980, 100},
      {"down stops short of the limit", 640, 360, 0, 5, 1000, 100},
      {"down moves within the limit", 640, 360, 0, 3, 1000, 103},
      {"down inside the band does not", 640, 349, 0, 3, 1000, 100},
      {"up at 370 moves", 640, 370, 0, -3, 1000, 97},
      {"up stops short of the limit", 640, 360, 0, -5, 1000, 100},
  };
  for (const Case& c : cases) {
    gCameraX = 1000, gCameraY = 100;
    gCameraMinX = 980, gCameraMaxX = 1020, gCameraMinY = 96, gCameraMaxY = 104;
    gObjects[0].posX = gCameraX + c.playerScreenX;
    gObjects[0].posY = gCameraY + c.playerScreenY;
    FollowCamera(c.vx, c.vy);
    EXPECT_EQ(gCameraX, c.camX) << c.what;
    EXPECT_EQ(gCameraY, c.camY) << c.what;
  }
}

// The camera starts at 0 and moves by the player's speed of 8; the previous position keeps the
// value from before the follow.
TEST_F(Tick, TheCameraFollowsOnlyInTheStage) {
  SetAnim(CAT_PLAYER, 0, 0, 32, 64, 1, 0);
  GameObject& p = SpawnPlayer(700, 400);
  p.velX = 8;
  TickWorld();
  EXPECT_EQ(gCameraX, 8.0f);
  EXPECT_EQ(gPrevCameraX, 0.0f);
  gScene = SCENE_TITLE;
  TickWorld();
  EXPECT_EQ(gCameraX, 8.0f);
}

}  // namespace
