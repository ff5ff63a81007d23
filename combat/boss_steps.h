// Small steps the boss behaviours are written in.
#pragma once

#include <cstdint>

#include "combat/boss.h"

namespace boss {

// An effect with the default arguments, centred on (x, y).
inline void Fx(int32_t kind, float x, float y, int32_t param = 0, int32_t owner = -1, int32_t size = 0) {
  SpawnEffect(1, 0, x, y, kind, size, param, owner, 1, 0);
}

// An enemy object (a projectile) released by the boss.
inline void Shot(int32_t type, float x, float y, int32_t placement, int32_t param, int32_t owner,
                 int32_t centred) {
  SpawnObject(1, x, y, CAT_ENEMY, type, placement, param, owner, centred);
}

inline bool Landed(const GameObject& b) { return b.airborne == 0.0f; }

inline void StopSe(int32_t n) { SndStop(gSeHandles[n]); }

// Back to the think state.
inline void Think(int32_t slot) { SetState(slot, 0); }

inline float Abs(float v) { return v < 0 ? -v : v; }

}  // namespace boss
