// Effect objects: the dispatcher's culling, the enemy attack box's lifetimes
// and end rules, the pickups, the slash sprites and a few flashes.
#include <climits>
#include <cmath>

#include "combat_fixture.h"

using namespace combat_test;

namespace {

class Effects : public ::testing::Test {
 protected:
  void SetUp() override { ResetCombatWorld(); }
};

int32_t Spawn(int32_t kind, float x, float y, int32_t param = 0, int32_t owner = -1, int32_t size = 0,
              int32_t graphics = 0) {
  SpawnEffect(1, graphics, x, y, kind, size, param, owner, 1, 0);
  for (int32_t s = gObjectCapacity - 1; s > 0; --s) {
    if (gObjects[s].hp > 0 && gObjects[s].type == kind && gObjects[s].category == CAT_EFFECT) return s;
  }
  return -1;
}

// The slots of an attacking object and its box for attack id `id`.
struct Attack {
  int32_t owner, box;
};

Attack SpawnAttack(int32_t id) {
  int32_t owner = id < ATK_FX_BASE ? PlaceObject(30, CAT_ENEMY, id, kPlayerX + 500, kPlayerY)
                                   : PlaceObject(30, CAT_EFFECT, id - ATK_FX_BASE, kPlayerX + 500, kPlayerY, 0, 0, 1);
  SpawnEffect(owner, 0, gObjects[owner].posX, gObjects[owner].posY, FX_ENEMY_HITBOX, 0, id, owner, 1, 0);
  return {owner, FindKind(FX_ENEMY_HITBOX)};
}

// Runs only the box (its owner stands still) and returns the ages it lived.
int32_t BoxAgesAlive(int32_t box, int32_t limit) {
  int32_t ages = 0;
  for (int32_t age = 0; age < limit; ++age) {
    UpdateEffectObject(FX_ENEMY_HITBOX, box);
    if (gObjects[box].hp <= 0) break;
    ++ages;
    gObjects[box].stateTimer += 1;
  }
  return ages;
}

}  // namespace

TEST_F(Effects, CullingBoundsAroundTheView) {
  struct Row {
    int32_t kind;
    float dx, dy;
    bool kept;
  };
  const Row table[] = {
      {74, -300.0f, 0, true},    {74, -300.01f, 0, false}, {94, 1580.0f, 0, true},
      {107, 1580.5f, 0, false},  {136, 0, -400.0f, true},  {136, 0, -400.5f, false},
      {FX_PUFF, 0, 1120.0f, true}, {97, 0, 1121.0f, false},
      {FX_TRACE, -5000.0f, 5000.0f, true},  // pickups home in from anywhere
  };
  for (const Row& row : table) {
    ResetCombatWorld();
    int32_t s = Spawn(row.kind, gCameraX + row.dx, gCameraY + row.dy, 5);
    UpdateEffectObject(row.kind, s);
    EXPECT_EQ(gObjects[s].hp > 0, row.kept) << row.kind << " " << row.dx << " " << row.dy;
  }
}

TEST_F(Effects, EnemyBoxesLiveTheirLifetime) {
  struct Row {
    int32_t id, lifetime, power, removeOwner;
  };
  const Row table[] = {
      {6, 80, 55, 0}, {36, 40, 95, 0}, {10, 98999, 45, 1}, {1049, 18, 120, 0},
      {1067, 3, 60, 0}, {1068, 3, 60, 0}, {1103, 2, 220, 0}, {1104, 2, 230, 0}, {1079, 10, 160, 0},
  };
  for (const Row& row : table) {
    ResetCombatWorld();
    Attack a = SpawnAttack(row.id);
    int32_t limit = row.lifetime > 1000 ? 300 : row.lifetime + 5;
    int32_t ages = BoxAgesAlive(a.box, limit);
    EXPECT_EQ(ages, row.lifetime > 1000 ? 300 : row.lifetime) << row.id;
    if (ages < limit) { EXPECT_EQ(gObjects[a.box].hp, 0); }
    // Set up on its first update; the values stay after the box is gone
    // only in a live box, so check them on a fresh one.
    ResetCombatWorld();
    a = SpawnAttack(row.id);
    UpdateEffectObject(FX_ENEMY_HITBOX, a.box);
    EXPECT_EQ(gObjects[a.box].param2, row.lifetime);
    EXPECT_EQ(gObjects[a.box].attackPower, row.power);
    EXPECT_EQ(gObjects[a.box].removeOwnerOnHit, row.removeOwner);
  }
}

