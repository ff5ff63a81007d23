// A boss arena for the boss tests: the combat world, the boss framework's
// globals at rest, animation records for the eight boss types, and a boss
// placed in slot 10 facing the heroine.
#pragma once

#include <cstring>

#include "combat/boss.h"
#include "combat_fixture.h"
#include "stage/sequences.h"

namespace boss_test {

using namespace combat_test;

constexpr int32_t kBossSlot = 10;
constexpr int32_t kBaseHp = 1000;
constexpr int32_t kGuardPoints = 3;
constexpr int32_t kGuardDelay = 40;

inline void ResetBossWorld() {
  ResetCombatWorld();
  for (int32_t type = 0; type < BOSS_TYPE_COUNT; ++type) {
    std::memset(gAnimFrames[CAT_BOSS][type], 0, sizeof gAnimFrames[CAT_BOSS][type]);
    AnimFrame& f = gAnimFrames[CAT_BOSS][type][0][0];
    f.boxWidth = 80;
    f.boxHeight = 140;
    f.baseHp = kBaseHp;
    f.guardPoints = kGuardPoints;
    f.guardDelay = kGuardDelay;
    f.terrain = 1;
  }
  // The projectiles bosses release live with 1 hp.
  for (int32_t type : {ENEMY_SHOT_STRAIGHT, ENEMY_SHOT_HOMING, ENEMY_SHOT_AIMED, ENEMY_SHOT_CURVING,
                       ENEMY_SHOT_FALLING}) {
    gAnimFrames[CAT_ENEMY][type][0][0].baseHp = 1;
  }
  gBossPhase = BOSS_PHASE_FIGHT;
  gBossSlot = kBossSlot;
  gRageGauge = gRageMode = 0;
  gFinalBattleStage = FINAL_BATTLE_NONE;
  gBossSpecialActive = gBossDefeated = gBossDefeatFrames = 0;
  gBossActionCount = gBossRoll = gBossScratch = gBossBounceFrame = gFinalLandFrames = 0;
  gIntroCutInFrame = gSpecialCutInFrame = 0;
  gSpecialCutInTime = -60;
  gFinisherFrame = gBackdropFrame = gCutInPicture = 0;
  gPauseOpen = 0;
  gZoom = 1.0f;
  gBgmEnabled = 0;
  gBgmBannerIndex = -1;
  gBlockColliderCount = gBlockPieceCount = 0;
  gBlock = 5;
}

// The boss of `type`, 400 px right of the heroine, on the ground, thinking.
inline GameObject& PlaceBoss(int32_t type, int32_t hp = kBaseHp) {
  PlaceObject(kBossSlot, CAT_BOSS, type, kPlayerX + 400, kPlayerY, 80, 140, hp);
  GameObject& b = gObjects[kBossSlot];
  b.gravity = 1.0f;
  b.state = 0;
  b.stateTimer = 0;
  return b;
}

// One world tick of the boss: its update, gravity and the shared timers, as
// TickWorld runs them (movement and terrain left out).
inline void TickBoss() {
  GameObject& b = gObjects[kBossSlot];
  UpdateBoss(b.type, kBossSlot);
  if (b.invulnerable > 0 && --b.invulnTimer <= 0) b.invulnerable = 0;
  b.stateTimer += 1;
}

// The boss enters `state` as a state change does: the next update sees t = 0.
inline void EnterBossState(int32_t state) { SetState(kBossSlot, state); }

// Ticks the boss until its state timer has seen `t`, or it left the state.
inline void RunBossTo(int32_t t) {
  const GameObject& b = gObjects[kBossSlot];
  int32_t state = b.state;
  while (b.stateTimer <= t && b.state == state && b.stateTimer >= 0) TickBoss();
}

inline int32_t CountEnemies(int32_t type) {
  int32_t n = 0;
  for (int32_t s = 0; s < gObjectCapacity; ++s) {
    const GameObject& o = gObjects[s];
    if (o.hp > 0 && o.category == CAT_ENEMY && o.type == type) ++n;
  }
  return n;
}

}  // namespace boss_test
