// The bosses' moves and attacks: shot counts and timings, the frozen arena,
// the rows with gaps, the bounce on a wall, the flight bands, and the second
// final boss's grab that starts or calls off the barrage.
#include "test_boss_fixture.h"

using namespace boss_test;

namespace {

class BossBehaviours : public ::testing::Test {
 protected:
  void SetUp() override { ResetBossWorld(); }
};

// Runs the state for `frames` updates from t = 0, as the tick after a
// state change does.
void RunState(int32_t state, int32_t frames) {
  GameObject& b = gObjects[kBossSlot];
  b.state = state;
  b.stateTimer = 0;
  for (int32_t f = 0; f < frames && b.state == state; ++f) TickBoss();
}

}  // namespace

TEST_F(BossBehaviours, ShotCountsOfTheVolleys) {
  struct Row {
    int32_t type, state, frames;
    int32_t enemyType;  // -1: count effects of `kind` instead
    int32_t kind;
    int32_t expected;
  };
  const Row table[] = {
      {BOSS_FOREST_DWELLER, 10, 221, ENEMY_SHOT_STRAIGHT, 0, 88},  // t = 46..220, even frames
      {BOSS_ICE_FAIRY, 11, 219, ENEMY_SHOT_AIMED, 0, 42},          // six waves of seven
      {BOSS_SKY_DWELLER, 10, 119, ENEMY_SHOT_CURVING, 0, 144},     // two rings of 72
      {BOSS_FAIRY, 11, 119, -1, FX_BOSS_SHOT_32, 4},               // volleys at 40 and 80 ...
      {BOSS_MOUNTAIN_DWELLER, 10, 799, ENEMY_SHOT_FALLING, 0, 11},  // 3 + 2 + 3 + 3 shots
  };
  for (const Row& r : table) {
    ResetBossWorld();
    PlaceBoss(r.type);
    RunState(r.state, r.frames);
    int32_t n = r.enemyType >= 0 ? CountEnemies(r.enemyType) : CountKind(r.kind);
    EXPECT_EQ(n, r.expected) << r.type;
    EXPECT_EQ(gObjects[kBossSlot].state, r.state) << r.type;
  }
  // ... and the fairy's third volley comes on the frame the state ends.
  ResetBossWorld();
  PlaceBoss(BOSS_FAIRY);
  RunState(11, 121);
  EXPECT_EQ(CountKind(FX_BOSS_SHOT_32), 6);
  EXPECT_EQ(gObjects[kBossSlot].state, 0);
}

TEST_F(BossBehaviours, IceFairySpecialFreezesTheArenaFloor) {
  PlaceBoss(BOSS_ICE_FAIRY);
  gBlockColliderCount = 3;
  gBlockColliders[0].type = COL_BLOCK;
  gBlockColliders[1].type = COL_PILLAR;
  gBlockColliders[2].type = COL_BLOCK;
  gBlockPieceCount = 2;
  gBlockPieces[0].anime = 52;
  gBlockPieces[1].anime = 7;
  RunState(20, 65);
  EXPECT_EQ(gBlockColliders[0].type, COL_BLOCK);
  EXPECT_EQ(gBossSpecialActive, 1);
  TickBoss();
  EXPECT_EQ(gBlockColliders[0].type, COL_ICE);
  EXPECT_EQ(gBlockColliders[1].type, COL_PILLAR);
  EXPECT_EQ(gBlockColliders[2].type, COL_ICE);
  EXPECT_EQ(gBlockPieces[0].anime, 53);
  EXPECT_EQ(gBlockPieces[1].anime, 7);
  EXPECT_EQ(CountKind(FX_BOSS_ATK_50), 2);
}

