// Helpers for the tests of the skill, item, scene and indicator effects: a
// spawn that reports its slot, one object aged alone, and the age at which
// an object removes itself.
#pragma once

#include "combat/fx_skills.h"
#include <vector>

#include "combat_fixture.h"

namespace fx_test {

using namespace combat_test;

inline int32_t FirstFreeSlot(int32_t from = 1) {
  for (int32_t s = from; s < gObjectCapacity; ++s) {
    if (gObjects[s].hp == 0) return s;
  }
  return -1;
}

// Spawns kind `kind` in mode `mode` as the game's spawners do; the slot.
inline int32_t SpawnFx(int32_t kind, int32_t mode, float x = kPlayerX, float y = kPlayerY, int32_t owner = -1,
                       int32_t param2 = 0, int32_t graphics = 0) {
  int32_t s = FirstFreeSlot();
  SpawnEffect(1, graphics, x, y, kind, 0, mode, owner, 1, param2);
  if (s >= gLiveBound) gLiveBound = s + 1;
  return s;
}

// One update of one object, followed by its age, as the world tick runs it.
inline void Age(int32_t slot) {
  UpdateEffectObject(gObjects[slot].type, slot);
  gObjects[slot].stateTimer += 1;
}

// The age on whose update the object removed itself, or -1 within `limit`
// more updates.
inline int32_t AgeOfRemoval(int32_t slot, int32_t limit = 400) {
  for (int32_t i = 0; i < limit; ++i) {
    int32_t age = gObjects[slot].stateTimer;
    UpdateEffectObject(gObjects[slot].type, slot);
    if (gObjects[slot].hp <= 0) return age;
    gObjects[slot].stateTimer += 1;
  }
  return -1;
}

// The live effects of a kind and mode, in slot order.
inline std::vector<int32_t> SlotsOf(int32_t kind, int32_t mode = -1) {
  std::vector<int32_t> slots;
  for (int32_t s = 1; s < gObjectCapacity; ++s) {
    const GameObject& o = gObjects[s];
    if (o.hp > 0 && o.category == CAT_EFFECT && o.type == kind && (mode < 0 || o.param == mode)) slots.push_back(s);
  }
  return slots;
}

// Fills every free slot from 1, so that nothing more can be spawned.
inline void FillPool() {
  for (int32_t s = 1; s < gObjectCapacity; ++s) {
    if (gObjects[s].hp == 0) PlaceObject(s, CAT_DEBRIS, 0, kPlayerX, kPlayerY, 0, 0, 1);
  }
}

}  // namespace fx_test
