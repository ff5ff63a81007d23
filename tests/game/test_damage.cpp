// Blows in both directions: the heroine's box damage, guard points and the
// townsfolk's shield, the damage formula by difficulty, the guard skill,
// statuses, the blocking window, release scaling and game over.
#include "combat_fixture.h"

using namespace combat_test;

namespace {

// Each test starts from ResetCombatWorld, where the heroine has 100 life and PlaceObject gives
// enemies 1000 hp.
class Damage : public ::testing::Test {
 protected:
  void SetUp() override { ResetCombatWorld(); }
};

// An enemy type used here as a plain monster, set against type 3, which acts as the townsperson
// that shields.
constexpr int32_t kMonster = 13;
constexpr uint32_t kSeed = 42;

// The first SysRandom(max) after seeding with kSeed.
int32_t FirstRoll(int32_t max) {
  SysSeedRandom(kSeed);
  return SysRandom(max);
}

// A player box of `id` owned by the heroine, about to be updated.
int32_t PlayerBox(int32_t id) {
  SpawnEffect(1, 0, kPlayerX, kPlayerY, FX_PLAYER_HITBOX, 0, id, 0, 1, 0);
  return FindKind(FX_PLAYER_HITBOX);
}

// An enemy attack box of an enemy of `type` standing on the heroine.
int32_t EnemyBox(int32_t enemySlot, int32_t type) {
  PlaceObject(enemySlot, CAT_ENEMY, type, kPlayerX, kPlayerY);
  SpawnEffect(enemySlot, 0, kPlayerX, kPlayerY, FX_ENEMY_HITBOX, 0, type, enemySlot, 1, 0);
  int32_t box = FindKind(FX_ENEMY_HITBOX);
  UpdateEffectObject(FX_ENEMY_HITBOX, box);
  return box;
}

}  // namespace

TEST_F(Damage, TheFirstSlashOfACombo) {
  // Attack 14, combo level 1, the step already counted: r + 4 x 15 - 3.
  for (int32_t step : {1, 4}) {
    ResetCombatWorld();
    gComboStep = step;
    int32_t enemy = PlaceObject(20, CAT_ENEMY, kMonster, kPlayerX, kPlayerY);
    int32_t box = PlayerBox(ATK_SLASH_1);
    // The draw spans 0 to 6. Step 1 gives 57 to 63, and step 4 gives 4 x 18 - 3 plus the draw, 69
    // to 75.
    int32_t expected = FirstRoll(6) + 4 * (14 + step) - 3;
    SysSeedRandom(kSeed);
    UpdateFxPlayerHitbox(box);
    EXPECT_EQ(gObjects[enemy].hp, 1000 - expected);
    EXPECT_GE(expected, step == 1 ? 57 : 69);
    EXPECT_LE(expected, step == 1 ? 63 : 75);
    EXPECT_EQ(gObjects[box].hp, 0) << "a box that hit is spent";
    EXPECT_EQ(gObjects[enemy].anim, 1) << "flinched";
    int32_t number = FindKind(FX_DAMAGE_NUMBER);
    ASSERT_GE(number, 0);
    EXPECT_EQ(gObjects[number].param, expected);
    EXPECT_EQ(gObjects[number].owner, 1);
  }
}