TEST_F(Effects, EnemyBoxesSitOnTheirOwner) {
  Attack a = SpawnAttack(1049);  // 30 x 100, offset (5, -80)
  UpdateEffectObject(FX_ENEMY_HITBOX, a.box);
  const GameObject& b = gObjects[a.box];
  const GameObject& o = gObjects[a.owner];
  EXPECT_FLOAT_EQ(b.left, o.posX - 15 + 5);
  EXPECT_FLOAT_EQ(b.right, o.posX + 15 + 5);
  EXPECT_FLOAT_EQ(b.top, o.posY - 50 - 80);
  ResetCombatWorld();
  a = SpawnAttack(1067);  // 100 px ahead of its owner's facing
  gObjects[a.owner].facing = 0;
  UpdateEffectObject(FX_ENEMY_HITBOX, a.box);
  EXPECT_FLOAT_EQ(gObjects[a.box].posX, gObjects[a.owner].posX - 100);
}

TEST_F(Effects, EnemyBoxEndRulesInOrder) {
  enum { HURT, REPLACED, GONE, EXPIRED };
  for (int32_t rule : {HURT, REPLACED, GONE, EXPIRED}) {
    ResetCombatWorld();
    Attack a = SpawnAttack(6);
    UpdateEffectObject(FX_ENEMY_HITBOX, a.box);
    gObjects[a.box].stateTimer = 1;
    GameObject& o = gObjects[a.owner];
    switch (rule) {
      case HURT:
        o.anim = 1;
        break;
      case REPLACED:
        o.type = 7;
        break;
      case GONE:
        o.hp = 0;
        break;
      case EXPIRED:
        gObjects[a.box].stateTimer = 80;
        break;
    }
    UpdateEffectObject(FX_ENEMY_HITBOX, a.box);
    EXPECT_EQ(gObjects[a.box].hp, 0) << rule;
  }
  // The hurt animation ends only an enemy's box: an attack object may show
  // graphics 1.
  ResetCombatWorld();
  Attack a = SpawnAttack(1030);
  gObjects[a.owner].anim = 1;
  UpdateEffectObject(FX_ENEMY_HITBOX, a.box);
  EXPECT_EQ(gObjects[a.box].hp, 1);
  // An id without a row is removed in its first tick.
  ResetCombatWorld();
  a = SpawnAttack(1500);
  UpdateEffectObject(FX_ENEMY_HITBOX, a.box);
  EXPECT_EQ(gObjects[a.box].hp, 0);
}

TEST_F(Effects, TheGrabStartsOnceAndClearsEveryAttack) {
  for (int32_t i = 0; i < 3; ++i) Spawn(FX_BOSS_ATK_61, kPlayerX + 100 * i, kPlayerY);
  for (int32_t i = 0; i < 5; ++i) Spawn(FX_ENEMY_HITBOX, kPlayerX, kPlayerY, 6);
  CountLiveObjects();
  StartBossGrab();
  EXPECT_EQ(CountKind(FX_BOSS_ATK_61), 0);
  EXPECT_EQ(CountKind(FX_ENEMY_HITBOX), 0);
  EXPECT_EQ(CountKind(FX_POP_FLASH), 3);
  EXPECT_EQ(gGrabSequence, 1);
}

TEST_F(Effects, ASyegaPickupIsCollectedFromAgeSix) {
  for (int32_t age : {5, 6}) {
    ResetCombatWorld();
    int32_t s = Spawn(FX_SYEGA_DROP, kPlayerX, kPlayerY, 0, -1, 12);
    UpdateEffectObject(FX_SYEGA_DROP, s);
    EXPECT_EQ(CountKind(FX_SYEGA_GLOW), 1);
    gObjects[s].left = kPlayerX - 6;
    gObjects[s].right = kPlayerX + 6;
    gObjects[s].top = kPlayerY - 6;
    gObjects[s].bottom = kPlayerY + 6;
    gObjects[s].stateTimer = age;
    UpdateEffectObject(FX_SYEGA_DROP, s);
    EXPECT_EQ(CurrentSlot().syega, age == 6 ? 1 : 0);
    EXPECT_EQ(gObjects[s].hp, age == 6 ? 0 : 1);
  }
}

