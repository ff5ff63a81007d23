// The combat code's side of the core's link-time tables: the updates the
// world tick runs and the catalogue the start-up load builds.
#include "combat/attacks.h"
#include "combat/boss.h"
#include "combat/effects.h"
#include "combat/enemies.h"
#include "combat/items.h"
#include "combat/player.h"

const WorldTickCalls kWorldTickCalls = {
    UpdatePlayerState, UpdateEnemy, UpdateBoss, UpdateEffectObject, DamagePlayer, DefeatEnemy,
};

const LoaderCalls kLoaderCalls = {BuildItemCatalog};
