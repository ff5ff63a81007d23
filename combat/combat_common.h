// What most combat files use, in one include: the core, the heroine and her
// blows, the items, the Syega rewards, the boss damage entry and the enemy
// types.
#pragma once

#include <cstdint>

#include "combat/attacks.h"
#include "combat/items.h"
#include "combat/player.h"
#include "combat/rewards.h"
#include "core/game.h"

// Bosses.
void DamageBoss(int32_t slot, int32_t id, int32_t guarded);

// Enemies: the types the combat code names.
#include "combat/enemies.h"
