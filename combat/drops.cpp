// A defeated or lost enemy leaves the pool: its placement is marked, and a
// beaten one throws its debris and pays out trace and Syega pickups.
#include "combat/attacks.h"
#include "combat/effects.h"
#include "combat/player.h"
#include "combat/combat_common.h"

namespace {

enum { NO_PLACEMENT = 1000 };

// Trace units pay out in tiers: one pickup per unit up to 50, then one per
// 2, 3 and 4 units.
struct TraceTier {
  int32_t from;
  int32_t every;
};
const TraceTier kTraceTiers[4] = {{0, 1}, {50, 2}, {100, 3}, {200, 4}};

int32_t TierOfUnit(int32_t i) {
  int32_t tier = 0;
  for (int32_t k = 1; k < 4; ++k) {
    if (i >= kTraceTiers[k].from) tier = k;
  }
  return tier;
}

}  // namespace

int32_t ComputeTraceAmount(int32_t type) {
  const SaveSlot& slot = CurrentSlot();
  int32_t worth = type >= 0 && type < MONSTER_TYPES ? gMonsterTrace[type] : 0;
  int32_t charm = slot.charm;
  if (gObjects[0].statusTimer[STATUS_LOWERED] != 0) charm /= 2;
  int32_t n = worth + charm;
  if (gSwordRelease) {
    // Taken in this order in double precision, then truncated.
    n += static_cast<int32_t>(slot.releaseAbility[RELEASE_CHARM_UP] * (n * 0.01) * 10) *
         (slot.releaseAbility[RELEASE_TRACE_UP] + 1);
  }
  return n;
}

void DefeatEnemy(int32_t slot, int32_t drops) {
  GameObject& e = gObjects[slot];
  if (e.placement != NO_PLACEMENT && e.placement >= 0 && e.placement < ENEMY_PLACEMENT_CAPACITY) {
    EnemyPlacement& pl = gEnemyPlacements[e.placement];
    pl.spawnState = pl.respawn == 1 ? 0 : 2;
  }
  if (e.type == ENEMY_SAVE_POINT_PLACER) {
    for (int32_t s = 0; s < gLiveBound; ++s) {
      if (gObjects[s].category == CAT_EFFECT && gObjects[s].type == FX_SAVE_POINT) ClearObject(s);
    }
  }
  if (drops == 0) {
    ClearObject(slot);
    return;
  }
  int32_t e2 = 2 * SysRandom(1);
  SpawnObject(1, e.posX, e.posY, CAT_DEBRIS, e.type, e2, e.facing, -1, 0);
  SpawnObject(1, e.posX, e.posY, CAT_DEBRIS, e.type, e2 + 1, e.facing, -1, 0);
  if (e.placement == NO_PLACEMENT) {
    SpawnEffect(1, 0, e.posX, e.posY, FX_TRACE, 20, 0, -1, 1, 0);
    ClearObject(slot);
    return;
  }
  int32_t n = ComputeTraceAmount(e.type);
  for (int32_t i = 0; i < n; ++i) {
    int32_t tier = TierOfUnit(i);
    if (i % kTraceTiers[tier].every != 0) continue;
    SpawnEffect(1, 0, e.posX, e.posY, FX_TRACE, 20, tier, -1, 1, 0);
  }
  int32_t syega = e.type >= 0 && e.type < MONSTER_TYPES ? gMonsterSyegaDrops[e.type] : 0;
  for (int32_t i = 0; i < syega; ++i) SpawnEffect(1, 0, e.posX, e.posY, FX_SYEGA_DROP, 12, 0, -1, 1, 0);
  ClearObject(slot);
}
