// Names of the stage scene, items, bosses, enemies and trophies that the
// combat code calls and that are not built yet. standin.cpp holds their
// temporary bodies; each goes when its own system lands.
#pragma once

#include <cstdint>

#include "core/game.h"

// Stage scene and its overlays.
extern int32_t gHealRemaining;
extern int32_t gGameOver;
extern int32_t gPauseTab;
extern int32_t gPauseCursor;
extern int32_t gPauseSubCursor;
int32_t FindDoorUnderPlayer();

// Items and their buffs.
enum {
  ITEM_HEAL = 0,
  ITEM_WARP = 1,
  ITEM_MULTI_HIT = 2,
  ITEM_CURE = 3,
  ITEM_TRACE_BOOST = 4,
  ITEM_COUNT = 8,
};

// Bosses.
void DamageBoss(int32_t slot, int32_t id, int32_t guarded);

// Enemies: the types the combat code names.
#include "combat/enemies.h"

// Trophies and rewards.
void CheckKillTrophy();
void CheckSyegaTotalTrophy();
void ApplySyegaLevelUp();
