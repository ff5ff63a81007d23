// Effect objects of the heroine's skills: the finisher's blades, the spin
// jump's flash and trail, the thrust's charge, the air jump's ring, the dash
// streak, the burst of a special hit, the pieces of a broken guard and the
// flash of a collected Syega.
#include "combat/attacks.h"
#include "combat/fx_skills.h"
#include "combat/player.h"

namespace {

// The thrust's charge pose: PS_THRUST showing animation 17.
bool PlayerHoldsThrustCharge() { return gObjects[0].state == PS_THRUST && gObjects[0].anim == 17; }

void RemoveWhenFaded(int32_t slot) {
  if (gObjects[slot].alpha < 10) ClearObject(slot);
}

}  // namespace

void UpdateFxReleaseFinisher(int32_t slot) {
  GameObject& o = gObjects[slot];
  int32_t age = o.stateTimer;
  int32_t direction = o.param;
  if (age == 0) {
    o.scale = 0.8;
    SetEffectGraphics(slot, 16);
    SetVelocityByAngle(direction, static_cast<float>(o.param2), slot);
  }
  // The blades spread out, slow down and spin ...
  if (age <= 39) {
    ScaleEffectVelocity(slot, 0.8f);
    o.angle += 1.0;
  }
  // ... then stop across their direction and become blows.
  if (age == 40) {
    o.velX = o.velY = 0;
    SpawnFxPartAtCentre(slot, FX_POP_FLASH, 0);
    SetEffectGraphics(slot, 82);
    o.angle = DegreesToDrawAngle(direction + 90);
    SpawnEffect(1, 0, o.posX, o.posY, FX_PLAYER_HITBOX, 0, ATK_RELEASE_FINISHER, slot, 1, 0);
  }
  if (age == 50) SetVelocityByAngle(direction, 20.0f, slot);
  if (age > 50 && age % 2 == 0) SpawnFxPartAtCentre(slot, FX_PUFF, 0);
}

void UpdateFxSpinFlash(int32_t slot) {
  GameObject& o = gObjects[slot];
  const GameObject& p = gObjects[0];
  if (o.stateTimer == 0) SetEffectGraphics(slot, 83);
  // The spin has ended: the flash goes, but this update still leaves its puff.
  if (p.anim != 11) ClearObject(slot);
  ApplyReleaseTint(slot);
  o.angle = p.angle + 0.3;
  o.facing = p.facing;
  MoveEffectTo(slot, p.posX + 20 * (2 * o.facing - 1), p.posY);
  SpawnFxPartAtCentre(slot, FX_PUFF, 0);
}

void UpdateFxSpinTrail(int32_t slot) {
  GameObject& o = gObjects[slot];
  if (o.stateTimer == 0) {
    SetEffectGraphics(slot, 19);
    o.blendMode = BLEND_ADD;
    o.scale = SysRandom(20) * 0.01 + 0.7;
    o.angle = DegreesToDrawAngle(SysRandom(359));
  }
  ApplyReleaseTint(slot);
  o.alpha -= 20;
  o.scale += 0.02;
  o.angle += 0.5;
  RemoveWhenFaded(slot);
}

void UpdateFxDashStreak(int32_t slot) {
  GameObject& o = gObjects[slot];
  if (o.stateTimer == 0) {
    SetEffectGraphics(slot, 90);
    o.blendMode = BLEND_ADD;
    o.alpha = 255;
    o.facing = gObjects[0].facing;
  }
  o.alpha -= 15;
  RemoveWhenFaded(slot);
}

void UpdateFxSyegaPickupFlash(int32_t slot) {
  GameObject& o = gObjects[slot];
  if (o.param == 0) {
    if (o.stateTimer == 1) {
      SpawnFxPartAtCentre(slot, FX_SYEGA_PICKUP_FLASH, 1);
      for (int32_t i = 0; i < 8; ++i) SpawnFxPartAtCentre(slot, FX_SHOT_TRAIL, 0);
      ClearObject(slot);
    }
    return;
  }
  if (o.stateTimer == 1) {
    o.scale = 0;
    SetEffectGraphics(slot, 85);
  }
  o.alpha -= 20;
  o.scale += 0.1;
  RemoveWhenFaded(slot);
}

void UpdateFxGuardBreakPiece(int32_t slot) {
  GameObject& o = gObjects[slot];
  if (o.stateTimer == 1) {
    o.angle = DegreesToDrawAngle(o.param);
    // The two halves fly apart.
    int32_t d = o.anim == 87 ? (o.param + 180) % 360 : o.param;
    SetVelocityByAngle(d, 8.0f, slot);
    o.alpha = 192;
  }
  ScaleEffectVelocity(slot, 0.9f);
  o.alpha = o.alpha == 192 ? 64 : 192;
  if (o.stateTimer > 10) ClearObject(slot);
}

