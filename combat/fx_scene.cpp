// Scene effect objects: the swirl, the falling glint and the particle bursts
// of the boss-arena backdrops, the trail of a falling enemy shot and the
// streaks of a scripted screen event.
#include "combat/fx_skills.h"

namespace {

void RemoveWhenFaded(int32_t slot) {
  if (gObjects[slot].alpha < 10) ClearObject(slot);
}

// Velocity of `speed` in whole-degree direction a.
void SetVelocityFromTables(GameObject& o, int32_t a, float speed) {
  o.velX = gCosTable[a] * speed;
  o.velY = gSinTable[a] * speed;
}

// The two backdrop particle kinds differ only in speed and in the upward
// pull of the faster one.
void UpdateBackdropParticle(int32_t slot, int32_t kind, float speed, bool pulledUp) {
  GameObject& o = gObjects[slot];
  int32_t age = o.stateTimer;
  if (o.param == 0) {
    if (age < 30) {
      SpawnEffect(1, 0, o.posX, o.posY, kind, 0, 2, -1, 1, o.param2);
      SpawnEffect(20, 0, o.posX, o.posY, kind, 0, 1, -1, 1, o.param2);
    }
    if (age > 60) ClearObject(slot);
    return;
  }
  if (age == 1) {
    SetEffectGraphics(slot, 33);
    o.angle = DegreesToDrawAngle(SysRandom(359));
    SetVelocityByAngle((o.param2 - SysRandom(20) + 370) % 360, speed, slot);
    o.blendMode = o.param + 1;  // mode 1 adds, mode 2 subtracts
  }
  o.alpha -= 10;
  if (pulledUp) o.gravity = -2.0f;
  o.brightR -= 8;
  o.brightG -= 8;
  o.brightB -= 8;
  ScaleEffectVelocity(slot, 0.9f);
  o.scale += 0.05;
  RemoveWhenFaded(slot);
}

}  // namespace

void UpdateFxSwirl(int32_t slot) {
  GameObject& o = gObjects[slot];
  int32_t age = o.stateTimer;
  // Parts read their owner's scale every tick, even once it is gone.
  double ownerScale = IsPoolSlot(o.owner) ? gObjects[o.owner].scale : 0.0;
  switch (o.param) {
    case 0:  // a slowly sinking swirl
      if (age == 0) {
        o.velY = 2.0f;
        SetEffectGraphics(slot, 52);
        o.facing = SysRandom(1);
        o.blendMode = BLEND_ADD;
        o.alpha = 192;
        o.scale = 0.8 - SysRandom(30) * 0.01;
      }
      o.angle += o.scale * 0.1;
      if (age % 10 == 0) {
        SpawnFxPart(FX_SWIRL, 1, o.posX - 5 + SysRandom(10), o.posY, slot);
        SpawnFxPart(FX_SWIRL, 2, o.posX - 5 + SysRandom(10), o.posY, slot);
      }
      if (TouchesSolidCollider(slot)) ClearObject(slot);
      break;
    case 1:
      if (age == 1) {
        SetEffectGraphics(slot, 52);
        o.scale = ownerScale * 0.5;
        o.facing = IsPoolSlot(o.owner) ? gObjects[o.owner].facing : 0;
        SetVelocityFromTables(o, SysRandom(359), 6);
        o.blendMode = BLEND_ADD;
        o.alpha = 192;
      }
      o.angle += ownerScale * 0.1;
      o.scale -= 0.008;
      ScaleEffectVelocity(slot, 0.9f);
      if (o.scale < 0.01) ClearObject(slot);
      break;
    case 2:
      if (age == 1) {
        o.scale = 1.0;
        SetEffectGraphics(slot, 16);
        o.facing = SysRandom(1);
        SetVelocityFromTables(o, SysRandom(359), 6);
      }
      o.scale -= 0.01;
      o.angle += 1.0;
      ScaleEffectVelocity(slot, 0.9f);
      if (o.scale < 0.01) ClearObject(slot);
      break;
    default: break;
  }
}

void UpdateFxBackdropGlint(int32_t slot) {
  GameObject& o = gObjects[slot];
  if (o.stateTimer != 0) return;
  o.anim = 61;
  o.velY = 8.0f;
  o.blendMode = BLEND_ALPHA;
  o.layer = -2;  // behind everything
  o.alpha = 192;
}

void UpdateFxBackdropParticle129(int32_t slot) { UpdateBackdropParticle(slot, FX_BACKDROP_PARTICLE_129, 30.0f, true); }

void UpdateFxBackdropParticle130(int32_t slot) { UpdateBackdropParticle(slot, FX_BACKDROP_PARTICLE_130, 15.0f, false); }

void UpdateFxFallingShotTrail(int32_t slot) {
  GameObject& o = gObjects[slot];
  if (o.stateTimer == 1) SetEffectGraphics(slot, 81);
  o.alpha -= 10;
  o.angle += 0.2;
  RemoveWhenFaded(slot);
}

void UpdateFxScreenEvent(int32_t slot) {
  GameObject& o = gObjects[slot];
  int32_t age = o.stateTimer;
  if (o.param == 0) {
    // Streaks enter from beyond the left edge of the view.
    if (age < 50) SpawnFxPart(FX_SCREEN_EVENT, 1, gCameraX - 300, gCameraY + 180 + SysRandom(220));
    if (age == 60) ClearObject(slot);
    return;
  }
  if (age == 1) {
    SetEffectGraphics(slot, 97);
    o.blendMode = BLEND_ADD;
    o.scale = 0.5 - SysRandom(40) * 0.01;
    // Small streaks are fast.
    o.velX = static_cast<float>((1 - o.scale) * 200);
  }
}
