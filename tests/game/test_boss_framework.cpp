// The boss framework: damage and the rage gauge, flinches by attack id, the
// killing blow, the defeat sequence and its rewards, rage mode, guard
// re-arming and the think skeleton.
#include "test_boss_fixture.h"

using namespace boss_test;

namespace {

// Each test starts from ResetBossWorld's arena: block 5, fight phase, gauge and rage off, and boss
// records of 1000 hp, 3 guard points and a guard delay of 40.
class BossFramework : public ::testing::Test {
 protected:
  void SetUp() override { ResetBossWorld(); }
};

// Counts live damage-number effects whose param is `value`; the killing-blow test uses it to see
// the same number shown twice.
int32_t DamageNumbersShowing(int32_t value) {
  int32_t n = 0;
  for (int32_t s = 0; s < gObjectCapacity; ++s) {
    const GameObject& o = gObjects[s];
    if (o.hp > 0 && o.category == CAT_EFFECT && o.type == FX_DAMAGE_NUMBER && o.param == value) ++n;
  }
  return n;
}

}  // namespace

TEST_F(BossFramework, DamageFillsTheGaugeByArenaAndHalvesInRage) {
  struct Row {
    int32_t block, damage, rage, release;
    int32_t hpLost, gaugeAfter;
  };
  // Hp lost is the damage, halved in rage and scaled up by the release level, and never below 0.
  // The gauge then gains that loss divided by the arena's divisor, plus one: 10 in block 5, 20 in
  // block 8, 30 in block 21. The weak roll therefore still adds 0 / 10 + 1 = 1.
  const Row table[] = {
      {5, 95, 0, 0, 95, 10},   // 95 / 10 + 1
      {8, 95, 0, 0, 95, 5},    // 95 / 20 + 1
      {21, 95, 0, 0, 95, 4},   // 95 / 30 + 1
      {11, 9, 1, 0, 4, 0},     // halved in rage; the gauge does not grow
      {5, 10, 0, 3, 16, 2},    // release level 3: 10 x 8 x 0.2
      {5, -3, 0, 0, 0, 1},     // a weak roll never heals
      {2, 50, 0, 0, 50, 6},    // outside the arenas as blocks 5 and 11
  };
  for (const Row& r : table) {
    ResetBossWorld();
    GameObject& b = PlaceBoss(BOSS_FOREST_DWELLER);
    gBlock = r.block;
    gRageMode = r.rage;
    // Release is switched on only for rows that give a level, so the other rows see the plain
    // damage.
    gSwordRelease = r.release > 0;
    CurrentSlot().releaseAbility[RELEASE_ATTACK_UP] = r.release;
    gHitDamage = r.damage;
    DamageBoss(kBossSlot, ATK_SLASH_1, 1);
    EXPECT_EQ(b.hp, kBaseHp - r.hpLost) << r.block << " " << r.damage;
    EXPECT_EQ(gRageGauge, r.gaugeAfter) << r.block << " " << r.damage;
  }
  ResetBossWorld();
  PlaceBoss(BOSS_RIVAL);
  // 499 plus 300 / 10 + 1 = 31 would reach 530, past the maximum, so the gauge stops at
  // RAGE_GAUGE_MAX.
  gRageGauge = 499;
  gHitDamage = 300;
  DamageBoss(kBossSlot, ATK_SLASH_1, 1);
  EXPECT_EQ(gRageGauge, RAGE_GAUGE_MAX);
}

