// The two pickups a defeat drops (trace, Syega), their glow, and the flashes
// and sparkles of collecting them.
#include <cmath>

#include "combat/attacks.h"
#include "combat/fx_common.h"
#include "combat/player.h"
#include "combat/combat_common.h"

namespace {

// Trail flashes are spaced further apart as the pool fills.
int32_t TraceTrailSpacing() {
  // The thresholds are tested from the largest down, so the first match wins: a gLiveBound of 1500
  // gives 8 and one of 3100 gives 32.
  if (gLiveBound > 3048) return 32;
  if (gLiveBound > 2048) return 16;
  if (gLiveBound > 1024) return 8;
  return 4;
}

// Only with a Syega equipped does a collection add trace points, flash the HUD and add experience,
// but every collection counts in traceGained and clears the slot.
void CollectTrace(int32_t slot) {
  GameObject& o = gObjects[slot];
  SaveSlot& save = CurrentSlot();
  PlaySe(11);
  SpawnEffect(1, 0, o.posX, o.posY, FX_PICKUP_BURST, 0, 0, -1, 1, 0);
  if (save.equippedSyega > 0) {
    int32_t ability = 0;
    // Points stop short of traceBars * 500. Because of the short-circuit, FindFirstReleaseAbility
    // is only asked while below that cap.
    if (save.tracePoints < save.traceBars * 500 && FindFirstReleaseAbility(&ability) && gSwordRelease == 0) {
      save.tracePoints += 1;
    }
    SpawnEffect(slot, 0, gCameraX + 640, gCameraY + 674, FX_TRACE_HUD_FLASH, 0, 0, -1, 1, 0);
    SpawnEffect(slot, 0, gCameraX + 640, gCameraY + 674, FX_PICKUP_SPARKLE, 0, 0, -1, 1, 0);
    int32_t s = save.equippedSyega;
    if (GetSyegaDisplayLevel(-1) - 1 < gMaxSyegaLevel && s < SAVE_BLOCK_WORDS) {
      // The gain is one more than the pickup's param: param 2 gives 3, plus the boost item's level
      // while that buff runs.
      int32_t gain = o.param + 1;
      if (gBuffActive[ITEM_TRACE_BOOST] > 0) gain += save.itemLevel[ITEM_TRACE_BOOST];
      save.syegaExp[s] += gain;
    }
    // This is checked once per collection, after the gain has been added.
    if (GetSyegaExpToNext(-1) < 1) ApplySyegaLevelUp();
  }
  save.traceGained += 1;
  ClearObject(slot);
}

}  // namespace

// The trace bursts out in a random direction at 60 plus a random speed and brakes for the first 15
// ticks. From tick 21, while the heroine lives, it homes in on her and leaves flashes along its
// path.
void UpdateFxTrace(int32_t slot) {
  GameObject& o = gObjects[slot];
  const GameObject& p = gObjects[0];
  int32_t age = o.stateTimer;
  if (age == 0) {
    SetEffectGraphics(slot, 9);
    int32_t angle = SysRandom(359);
    int32_t speed = SysRandom(60) + 60;
    SetVelocityByAngle(angle, static_cast<float>(speed), slot);
  }
  // The position is recorded at tick 20 so that the first step measured at tick 21 is a real one.
  if (age == 20) {
    gTracePrevPos[slot][0] = o.posX;
    gTracePrevPos[slot][1] = o.posY;
  }
  // It is scaled on ticks 0 to 14, fifteen times, so a speed of 100 falls to about 3.5.
  if (age < 15) ScaleEffectVelocity(slot, 0.8f);
  if (age > 20 && p.hp > 0) {
    // Aimed at where the heroine will be after her next move.
    double a = std::atan2((p.posY + p.velY) - o.posY, (p.posX + p.velX) - o.posX);
    float ca = static_cast<float>(std::cos(a));
    float sa = static_cast<float>(std::sin(a));
    // Adding the unit aim vector speeds it up by 1 a tick toward her, with no cap until the
    // close-range snap below.
    o.velX += ca;
    o.velY += sa;
    if (age > 30 && std::fabs(p.posX - o.posX) < 200 && std::fabs(p.posY - o.posY) < 200) {
      o.velX = 30 * ca;
      o.velY = 30 * sa;
    }
    float stepX = std::fabs(o.posX - gTracePrevPos[slot][0]);
    float stepY = std::fabs(o.posY - gTracePrevPos[slot][1]);
    gTraceStep[slot][0] = stepX;
    gTraceStep[slot][1] = stepY;
    gTracePrevPos[slot][0] = o.posX;
    gTracePrevPos[slot][1] = o.posY;
    int32_t spacing = TraceTrailSpacing();
    gTraceTrailSpacing = spacing;
    float x = o.posX;
    float y = o.posY;
    SpawnEffect(slot, 0, x, y, FX_TRACE_FLASH, 0, 0, -1, 1, 0);
    // Flashes are laid back along the aim line, not the actual motion, while the offset stays
    // within the step on both axes. With spacing 4, step (12, 0) and ca 1, flashes fall at x-4,
    // x-8 and x-12, and k=4 stops.
    for (int32_t k = 1; std::fabs(k * spacing * ca) <= stepX && std::fabs(k * spacing * sa) <= stepY; ++k) {
      SpawnEffect(slot, 0, x - k * spacing * ca, y - k * spacing * sa, FX_TRACE_FLASH, 0, 0, -1, 1, 0);
    }
    // It returns after collecting so the age check never runs on the cleared slot.
    if (ObjectsOverlap(slot, 0)) {
      CollectTrace(slot);
      return;
    }
  }
  if (age > 120) ClearObject(slot);
}

