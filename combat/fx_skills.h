// Effect objects of the heroine's skills, of item use, of the arena scenery,
// of the save point and treasures, and the indicators around the heroine:
// the state they own.
#pragma once

#include <cstdint>

#include "combat/fx_common.h"

// Frames since the last save at a save point; every live save point adds one
// a tick, a new one sets it to 180 so that its first touch saves.
extern int32_t gFramesSinceSave;


// The save point counts this many frames between two saves.
constexpr int32_t SAVE_POINT_INTERVAL = 180;

// Spawns kind `kind` in mode `mode` centred on (x, y): first free slot from
// 1, graphics 0, size 0.
inline void SpawnFxPart(int32_t kind, int32_t mode, float x, float y, int32_t owner = -1, int32_t param2 = 0) {
  SpawnEffect(1, 0, x, y, kind, 0, mode, owner, 1, param2);
}

inline void SpawnFxPartAtCentre(int32_t slot, int32_t kind, int32_t mode, int32_t owner = -1, int32_t param2 = 0) {
  SpawnFxPart(kind, mode, gObjects[slot].posX, gObjects[slot].posY, owner, param2);
}

// A point on a circle about (x, y) in whole degrees.
inline float CircleX(float x, int32_t degrees, float radius) { return x + gCosTable[degrees] * radius; }
inline float CircleY(float y, int32_t degrees, float radius) { return y + gSinTable[degrees] * radius; }
