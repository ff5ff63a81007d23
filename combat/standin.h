// Names of systems not built yet that the combat code calls: bosses and
// enemies. standin.cpp holds their temporary bodies; each
// goes when its own system lands. Items and the stage come with their own
// headers.
#pragma once

#include <cstdint>

#include "core/game.h"
#include "core/pending.h"
#include "frontend/pause.h"
#include "frontend/rewards.h"
#include "frontend/trophies.h"
#include "stage/stage.h"


// Bosses.
void DamageBoss(int32_t slot, int32_t id, int32_t guarded);

// Enemies: the types the combat code names.
#include "combat/enemies.h"