TEST_F(BossFramework, FlinchesAndMarksByAttackId) {
  struct Row {
    int32_t id;
    bool flinch;
    float velY;
    int32_t specialHits;
    int32_t flash;
  };
  const Row table[] = {
      {ATK_SLASH_1, true, -3, 0, 100},        {ATK_THRUST, true, -3, 1, 200},
      {ATK_DASH_SLASH, true, -3, 1, 300},     {ATK_RISING_SLASH, true, -12, 0, 100},
      {ATK_DIVING_SLASH, true, 10, 0, 100},   {ATK_SPIN_JUMP, false, 0, 1, 200},
      {ATK_RELEASE_FINISHER, false, 0, 1, 100},
  };
  for (const Row& r : table) {
    ResetBossWorld();
    GameObject& b = PlaceBoss(BOSS_RIVAL);
    // A running state and timer, and a sideways speed of 9, let the test see whether a flinch
    // resets the state and whether the hit zeroes velX.
    b.state = 12;
    b.stateTimer = 33;
    b.velX = 9;
    gHitDamage = 10;
    DamageBoss(kBossSlot, r.id, 0);
    EXPECT_EQ(b.anim == 1, r.flinch) << r.id;
    EXPECT_EQ(b.state, r.flinch ? 0 : 12) << r.id;
    EXPECT_EQ(b.velX, 0) << r.id;
    if (r.flinch) { EXPECT_EQ(b.velY, r.velY) << r.id; }
    EXPECT_EQ(CountKind(FX_TRACE), 4) << r.id;
    EXPECT_EQ(CountKind(FX_SPECIAL_HIT), r.specialHits) << r.id;
    EXPECT_EQ(CountKind(FX_IMPACT_FLASH, r.flash), 1) << r.id;
    EXPECT_EQ(b.invulnerable, r.id == ATK_RELEASE_FINISHER ? 1 : 0) << r.id;
  }
  // A floating boss is held in the air; a guarded hit neither flinches nor drops.
  ResetBossWorld();
  GameObject& f = PlaceBoss(BOSS_FAIRY);
  f.gravity = 0;
  f.velY = 5;
  gHitDamage = 10;
  DamageBoss(kBossSlot, ATK_SLASH_1, 0);
  EXPECT_EQ(f.velY, 0);
  ResetBossWorld();
  GameObject& g = PlaceBoss(BOSS_FAIRY);
  // A last argument of 1 leaves no trace effects, where an unguarded hit leaves four.
  DamageBoss(kBossSlot, ATK_SLASH_1, 1);
  EXPECT_NE(g.anim, 1);
  EXPECT_EQ(CountKind(FX_TRACE), 0);
}

TEST_F(BossFramework, KillingBlowKeepsTheBossForTheDefeatAndShowsTwoNumbers) {
  // 40 damage against 30 hp would kill, but the boss is kept at 1 hp in its slot with the flinch
  // animation, and the defeat flag is raised for UpdateBossDefeat.
  GameObject& b = PlaceBoss(BOSS_FOREST_DWELLER, 30);
  gHitDamage = 40;
  DamageBoss(kBossSlot, ATK_SLASH_1, 0);
  EXPECT_EQ(b.hp, 1);
  EXPECT_EQ(b.anim, 1);
  EXPECT_EQ(gBossDefeated, 1);
  EXPECT_EQ(DamageNumbersShowing(40), 2);
  EXPECT_EQ(CountKind(FX_IMPACT_FLASH), 2);
}

