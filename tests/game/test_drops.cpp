// Defeats: the placement mark, debris, trace pickups by tier, Syega pickups,
// charm and the release abilities, shots and the save-point placer.
#include "combat_fixture.h"

using namespace combat_test;

namespace {

// Each test starts from a fresh combat world, since the tests change shared globals such as
// gObjects, gMonsterTrace and the current save slot.
class Drops : public ::testing::Test {
 protected:
  void SetUp() override { ResetCombatWorld(); }
};

constexpr int32_t kMonster = 13;

// Places a monster of type kMonster 300 px right of the heroine. It binds the monster to the
// placement slot and marks that placement as spawned (state 1) with the given respawn flag, so
// DefeatEnemy has a placement to update.
int32_t PlacedEnemy(int32_t placement, int32_t respawn) {
  int32_t e = PlaceObject(50, CAT_ENEMY, kMonster, kPlayerX + 300, kPlayerY);
  gObjects[e].placement = placement;
  gEnemyPlacements[placement].spawnState = 1;
  gEnemyPlacements[placement].respawn = respawn;
  return e;
}

}  // namespace

// Charm is zeroed so that the expected counts depend on the monster's trace value alone. Across
// the rows, tier 0 never passes 50 pickups and tier 1 never passes 25; for example, n = 51 gives
// 50 tier-0 pickups and 1 tier-1 pickup.
TEST_F(Drops, TracePickupsByTier) {
  struct Row {
    int32_t n, tier0, tier1, tier2, tier3;
  };
  const Row table[] = {
      {40, 40, 0, 0, 0},   {50, 50, 0, 0, 0},   {51, 50, 1, 0, 0},   {100, 50, 25, 0, 0},
      {101, 50, 25, 0, 0}, {103, 50, 25, 1, 0}, {120, 50, 25, 6, 0}, {250, 50, 25, 33, 13},
  };
  for (const Row& row : table) {
    ResetCombatWorld();
    CurrentSlot().charm = 0;
    gMonsterTrace[kMonster] = row.n;
    // Two Syega drops are set so every row can also check that the Syega pickups do not depend on
    // the trace value.
    gMonsterSyegaDrops[kMonster] = 2;
    int32_t e = PlacedEnemy(4, 0);
    DefeatEnemy(e, 1);
    // Labels any failure below with the row's trace value.
    SCOPED_TRACE(row.n);
    EXPECT_EQ(CountKind(FX_TRACE, 0), row.tier0);
    EXPECT_EQ(CountKind(FX_TRACE, 1), row.tier1);
    EXPECT_EQ(CountKind(FX_TRACE, 2), row.tier2);
    EXPECT_EQ(CountKind(FX_TRACE, 3), row.tier3);
    EXPECT_EQ(CountKind(FX_SYEGA_DROP), 2);
    EXPECT_EQ(gObjects[e].hp, 0);
  }
  // After the loop the world still holds the last row's pickups (n = 250), so some trace pickup is
  // found.
  int32_t t = FindKind(FX_TRACE);
  EXPECT_EQ(gObjects[t].right - gObjects[t].left, 20);
}

TEST_F(Drops, CharmAndTheReleaseAbilitiesRaiseTheTrace) {
  struct Row {
    int32_t worth, charm, lowered, release, charmUp, traceUp, n;
  };
  // In the last row the lowered status halves charm 9 to 4 by integer division, so 30 + 4 = 34.
  const Row table[] = {
      {30, 9, 0, 0, 2, 1, 39},
      {30, 9, 0, 1, 2, 1, 53},   // 39 + (int)(7.8) x 2
      {109, 9, 0, 1, 5, 0, 176},  // 118 + 58: 1.18 x 5 x 10 truncates to 58
      {30, 9, 1, 0, 0, 0, 34},   // charm halved while lowered
  };
  for (const Row& row : table) {
    ResetCombatWorld();
    SaveSlot& slot = CurrentSlot();
    gMonsterTrace[kMonster] = row.worth;
    slot.charm = row.charm;
    gObjects[0].statusTimer[STATUS_LOWERED] = row.lowered;
    gSwordRelease = row.release;
    slot.releaseAbility[RELEASE_CHARM_UP] = row.charmUp;
    slot.releaseAbility[RELEASE_TRACE_UP] = row.traceUp;
    EXPECT_EQ(ComputeTraceAmount(kMonster), row.n) << row.worth << " " << row.release;
  }
}