void UpdateFxSyegaDrop(int32_t slot) {
  GameObject& o = gObjects[slot];
  int32_t age = o.stateTimer;
  if (age == 0) {
    o.gravity = 1;
    // Graphics 11 is the one the terrain lets bounce on floors.
    SetEffectGraphics(slot, 11);
    // The scale lies from 0.5 upward, and the angle is turned into radians.
    o.scale = SysRandom(60) * 0.01 + 0.5;
    o.angle = SysRandom(359) * kPi / 180;
    int32_t angle = SysRandom(119) + 210;
    float speed = static_cast<float>(SysRandom(10) * 0.1 + 10);
    SetVelocityByAngle(angle, speed, slot);
    o.facing = SysRandom(1);
    SpawnEffect(slot, 0, o.posX, o.posY, FX_SYEGA_GLOW, 0, 0, slot, 1, 0);
  }
  if (o.velX != 0) o.angle += 0.5;
  // The age guard keeps a drop from being taken on the ticks right after it spawns.
  if (age > 5 && ObjectsOverlap(slot, 0)) {
    SaveSlot& save = CurrentSlot();
    save.syega += 1;
    save.syegaGained += 1;
    CheckSyegaTotalTrophy();
    PlaySe(10);
    SpawnEffect(1, 0, o.posX, o.posY, FX_SYEGA_PICKUP_FLASH, 0, 0, -1, 1, 0);
    ClearObject(slot);
    return;
  }
  if (age > 240) o.alpha = o.alpha != 255 ? 255 : 0;  // blinks before it goes
  if (age > 300) ClearObject(slot);
}

void UpdateFxSyegaGlow(int32_t slot) {
  GameObject& o = gObjects[slot];
  if (!IsPoolSlot(o.owner)) {
    ClearObject(slot);
    return;
  }
  const GameObject& w = gObjects[o.owner];
  int32_t age = o.stateTimer;
  if (age == 0) {
    SetEffectGraphics(slot, 11);
    o.param = SysRandom(359);
    o.scale = w.scale;
  }
  MoveEffectTo(slot, w.posX, w.posY);
  o.blendMode = BLEND_ADD;
  o.angle = w.angle;
  // The index advances 3 a tick, so the pulse repeats every 120 ticks, and the random param sets
  // the phase.
  o.alpha = static_cast<int32_t>((gSinTable[(3 * (o.param + age)) % 360] + 1) * 128);
  if (w.hp < 1 || w.stateTimer > 240) ClearObject(slot);
}

// Ten decrements from 255 leave an alpha of 55 when tick 9 clears it.
void UpdateFxTraceFlash(int32_t slot) {
  GameObject& o = gObjects[slot];
  if (o.stateTimer == 0) {
    o.scale = 0.7;
    o.alpha = 255;
    SetEffectGraphics(slot, 12);
    o.blendMode = BLEND_ADD;
  }
  o.alpha -= 20;
  o.scale -= 0.05;
  if (o.stateTimer > 8) ClearObject(slot);
}

void UpdateFxTraceHudFlash(int32_t slot) {
  GameObject& o = gObjects[slot];
  // Set up on tick 1, and moved to the fixed HUD point every tick so it stays on screen.
  if (o.stateTimer == 1) {
    SetEffectGraphics(slot, 15);
    o.blendMode = BLEND_ADD;
    o.alpha = 160;
  }
  o.alpha -= 20;
  MoveEffectTo(slot, gCameraX + 640, gCameraY + 674);
  if (o.alpha < 10) ClearObject(slot);
}

void UpdateFxPickupBurst(int32_t slot) {
  GameObject& o = gObjects[slot];
  if (o.stateTimer == 1) {
    SetEffectGraphics(slot, 38);
    o.alpha = 160;
    o.angle = DegreesToDrawAngle(SysRandom(89));
    o.scale = 0.7;
    o.blendMode = BLEND_ADD;
    // Facing 1 picks 120..239 degrees, and any other facing picks 300..59, wrapped by the modulo.
    int32_t a = gObjects[0].facing == 1 ? SysRandom(120) + 120 : (SysRandom(120) + 300) % 360;
    SetVelocityByAngle(a, 18, slot);
  }
  ScaleEffectVelocity(slot, 0.8f);
  o.scale -= 0.04;
  if (o.scale < 0.01) ClearObject(slot);
}

void UpdateFxPickupSparkle(int32_t slot) {
  GameObject& o = gObjects[slot];
  if (o.stateTimer == 1) {
    SetEffectGraphics(slot, 7);
    o.layer = 1;
    int32_t a = SysRandom(359);
    float speed = static_cast<float>(15 + SysRandom(2));
    o.velX = speed * gCosTable[a];
    o.velY = speed * gSinTable[a];
    o.facing = SysRandom(1);
    o.scale = 0.8;
    o.blendMode = BLEND_ADD;
  }
  o.alpha -= 2;
  o.angle += 1.0;
  o.scale -= 0.02;
  // Kept still on the screen while the view scrolls.
  float dx = gCameraX - gPrevCameraX;
  float dy = gCameraY - gPrevCameraY;
  o.posX += dx;
  // The box edges move with the position so the box stays around it.
  o.left += dx;
  o.right += dx;
  o.posY += dy;
  o.top += dy;
  o.bottom += dy;
  ScaleEffectVelocity(slot, 0.8f);
  // Shrinking by 0.02 from 0.8, it is cleared after about 35 ticks unless the alpha runs out
  // first.
  if (o.scale < 0.1 || o.alpha < 10) ClearObject(slot);
}