TEST_F(BossFramework, DefeatRunsSixtyFramesThenPaysOut) {
  struct Row {
    int32_t block, type, syegaOwned;
    int32_t flag;  // -1: none set
    int32_t treasure;
    int32_t finalStageBefore, finalStageAfter;
  };
  const Row table[] = {
      {5, BOSS_FOREST_DWELLER, 0, 0, 0, 0, 0},
      {11, BOSS_RIVAL, 0, 1, 110, 0, 0},
      {8, BOSS_ICE_FAIRY, 0, 3, 111, 0, 0},
      {8, BOSS_ICE_FAIRY, 1, 3, 0, 0, 0},  // Syega 3 owned: no treasure
      {10, BOSS_MOUNTAIN_DWELLER, 0, 5, 112, 0, 0},
      {21, BOSS_FINAL, 0, -1, 0, FINAL_BATTLE_NONE, FINAL_BATTLE_WAITING},
      {21, BOSS_FINAL_PHASE2, 0, 9, 0, FINAL_BATTLE_SECOND, FINAL_BATTLE_SECOND},
  };
  for (const Row& r : table) {
    ResetBossWorld();
    gBlock = r.block;
    gFinalBattleStage = r.finalStageBefore;
    SaveSlot& save = CurrentSlot();
    // A level of -1 marks a Syega as not owned. Setting all eight to 0 makes them owned, which is
    // what cancels the ice fairy's treasure.
    for (int32_t i = 0; i < 8; ++i) save.syegaLevel[i] = r.syegaOwned ? 0 : -1;
    PlaceBoss(r.type, 1);
    // One enemy and two effects of 1 hp each. After the defeat the enemy and the puff are gone,
    // and the slash effect is left alone.
    PlaceObject(2000, CAT_ENEMY, 7, kPlayerX, kPlayerY);
    PlaceObject(2001, CAT_EFFECT, FX_SLASH_1, kPlayerX, kPlayerY, 0, 0, 1);
    PlaceObject(2002, CAT_EFFECT, FX_PUFF, kPlayerX, kPlayerY, 0, 0, 1);
    gBossDefeated = 1;
    // For the first 59 frames the world stays frozen and the boss stays a boss, moved to layer 1.
    // The 60th call clears up and pays out.
    for (int32_t f = 0; f < 59; ++f) UpdateBossDefeat();
    EXPECT_EQ(gFreeze, 1);
    EXPECT_EQ(gObjects[kBossSlot].layer, 1);
    EXPECT_EQ(gObjects[kBossSlot].category, CAT_BOSS);
    UpdateBossDefeat();
    EXPECT_EQ(gBossDefeated, 0);
    EXPECT_EQ(gFreeze, 0);
    EXPECT_EQ(gBossPhase, BOSS_PHASE_NONE);
    int32_t bosses = 0;
    for (const GameObject& o : gObjects) bosses += o.category == CAT_BOSS;
    EXPECT_EQ(bosses, 0) << r.block;
    EXPECT_EQ(gObjects[2000].hp, 0);
    EXPECT_EQ(gObjects[2001].hp, 1);
    EXPECT_EQ(gObjects[2002].hp, 0);
    int32_t flags = 0;
    // Exactly one of the first sixteen event flags may be set, the one this boss earns; the first
    // final boss sets none.
    for (int32_t i = 0; i < 16; ++i) flags += save.eventFlags[i];
    EXPECT_EQ(flags, r.flag < 0 ? 0 : 1) << r.block;
    if (r.flag >= 0) { EXPECT_EQ(save.eventFlags[r.flag], 1) << r.block; }
    EXPECT_EQ(gFinalBattleStage, r.finalStageAfter);
    int32_t treasures = 0;
    for (int32_t k = FX_TREASURE_FIRST; k <= FX_TREASURE_LAST; ++k) treasures += CountKind(k);
    EXPECT_EQ(treasures, r.treasure ? 1 : 0) << r.block;
    if (r.treasure) { EXPECT_EQ(CountKind(r.treasure), 1); }
    // Nothing spawned into the freed boss slot is wiped with the boss.
    EXPECT_EQ(CountKind(FX_TRACE), 50);
    EXPECT_EQ(CountKind(FX_SPECIAL_HIT), 1);
    EXPECT_EQ(CountKind(FX_SYEGA_DROP), 50);
  }
}

TEST_F(BossFramework, RageDrainsOverAThousandTicksWithTheGuardAlwaysFull) {
  GameObject& b = PlaceBoss(BOSS_FOREST_DWELLER);
  // TALK keeps the think from running, so only the framework's rage drain and guard refill act.
  gBossPhase = BOSS_PHASE_TALK;  // no thinking: only the framework runs
  CurrentSlot().difficulty = DIFF_LUNATIC;
  gRageMode = 1;
  gRageGauge = RAGE_GAUGE_MAX;
  int32_t ticks = 0;
  while (gRageMode == 1 && ticks < 5000) {
    // The guard is broken before every tick to show that rage refills it each frame, at five times
    // the record's points on lunatic.
    b.guard = 0;
    TickBoss();
    EXPECT_EQ(b.guard, kGuardPoints * 5);
    // TickBoss leaves the stage frame alone, so the loop advances it as the world tick would.
    ++gStageFrame;
    ++ticks;
  }
  // The 5000-tick cap only stops the loop if rage never ends. A full gauge takes exactly 1000
  // ticks to drain.
  EXPECT_EQ(ticks, 1000);
  EXPECT_EQ(gRageGauge, 0);
}

