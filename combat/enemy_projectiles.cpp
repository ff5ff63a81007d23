// Shots and thrown objects that are enemies of their own: they carry an
// enemy attack box, can be struck down, and leave through the enemy despawn
// window. Each sets itself up on the update that reads 0 or 1.
#include "combat/attacks.h"
#include "combat/enemies.h"

namespace {

// The box of a projectile always uses its own type as the attack id.
void AttachOwnBox(int32_t slot) { AttachEnemyHitbox(slot, gObjects[slot].type, 1); }

// The facing of another object named by slot; a slot outside the pool
// counts as facing left.
int32_t FacingOf(int32_t slot) { return slot >= 0 && slot < OBJECT_CAPACITY ? gObjects[slot].facing : 0; }

int32_t BossTimer() {
  return gBossSlot >= 0 && gBossSlot < OBJECT_CAPACITY ? gObjects[gBossSlot].stateTimer : 0;
}

// The homing and aimed shots start along their direction, mirrored when the
// boss faces right.
void LaunchFromBoss(int32_t slot, float speed) {
  GameObject& o = gObjects[slot];
  o.facing = FacingOf(gBossSlot);
  o.blendMode = BLEND_ADD;
  o.angle = DegreesToDrawAngle(o.param);
  SetVelocityByAngle(NormalizeDegrees(o.param, o.facing), speed, slot);
  AttachOwnBox(slot);
}

void RunSnowball(int32_t slot) {
  GameObject& o = gObjects[slot];
  if (o.stateTimer == 0) {
    o.gravity = 1;
    o.velY = -5;
    o.velX = 10.0f * (2 * FacingOf(o.owner) - 1);
    AttachOwnBox(slot);
  }
  o.angle += 0.2;
  // Any solid collider, the floor included, ends it without a drop.
  if (TouchesSolidCollider(slot) == 1) ClearObject(slot);
}

void RunFloater(int32_t slot) {
  GameObject& o = gObjects[slot];
  int32_t t = o.stateTimer;
  if (t == 0) {
    SetVelocityByAngle(o.param, 15.0f, slot);
    AttachOwnBox(slot);
  }
  if (t < 30) ScaleVelocity(slot, 0.9);
  if (t == 30) o.velX = o.velY = 0;
  if (t > 30) o.velY = 2 * gSinTable[DegreeIndex(2 * t - 60)];
  if (t > 180) o.scale -= 0.05;
  if (o.scale < 0.1) ClearObject(slot);
}

void RunThrow(int32_t slot) {
  GameObject& o = gObjects[slot];
  if (o.stateTimer != 0) return;
  o.facing = FacingOf(o.owner);
  o.velX = 12.0f * GetFacingSign(slot);
  o.velY = -5;
  o.gravity = 0.5f;
  AttachOwnBox(slot);
}

}  // namespace

void UpdateEnemyShotStraight(int32_t slot) {
  GameObject& o = gObjects[slot];
  if (o.stateTimer != 1) return;
  SetVelocityByAngle(o.param, 8.0f, slot);
  o.angle = DegreesToDrawAngle(o.param);
  AttachOwnBox(slot);
}

void UpdateEnemySnowball(int32_t slot) { RunSnowball(slot); }
void UpdateEnemySnowballB(int32_t slot) { RunSnowball(slot); }

void UpdateEnemyShotHoming(int32_t slot) {
  GameObject& o = gObjects[slot];
  if (o.stateTimer == 1) LaunchFromBoss(slot, 8.0f);
  if (o.stateTimer == 30) AimAtPlayer(slot, 8.0f);
}

void UpdateEnemyShotAimed(int32_t slot) {
  if (gObjects[slot].stateTimer != 1) return;
  // Integer division truncating towards zero: a boss timer of 40 gives 5.
  int32_t speed = (BossTimer() - 60) / 20 + 6;
  LaunchFromBoss(slot, static_cast<float>(speed));
}

void UpdateEnemyHazard(int32_t slot) {
  if (gObjects[slot].stateTimer == 1) AttachOwnBox(slot);
}

void UpdateEnemyShotCurving(int32_t slot) {
  GameObject& o = gObjects[slot];
  if (o.stateTimer == 0) {
    o.angle = DegreesToDrawAngle(o.param);
    SetVelocityByAngle(o.param, 5.0f, slot);
    // The spawner passes the curve in the owner field: 0 left, 1 straight,
    // 2 right.
    o.param2 = o.owner - 1;
    AttachOwnBox(slot);
  }
  if (o.stateTimer >= 20 && o.stateTimer % 2 == 0) {
    o.param += o.param2;
    o.angle = DegreesToDrawAngle(o.param);
    SetVelocityByAngle(o.param, 5.0f, slot);
  }
}

void UpdateEnemyShotFalling(int32_t slot) {
  GameObject& o = gObjects[slot];
  if (o.stateTimer == 1) {
    o.velY = 10;
    AttachOwnBox(slot);
  }
  o.angle += 0.2;
  if (o.stateTimer % 10 == 0) SpawnEffect(1, 0, o.posX, o.posY, FX_FALLING_SHOT_TRAIL, 0, 0, -1, 1, 0);
  // Low in the view it homes in every frame.
  if (o.posY - gCameraY > 640) AimAtPlayer(slot, 10.0f);
}

void UpdateEnemyShotDash(int32_t slot) {
  GameObject& o = gObjects[slot];
  if (o.stateTimer != 1) return;
  o.facing = FacingOf(o.owner);
  o.velX = 20.0f * GetFacingSign(slot);
  AttachOwnBox(slot);
}

void UpdateEnemyFloaterA(int32_t slot) { RunFloater(slot); }
void UpdateEnemyFloaterB(int32_t slot) { RunFloater(slot); }

void UpdateEnemyOldManThrow(int32_t slot) { RunThrow(slot); }
void UpdateEnemyOldPersonThrow(int32_t slot) { RunThrow(slot); }

void UpdateEnemySantaThrow(int32_t slot) {
  GameObject& o = gObjects[slot];
  if (o.stateTimer == 1) {
    o.facing = FacingOf(o.owner);
    float s = GetFacingSign(slot);
    o.velY = -10.0f - o.param;
    o.velX = static_cast<float>((o.param * 0.5 + 3) * s);
    AttachOwnBox(slot);
  }
  o.angle += 0.2;
  o.gravity = 0.5f;
}
