// Terrain collision as a table of probes against a few colliders: floors,
// ceilings, walls by category, one-way platforms, steps, arena walls, edges
// and the bounces of effect graphics 11 and 24.
#include <gtest/gtest.h>

#include "engine_fixture.h"

using engine_test::AddCollider;
using engine_test::Engine;
using engine_test::SetAnim;

namespace {

// Put writes straight into slot 0 or 1 and marks the object airborne. For example, Put(CAT_ENEMY,
// 163, 280, ...) gives the box 163..195 by 280..344 with its centre at (179, 312).
class Terrain : public Engine {
 protected:
  // An object of the category with a 32 x 64 box whose top-left corner is
  // at (x, y), moving at (vx, vy), in slot 1 (slot 0 for the player).
  GameObject& Put(int category, float x, float y, float vx, float vy, int anim = 0) {
    int slot = category == CAT_PLAYER ? 0 : 1;
    int type = 3;
    if (category == CAT_EFFECT) {
      SetAnim(CAT_EFFECT, anim, 0, 32, 64);
    } else {
      SetAnim(category, category == CAT_PLAYER ? 0 : type, anim, 32, 64);
    }
    GameObject& o = gObjects[slot];
    o.category = category;
    o.type = category == CAT_PLAYER ? 0 : type;
    o.anim = anim;
    o.hp = 1;
    o.left = x, o.top = y, o.right = x + 32, o.bottom = y + 64;
    o.posX = x + 16, o.posY = y + 32;
    o.velX = vx, o.velY = vy;
    o.airborne = 1.0f;
    return o;
  }
  // The slot is recovered from the object's address, so only references returned by Put may be
  // passed.
  static int SlotOf(const GameObject& o) { return &o == &gObjects[0] ? 0 : 1; }
};

TEST_F(Terrain, MovesAgainstOneCollider) {
  struct Case {
    const char* what;
    int colliderType;
    int bossPhase;
    int category;
    float x, y, vx, vy;
    float wantVx, wantVy, wantTop;
    int wantFacing;
  };
  // The collider's top-left corner is at (200, 300); the object box is 32 x 64.
  const Case cases[] = {
      {"player flush against a wall", COL_BLOCK, 0, CAT_PLAYER, 163, 280, 8, 0, 5, 0, 280, 1},
      {"player backed out of a wall", COL_BLOCK, 0, CAT_PLAYER, 170, 280, 8, 0, -2, 0, 280, 1},
      {"player walking left into a wall", COL_PILLAR, 0, CAT_PLAYER, 236, 300, -8, 0, -3, 0, 300, 0},
      {"enemy turns at a wall", COL_BLOCK, 0, CAT_ENEMY, 170, 280, 3, 0, -3, 0, 280, 0},
      {"enemy turns right at a wall", COL_ICE, 0, CAT_ENEMY, 330, 300, -3, 0, 3, 0, 300, 1},
      {"effect reverses without turning", COL_BLOCK, 0, CAT_EFFECT, 170, 280, 3, 0, -3, 0, 280, 1},
      {"landing lands exactly on the top", COL_BLOCK, 0, CAT_ENEMY, 210, 230, 0, 9, 0, 6, 230, 1},
      {"landing on a platform", COL_PLATFORM, 0, CAT_ENEMY, 210, 230, 0, 9, 0, 6, 230, 1},
      {"jumping up through a platform", COL_PLATFORM, 0, CAT_ENEMY, 210, 335, 0, -6, 0, -6, 335, 1},
      {"walking into a platform's side", COL_PLATFORM, 0, CAT_ENEMY, 170, 299, 5, 0, 5, 0, 299, 1},
      {"arena wall absent outside a fight", COL_ARENA_WALL, 0, CAT_PLAYER, 163, 280, 8, 0, 8, 0, 280, 1},
      {"arena wall blocks in a fight", COL_ARENA_WALL, 3, CAT_PLAYER, 163, 280, 8, 0, 5, 0, 280, 1},
      {"head against a block's underside", COL_BLOCK, 0, CAT_ENEMY, 210, 430, 0, -8, 0, 0, 429, 1},
      {"effect bounces off a ceiling", COL_BLOCK, 0, CAT_EFFECT, 210, 430, 0, -8, 0, 8, 429, 1},
      {"bottom 3 px inside a block stays", COL_BLOCK, 0, CAT_ENEMY, 210, 239, 0, 4, 0, 0, 239, 1},
      {"bottom 3 px inside a platform is lifted", COL_PLATFORM, 0, CAT_ENEMY, 210, 239, 0, 4, 0, 0, 236, 1},
      {"a probe exactly on the edge hits", COL_BLOCK, 0, CAT_ENEMY, 163, 280, 6, 0, -6, 0, 280, 0},
      {"a probe a pixel short misses", COL_BLOCK, 0, CAT_ENEMY, 162, 280, 6, 0, 6, 0, 280, 1},
  };
  for (const Case& c : cases) {
    // The engine is reset for every case, so colliders and objects from earlier cases cannot
    // interfere.
    engine_test::ResetEngine();
    AddCollider(200, 300, c.colliderType);
    gBossPhase = c.bossPhase;
    GameObject& o = Put(c.category, c.x, c.y, c.vx, c.vy);
    // Facing follows the sign of vx (1 right, 0 left); for non-enemies it is then set to the
    // wanted value, so only enemies can show a turn.
    o.facing = 1 - (c.vx < 0 ? 1 : 0);
    if (c.category != CAT_ENEMY) o.facing = c.wantFacing;
    CollideWithTerrain(SlotOf(o));
    EXPECT_EQ(o.velX, c.wantVx) << c.what;
    EXPECT_EQ(o.velY, c.wantVy) << c.what;
    EXPECT_EQ(o.top, c.wantTop) << c.what;
    EXPECT_EQ(o.facing, c.wantFacing) << c.what;
  }
}

TEST_F(Terrain, AWallStopsThePlayerFlushAndThenHoldsHer) {
  AddCollider(200, 300, COL_BLOCK);
  GameObject& p = Put(CAT_PLAYER, 163, 280, 8, 0);
  CollideWithTerrain(0);
  // The first probe cuts 8 to 5, which is the 5 px gap between the edge at 195 and the wall at
  // 200.
  EXPECT_EQ(p.velX, 5.0f);
  MoveObjects();  // gLiveBound 0: nothing moves
  gLiveBound = 1;
  // With gLiveBound 1 the move applies velX 5, taking the right edge from 195 to 200; a new velX
  // of 8 is then cut to 0.
  MoveObjects();
  EXPECT_EQ(p.right, 200.0f);
  p.velX = 8;
  CollideWithTerrain(0);
  EXPECT_EQ(p.velX, 0.0f);
}

TEST_F(Terrain, LandingSetsFloorStandsUpAndLocksCommands) {
  AddCollider(200, 300, COL_ICE);
  // Animation 5 and state 11 give the landing something to reset: it restores angle 0, stand state
  // and timer -1.
  GameObject& p = Put(CAT_PLAYER, 210, 230, 0, 9, 5);
  p.angle = 1.0;
  p.state = 11;
  CollideWithTerrain(0);
  EXPECT_EQ(p.velY, 6.0f);
  EXPECT_EQ(p.airborne, 0.0f);
  EXPECT_EQ(p.floorType, static_cast<float>(COL_ICE));
  EXPECT_EQ(p.onIce, 1);
  EXPECT_EQ(p.angle, 0.0);
  EXPECT_EQ(p.state, PS_STAND);
  EXPECT_EQ(p.stateTimer, -1);
  // Landing locks command 1 for one frame and leaves command 0 unlocked.
  EXPECT_EQ(gCommandLock[1], 1);
  EXPECT_EQ(gCommandLock[0], 0);
}

TEST_F(Terrain, AHurtEnemyLandsOutOfItsFlinch) {
  AddCollider(200, 300, COL_BLOCK);
  // The enemy starts in state 4 with animation 1; landing puts it back to state 0 and animation 0.
  GameObject& e = Put(CAT_ENEMY, 210, 230, 0, 9, 1);
  e.state = 4;
  CollideWithTerrain(1);
  EXPECT_EQ(e.anim, 0);
  EXPECT_EQ(e.state, 0);
  EXPECT_EQ(e.stateTimer, -1);
}

TEST_F(Terrain, StepsLiftAWalkerOntoThem) {
  // A step does not stop the walker: velX stays 6 and the box is lifted so its bottom sits on 300,
  // giving top 236 and centre y 268.
  AddCollider(200, 300, COL_STEP);
  GameObject& o = Put(CAT_ENEMY, 163, 250, 6, 0);
  CollideWithTerrain(1);
  EXPECT_EQ(o.velX, 6.0f);
  EXPECT_EQ(o.bottom, 300.0f);
  EXPECT_EQ(o.top, 236.0f);
  EXPECT_EQ(o.posY, 268.0f);
}

TEST_F(Terrain, Graphics11BouncesOnceThenSettles) {
  AddCollider(0, 300, COL_BLOCK);
  // The box's bottom starts exactly on the block's top at 300 (236 plus 64).
  GameObject& e = Put(CAT_EFFECT, 40, 236, 2, 10, 11);
  e.gravity = 1.0f;
  e.param = 0;
  CollideWithTerrain(1);
  // Animation 11's first bounce returns 0.3 of the fall, 10 to -3; param counts the bounces.
  EXPECT_FLOAT_EQ(e.velY, 10.0f * -0.3f);
  EXPECT_EQ(e.param, 1);
  EXPECT_EQ(e.gravity, 1.0f);
  e.velY = 10;
  CollideWithTerrain(1);
  // On the second bounce it settles: gravity and both velocities drop to 0.
  EXPECT_EQ(e.param, 2);
  EXPECT_EQ(e.gravity, 0.0f);
  EXPECT_EQ(e.velX, 0.0f);
  EXPECT_EQ(e.velY, 0.0f);  // already on the top: lands in place
}

TEST_F(Terrain, Graphics24BouncesFully) {
  AddCollider(0, 300, COL_BLOCK);
  GameObject& e = Put(CAT_EFFECT, 40, 236, 0, 7, 24);
  CollideWithTerrain(1);
  // Animation 24 reverses its vertical speed in full, 7 to -7.
  EXPECT_EQ(e.velY, -7.0f);
}

TEST_F(Terrain, OnlyTerrainAnimationsCollide) {
  AddCollider(200, 300, COL_BLOCK);
  GameObject& o = Put(CAT_ENEMY, 163, 280, 6, 0);
  // With the animation's terrain flag at 0, the same probe that hits a wall elsewhere passes: velX
  // stays 6.
  engine_test::Anim(CAT_ENEMY, 3, 0).terrain = 0;
  CollideWithTerrain(1);
  EXPECT_EQ(o.velX, 6.0f);
}

TEST_F(Terrain, TheScanEndsPastTheProbeAndTouchingIgnoresArenaWalls) {
  // Colliders out of order hide the later one from probes.
  AddCollider(1000, 300, COL_BLOCK);
  AddCollider(200, 300, COL_BLOCK);
  GameObject& o = Put(CAT_ENEMY, 163, 280, 6, 0);
  CollideWithTerrain(1);
  EXPECT_EQ(o.velX, 6.0f);

  engine_test::ResetEngine();
  AddCollider(200, 300, COL_ARENA_WALL);
  Put(CAT_ENEMY, 210, 290, 0, 0);
  gBossPhase = BOSS_PHASE_FIGHT;
  // Even during a fight, the touch test ignores arena walls, while a platform whose top lies on
  // the box's bottom edge at 354 (290 plus 64) counts.
  EXPECT_EQ(TouchesSolidCollider(1), 0);
  AddCollider(230, 354, COL_PLATFORM);  // touches the box's bottom edge
  EXPECT_EQ(TouchesSolidCollider(1), 1);
}

}  // namespace