TEST_F(BossBehaviours, SkyDwellerRowsLeaveGapsToStandIn) {
  PlaceBoss(BOSS_SKY_DWELLER);
  gCameraX = 1000;
  RunState(11, 46);
  // Rows of 17 columns less a gap of 1, 3 and 5 columns.
  EXPECT_EQ(CountKind(FX_BOSS_ATK_58, 2), 16);
  EXPECT_EQ(CountKind(FX_BOSS_ATK_58, 3), 14);
  EXPECT_EQ(CountKind(FX_BOSS_ATK_58, 4), 12);
  int32_t g = gBossScratch;
  EXPECT_GE(g, 3);
  EXPECT_LE(g, 14);
  for (int32_t s = 0; s < gObjectCapacity; ++s) {
    const GameObject& o = gObjects[s];
    if (o.hp > 0 && o.type == FX_BOSS_ATK_58 && o.param == 2) { EXPECT_NE(o.posX, gCameraX + 80 * g); }
  }
}

TEST_F(BossBehaviours, RivalLeapsBackWhenTheWallTurnsHer) {
  GameObject& b = PlaceBoss(BOSS_RIVAL);
  RunState(12, 5);
  EXPECT_EQ(b.anim, 3);
  EXPECT_EQ(gBossBounceFrame, 0);
  EXPECT_EQ(CountKind(FX_BOSS_ATK_69), 10);  // two sparks a frame
  b.facing = 1 - b.facing;  // the terrain turned her on a wall
  b.airborne = 0;
  TickBoss();
  EXPECT_EQ(b.anim, 10);
  EXPECT_EQ(b.velY, -20);
  EXPECT_EQ(gBossBounceFrame, 5);
  EXPECT_EQ(CountKind(FX_BOSS_ATK_64), 2);
  b.airborne = 0;  // landed
  TickBoss();
  EXPECT_EQ(b.state, 0);
  EXPECT_EQ(gBossBounceFrame, 0);
}

TEST_F(BossBehaviours, MountainDwellerSteersToTheLeftOfTheView) {
  GameObject& b = PlaceBoss(BOSS_MOUNTAIN_DWELLER);
  gCameraX = 0;
  b.posX = b.left = b.right = 900;
  RunState(10, 240);
  // Steered by its speed alone (movement is the world tick's): full speed
  // towards x 120 while far from it.
  EXPECT_EQ(b.velX, -10);
  EXPECT_EQ(b.gravity, 0);
  EXPECT_EQ(b.anim, 9);
  TickBoss();
  EXPECT_EQ(b.velX, 0);
  EXPECT_EQ(b.invulnerable, 1);
}

TEST_F(BossBehaviours, SecondFinalBossGrabStartsTheBarrageOrCallsTheCutInOff) {
  // A grab that holds the heroine to frame 65 starts the barrage.
  GameObject& b = PlaceBoss(BOSS_FINAL_PHASE2);
  GameObject& p = gObjects[0];
  b.airborne = 0;
  RunState(20, 30);
  EXPECT_EQ(gBossSpecialActive, 1);
  EXPECT_EQ(b.anim, 3);
  b.posX = p.posX;
  b.left = p.left;
  b.right = p.right;
  int32_t life = p.hp;
  TickBoss();
  EXPECT_EQ(p.hp, life - 10);
  EXPECT_EQ(p.anim, 5);
  EXPECT_EQ(b.anim, 2);
  while (b.state == 20 && b.stateTimer <= 65) TickBoss();
  EXPECT_EQ(gBarrageSequence, 1);
  EXPECT_EQ(b.state, 21);
  // The barrage freezes it past 180; it leaves on the first frame it sees.
  gBarrageSequence = 208;
  TickBoss();
  EXPECT_EQ(b.state, 0);

  // A grab that misses calls the special's cut-in off once it has landed.
  ResetBossWorld();
  GameObject& m = PlaceBoss(BOSS_FINAL_PHASE2);
  m.posX = m.left = m.right = kPlayerX + 3000;
  RunState(20, 21);
  EXPECT_EQ(gBossSpecialActive, 1);
  m.airborne = 0;
  TickBoss();
  EXPECT_EQ(gBossSpecialActive, 0);
  while (m.state == 20) TickBoss();
  EXPECT_EQ(gBarrageSequence, 0);
}
