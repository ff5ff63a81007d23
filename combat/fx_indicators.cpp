// Indicators that accompany the heroine: the guard gauge, the react units
// that fly off, appear or blink on the HUD, the poison puff, the three status
// auras, the block flash and the recovery flash.
#include "combat/fx_skills.h"
#include "combat/player.h"

namespace {

void RemoveWhenFaded(int32_t slot) {
  if (gObjects[slot].alpha < 10) ClearObject(slot);
}

// The react icons of the HUD stand 15 px apart; unit p (from 1) is shown at
// this world point.
float ReactUnitX(int32_t p) { return gCameraX + 3 + 15.0f * p; }
float ReactUnitY() { return gCameraY + 627; }

// Keeps an object on the same spot of the screen while the camera moves (its
// box stays behind).
void KeepOnScreen(GameObject& o) {
  o.posX += gCameraX - gPrevCameraX;
  o.posY += gCameraY - gPrevCameraY;
}

// A blink over four ticks: `bright` on ages 0 and 1, `dim` on 2 and 3.
int32_t Blink4(int32_t age, int32_t bright, int32_t dim) { return age % 4 == 2 || age % 4 == 3 ? dim : bright; }

// Directions in which the four quarters of a spent icon fly off.
const int32_t kQuarterDirections[4] = {200, 340, 150, 60};

}  // namespace

void UpdateFxGuardGauge(int32_t slot) {
  GameObject& o = gObjects[slot];
  o.alpha -= 100;
  if (o.stateTimer == 0) {
    if (gGuardFrames > 240) {
      // The warning of a guard about to break.
      SetEffectGraphics(slot, 18);
      o.scale = 1.0;
    } else {
      SetEffectGraphics(slot, 17);
      o.scale = (300 - gGuardFrames / 2) * 0.0033333;
    }
    o.alpha = 192;
  }
  if (o.stateTimer == 2) ClearObject(slot);
}

void UpdateFxReactSpend(int32_t slot) {
  GameObject& o = gObjects[slot];
  int32_t age = o.stateTimer;
  if (o.param == 0) {
    if (age == 0) {
      MoveEffectTo(slot, ReactUnitX(o.param2), ReactUnitY());
      for (int32_t quarter = 1; quarter <= 4; ++quarter) SpawnFxPartAtCentre(slot, FX_REACT_SPEND, quarter);
      for (int32_t i = 0; i < 8; ++i) SpawnFxPartAtCentre(slot, FX_REACT_SPEND, 6);
      ClearObject(slot);
    }
    return;
  }
  if (o.param >= 1 && o.param <= 4) {  // the four quarters of the icon
    if (age == 0) {
      o.anim = 128 + o.param;
      o.layer = 1;
      SetVelocityByAngle(kQuarterDirections[o.param - 1], 1.0f, slot);
    }
    KeepOnScreen(o);
    o.alpha -= 10;
    ScaleEffectVelocity(slot, 0.9f);
    RemoveWhenFaded(slot);
    return;
  }
  if (o.param == 6) {  // sparks
    if (age == 0) {
      float speed = static_cast<float>(2 + SysRandom(10) * 0.1);
      SetVelocityByAngle(-9999, speed, slot);
      o.anim = 126;
      o.layer = 1;
      o.blendMode = BLEND_ADD;
      o.alpha = 128;
      o.scale = SysRandom(50) * 0.01 + 0.1;
    }
    KeepOnScreen(o);
    ScaleEffectVelocity(slot, 0.9f);
    o.scale -= 0.01;
    o.alpha = Blink4(age, 128, 32);
    if (o.scale < 0.01) ClearObject(slot);
  }
}

void UpdateFxReactGain(int32_t slot) {
  GameObject& o = gObjects[slot];
  int32_t age = o.stateTimer;
  switch (o.param) {
    case 0:
      if (age == 0) {
        MoveEffectTo(slot, ReactUnitX(o.param2), ReactUnitY());
        SpawnFxPartAtCentre(slot, FX_REACT_GAIN, 1);
        SpawnFxPartAtCentre(slot, FX_REACT_GAIN, 2);
        ClearObject(slot);
      }
      break;
    case 1:  // a growing flash
      if (age == 0) {
        o.anim = 127;
        o.scale = 0;
        o.layer = 1;
        o.blendMode = BLEND_ADD;
      }
      KeepOnScreen(o);
      o.scale += 0.3;
      if (age == 3) ClearObject(slot);
      break;
    case 2:  // a closing ring
      if (age == 0) {
        o.anim = 125;
        o.scale = 0.7;
        o.layer = 1;
      }
      KeepOnScreen(o);
      o.scale -= 0.2;
      if (age == 3) ClearObject(slot);
      break;
    default: break;
  }
}

void UpdateFxReactLackBlink(int32_t slot) {
  GameObject& o = gObjects[slot];
  if (o.stateTimer == 0) {
    o.anim = 133;
    o.blendMode = BLEND_ADD;
    o.layer = 1;
  }
  MoveEffectTo(slot, gCameraX + 2 + 15.0f * (o.param + 1), gCameraY + 623);
  o.alpha = o.alpha == 255 ? 32 : 255;
  if (o.stateTimer == 10) ClearObject(slot);
}

