// The combat stage with animation records for the enemy types, and steps
// that run one enemy or one effect as the world tick does (behaviour, then
// gravity and the timers), without movement unless a test asks for it.
#pragma once

#include <cstring>

#include "combat/boss.h"
#include "combat/enemies.h"
#include "combat_fixture.h"

namespace enemy_test {

using combat_test::kPlayerX;
using combat_test::kPlayerY;

constexpr int32_t kBoxSide = 40;

inline void ResetEnemyWorld() {
  combat_test::ResetCombatWorld();
  for (int32_t type = 0; type < 64; ++type) {
    for (int32_t anim = 0; anim < 4; ++anim) {
      AnimFrame& f = gAnimFrames[CAT_ENEMY][type][anim][0];
      std::memset(&f, 0, sizeof f);
      f.boxWidth = f.boxHeight = kBoxSide;
      f.baseHp = 50;
      f.frameCount = 1;
      f.layer = anim;  // tells a test which animation set the layer
    }
  }
  gBlockColliderCount = 0;
  gEnemyPlacementCount = 0;
  gBossSlot = -1;
  gScene = SCENE_STAGE;
  CurrentSlot().difficulty = DIFF_NORMAL;
}

// An enemy of `type` centred on (x, y) in the first free slot from `start`.
inline int32_t SpawnEnemy(int32_t type, float x, float y, int32_t start = 10, int32_t param = 0,
                          int32_t owner = -1, int32_t placement = 0) {
  SpawnObject(start, x, y, CAT_ENEMY, type, placement, param, owner, 1);
  for (int32_t s = start; s < OBJECT_CAPACITY; ++s) {
    if (gObjects[s].hp > 0 && gObjects[s].category == CAT_ENEMY && gObjects[s].type == type) {
      if (s >= gLiveBound) gLiveBound = s + 1;
      return s;
    }
  }
  return -1;
}

// One update of an enemy as the world tick runs it, without the movement.
inline void StepEnemy(int32_t slot) {
  GameObject& o = gObjects[slot];
  UpdateEnemy(o.type, slot);
  if (o.gravity != 0.0f) o.velY += o.gravity * 0.6f;
  o.stateTimer += 1;
  o.frameTimer += 1;
  o.lifeFrames += 1;
}

// Moves an object by its velocity, as the world tick does before behaviours.
inline void MoveBy(int32_t slot) {
  GameObject& o = gObjects[slot];
  o.posX += o.velX;
  o.left += o.velX;
  o.right += o.velX;
  o.posY += o.velY;
  o.top += o.velY;
  o.bottom += o.velY;
}

// Live objects of a category and type (kind for effects).
inline int32_t CountLive(int32_t category, int32_t type) {
  int32_t n = 0;
  for (const GameObject& o : gObjects) {
    if (o.hp > 0 && o.category == category && o.type == type) ++n;
  }
  return n;
}

// Live enemy boxes on `owner`, and the attack id of the last one found.
inline int32_t CountBoxesOn(int32_t owner, int32_t* id = nullptr) {
  int32_t n = 0;
  for (const GameObject& o : gObjects) {
    if (o.hp > 0 && o.category == CAT_EFFECT && o.type == FX_ENEMY_HITBOX && o.owner == owner) {
      ++n;
      if (id) *id = o.param;
    }
  }
  return n;
}

// Frees every live effect (the children a behaviour left behind).
inline void ClearEffects() {
  for (int32_t s = 1; s < OBJECT_CAPACITY; ++s) {
    if (gObjects[s].category == CAT_EFFECT) ClearObject(s);
  }
}

class EnemyTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetEnemyWorld(); }
};

}  // namespace enemy_test