void UpdateFxThrustCharge(int32_t slot) {
  GameObject& o = gObjects[slot];
  int32_t age = o.stateTimer;
  switch (o.param) {
    case 0: {  // emitter
      if (age == 0) SpawnFxPartAtCentre(slot, FX_THRUST_CHARGE, 3);
      if (age % 5 == 0) SpawnFxPartAtCentre(slot, FX_THRUST_CHARGE, 1);
      int32_t a = SysRandom(359);
      SpawnFxPart(FX_THRUST_CHARGE, 2, CircleX(o.posX, a, 80), CircleY(o.posY, a, 80), a);
      if (age > 30 || (gObjects[0].state == PS_THRUST && gObjects[0].anim != 17)) ClearObject(slot);
      break;
    }
    case 1:  // ring
      if (age == 1) {
        o.scale = 0.4;
        SetEffectGraphics(slot, 19);
        o.blendMode = BLEND_ADD;
        o.alpha = 255;
        o.angle = DegreesToDrawAngle(SysRandom(359));
      }
      ApplyReleaseTint(slot);
      o.scale += 0.05;
      o.alpha -= 20;
      RemoveWhenFaded(slot);
      break;
    case 2:  // a mote drawn in towards the emitter
      if (age == 1) {
        SetEffectGraphics(slot, 16);
        SetVelocityByAngle((o.owner + 180) % 360, 15.0f, slot);
        o.blendMode = BLEND_ADD;
      }
      ApplyReleaseTint(slot);
      ScaleEffectVelocity(slot, 0.9f);
      o.scale -= 0.1;
      if (o.scale < 0.1) ClearObject(slot);
      break;
    case 3:  // the core: grows while the charge is held, bursts once it is let go
      if (age == 1) {
        o.scale = 0;
        SetEffectGraphics(slot, 1);
      }
      ApplyReleaseTint(slot);
      if (PlayerHoldsThrustCharge()) {
        o.scale += 0.03;
      } else {
        o.scale += 0.1;
        o.alpha -= 20;
      }
      RemoveWhenFaded(slot);
      break;
    default: break;
  }
}

void UpdateFxJumpRing(int32_t slot) {
  GameObject& o = gObjects[slot];
  if (o.param == 0) {
    if (o.stateTimer == 0) {
      // Pieces fly behind and above the jumper.
      int32_t facing = IsPoolSlot(o.owner) ? gObjects[o.owner].facing : 0;
      for (int32_t i = 0; i < 20; ++i) {
        int32_t a = facing == 0 ? 300 + SysRandom(59) : 180 + SysRandom(60);
        SpawnFxPartAtCentre(slot, FX_JUMP_RING, 1, a);
      }
      ClearObject(slot);
    }
    return;
  }
  if (o.anim == 0) {
    int32_t a = o.owner;
    SetEffectGraphics(slot, 84);
    o.alpha = 192;
    double s = 0.1 - SysRandom(10) * 0.01;
    o.scale = s;
    o.angle = DegreesToDrawAngle(a);
    // Larger pieces fly faster.
    SetVelocityByAngle(a, static_cast<float>(s * 250), slot);
  }
  o.scale *= 0.9;
  ScaleEffectVelocity(slot, 0.8f);
  if (o.scale < 0.01) ClearObject(slot);
}

void UpdateFxSpecialHit(int32_t slot) {
  GameObject& o = gObjects[slot];
  int32_t age = o.stateTimer;
  switch (o.param) {
    case 0:
      SpawnFxPartAtCentre(slot, FX_SPECIAL_HIT, 2);
      // One ray in each 20-degree sector.
      for (int32_t k = 0; k < 360; k += 20) {
        int32_t a = (SysRandom(20) + k) % 360;
        SpawnFxPart(FX_SPECIAL_HIT, 1, CircleX(o.posX, a, 200), CircleY(o.posY, a, 200), a);
      }
      gCameraShake = 1;
      ClearObject(slot);
      break;
    case 1:  // ray
      if (age == 1) {
        SetEffectGraphics(slot, 91);
        o.angle = DegreesToDrawAngle((o.owner + 270) % 360);
        o.scale = SysRandom(15) * 0.1 + 1.5;
        SetVelocityByAngle(o.owner % 360, 25.0f, slot);
        o.alpha = 60;
      }
      o.alpha -= 10;
      RemoveWhenFaded(slot);
      break;
    case 2:  // flash
      if (age == 1) {
        o.scale = 1.0;
        SetEffectGraphics(slot, 92);
        o.alpha = 64;
      }
      o.alpha -= 10;
      o.scale += 0.3;
      RemoveWhenFaded(slot);
      break;
    default: break;
  }
}
