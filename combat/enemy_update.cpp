// One tick of an enemy: the behaviour of its type, then the steps every
// enemy shares (guard re-arm, the end of a floating hurt, the despawn
// window).
#include "combat/attacks.h"
#include "combat/enemies.h"

namespace {

using EnemyBehaviour = void (*)(int32_t slot);

// Types without a behaviour (11, 12, 22 and the clock hand, which turns in
// UpdateEnemy itself) run the shared steps only.
const EnemyBehaviour kEnemyBehaviours[ENEMY_TYPE_COUNT] = {
    UpdateEnemyWalkNormal,         // 0
    UpdateEnemyWalkNormal,         // 1
    UpdateEnemyWalkSlow,           // 2
    UpdateEnemyWalkSlow,           // 3
    UpdateEnemyWalkFast,           // 4
    UpdateEnemyWalkFast,           // 5
    UpdateEnemySpikeKid,           // 6
    UpdateEnemyMushroom,           // 7
    UpdateEnemyHaniwa,             // 8
    UpdateEnemyFuraba,             // 9
    UpdateEnemyShotStraight,       // 10
    nullptr,                       // 11
    nullptr,                       // 12
    UpdateEnemySnowmanChild,       // 13
    UpdateEnemySnowmanParent,      // 14
    UpdateEnemyJetPenguin,         // 15
    UpdateEnemyNeigeColt,          // 16
    UpdateEnemySnowball,           // 17
    UpdateEnemyShotHoming,         // 18
    UpdateEnemyShotAimed,          // 19
    UpdateEnemyHazard,             // 20
    UpdateEnemyShotCurving,        // 21
    nullptr,                       // 22
    UpdateEnemyShotFalling,        // 23
    UpdateEnemySpikeElder,         // 24
    UpdateEnemyLittleOldMan,       // 25
    UpdateEnemySanta,              // 26
    UpdateEnemySingerGod,          // 27
    UpdateEnemyShizuka,            // 28
    UpdateEnemyShotDash,           // 29
    UpdateEnemyFloaterA,           // 30
    UpdateEnemyFloaterB,           // 31
    UpdateEnemyOldManThrow,        // 32
    UpdateEnemySantaThrow,         // 33
    UpdateSavePointPlacer,         // 34
    UpdateEnemyParalysisMushroom,  // 35
    UpdateEnemyHaniwaTomorrow,     // 36
    UpdateEnemySnowmanBrother,     // 37
    UpdateEnemyPoisonMushroom,     // 38
    UpdateEnemyFurabu,             // 39
    UpdateEnemyLittleOldPerson,    // 40
    UpdateEnemySnowballB,          // 41
    UpdateEnemyOldPersonThrow,     // 42
    nullptr,                       // 43: the clock hand
};

// Six degrees in radians, the clock hand's step.
constexpr double kClockStep = 0.10471976;

enum { HURT_ANIM = 1, FLOATING_HURT_FRAMES = 30 };

void RearmGuard(int32_t type, GameObject& o) {
  if (o.guard != 0) return;
  const AnimFrame& g = AnimRecord(CAT_ENEMY, type, 0, 0);
  if (o.guardTimer > g.guardDelay && o.anim != HURT_ANIM) {
    o.guard = g.guardPoints * EnemyGuardFactor(CurrentSlot().difficulty);
    o.guardTimer = 0;
  }
  // Broken guard points come back after the delay, counted only while the
  // enemy is not hurt.
  if (o.guard == 0 && o.anim != HURT_ANIM) o.guardTimer += 1;
}

}  // namespace

int32_t EnemyGuardFactor(int32_t difficulty) {
  switch (difficulty) {
    case DIFF_HARD:
      return 2;
    case DIFF_LUNATIC:
      return 4;
    default:
      return 1;
  }
}

void AttachEnemyHitbox(int32_t slot, int32_t id, int32_t start) {
  const GameObject& o = gObjects[slot];
  SpawnEffect(start, 0, o.posX, o.posY, FX_ENEMY_HITBOX, 0, id, slot, 1, 0);
}

void UpdateEnemy(int32_t type, int32_t slot) {
  if (slot < 0 || slot >= OBJECT_CAPACITY) return;
  GameObject& o = gObjects[slot];
  if (type == ENEMY_CLOCK_HAND) {
    if (o.stateTimer % 60 == 0) o.angle -= kClockStep;
  } else if (type >= 0 && type < ENEMY_TYPE_COUNT && kEnemyBehaviours[type] != nullptr) {
    kEnemyBehaviours[type](slot);
  }
  // The steps below also run on a slot the behaviour has just cleared: such a
  // slot sits at (0, 0) and keeps its placement, so the despawn marks it.
  RearmGuard(type, o);
  if (o.anim == HURT_ANIM && o.airborne > 0 && o.gravity == 0 && o.stateTimer > FLOATING_HURT_FRAMES) {
    SetAnimation(slot, 0);
    o.airborne = 0;
  }
  float dx = o.posX - gCameraX;
  if (dx < ENEMY_CULL_LEFT || dx > ENEMY_CULL_RIGHT) DefeatEnemy(slot, 0);
  float dy = o.posY - gCameraY;
  if (dy < ENEMY_CULL_TOP || dy > ENEMY_CULL_BOTTOM) DefeatEnemy(slot, 0);
}