TEST_F(Effects, ASyegaPickupBlinksThenGoes) {
  int32_t s = Spawn(FX_SYEGA_DROP, kPlayerX + 400, kPlayerY, 0, -1, 12);
  UpdateEffectObject(FX_SYEGA_DROP, s);
  int32_t glow = FindKind(FX_SYEGA_GLOW);
  gObjects[s].stateTimer = 241;
  UpdateEffectObject(FX_SYEGA_DROP, s);
  EXPECT_EQ(gObjects[s].alpha, 0);
  UpdateEffectObject(FX_SYEGA_DROP, s);
  EXPECT_EQ(gObjects[s].alpha, 255);
  UpdateEffectObject(FX_SYEGA_GLOW, glow);
  EXPECT_EQ(gObjects[glow].hp, 0) << "the glow dies when its pickup turns 241";
  gObjects[s].stateTimer = 301;
  UpdateEffectObject(FX_SYEGA_DROP, s);
  EXPECT_EQ(gObjects[s].hp, 0);
}

TEST_F(Effects, CollectingTrace) {
  struct Row {
    int32_t equipped, level, release, boost, tier;
    int32_t exp, gauge, hudFlash;
  };
  const Row table[] = {
      {0, 0, 0, 0, 0, 0, 0, 0},   // no Syega: counted, nothing else
      {1, 0, 0, 0, 0, 1, 1, 1},
      {1, 79, 0, 0, 1, 0, 1, 1},  // at the top level no experience
      {1, 0, 1, 0, 1, 2, 0, 1},   // during release no gauge point
      {1, 0, 0, 1, 2, 6, 1, 1},   // trace boost 3 on a tier-2 pickup
  };
  for (const Row& row : table) {
    ResetCombatWorld();
    SaveSlot& slot = CurrentSlot();
    slot.equippedSyega = row.equipped;
    slot.syegaLevel[1] = row.level;
    slot.releaseAbility[RELEASE_HEAL] = 1;
    gRingTable[1][0] = 1000;
    gSwordRelease = row.release;
    gBuffActive[ITEM_TRACE_BOOST] = row.boost;
    slot.itemLevel[ITEM_TRACE_BOOST] = 3;
    int32_t s = Spawn(FX_TRACE, kPlayerX, kPlayerY, row.tier, -1, 20);
    gObjects[s].stateTimer = 25;
    UpdateEffectObject(FX_TRACE, s);
    SCOPED_TRACE(&row - table);
    EXPECT_EQ(gObjects[s].hp, 0);
    EXPECT_EQ(slot.traceGained, 1);
    EXPECT_EQ(slot.syegaExp[1], row.exp);
    EXPECT_EQ(slot.tracePoints, row.gauge);
    EXPECT_EQ(CountKind(FX_TRACE_HUD_FLASH), row.hudFlash);
    EXPECT_EQ(CountKind(FX_PICKUP_BURST), 1);
  }
}

