// What the combat code uses of the other folders, in one include: the game
// records, the stage and front-end headers, the boss damage entry and the
// enemy types.
#pragma once

#include <cstdint>

#include "core/game.h"
#include "core/game_calls.h"
#include "frontend/pause.h"
#include "frontend/rewards.h"
#include "frontend/trophies.h"
#include "stage/stage.h"

// Bosses.
void DamageBoss(int32_t slot, int32_t id, int32_t guarded);

// Enemies: the types the combat code names.
#include "combat/enemies.h"
