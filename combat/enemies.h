// Enemies in the wide sense: placed monsters, townsfolk, the save-point
// placer, the clock hand, and the projectiles and thrown objects that
// monsters and bosses release as enemies of their own.
#pragma once

#include <cstdint>

#include "core/game.h"

enum {
  ENEMY_TOWNSFOLK_0 = 0,
  ENEMY_TOWNSFOLK_1 = 1,
  ENEMY_TOWNSFOLK_2 = 2,
  ENEMY_TOWNSFOLK_3 = 3,
  ENEMY_TOWNSFOLK_4 = 4,
  ENEMY_TOWNSFOLK_5 = 5,
  ENEMY_SPIKE_KID = 6,
  ENEMY_MUSHROOM = 7,
  ENEMY_HANIWA = 8,
  ENEMY_FURABA = 9,
  ENEMY_SHOT_STRAIGHT = 10,
  ENEMY_STATIC_11 = 11,
  ENEMY_STATIC_12 = 12,
  ENEMY_SNOWMAN_CHILD = 13,
  ENEMY_SNOWMAN_PARENT = 14,
  ENEMY_JET_PENGUIN = 15,
  ENEMY_NEIGE_COLT = 16,
  ENEMY_SNOWBALL = 17,
  ENEMY_SHOT_HOMING = 18,
  ENEMY_SHOT_AIMED = 19,
  ENEMY_HAZARD = 20,
  ENEMY_SHOT_CURVING = 21,
  ENEMY_STATIC_22 = 22,
  ENEMY_SHOT_FALLING = 23,
  ENEMY_SPIKE_ELDER = 24,
  ENEMY_LITTLE_OLD_MAN = 25,
  ENEMY_SANTA = 26,
  ENEMY_SINGER_GOD = 27,
  ENEMY_SHIZUKA = 28,
  ENEMY_SHOT_DASH = 29,
  ENEMY_FLOATER_A = 30,
  ENEMY_FLOATER_B = 31,
  ENEMY_OLD_MAN_THROW = 32,
  ENEMY_SANTA_THROW = 33,
  ENEMY_SAVE_POINT_PLACER = 34,
  ENEMY_PARALYSIS_MUSHROOM = 35,
  ENEMY_HANIWA_TOMORROW = 36,
  ENEMY_SNOWMAN_BROTHER = 37,
  ENEMY_POISON_MUSHROOM = 38,
  ENEMY_FURABU = 39,
  ENEMY_LITTLE_OLD_PERSON = 40,
  ENEMY_SNOWBALL_B = 41,
  ENEMY_OLD_PERSON_THROW = 42,
  ENEMY_CLOCK_HAND = 43,
  ENEMY_TYPE_COUNT = 44,
};

// The despawn window about the view: an enemy's centre must stay within
// these offsets from the camera.
constexpr float ENEMY_CULL_LEFT = -300.0f;
constexpr float ENEMY_CULL_RIGHT = 1580.0f;
constexpr float ENEMY_CULL_TOP = -200.0f;
constexpr float ENEMY_CULL_BOTTOM = 920.0f;

// Guard points are multiplied by this on the slot's difficulty.
int32_t EnemyGuardFactor(int32_t difficulty);

// One frame of the enemy in `slot`, by its type.
void UpdateEnemy(int32_t type, int32_t slot);

// Monsters, townsfolk, the placer.
void UpdateEnemyWalkNormal(int32_t slot);
void UpdateEnemyWalkSlow(int32_t slot);
void UpdateEnemyWalkFast(int32_t slot);
void UpdateEnemySpikeKid(int32_t slot);
void UpdateEnemySpikeElder(int32_t slot);
void UpdateEnemyMushroom(int32_t slot);
void UpdateEnemyParalysisMushroom(int32_t slot);
void UpdateEnemyPoisonMushroom(int32_t slot);
void UpdateEnemyHaniwa(int32_t slot);
void UpdateEnemyHaniwaTomorrow(int32_t slot);
void UpdateEnemyFuraba(int32_t slot);
void UpdateEnemyFurabu(int32_t slot);
void UpdateEnemySnowmanChild(int32_t slot);
void UpdateEnemySnowmanBrother(int32_t slot);
void UpdateEnemySnowmanParent(int32_t slot);
void UpdateEnemyJetPenguin(int32_t slot);
void UpdateEnemyNeigeColt(int32_t slot);
void UpdateEnemyLittleOldMan(int32_t slot);
void UpdateEnemyLittleOldPerson(int32_t slot);
void UpdateEnemySanta(int32_t slot);
void UpdateEnemySingerGod(int32_t slot);
void UpdateEnemyShizuka(int32_t slot);
void UpdateSavePointPlacer(int32_t slot);

// Projectiles and thrown objects.
void UpdateEnemyShotStraight(int32_t slot);
void UpdateEnemySnowball(int32_t slot);
void UpdateEnemySnowballB(int32_t slot);
void UpdateEnemyShotHoming(int32_t slot);
void UpdateEnemyShotAimed(int32_t slot);
void UpdateEnemyHazard(int32_t slot);
void UpdateEnemyShotCurving(int32_t slot);
void UpdateEnemyShotFalling(int32_t slot);
void UpdateEnemyShotDash(int32_t slot);
void UpdateEnemyFloaterA(int32_t slot);
void UpdateEnemyFloaterB(int32_t slot);
void UpdateEnemyOldManThrow(int32_t slot);
void UpdateEnemyOldPersonThrow(int32_t slot);
void UpdateEnemySantaThrow(int32_t slot);

// Shared by the enemy files: the box of attack id `id` on the enemy in
// `slot`, searched for from slot `start`.
void AttachEnemyHitbox(int32_t slot, int32_t id, int32_t start);
// A whole-degree table index for any integer.
inline int32_t DegreeIndex(int32_t d) {
  d %= 360;
  return d < 0 ? d + 360 : d;
}