TEST_F(Damage, GuardPointsTakeMostOfABlow) {
  struct Row {
    int32_t attack, guard;
    bool breaks;
  };
  // Attack a gives r + 4a - 3 with combo level 1 and step 0.
  for (const Row& row : {Row{15, 40, true}, Row{8, 40, false}}) {
    ResetCombatWorld();
    CurrentSlot().attack = row.attack;
    int32_t enemy = PlaceObject(20, CAT_ENEMY, kMonster, kPlayerX, kPlayerY);
    gObjects[enemy].guard = row.guard;
    int32_t box = PlayerBox(ATK_SLASH_1);
    SysSeedRandom(kSeed);
    // The draws must come in the code's order: the blow, the break angle only when the guard
    // breaks, then the cut. The cut is 30 to 50 percent of the blow, so a 63-point blow costs at
    // most 31 hp.
    int32_t blow = SysRandom(6) + 4 * row.attack - 3;
    int32_t angle = row.breaks ? SysRandom(359) : 0;
    int32_t cut = static_cast<int32_t>((SysRandom(20) + 30) * 0.01 * blow);
    SysSeedRandom(kSeed);
    UpdateFxPlayerHitbox(box);
    EXPECT_EQ(gObjects[enemy].hp, 1000 - cut);
    // Attack 8 gives a blow of 29 to 35, below the guard of 40, so the guard drops by the blow.
    // Attack 15 gives at least 57, which breaks it to 0.
    EXPECT_EQ(gObjects[enemy].guard, row.breaks ? 0 : row.guard - blow);
    EXPECT_EQ(CountKind(FX_GUARD_BREAK_PIECE), row.breaks ? 2 : 0);
    EXPECT_EQ(CountKind(FX_GUARD_HIT_MARK), row.breaks ? 0 : 1);
    EXPECT_EQ(gGuardBreakAngle, row.breaks ? angle : -1);
    EXPECT_EQ(gObjects[enemy].anim, 0) << "a guarded blow does not flinch";
  }
}

// The townsperson in slot 10, below the monster's slot 30, takes the box, and neither object loses
// hp.
TEST_F(Damage, ATownspersonInALowerSlotShieldsTheMonstersBehind) {
  int32_t townsperson = PlaceObject(10, CAT_ENEMY, 3, kPlayerX, kPlayerY);
  int32_t monster = PlaceObject(30, CAT_ENEMY, kMonster, kPlayerX, kPlayerY);
  UpdateFxPlayerHitbox(PlayerBox(ATK_SLASH_1));
  EXPECT_EQ(gObjects[monster].hp, 1000);
  EXPECT_EQ(gObjects[townsperson].hp, 1000);
  // In a higher slot than the monster it shields nothing.
  ResetCombatWorld();
  PlaceObject(10, CAT_ENEMY, kMonster, kPlayerX, kPlayerY);
  PlaceObject(30, CAT_ENEMY, 3, kPlayerX, kPlayerY);
  UpdateFxPlayerHitbox(PlayerBox(ATK_SLASH_1));
  EXPECT_LT(gObjects[10].hp, 1000);
}

TEST_F(Damage, AWeakBlowNeverHealsAnEnemy) {
  // Combo level 0: r - 3, below 0 for r < 3.
  CurrentSlot().comboLevel[1] = 0;
  // With combo level 0 the blow is r - 3. Over 39 seeds the enemy never gains hp and the number
  // shown is never negative.
  for (uint32_t seed = 1; seed < 40; ++seed) {
    ResetCombatWorld();
    CurrentSlot().comboLevel[1] = 0;
    int32_t enemy = PlaceObject(20, CAT_ENEMY, kMonster, kPlayerX, kPlayerY);
    int32_t box = PlayerBox(ATK_SLASH_1);
    SysSeedRandom(seed);
    UpdateFxPlayerHitbox(box);
    EXPECT_LE(gObjects[enemy].hp, 1000);
    int32_t number = FindKind(FX_DAMAGE_NUMBER);
    ASSERT_GE(number, 0);
    EXPECT_GE(gObjects[number].param, 0);
  }
}

TEST_F(Damage, ReleaseScalesBlowsBothWays) {
  struct Row {
    int32_t ability, enemyLoss, playerLoss;
  };
  // 40 damage to an enemy, 50 to the heroine.
  for (const Row& row : {Row{0, 40, 50}, Row{2, 56, 30}, Row{5, 80, 0}}) {
    ResetCombatWorld();
    gSwordRelease = 1;
    SaveSlot& slot = CurrentSlot();
    slot.releaseAbility[RELEASE_ATTACK_UP] = row.ability;
    slot.releaseAbility[RELEASE_DEFENCE_UP] = row.ability;
    int32_t enemy = PlaceObject(20, CAT_ENEMY, kMonster, kPlayerX, kPlayerY);
    DamageEnemy(40, ATK_SLASH_1, enemy, 0);
    EXPECT_EQ(1000 - gObjects[enemy].hp, row.enemyLoss);
    DamagePlayer(50, 0, 0);
    EXPECT_EQ(100 - slot.life, row.playerLoss);
    EXPECT_EQ(slot.timesDamaged, row.playerLoss > 0 ? 1 : 0);
  }
}