namespace {

// The movement pass searches a sorted table from the first collider that can
// reach the probe; it must land every object exactly where the plain scan does.
TEST_F(Terrain, TheIndexedScanOfTheMovementPassMatchesThePlainScan) {
  // A fixed seed gives the same 400 colliders and 3000 probes on every run; lefts only grow, by 0
  // to 89 each.
  SysSeedRandom(7);
  float left = 0.0f;
  for (int i = 0; i < 400; ++i) {
    left += static_cast<float>(SysRandom(90));
    AddCollider(left, 500.0f + SysRandom(400), SysRandom(5));
  }
  gBossPhase = BOSS_PHASE_FIGHT;
  SetAnim(CAT_ENEMY, 3, 0, 40, 48);
  for (int round = 0; round < 3000; ++round) {
    GameObject probe{};
    probe.category = CAT_ENEMY;
    probe.type = 3;
    probe.hp = 1;
    // Probes range from 100 px before the first collider to 100 px past the last, so both ends of
    // the table are reached.
    probe.left = static_cast<float>(SysRandom(static_cast<int>(left) + 200)) - 100.0f;
    probe.top = 400.0f + SysRandom(600);
    probe.right = probe.left + 40, probe.bottom = probe.top + 48;
    probe.posX = probe.left + 20, probe.posY = probe.top + 24;
    probe.velX = static_cast<float>(SysRandom(40) - 20) * 0.5f;
    probe.velY = static_cast<float>(SysRandom(40) - 20) * 0.5f;
    gObjects[1] = probe;
    CollideWithTerrain(1);
    // Each probe runs once through the plain scan and once, from the same starting copy, inside
    // Begin/EndTerrainPass; the two results must match byte for byte.
    GameObject plain = gObjects[1];
    gObjects[1] = probe;
    BeginTerrainPass();
    CollideWithTerrain(1);
    EndTerrainPass();
    ASSERT_EQ(std::memcmp(&plain, &gObjects[1], sizeof plain), 0) << "round " << round;
  }
}

}  // namespace