// A Syega never levels past the top level, whatever the experience (at the
// slot check's bound) or the ring row (crafted to the int's edge) says.
TEST_F(Effects, TracePickupsNeverLevelASyegaPastTheTopLevel) {
  struct Row {
    int32_t syega, level, exp, ringEntry, pickups, after;
  };
  const Row table[] = {
      {4, 79, 2000000000, 1000, 3, 79},   {4, 78, 2000000000, 1000, 3, 79},
      {4, 79, 0, INT_MIN, 3, 79},         {3, 78, 0, INT_MIN, 3, 79},
      {3, 0, 0, INT_MIN, 100, 79},        // the sum held at its edge: a level a pickup
      {2, 5, 5500, 1000, 1, 5},           // in range: as before, short of the next level
      {2, 5, 5999, 1000, 1, 6},
  };
  for (const Row& row : table) {
    SCOPED_TRACE(&row - table);
    ResetCombatWorld();
    SaveSlot& slot = CurrentSlot();
    slot.equippedSyega = row.syega;
    slot.syegaLevel[row.syega] = row.level;
    slot.syegaExp[row.syega] = row.exp;
    for (int32_t level = 0; level < RING_LEVELS; ++level) gRingTable[row.syega][level] = row.ringEntry;
    gRingTable[row.syega][79] = 999999999;
    for (int32_t n = 0; n < row.pickups; ++n) {
      int32_t s = Spawn(FX_TRACE, kPlayerX, kPlayerY, 0, -1, 20);
      gObjects[s].stateTimer = 25;
      UpdateEffectObject(FX_TRACE, s);
    }
    EXPECT_EQ(slot.syegaLevel[row.syega], row.after);
  }
}

TEST_F(Effects, TheTraceTrailSpacingFollowsThePool) {
  struct Row {
    int32_t liveBound, flashes;
  };
  for (const Row& row : {Row{10, 8}, Row{1025, 4}, Row{2049, 2}, Row{3049, 1}}) {
    ResetCombatWorld();
    // 30 px straight along x towards the heroine since the last tick.
    int32_t s = Spawn(FX_TRACE, kPlayerX - 500, kPlayerY, 0, -1, 20);
    gTracePrevPos[s][0] = kPlayerX - 530;
    gTracePrevPos[s][1] = kPlayerY;
    gObjects[s].stateTimer = 25;
    // The live bound as the tick counted it; the high slot stands for a
    // crowded pool.
    PlaceObject(row.liveBound - 1, CAT_EFFECT, 74, kPlayerX, kPlayerY, 0, 0, 1);
    CountLiveObjects();
    EXPECT_EQ(gLiveBound, row.liveBound);
    UpdateEffectObject(FX_TRACE, s);
    EXPECT_EQ(CountKind(FX_TRACE_FLASH), row.flashes) << row.liveBound;
  }
}

TEST_F(Effects, TracePickupsBurstThenHomeIn) {
  int32_t s = Spawn(FX_TRACE, kPlayerX + 600, kPlayerY, 0, -1, 20);
  for (int32_t age = 0; age <= 120 && gObjects[s].hp > 0; ++age) {
    UpdateEffectObject(FX_TRACE, s);
    GameObject& o = gObjects[s];
    if (o.hp <= 0) break;
    o.posX += o.velX;
    o.left += o.velX;
    o.right += o.velX;
    o.posY += o.velY;
    o.top += o.velY;
    o.bottom += o.velY;
    o.stateTimer += 1;
  }
  EXPECT_EQ(gObjects[s].hp, 0);
  EXPECT_EQ(CurrentSlot().traceGained, 1);
  // Without a living heroine it drifts and goes at age 121.
  ResetCombatWorld();
  gObjects[0].hp = 0;
  s = Spawn(FX_TRACE, kPlayerX + 600, kPlayerY, 0, -1, 20);
  gObjects[s].stateTimer = 120;
  UpdateEffectObject(FX_TRACE, s);
  EXPECT_EQ(gObjects[s].hp, 1);
  gObjects[s].stateTimer = 121;
  UpdateEffectObject(FX_TRACE, s);
  EXPECT_EQ(gObjects[s].hp, 0);
}

TEST_F(Effects, DamageNumbersFlyByTheirGraphicsArgument) {
  struct Row {
    int32_t graphics, playerFacing;
    bool flyLeft;
  };
  for (const Row& row : {Row{2, 0, true}, Row{2, 1, true}, Row{1, 1, false}, Row{0, 1, true}, Row{0, 0, false}}) {
    ResetCombatWorld();
    gObjects[0].facing = row.playerFacing;
    int32_t s = Spawn(FX_DAMAGE_NUMBER, kPlayerX, kPlayerY, 12, 0, 0, row.graphics);
    UpdateEffectObject(FX_DAMAGE_NUMBER, s);
    EXPECT_EQ(gObjects[s].velX < 0, row.flyLeft) << row.graphics << row.playerFacing;
    EXPECT_EQ(gObjects[s].anim, 0);
    EXPECT_EQ(gObjects[s].velY, -15);
  }
}

