// Blows in both directions: the heroine's attack boxes, the enemies' attack
// boxes, the damage they deal, and what a defeat pays out.
#pragma once

#include <cstdint>

#include "core/game.h"

// The heroine's attack ids.
enum {
  ATK_SLASH_1 = 1,
  ATK_SLASH_2 = 2,
  ATK_RISING_SLASH = 3,
  ATK_DIVING_SLASH = 4,
  ATK_THRUST = 21,
  ATK_DASH_SLASH = 22,
  ATK_SPIN_JUMP = 23,
  ATK_RELEASE_FINISHER = 999,
  // Attack objects and projectiles carry this plus their effect kind.
  ATK_FX_BASE = 1000,
};

// Which save-slot word gives a box its level.
enum { LEVEL_COMBO = 0, LEVEL_TECHNIQUE = 1, LEVEL_SWORD = 2 };

struct PlayerAttackBox {
  int32_t id;
  int32_t width;
  int32_t height;
  int32_t offsetX;  // multiplied by the owner's facing sign
  int32_t offsetY;
  int32_t lifetime;
  int32_t levelWord;  // LEVEL_*
  int32_t levelIndex;
  int32_t factor;
};

// Offsets of an enemy box that are not fixed numbers.
enum { EBOX_FIXED = 0, EBOX_AT_SPAWN = 1, EBOX_SWING = 2, EBOX_FACING = 3, EBOX_SCALED_HEIGHT = 4 };

struct EnemyAttackBox {
  int32_t id;
  int32_t width;
  int32_t height;
  int32_t offsetX;
  int32_t offsetY;
  int32_t lifetime;
  int32_t removeOwner;
  int32_t placement;  // EBOX_*
};

// The table row of an id, or nullptr when the id has none.
const PlayerAttackBox* FindPlayerAttackBox(int32_t id);
const EnemyAttackBox* FindEnemyAttackBox(int32_t id);

// Invulnerable frames, fixed damage, status and push of a blow by attack id.
enum { PUSH_NONE = 0, PUSH_BOSS_X7 = 1, PUSH_UP3 = 2, PUSH_BOSS_X20 = 3 };
struct PlayerHitRule {
  int32_t id;
  int32_t invulnFrames;
  int32_t fixedDamage;  // 0: the formula
  int32_t status;       // -1: none
  int32_t push;         // PUSH_*
};
const PlayerHitRule* FindPlayerHitRule(int32_t id);
// Boxes that stay after hitting and keep hurting while they overlap.
int32_t IsLingeringBox(int32_t id);

extern int32_t gHitDamage;
// 1 once a lethal blow has landed; the game-over menu takes over.
extern int32_t gGameOver;
extern int32_t gHitboxHit;

// The heroine's boxes against enemies and bosses, and the hits she takes.
void UpdateFxPlayerHitbox(int32_t slot);
void DamageEnemy(int32_t damage, int32_t id, int32_t slot, int32_t guarded);
void ResolveHitsOnPlayer();
void DamagePlayer(int32_t a, int32_t frames, int32_t nonLethal);
// The damage of a landed blow before the guard skill: the difficulty
// formula, falling back to a random hundredth of the life when below 0.
int32_t ComputeBlowDamage(int32_t power);

// A beaten enemy: its placement marked, its debris and drops, its slot freed.
void DefeatEnemy(int32_t slot, int32_t drops);
// The number of trace units a beaten enemy of this type pays.
int32_t ComputeTraceAmount(int32_t type);
