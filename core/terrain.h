// Terrain: objects against the block's colliders.
#pragma once

#include <cstdint>

void CollideWithTerrain(int32_t slot);
void ProbeTerrain(int32_t slot, float& dx, float px, float py, float& dy);
int32_t TouchesSolidCollider(int32_t slot);
// Brackets the movement pass, during which the colliders stay as they are.
void BeginTerrainPass();
void EndTerrainPass();