TEST_F(Effects, TheImpactFlashLiesAcrossTheLastGuardBreak) {
  gGuardBreakAngle = 30;
  int32_t s = Spawn(FX_IMPACT_FLASH, kPlayerX, kPlayerY, 200);
  UpdateEffectObject(FX_IMPACT_FLASH, s);
  EXPECT_NEAR(gObjects[s].angle, 150 * 3.141592653589793 / 180, 1e-9);
  EXPECT_DOUBLE_EQ(gObjects[s].scale, 2.0);
  EXPECT_EQ(gGuardBreakAngle, -1);
  gGuardBreakAngle = 200;
  s = Spawn(FX_IMPACT_FLASH, kPlayerX, kPlayerY, 100);
  UpdateEffectObject(FX_IMPACT_FLASH, s);
  EXPECT_NEAR(gObjects[s].angle, 160 * 3.141592653589793 / 180, 1e-9);
  gSwordRelease = 1;
  UpdateEffectObject(FX_IMPACT_FLASH, s);
  EXPECT_EQ(gObjects[s].brightR, 64);
  EXPECT_EQ(gObjects[s].brightG, 0);
  gSwordRelease = 0;
  UpdateEffectObject(FX_IMPACT_FLASH, s);
  EXPECT_EQ(gObjects[s].brightG, 255);
}

TEST_F(Effects, ASlashSpriteFollowsTheHeroineAndCarriesHerBox) {
  SpawnObject(1, kPlayerX + 72, kPlayerY - 20, CAT_EFFECT, FX_SLASH_1, 0, 1, -1, 0);
  int32_t s = FindKind(FX_SLASH_1);
  gBuffActive[ITEM_MULTI_HIT] = 1;
  TickEffects();
  EXPECT_EQ(gObjects[s].alpha, 255 - 20 - 5);
  EXPECT_FLOAT_EQ(gObjects[s].posX, kPlayerX + 92);
  EXPECT_FLOAT_EQ(gObjects[s].posY, kPlayerY - 20);
  EXPECT_EQ(gObjects[s].brightG, 64);  // the multi-hit tint
  int32_t box = FindKind(FX_PLAYER_HITBOX);
  ASSERT_GE(box, 0);
  EXPECT_EQ(gObjects[box].param, ATK_SLASH_1);
  EXPECT_EQ(gObjects[box].owner, s);
  // She turns round: the sprite follows her facing.
  gObjects[0].facing = 0;
  TickEffects();
  EXPECT_FLOAT_EQ(gObjects[s].posX, kPlayerX - 92);
  gObjects[s].frame = 3;
  TickEffects();
  EXPECT_EQ(gObjects[s].hp, 0);
}

TEST_F(Effects, APlayerBoxLivesOneTickLongerThanItsLifetime) {
  // The heroine's boxes end when the age equals the lifetime, so a box of
  // lifetime 5 is present on ages 0 to 5.
  int32_t box = Spawn(FX_PLAYER_HITBOX, kPlayerX, kPlayerY, ATK_DASH_SLASH, 0);
  int32_t ages = 0;
  while (gObjects[box].hp > 0 && ages < 20) {
    UpdateEffectObject(FX_PLAYER_HITBOX, box);
    if (gObjects[box].hp <= 0) break;
    ++ages;
    gObjects[box].stateTimer += 1;
  }
  EXPECT_EQ(ages, 5);
  EXPECT_EQ(gObjects[box].hp, 0);
}

TEST_F(Effects, EveryKindRunsThroughTheDispatcher) {
  // Owners point at the heroine so that followers have something to follow.
  for (int32_t kind = 0; kind < FX_KIND_COUNT + 4; ++kind) Spawn(kind, kPlayerX + 10, kPlayerY, 1, 0, 10);
  for (int32_t t = 0; t < 40; ++t) TickEffects();
  EXPECT_EQ(gObjects[0].category, CAT_PLAYER);
  EXPECT_GT(gObjects[0].hp, 0);
}
