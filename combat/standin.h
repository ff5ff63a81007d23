// Names of systems not built yet that the combat code calls: the pause
// menu, bosses and enemies. standin.cpp holds their temporary bodies; each
// goes when its own system lands. Items and the stage come with their own
// headers.
#pragma once

#include <cstdint>

#include "core/game.h"
#include "core/pending.h"
#include "frontend/rewards.h"
#include "frontend/trophies.h"
#include "stage/stage.h"

// Pause menu.
extern int32_t gPauseTab;
extern int32_t gPauseCursor;
extern int32_t gPauseSubCursor;

// Bosses.
void DamageBoss(int32_t slot, int32_t id, int32_t guarded);

// Enemies: the types the combat code names.
enum {
  ENEMY_HAZARD = 20,
  ENEMY_SAVE_POINT_PLACER = 34,
};
