// Effect kinds 0-27 besides the slashes, the boxes and the pickups: damage
// numbers, ambient particles, the world-map figures, and the flashes,
// sprays and bursts of hits.
#include <cmath>

#include "combat/fx_common.h"
#include "combat/player.h"
#include "combat/combat_common.h"

namespace {

// A 0..256 pulse from the sine table.
int32_t SinePulse(int32_t degrees, float amplitude) {
  // The result is (table entry + 1) * amplitude, so the map marker's 64 spans half the range of
  // the mote's 128.
  return static_cast<int32_t>((gSinTable[degrees % 360] + 1) * amplitude);
}

// Replaces both velocity components with speed along the table angle.
void ShiftVelocityTo(int32_t slot, int32_t degrees, float speed) {
  int32_t a = degrees % 360;
  gObjects[slot].velX = speed * gCosTable[a];
  gObjects[slot].velY = speed * gSinTable[a];
}

}  // namespace

void UpdateFxDamageNumber(int32_t slot) {
  GameObject& o = gObjects[slot];
  int32_t age = o.stateTimer;
  if (age == 0) {
    // Graphics 1 or 2 stand for a facing of 0 or 1.
    o.facing = o.anim > 0 ? o.anim - 1 : gObjects[0].facing;
    o.velY = -15;
    o.anim = 0;
    o.layer = 1;
    float speed = static_cast<float>(SysRandom(20) * 0.1 + 2.5);
    // Facing 0 moves +speed and facing 1 moves -speed; speed is 2.5 plus SysRandom(20) * 0.1.
    o.velX = -(2 * o.facing - 1) * speed;
    o.gravity = 2;
  }
  if (age == 24) o.velY = -6;  // a second hop
  if (age == 33) {
    o.velX = 0;
    o.velY = 0;
    o.gravity = 0;
  }
  if (age > 90) ClearObject(slot);
}

void UpdateFxAmbientMote(int32_t slot) {
  GameObject& o = gObjects[slot];
  if (o.stateTimer == 0) {
    SetEffectGraphics(slot, 2);
    o.scale = SysRandom(50) * 0.01 + 0.1;
    // Both components equal scale * 0.4, so every mote drifts on the same diagonal, with bigger
    // motes moving faster.
    o.velX = o.velY = static_cast<float>(o.scale * 0.4);
    o.gravity = 0;
  }
  o.alpha = SinePulse(o.stateTimer + 270, 128);
}

void UpdateFxFallingSparkle(int32_t slot) {
  GameObject& o = gObjects[slot];
  if (o.stateTimer == 0) {
    o.facing = SysRandom(1);
    o.scale = SysRandom(50) * 0.01 + 0.5;
    o.velX = static_cast<float>((SysRandom(10) * 0.1 + 1) * (2 * o.facing - 1) * o.scale);
    SetEffectGraphics(slot, 3);
    o.alpha = 255;
    o.velY = static_cast<float>((SysRandom(20) * 0.1 + 1) * o.scale);
  }
  // Nothing here clears the sparkle.
  o.alpha -= 1;
  o.angle += 0.03;
}

void UpdateFxMapMarker(int32_t slot) {
  GameObject& o = gObjects[slot];
  if (o.stateTimer == 0) SetEffectGraphics(slot, 5);
  if (o.param == 1) {
    o.blendMode = BLEND_ADD;
    // Two degrees per tick, so one pulse takes 180 ticks.
    o.alpha = SinePulse(2 * o.stateTimer, 64);
  }
}

void UpdateFxSeekPoint(int32_t slot) {
  GameObject& o = gObjects[slot];
  if (o.stateTimer == 0) SetEffectGraphics(slot, 6);
  double dx = o.param - o.posX;
  double dy = o.param2 - o.posY;
  double a = std::atan2(dy, dx);
  double d = std::sqrt(dx * dx + dy * dy);
  // A sixth of the remaining way each tick.
  o.velX = static_cast<float>(d / 6 * std::cos(a));
  o.velY = static_cast<float>(d / 6 * std::sin(a));
}

