// A small stage for the combat tests: an empty pool with the heroine in
// slot 0, a fresh save slot, and frame steps that run the controller, the
// action states and the effects in the world tick's order.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "combat/attacks.h"
#include "combat/effects.h"
#include "combat/player.h"
#include "combat/combat_common.h"
#include "core/game.h"

namespace combat_test {

constexpr float kPlayerX = 2000;
constexpr float kPlayerY = 600;

inline void ResetCombatWorld() {
  std::memset(gObjects, 0, sizeof gObjects);
  gObjectCapacity = OBJECT_CAPACITY;
  for (GameObject& o : gObjects) o.brightR = o.brightG = o.brightB = 255;
  gCurrentSlot = 0;
  ResetSaveSlot(0);
  ComputeSinCosTables();
  SetAttackPowerTable();
  gComboReactCost[0] = 9990;
  gComboReactCost[1] = gComboReactCost[2] = 1;
  gComboReactCost[3] = gComboReactCost[4] = 2;
  const int32_t techniques[6] = {9990, 3, 4, 2, 3, 0};
  std::memcpy(gTechniqueReactCost, techniques, sizeof techniques);
  gMaxSyegaLevel = 79;
  std::memset(gActionHeld, 0, sizeof gActionHeld);
  std::memset(gCommandLock, 0, sizeof gCommandLock);
  std::memset(gBuffActive, 0, sizeof gBuffActive);
  gReact = 3;
  gReactRegenFrames = gComboStep = gComboSkill = gComboFrames = 0;
  gGuardFrames = 0;
  gGuardReleased = 1;
  gBlockWindow = gTalkActive = gSwordRelease = gFinisherSequence = 0;
  gFinisherPower = 0;
  gDiveLandFrame = 0;
  gGameOver = gFreeze = gInputLock = gItemUseFrame = gGrabSequence = gBarrageSequence = 0;
  gBlock = 3;
  gStageFrame = 1;
  gHitDamage = gHitboxHit = 0;
  gGuardBreakAngle = -1;
  gCameraX = gPrevCameraX = kPlayerX - 640;
  gCameraY = gPrevCameraY = kPlayerY - 360;
  SysSeedRandom(7);

  GameObject& p = gObjects[0];
  p.category = CAT_PLAYER;
  p.hp = CurrentSlot().life;
  p.facing = 1;
  p.scale = 1.0;
  p.alpha = 255;
  p.left = kPlayerX - 20;
  p.right = kPlayerX + 20;
  p.top = kPlayerY - 50;
  p.bottom = kPlayerY + 50;
  p.posX = kPlayerX;
  p.posY = kPlayerY;
  p.state = PS_STAND;
  p.stateTimer = 5;
  gLiveBound = 1;
}

// An object of the given category and type with a box about (x, y).
inline int32_t PlaceObject(int32_t slot, int32_t category, int32_t type, float x, float y, float w = 60,
                           float h = 60, int32_t hp = 1000) {
  GameObject& o = gObjects[slot];
  std::memset(&o, 0, sizeof o);
  o.brightR = o.brightG = o.brightB = 255;
  o.category = category;
  o.type = type;
  o.hp = hp;
  o.scale = 1.0;
  o.alpha = 255;
  o.placement = 1000;
  o.left = x - w / 2;
  o.right = x + w / 2;
  o.top = y - h / 2;
  o.bottom = y + h / 2;
  o.posX = x;
  o.posY = y;
  if (slot >= gLiveBound) gLiveBound = slot + 1;
  return slot;
}

inline int32_t CountKind(int32_t kind, int32_t param = -1) {
  int32_t n = 0;
  for (int32_t s = 0; s < gObjectCapacity; ++s) {
    const GameObject& o = gObjects[s];
    if (o.hp > 0 && o.category == CAT_EFFECT && o.type == kind && (param < 0 || o.param == param)) ++n;
  }
  return n;
}

inline int32_t FindKind(int32_t kind, int32_t from = 0) {
  for (int32_t s = from; s < gObjectCapacity; ++s) {
    if (gObjects[s].hp > 0 && gObjects[s].category == CAT_EFFECT && gObjects[s].type == kind) return s;
  }
  return -1;
}

// The behaviours of the live effects, one tick, each followed by its age.
inline void TickEffects() {
  CountLiveObjects();
  int32_t bound = gLiveBound;
  for (int32_t s = 1; s < bound; ++s) {
    GameObject& o = gObjects[s];
    if (o.hp <= 0 || o.category != CAT_EFFECT) continue;
    UpdateEffectObject(o.type, s);
    o.stateTimer += 1;
  }
  for (int32_t s = 1; s < gObjectCapacity; ++s) {
    if (gObjects[s].hp <= 0 && gObjects[s].category != 0) ClearObject(s);
  }
}

// The state machine's part of a world tick: the age, then the state.
inline void StepPlayerState() {
  gObjects[0].stateTimer += 1;
  UpdatePlayerState();
}

// One stage frame of the heroine: the controller, then her state, then the
// counters that the input poll would run down.
inline void PlayerFrame() {
  UpdatePlayerControl();
  StepPlayerState();
  gStageFrame += 1;
  for (int32_t& lock : gCommandLock) {
    if (lock > 0) lock -= 1;
  }
}

// Holds or releases an action as the input poll would count it.
inline void Hold(int32_t action) { gActionHeld[action] += 1; }
inline void Release(int32_t action) { gActionHeld[action] = 0; }

inline void EnterPlayerState(int32_t state) {
  gObjects[0].state = state;
  gObjects[0].stateTimer = -1;
}

}  // namespace combat_test