TEST_F(Damage, TheFormulaFollowsTheDifficulty) {
  struct Row {
    int32_t difficulty, defence, power, maxLife;
    int32_t low, high;
  };
  const Row table[] = {
      {DIFF_NORMAL, 16, 20, 100, 0, 1},    // below 0 for every roll: a hundredth of the life at random
      {DIFF_EASY, 16, 20, 300, 0, 3},
      {DIFF_LUNATIC, 16, 20, 100, 25, 31},
      {DIFF_HARD, 5, 21, 100, 18, 24},     // (int)(1.5 x 21) = 31
      {DIFF_NORMAL, 5, 40, 100, 27, 33},
  };
  for (const Row& row : table) {
    SCOPED_TRACE(&row - table);
    // Start outside any result so that the first seed sets both bounds.
    int32_t seen[2] = {1 << 30, -(1 << 30)};
    for (uint32_t seed = 1; seed < 200; ++seed) {
      ResetCombatWorld();
      SaveSlot& slot = CurrentSlot();
      slot.difficulty = row.difficulty;
      slot.defence = row.defence;
      slot.maxLife = row.maxLife;
      SysSeedRandom(seed);
      int32_t d = ComputeBlowDamage(row.power);
      seen[0] = std::min(seen[0], d);
      seen[1] = std::max(seen[1], d);
    }
    // Low and high are the extremes seen over seeds 1 to 199. A spread of seven values matches one
    // SysRandom(6) draw added to a fixed base.
    EXPECT_EQ(seen[0], row.low);
    EXPECT_EQ(seen[1], row.high);
  }
}

TEST_F(Damage, AnEnemyBoxCostsTheLifeTheFormulaGives) {
  // Enemy type 6 hits with power 55; defence 10.
  struct Row {
    int32_t difficulty, base;
  };
  // The base loss for power 55 against defence 10 is 32 on easy and normal, 59 on hard and 142 on
  // lunatic, and the draw is added to it.
  for (const Row& row : {Row{DIFF_EASY, 32}, Row{DIFF_NORMAL, 32}, Row{DIFF_HARD, 59}, Row{DIFF_LUNATIC, 142}}) {
    ResetCombatWorld();
    SaveSlot& slot = CurrentSlot();
    slot.difficulty = row.difficulty;
    slot.defence = 10;
    slot.life = gObjects[0].hp = 500;
    int32_t box = EnemyBox(40, 6);
    EXPECT_EQ(gObjects[box].attackPower, 55);
    int32_t r = FirstRoll(6);
    SysSeedRandom(kSeed);
    ResolveHitsOnPlayer();
    EXPECT_EQ(slot.life, 500 - (row.base + r));
    EXPECT_EQ(gObjects[0].hp, slot.life);
    EXPECT_EQ(gObjects[box].hp, 0);
    EXPECT_EQ(gObjects[0].state, PS_KNOCKED);
    EXPECT_EQ(gObjects[0].anim, 5);
    // Besides the loss, a hit knocks the heroine down with animation 5 and sets command lock 5 to
    // 300.
    EXPECT_EQ(gCommandLock[5], 300);
  }
}

TEST_F(Damage, TheGuardSkillCutsBlowsAndKeepsStatusesOff) {
  struct Row {
    int32_t skill, guarding;
    double share;
  };
  // Enemy 35 (paralysis mushroom, power 70) with defence 0 on normal: r + 67.
  for (const Row& row : {Row{2, 1, 0.6}, Row{5, 1, 0.0}, Row{2, 0, 1.0}}) {
    ResetCombatWorld();
    SaveSlot& slot = CurrentSlot();
    slot.defence = 0;
    slot.skillLevel[1] = row.skill;
    slot.life = gObjects[0].hp = 500;
    // Ten guard frames mean the heroine is guarding when the box lands.
    gGuardFrames = row.guarding ? 10 : 0;
    EnemyBox(40, 35);
    int32_t d = FirstRoll(6) + 67;
    SysSeedRandom(kSeed);
    ResolveHitsOnPlayer();
    // Guarding keeps 1 - 0.2 x skill of the blow. With a draw of 3, d = 70 and skill 2 loses
    // (int)(0.6 x 70) = 42; skill 5 loses nothing.
    EXPECT_EQ(500 - slot.life, static_cast<int32_t>((row.guarding ? 1 - 0.2 * row.skill : 1.0) * d));
    EXPECT_EQ(gObjects[0].statusTimer[STATUS_PARALYSIS], row.guarding ? 0 : STATUS_DURATION);
    EXPECT_EQ(CountKind(FX_PARALYSIS_AURA), row.guarding ? 0 : 1);
    EXPECT_EQ(gObjects[0].velY, row.guarding ? 0 : -10);
    EXPECT_EQ(gObjects[0].state, row.guarding ? PS_STAND : PS_KNOCKED);
  }
}

