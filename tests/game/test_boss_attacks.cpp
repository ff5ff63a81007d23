// The bosses' attack objects: the rival's pillar row and shock waves, held
// weapons that end with the boss's animation, the whirlwind's pull, the
// bursts without boxes for the save point, the orb's aim, and the barrage
// shots.
#include <vector>

#include "test_boss_fixture.h"

using namespace boss_test;

namespace {

class BossAttacks : public ::testing::Test {
 protected:
  void SetUp() override { ResetBossWorld(); }
};

int32_t SpawnAttack(int32_t kind, float x, float y, int32_t mode = 0, int32_t param2 = 0) {
  SpawnEffect(1, 0, x, y, kind, 0, mode, -1, 1, param2);
  for (int32_t s = gObjectCapacity - 1; s > 0; --s) {
    if (gObjects[s].hp > 0 && gObjects[s].category == CAT_EFFECT && gObjects[s].type == kind) return s;
  }
  return -1;
}

std::vector<float> PositionsOf(int32_t kind, int32_t mode) {
  std::vector<float> xs;
  for (int32_t s = 0; s < gObjectCapacity; ++s) {
    const GameObject& o = gObjects[s];
    if (o.hp > 0 && o.category == CAT_EFFECT && o.type == kind && o.param == mode) xs.push_back(o.posX);
  }
  return xs;
}

}  // namespace