void UpdateFxHitOrb(int32_t slot) {
  GameObject& o = gObjects[slot];
  int32_t age = o.stateTimer;
  if (age == 0) {
    SetEffectGraphics(slot, 9);
    int32_t a = SysRandom(359);
    int32_t speed = SysRandom(30) + 60;
    SetVelocityByAngle(a, static_cast<float>(speed), slot);
  }
  // The 0.8 damping over the first 20 ticks cuts the launch speed of 60 to 89 down to about 1.
  if (age < 20) ScaleEffectVelocity(slot, 0.8f);
  if (age > 20) {
    o.blendMode = BLEND_ADD;
    o.velX *= 0.8f;
    o.velY -= 0.1f;
    o.alpha -= 2;
    o.scale -= 0.02;
    // Touching the player's slot 0 also removes the orb.
    if (ObjectsOverlap(slot, 0) || o.alpha < 10 || o.scale < 0.02) ClearObject(slot);
  }
}

void UpdateFxImpactFlash(int32_t slot) {
  GameObject& o = gObjects[slot];
  if (o.stateTimer == 0) {
    SetEffectGraphics(slot, 13);
    // A param of 150 gives scale 1.5.
    o.scale = o.param * 0.01;
    if (gObjects[0].anim == 21) {
      o.angle = 0;
    } else if (gItemUseFrame >= 1) {
      o.angle = 0;
      o.freezeExempt = 1;
    } else {
      // Lies across the last guard break once, then turns at random again.
      int32_t v = gGuardBreakAngle;
      // With v = 30 the angle is 150 degrees; with v = 270 it is 90; -1 gives a random angle.
      int32_t degrees = v == -1 ? SysRandom(359) : v <= 180 ? 180 - v : 360 - v;
      o.angle = degrees * kPi / 180;
      // Resetting the angle to -1 means only the first flash after a guard break uses it.
      gGuardBreakAngle = -1;
    }
  }
  ApplyReleaseTint(slot);
  if (o.frame > 8) ClearObject(slot);
}

void UpdateFxPuff(int32_t slot) {
  GameObject& o = gObjects[slot];
  if (o.param == 0) {
    if (o.stateTimer == 0) {
      // The spawned mode-1 puff carries param2 on, which picks its tint below.
      SpawnEffect(1, 0, o.posX - 30 + SysRandom(60), o.posY, FX_PUFF, 0, 1, -1, 1, o.param2);
      ClearObject(slot);
    }
    return;
  }
  if (o.param != 1) return;
  if (o.anim == 0) {
    SetEffectGraphics(slot, 38);
    if (gScene == SCENE_TOWN) o.layer = 3;
    o.scale = 1.0;
    o.blendMode = BLEND_ADD;
    o.alpha = 255;
    if (o.param2 == 1) {
      o.brightR = 128;
      o.brightG = 128;
    }
  }
  o.alpha -= 10;
  // At 0.9 per tick the scale falls below 0.1 after 22 ticks, before the alpha falls from 255
  // below 10 (25 ticks).
  o.scale *= 0.9;
  if (o.scale < 0.1 || o.alpha < 10) ClearObject(slot);
}

void UpdateFxSparkSpray(int32_t slot) {
  GameObject& o = gObjects[slot];
  if (o.param == 0) {
    if (o.stateTimer == 0) {
      bool left = gObjects[0].facing == 0;
      for (int32_t i = 0; i < 20; ++i) {
        // Angles are 100 plus SysRandom(160) when facing 0; otherwise 280 plus SysRandom(160),
        // wrapped by % 360.
        int32_t a = left ? (SysRandom(160) + 100) % 360 : (SysRandom(160) + 280) % 360;
        SpawnEffect(1, 0, o.posX + 30 * gCosTable[a], o.posY + 30 * gSinTable[a], FX_SPARK_SPRAY, 0, 1, a, 1,
                    0);
      }
      ClearObject(slot);
    }
    return;
  }
  if (o.param != 1) return;
  if (o.anim == 0) {
    SetEffectGraphics(slot, 84);
    o.alpha = 192;
    o.scale = 0.2 - SysRandom(10) * 0.01;
    // The spark's direction travels in its owner field.
    o.angle = DegreesToDrawAngle(o.owner);
    // A scale of 0.15 gives a launch speed of 45.
    SetVelocityByAngle(o.owner, static_cast<float>(o.scale * 300), slot);
  }
  o.scale *= 0.9;
  ScaleEffectVelocity(slot, 0.8f);
  if (o.scale < 0.01) ClearObject(slot);
}