void UpdateFxPoisonPuff(int32_t slot) {
  GameObject& o = gObjects[slot];
  int32_t age = o.stateTimer;
  if (age == 0) {
    o.scale = 0;
    SetEffectGraphics(slot, 136);
    o.alpha = 192;
  }
  o.velX = gObjects[0].velX;
  o.velY = -5.0f;
  // It swells and shrinks again.
  o.scale += gSinTable[(10 * age) % 360] * age * 0.007;
  if (age > 3 && o.scale < 0.01) ClearObject(slot);
}

void UpdateFxParalysisAura(int32_t slot) {
  GameObject& o = gObjects[slot];
  const GameObject& p = gObjects[0];
  int32_t age = o.stateTimer;
  o.alpha = Blink4(age, 32, 255);
  int32_t m = o.param;
  if (m == 0) {
    if (age == 0) {
      for (int32_t part = 1; part <= 4; ++part) SpawnFxPartAtCentre(slot, FX_PARALYSIS_AURA, part);
      ClearObject(slot);
    }
    return;
  }
  if (m < 1 || m > 4) return;
  if (age == 1) {
    SetEffectGraphics(slot, 137);
    o.angle = (m - 1) * 1.5707963705062866 + 0.7853981852531433;
  }
  // Four marks on the diagonals around her, the upper pair raised further.
  MoveEffectTo(slot, p.posX, p.posY);
  int32_t d = 90 * m - 45;
  o.posX += gCosTable[d] * 40;
  o.posY += gSinTable[d] * 40;
  if (m >= 3) o.posY -= 20;
  if (p.statusTimer[STATUS_PARALYSIS] == 0) ClearObject(slot);
}

void UpdateFxSealAura(int32_t slot) {
  GameObject& o = gObjects[slot];
  const GameObject& p = gObjects[0];
  if (o.stateTimer == 0) SetEffectGraphics(slot, 138);
  o.alpha = Blink4(o.stateTimer, 255, 32);
  MoveEffectTo(slot, p.posX, p.posY - 8);
  if (p.statusTimer[STATUS_SEAL] == 0) ClearObject(slot);
}

void UpdateFxLoweredAura(int32_t slot) {
  GameObject& o = gObjects[slot];
  const GameObject& p = gObjects[0];
  if (o.param == 0) {
    MoveEffectTo(slot, p.posX, p.posY - 20);
    if (o.stateTimer % 30 == 0) {
      SpawnFxPart(FX_LOWERED_AURA, 1, o.posX + 20, o.posY - 40);
      SpawnFxPart(FX_LOWERED_AURA, 1, o.posX, o.posY - 40);
      SpawnFxPart(FX_LOWERED_AURA, 1, o.posX - 20, o.posY - 40);
    }
    if (p.statusTimer[STATUS_LOWERED] == 0) ClearObject(slot);
    return;
  }
  // A falling arrow.
  if (o.stateTimer == 0) {
    o.scale = 0.5;
    SetEffectGraphics(slot, 139);
  }
  o.blendMode = BLEND_ADD;
  o.scale -= 0.01;
  if (o.scale < 0.1) ClearObject(slot);
  o.velX = p.velX;
  o.velY = 2.0f;
}

void UpdateFxBlockFlash(int32_t slot) {
  GameObject& o = gObjects[slot];
  const GameObject& p = gObjects[0];
  int32_t age = o.stateTimer;
  switch (o.param) {
    case 0:
      if (age == 1) {
        SpawnFxPartAtCentre(slot, FX_BLOCK_FLASH, 2);
        SpawnFxPartAtCentre(slot, FX_BLOCK_FLASH, 3);
      }
      if (age > 40) ClearObject(slot);
      break;
    case 2:
      if (age == 1) SetEffectGraphics(slot, 140);
      o.scale += 0.04;
      if (age > 3) o.alpha -= 10;
      MoveEffectTo(slot, p.posX, p.posY - 30);
      RemoveWhenFaded(slot);
      break;
    case 3:
      if (age == 1) {
        SetEffectGraphics(slot, 141);
        o.scale = 0;
      }
      o.alpha -= 20;
      o.scale += 0.2;
      MoveEffectTo(slot, p.posX, p.posY - 20);
      RemoveWhenFaded(slot);
      break;
    default: break;
  }
}

void UpdateFxRecoveryFlash(int32_t slot) {
  GameObject& o = gObjects[slot];
  const GameObject& p = gObjects[0];
  int32_t age = o.stateTimer;
  if (o.param == 0) {
    if (age == 0) {
      SetEffectGraphics(slot, 108);
      SpawnFxPart(FX_RECOVERY_FLASH, 1, p.posX, p.posY);
    }
    MoveEffectTo(slot, p.posX, p.posY);
    o.facing = p.facing;
    if (age > 10) ClearObject(slot);
    return;
  }
  // It stays where it was spawned.
  if (age == 1) {
    o.scale = 0;
    SetEffectGraphics(slot, 85);
  }
  o.alpha -= 20;
  o.scale += 0.3;
  RemoveWhenFaded(slot);
}
