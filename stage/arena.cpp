// Entering an arena: the boss conversation first, unless the arena's
// victory is already won.
#include "stage/blocks.h"

void EnterArena(const ArenaInfo& arena) {
  if (CurrentSlot().eventFlags[arena.storyFlag] != 0) {
    gBossPhase = BOSS_PHASE_NONE;
    return;
  }
  // The boss conversation runs over the stage in the town scene.
  gBossPhase = BOSS_PHASE_TALK;
  gTownScene = TOWN_BOSS_TALK;
  gTownFrame = 0;
  gScene = SCENE_TOWN;
  PrepareBossArena(arena.backdropSet);
  SpawnObject(1, gCameraX + 1080, 794, CAT_BOSS, arena.bossType, 0, 0, -1, 0);
}
