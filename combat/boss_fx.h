// Steps shared by the bosses' attack objects.
#pragma once

#include <cstdint>

#include "combat/fx_common.h"

namespace bossfx {

// The boss in gBossSlot (a record of zeros when the slot is out of range).
inline const GameObject& Boss() {
  static const GameObject kNone{};
  return IsPoolSlot(gBossSlot) ? gObjects[gBossSlot] : kNone;
}
inline float BossSign() { return static_cast<float>(2 * Boss().facing - 1); }
inline float OwnSign(int32_t slot) { return static_cast<float>(2 * gObjects[slot].facing - 1); }

// Kind k in mode m at (x, y).
inline void SpawnMode(int32_t kind, int32_t mode, float x, float y, int32_t owner = -1, int32_t param2 = 0,
                      int32_t start = 1) {
  SpawnEffect(start, 0, x, y, kind, 0, mode, owner, 1, param2);
}

// The attack box of id n, owned by the object in slot.
inline void Box(int32_t slot, int32_t id, float x, float y) {
  SpawnEffect(1, 0, x, y, FX_ENEMY_HITBOX, 0, id, slot, 1, 0);
}
inline void Box(int32_t slot, int32_t id) { Box(slot, id, gObjects[slot].posX, gObjects[slot].posY); }

inline void SetAdd(int32_t slot) { gObjects[slot].blendMode = BLEND_ADD; }

constexpr double kHalfPi = 1.5707963705062866;  // the single-precision value

}  // namespace bossfx