TEST_F(Drops, DebrisFliesTheWayTheEnemyFaced) {
  gMonsterTrace[kMonster] = 0;
  CurrentSlot().charm = 0;
  int32_t e = PlacedEnemy(4, 0);
  gObjects[e].facing = 0;
  DefeatEnemy(e, 1);
  int32_t pieces = 0;
  // Slot 0 is skipped because it holds the heroine.
  for (int32_t s = 1; s < gObjectCapacity; ++s) {
    const GameObject& o = gObjects[s];
    if (o.category != CAT_DEBRIS) continue;
    ++pieces;
    EXPECT_EQ(o.type, kMonster);
    EXPECT_LT(o.velX, 0);
    // Debris pieces alternate their rise by anim parity: even pieces get -4, odd ones get -3.
    EXPECT_EQ(o.velY, o.anim % 2 == 0 ? -4 : -3);
  }
  EXPECT_EQ(pieces, 2);
}

// The rows show that respawn 0 leaves the placement at state 2 and respawn 1 returns it to 0,
// whether or not drops are given. A drops argument of 0 suppresses the trace pickups.
TEST_F(Drops, APlacementIsMarkedWhetherBeatenOrLost) {
  struct Row {
    int32_t respawn, drops, state, traces;
  };
  gMonsterTrace[kMonster] = 5;
  for (const Row& row : {Row{0, 1, 2, 14}, Row{1, 1, 0, 14}, Row{0, 0, 2, 0}, Row{1, 0, 0, 0}}) {
    ResetCombatWorld();
    // Set after each reset so every row starts from the same trace value.
    gMonsterTrace[kMonster] = 5;
    int32_t e = PlacedEnemy(7, row.respawn);
    DefeatEnemy(e, row.drops);
    EXPECT_EQ(gEnemyPlacements[7].spawnState, row.state);
    EXPECT_EQ(CountKind(FX_TRACE), row.traces);  // 5 + charm 9
    EXPECT_EQ(gObjects[e].hp, 0);
  }
}

// A type-10 enemy with 80 trace and 3 Syega drops, killed by one slash, still yields a single
// trace pickup and no Syega pickup. The kill is counted both per type and in total.
TEST_F(Drops, ABeatenShotGivesOneTracePickupOnly) {
  gMonsterTrace[10] = 80;
  gMonsterSyegaDrops[10] = 3;
  int32_t shot = PlaceObject(50, CAT_ENEMY, 10, kPlayerX + 100, kPlayerY);
  gObjects[shot].hp = 1;
  CurrentSlot().attack = 30;
  // The comma operator spawns the slash box and then yields its slot.
  int32_t box = (SpawnEffect(1, 0, kPlayerX, kPlayerY, FX_PLAYER_HITBOX, 0, ATK_SLASH_1, 0, 1, 0),
                 FindKind(FX_PLAYER_HITBOX));
  UpdateFxPlayerHitbox(box);
  EXPECT_EQ(gObjects[shot].hp, 0);
  EXPECT_EQ(CountKind(FX_TRACE), 1);
  EXPECT_EQ(CountKind(FX_SYEGA_DROP), 0);
  EXPECT_EQ(CurrentSlot().defeatCount[10], 1);
  EXPECT_EQ(CurrentSlot().enemiesDefeated, 1);
}

TEST_F(Drops, TheSavePointGoesWithItsPlacer) {
  int32_t placer = PlaceObject(50, CAT_ENEMY, ENEMY_SAVE_POINT_PLACER, kPlayerX, kPlayerY);
  SpawnEffect(60, 0, kPlayerX, kPlayerY, FX_SAVE_POINT, 0, 0, -1, 1, 0);
  SpawnEffect(60, 0, kPlayerX, kPlayerY, FX_PUFF, 0, 0, -1, 1, 0);
  // Refreshes gLiveBound after the two effects are spawned.
  CountLiveObjects();
  DefeatEnemy(placer, 0);
  EXPECT_EQ(CountKind(FX_SAVE_POINT), 0);
  // The puff survives, showing that only save points are removed with their placer.
  EXPECT_EQ(CountKind(FX_PUFF), 1);
}