TEST_F(BossFramework, BrokenGuardRearmsAfterItsDelay) {
  GameObject& b = PlaceBoss(BOSS_RIVAL);
  gBossPhase = BOSS_PHASE_TALK;
  CurrentSlot().difficulty = DIFF_HARD;
  b.guard = 0;
  b.guardTimer = 0;
  int32_t frames = 0;
  while (b.guard == 0 && frames < 500) {
    TickBoss();
    ++frames;
  }
  // The guard returns on the 42nd tick, the record's delay of 40 plus two, at twice the record's
  // points on hard.
  EXPECT_EQ(frames, kGuardDelay + 2);
  EXPECT_EQ(b.guard, kGuardPoints * 2);
  // During a flinch only its frames from the 30th on count.
  gBossPhase = BOSS_PHASE_FIGHT;
  b.guard = 0;
  b.guardTimer = 0;
  // Animation 1 is the flinch. The state timer is restarted so the loop counts the flinch's own
  // frames.
  SetAnimation(kBossSlot, 1);
  b.stateTimer = 0;
  for (int32_t f = 0; f < 30; ++f) TickBoss();
  EXPECT_EQ(b.guardTimer, 0);
  TickBoss();
  EXPECT_EQ(b.guardTimer, 1);
}

TEST_F(BossFramework, ThinkWaitsBeforeTheFightAndStartsRageAtAFullGauge) {
  GameObject& b = PlaceBoss(BOSS_RIVAL);
  gBossPhase = BOSS_PHASE_INTRO;
  for (int32_t f = 0; f < 10; ++f) TickBoss();
  // In the intro the think holds the timer, so ten ticks leave it at 2 and no move is chosen.
  EXPECT_EQ(b.stateTimer, 2);  // held at its first frames
  EXPECT_EQ(b.state, 0);

  // A move that lifts the gauge from 495 is clamped at 500, and the next
  // think starts rage mode.
  gBossPhase = BOSS_PHASE_FIGHT;
  gRageGauge = 495;
  // At this timer, with a roll of 0, the think picks a move, state 1 or 2. The move's gauge gain
  // is added then.
  b.stateTimer = 30;
  gBossRoll = 0;
  TickBoss();
  EXPECT_TRUE(b.state == 1 || b.state == 2);
  EXPECT_EQ(gRageGauge, RAGE_GAUGE_MAX);
  EnterBossState(0);
  TickBoss();
  // The first think after a full gauge enters state 30. Eleven ticks of it switch rage mode on and
  // return to state 0.
  EXPECT_EQ(b.state, 30);
  for (int32_t t = 0; t <= 10; ++t) TickBoss();
  EXPECT_EQ(gRageMode, 1);
  EXPECT_EQ(b.state, 0);
}

TEST_F(BossFramework, TheEleventhActionInRageIsTheSpecial) {
  GameObject& b = PlaceBoss(BOSS_FINAL);
  gRageMode = 1;
  gRageGauge = 400;
  // Ten actions already made, so this think's action is the eleventh.
  gBossActionCount = 10;
  gStageFrame = 100;
  b.stateTimer = 45;  // the attack wait of 90, halved
  gBossRoll = 1;
  TickBoss();
  EXPECT_EQ(b.state, 20);
  EXPECT_EQ(gBossActionCount, 0);
  EXPECT_EQ(gRageGauge, 400 - 1);  // no growth in rage, only the drain
  // The count restarts on stage frame 4.
  gBossActionCount = 7;
  gStageFrame = 4;
  EnterBossState(1);
  TickBoss();
  EXPECT_EQ(gBossActionCount, 0);
}

// A threshold of 0 makes every roll attack and 100 makes none, whatever the random draw. The test
// checks twenty calls each.
TEST_F(BossFramework, RollComparesWithTheThreshold) {
  gBossAttackThreshold = 0;
  for (int i = 0; i < 20; ++i) EXPECT_EQ(RollBossAttack(), 1);
  gBossAttackThreshold = 100;
  for (int i = 0; i < 20; ++i) EXPECT_EQ(RollBossAttack(), 0);
}