void UpdateFxGuardHitMark(int32_t slot) {
  GameObject& o = gObjects[slot];
  if (o.stateTimer == 1) o.alpha = 192;
  // Set to 192 on tick 1, this flips it to 64 at once; it then alternates for ten ticks.
  o.alpha = o.alpha != 192 ? 192 : 64;
  if (IsPoolSlot(o.owner)) MoveEffectTo(slot, gObjects[o.owner].posX, gObjects[o.owner].posY);
  if (o.stateTimer > 10) ClearObject(slot);
}

void UpdateFxHitBurst(int32_t slot) {
  GameObject& o = gObjects[slot];
  if (o.stateTimer != 0) return;
  SetEffectGraphics(slot, 0);
  for (int32_t i = 0; i < 6; ++i) {
    // Ring i takes the angle i * pi / 3, and each particle pair gets param i, so the speed is 15 -
    // i.
    SpawnEffect(1, 0, o.posX, o.posY, FX_BURST_RING, 0, i, -1, 1, 0);
    SpawnEffect(1, 0, o.posX, o.posY, FX_BURST_PARTICLE, 0, i, -1, 1, 0);
    SpawnEffect(1, 0, o.posX, o.posY, FX_BURST_PARTICLE, 0, i, -1, 1, 0);
    int32_t r = SysRandom(10);
    int32_t a = SysRandom(359);
    SpawnEffect(slot, 0, o.posX + r * gCosTable[a], o.posY + r * gSinTable[a], FX_BURST_SHARD, 0, a, -1, 1,
                o.param2);
  }
  ClearObject(slot);
}

void UpdateFxBurstRing(int32_t slot) {
  GameObject& o = gObjects[slot];
  if (o.stateTimer == 1) {
    o.scale = 0.5;
    SetEffectGraphics(slot, 20);
    o.alpha = 64;
    o.blendMode = BLEND_ALPHA;
    o.angle = o.param * kPi / 3;
  }
  o.alpha -= 10;
  o.scale += 0.08;
  // From 64, losing 10 per tick: 54, 44, 34, 24, 14, then 4 on the sixth tick, which clears it.
  if (o.alpha < 10) ClearObject(slot);
}

void UpdateFxBurstShard(int32_t slot) {
  GameObject& o = gObjects[slot];
  if (o.stateTimer == 1) {
    o.scale = 0.1;
    SetEffectGraphics(slot, 19);
    o.alpha = 192;
    o.blendMode = o.param2 + 2;  // added light, or subtracted in the minigame
    o.angle = DegreesToDrawAngle(o.param);
  }
  o.alpha -= 10;
  o.scale += 0.04;
  if (o.alpha < 10) ClearObject(slot);
}

void UpdateFxBurstParticle(int32_t slot) {
  GameObject& o = gObjects[slot];
  if (o.stateTimer == 1) {
    o.scale = 0.7;
    SetEffectGraphics(slot, 21);
    o.alpha = 1929;  // drawn clamped to 255: the particle ends by shrinking
    int32_t a = SysRandom(359);
    // Params 0 to 5 from UpdateFxHitBurst give speeds 15 to 10; the charge emitter's 6 and 10 give
    // 9 and 5.
    ShiftVelocityTo(slot, a, static_cast<float>(15 - o.param));
  }
  ScaleEffectVelocity(slot, 0.9f);
  // The alpha is not lowered here, so the scale ends it: from 0.7, losing 0.02 per tick, after
  // about 33 ticks.
  o.scale -= 0.02;
  if (o.alpha < 10 || o.scale < 0.05) ClearObject(slot);
}
