// The object pool: the record every heroine, enemy, boss, effect and piece
// of debris lives in, and the small operations on slots.
#pragma once

#include <cstdint>

#include "core/tables.h"

enum {
  CAT_PLAYER = 1,
  CAT_ENEMY = 2,
  CAT_BOSS = 3,
  CAT_EFFECT = 4,
  CAT_DEBRIS = 5,
};

enum {
  STATUS_PARALYSIS = 0,
  STATUS_POISON = 1,
  STATUS_SEAL = 2,
  STATUS_LOWERED = 3,
  STATUS_DURATION = 300,
};

struct GameObject {
  int32_t layer;
  float left;
  float top;
  float right;
  float bottom;
  float posX;
  float posY;
  int32_t category;
  int32_t type;
  int32_t anim;
  int32_t invulnTimer;
  int32_t invulnerable;
  int32_t frame;
  int32_t frameTimer;
  int32_t facing;
  int32_t state;
  int32_t stateTimer;
  int32_t alpha;
  int32_t blendMode;
  int32_t owner;
  int32_t param;
  int32_t param2;
  double angle;
  double scale;
  int32_t brightR;
  int32_t brightG;
  int32_t brightB;
  float velX;
  float velY;
  float gaugeSpeed;
  int32_t hp;
  int32_t lifeFrames;
  float gravity;
  float airborne;
  float floorType;
  float carryVelX;
  int32_t onIce;
  int32_t placement;
  int32_t guard;
  int32_t guardTimer;
  int32_t frozen;
  int32_t freezeExempt;
  int32_t noUpdate;
  int32_t attackPower;
  int32_t removeOwnerOnHit;
  int32_t statusTimer[8];
  int32_t reserved[7];  // room the record keeps; nothing reads it
};
static_assert(sizeof(GameObject) == 248);

enum { OBJECT_CAPACITY = 14096 };
extern GameObject gObjects[OBJECT_CAPACITY];
extern int32_t gObjectCapacity;

// One past the highest live slot; every update, move and draw scan stops here.
extern int32_t gLiveBound;
extern int32_t gFreeze;
extern float gFacingSign;

void SpawnObject(int32_t start, float x, float y, int32_t category, int32_t type, int32_t anim,
                 int32_t param, int32_t owner, int32_t centred);
void SpawnEffect(int32_t start, int32_t graphics, float x, float y, int32_t kind, int32_t size,
                 int32_t param, int32_t owner, int32_t centred, int32_t param2);
// One slot back to its empty record.
void ClearObject(int32_t slot);
void ClearAllObjects();
void CountLiveObjects();
// The world tick's last step: every dead slot reset with ClearObject.
void FreeDeadObjects();
void SetFreeze(int32_t on);

float GetFacingSign(int32_t slot);
float DistanceXToPlayer(int32_t slot);
float DistanceYToPlayer(int32_t slot);
int32_t FacePlayer(int32_t slot);
void PlaceBoxX(int32_t anchor, int32_t width, int32_t target, int32_t offsetX);
void PlaceBoxY(int32_t anchor, int32_t height, int32_t target, int32_t offsetY);
int32_t ObjectsOverlap(int32_t a, int32_t b);
void SetAnimation(int32_t slot, int32_t anim);
void SetState(int32_t slot, int32_t state);
void ScaleVelocity(int32_t slot, double factor);
void SetVelocityByAngle(int32_t degrees, float speed, int32_t slot);
int32_t NormalizeDegrees(int32_t degrees, int32_t mirror);
void AimAtPlayer(int32_t slot, float speed);

// The animation record of [category][type][anim][frame]; indices outside the
// table give a record of zeros instead of a read out of bounds.
const AnimFrame& AnimRecord(int32_t category, int32_t type, int32_t anim, int32_t frame);
// The record an object is drawn from: [4][anim][0][frame] for effects,
// [category][type][anim][frame] otherwise.
const AnimFrame& ObjectFrameRecord(const GameObject& o, int32_t frame);