TEST_F(Damage, FixedDamageAndInvulnerableFramesByAttackId) {
  struct Row {
    int32_t type, loss, invuln;
  };
  // Floaters hurt for 30 whatever the formula says; straight shots give 20
  // invulnerable frames and also remove the shot.
  for (const Row& row : {Row{30, 30, 60}, Row{10, -1, 20}}) {
    ResetCombatWorld();
    SaveSlot& slot = CurrentSlot();
    slot.life = gObjects[0].hp = 500;
    EnemyBox(40, row.type);
    ResolveHitsOnPlayer();
    // A loss of -1 marks a row whose loss is not checked.
    if (row.loss >= 0) { EXPECT_EQ(500 - slot.life, row.loss); }
    EXPECT_EQ(gObjects[0].invulnTimer, row.invuln);
    EXPECT_EQ(gObjects[40].hp, 0) << "the shot is removed with its box";
  }
}

TEST_F(Damage, TheBlockingWindowTurnsABlowBack) {
  gBlockWindow = 1;
  int32_t box = EnemyBox(40, 6);
  ResolveHitsOnPlayer();
  // Inside the window the heroine keeps her 100 life and the enemy behind the box loses 1 to 4 hp
  // instead.
  EXPECT_EQ(gObjects[0].hp, 100);
  EXPECT_EQ(gObjects[box].hp, 0);
  EXPECT_GE(1000 - gObjects[40].hp, 1);
  EXPECT_LE(1000 - gObjects[40].hp, 4);
  EXPECT_EQ(gObjects[0].invulnTimer, 20);
  EXPECT_EQ(CountKind(FX_BLOCK_FLASH), 1);
  // A hazard is not blocked at all, and nothing happens.
  ResetCombatWorld();
  gBlockWindow = 1;
  box = EnemyBox(40, ENEMY_HAZARD);
  ResolveHitsOnPlayer();
  EXPECT_EQ(gObjects[box].hp, 1);
  EXPECT_EQ(gObjects[40].hp, 1000);
  EXPECT_EQ(gObjects[0].invulnerable, 0);
}

TEST_F(Damage, ALethalBlowEndsTheGameEvenWhileGuarding) {
  for (int32_t guarding : {0, 1}) {
    ResetCombatWorld();
    CurrentSlot().skillLevel[1] = 1;
    gGuardFrames = guarding;
    // 150 damage against 100 life ends the game and sets command lock 1 to 999, whether or not the
    // heroine is guarding with guard skill 1.
    DamagePlayer(150, 20, 0);
    EXPECT_EQ(gGameOver, 1);
    EXPECT_EQ(gCommandLock[1], 999);
    EXPECT_EQ(gObjects[0].invulnerable, 0);
    int32_t number = FindKind(FX_DAMAGE_NUMBER);
    ASSERT_GE(number, 0);
    EXPECT_EQ(gObjects[number].param, 150);
  }
  // Poison is never lethal.
  ResetCombatWorld();
  // A last argument of 1 marks poison, which leaves the heroine at 1 life with no game over and no
  // hit burst.
  DamagePlayer(150, 0, 1);
  EXPECT_EQ(gGameOver, 0);
  EXPECT_EQ(gObjects[0].hp, 1);
  EXPECT_EQ(CurrentSlot().life, 1);
  EXPECT_EQ(CountKind(FX_HIT_BURST), 0);
}