TEST_F(BossAttacks, RivalPillarRowStartsAheadOfTheEmitter) {
  for (int32_t facing : {0, 1}) {
    ResetBossWorld();
    PlaceBoss(BOSS_RIVAL).facing = facing;
    int32_t e = SpawnAttack(FX_BOSS_ATK_72, kPlayerX, 600);
    for (int32_t age = 0; age <= 4; ++age) TickEffects();
    std::vector<float> xs = PositionsOf(FX_BOSS_ATK_72, 1);
    ASSERT_EQ(xs.size(), 16u);
    float s = facing == 1 ? 1.0f : -1.0f;
    float ahead = facing == 1 ? 62.0f : 64.0f;
    for (int32_t i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(xs[i], kPlayerX + s * (ahead + 66 * i));
    EXPECT_EQ(gObjects[e].hp, 1);
  }
}

TEST_F(BossAttacks, RivalSpecialSendsTwelveShockWavesEachWithItsBox) {
  PlaceBoss(BOSS_RIVAL).facing = 0;
  gCameraX = 2000;  // keep everything in view for a while
  SpawnAttack(FX_BOSS_ATK_72, 2600, 600);
  int32_t born = 0;  // each wave counted once, marked in its unused param2
  for (int32_t age = 0; age < 80; ++age) {
    TickEffects();
    for (GameObject& o : gObjects) {
      if (o.hp > 0 && o.type == FX_BOSS_ATK_72 && o.param == 2 && o.param2 == 0) {
        ++born;
        o.param2 = 1;
      }
    }
  }
  EXPECT_EQ(born, 12);
  int32_t waves = 0;
  for (int32_t s = 0; s < gObjectCapacity; ++s) {
    const GameObject& o = gObjects[s];
    if (o.hp > 0 && o.type == FX_BOSS_ATK_72 && o.param == 2) {
      ++waves;
      EXPECT_EQ(o.velX, -30);
    }
  }
  // Waves born early have flown out of the cull margin already; the boxes
  // count every wave that still lives.
  int32_t boxes = 0;
  for (int32_t s = 0; s < gObjectCapacity; ++s) {
    const GameObject& o = gObjects[s];
    if (o.hp > 0 && o.type == FX_ENEMY_HITBOX && o.param == 1072) ++boxes;
  }
  EXPECT_EQ(boxes, waves);
  EXPECT_GT(waves, 0);
}

TEST_F(BossAttacks, HeldWeaponEndsWhenTheBossLeavesItsAnimation) {
  GameObject& b = PlaceBoss(BOSS_MOUNTAIN_DWELLER);
  b.anim = 4;
  b.facing = 1;
  int32_t w = SpawnAttack(FX_BOSS_ATK_75, b.posX, b.posY);
  TickEffects();
  EXPECT_FLOAT_EQ(gObjects[w].posX, b.posX + 85);
  EXPECT_FLOAT_EQ(gObjects[w].posY, b.posY + 4);
  EXPECT_EQ(CountKind(FX_ENEMY_HITBOX), 1);
  EXPECT_GE(CountKind(FX_BOSS_ATK_75, 1), 1);
  b.anim = 0;
  TickEffects();
  EXPECT_EQ(gObjects[w].type == FX_BOSS_ATK_75 && gObjects[w].hp > 0, false);
  TickEffects();
  EXPECT_EQ(CountKind(FX_ENEMY_HITBOX), 0);  // its box ends with it
}

TEST_F(BossAttacks, WhirlwindPullsTowardsItsHalfAndLetsGoAtAge311) {
  for (float screenX : {499.0f, 500.0f}) {
    ResetBossWorld();
    gCameraX = 1000;
    int32_t w = SpawnAttack(FX_BOSS_ATK_81, gCameraX + screenX, 700, 3);
    TickEffects();
    EXPECT_EQ(gObjects[0].carryVelX, screenX < 500 ? -7.0f : 7.0f);
    gObjects[w].stateTimer = 310;
    gObjects[0].gravity = 0.3f;
    TickEffects();
    EXPECT_NE(gObjects[0].carryVelX, 0.0f);
    TickEffects();
    EXPECT_EQ(gObjects[0].carryVelX, 0.0f);
    EXPECT_EQ(gObjects[0].gravity, 1.0f);
  }
}

TEST_F(BossAttacks, SmallRules) {
  // A rising spark keeps a vertical speed it was given; only 0 becomes -5.
  int32_t a = SpawnAttack(FX_BOSS_ATK_70, 2000, 600);
  int32_t b = SpawnAttack(FX_BOSS_ATK_70, 2010, 600);
  gObjects[b].velY = 2;
  TickEffects();
  EXPECT_EQ(gObjects[a].velY, -5);
  EXPECT_EQ(gObjects[b].velY, 2);

  // The burst column puts three boxes up, none for the save point's.
  for (int32_t param2 : {0, 1}) {
    ResetBossWorld();
    SpawnAttack(FX_BOSS_ATK_103, 2000, 600, 0, param2);
    int32_t boxes = 0;  // boxes born, counted before their first update
    for (int32_t age = 0; age < 12; ++age) {
      TickEffects();
      for (const GameObject& o : gObjects) {
        boxes += o.hp > 0 && o.type == FX_ENEMY_HITBOX && o.param == 1103 && o.stateTimer == 0;
      }
    }
    EXPECT_EQ(boxes, param2 == 0 ? 3 : 0);
    EXPECT_EQ(CountKind(FX_BOSS_ATK_103, 3), 10);
  }

  // A stream of bolts is eleven bolts, one a tick.
  ResetBossWorld();
  SpawnAttack(FX_BOSS_ATK_105, 2000, 600, 0, 90);
  for (int32_t age = 0; age < 15; ++age) TickEffects();
  EXPECT_EQ(CountKind(FX_BOSS_ATK_105, 1), 11);
  EXPECT_EQ(CountKind(FX_BOSS_ATK_105, 0), 0);
}

TEST_F(BossAttacks, OrbFiresAtTheHeroineOnceTheBossIsHurt) {
  struct Row {
    float heroineDx;
    int32_t boltDirection;
  };
  // Exactly left of the orb: 180; exactly right: 359 (the rounding gives 179).
  const Row table[] = {{-300, 180}, {300, 359}};
  for (const Row& r : table) {
    ResetBossWorld();
    GameObject& b = PlaceBoss(BOSS_FINAL);
    b.anim = 0;
    int32_t orb = SpawnAttack(FX_BOSS_ATK_108, kPlayerX - r.heroineDx, kPlayerY);
    for (int32_t age = 0; age < 5; ++age) TickEffects();
    EXPECT_EQ(gObjects[orb].type, FX_BOSS_ATK_108);  // it waits
    EXPECT_EQ(CountKind(FX_BOSS_ATK_105), 0);
    b.anim = 1;
    TickEffects();
    EXPECT_EQ(CountKind(FX_BOSS_ATK_108), 0);
    int32_t stream = FindKind(FX_BOSS_ATK_105);
    ASSERT_GE(stream, 0);
    EXPECT_EQ(gObjects[stream].param2, r.boltDirection);
    EXPECT_GT(CountKind(FX_FINAL_SPARK), 0);
  }
}

TEST_F(BossAttacks, BarrageShotsFlyByTheirFacing) {
  struct Row {
    int32_t kind, facing;
    float velX, velY;
    int32_t box;
  };
  const Row table[] = {
      {FX_BOSS_SHOT_DOWN, 0, 0, 30, 1133},
      {FX_BOSS_SHOT_SIDE, 0, -30, 0, 1134},
      {FX_BOSS_SHOT_SIDE, 1, 30, 0, 1134},
      {FX_BOSS_SHOT_UP, 1, 0, -30, 1135},
  };
  for (const Row& r : table) {
    ResetBossWorld();
    int32_t s = SpawnAttack(r.kind, 2000, 600, r.facing);
    TickEffects();
    EXPECT_EQ(gObjects[s].velX, r.velX);
    EXPECT_EQ(gObjects[s].velY, r.velY);
    int32_t box = FindKind(FX_ENEMY_HITBOX);
    ASSERT_GE(box, 0);
    EXPECT_EQ(gObjects[box].param, r.box);
    EXPECT_EQ(gObjects[box].owner, s);
  }
}
