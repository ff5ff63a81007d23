// The final bosses' attack objects (bursts, strikes, bolts, a gathering
// charge, the orb that answers the boss, the forward beam, the glow on their
// moves) and the shots of the last arena's barrage.
#include <cmath>

#include "combat/boss_fx.h"

using namespace bossfx;

namespace {

// The flash shared by kinds 22, 103 and 104: it grows while it fades.
void UpdateFlash(int32_t slot, int32_t layer, double angle, double growth, int32_t endAge) {
  GameObject& o = gObjects[slot];
  if (o.anim == 0) {
    o.scale = 0;
    SetEffectGraphics(slot, 110);
    if (layer != 0) o.layer = layer;
    o.angle = angle;
  }
  o.alpha -= 40;
  o.scale += growth;
  // With endAge above 0 the flash ends at that age, whatever its alpha; with 0 it ends once the
  // fade of 40 per update takes alpha under 10.
  if (endAge > 0 ? o.stateTimer >= endAge : o.alpha < 10) ClearObject(slot);
}

void UpdateGlint(int32_t slot, int32_t layer, double baseScale, double angle, int32_t endAge) {
  GameObject& o = gObjects[slot];
  if (o.anim == 0) {
    SetEffectGraphics(slot, 111);
    if (layer != 0) o.layer = layer;
    // The scale is drawn once at set-up: base 1.0 gives 0.5 to 1.0, and base 0.7 gives 0.2 to 0.7.
    o.scale = baseScale - SysRandom(50) * 0.01;
    o.angle = angle;
  }
  o.alpha -= 20;
  if (endAge > 0 ? o.stateTimer >= endAge : o.alpha < 10) ClearObject(slot);
}

// Motes of 103 and 104: they shrink and drift.
void UpdateMote(int32_t slot, int32_t layer, float velX, float velY, int32_t endAge) {
  GameObject& o = gObjects[slot];
  if (o.anim == 0) {
    o.scale = 0.7;
    SetEffectGraphics(slot, 54);
    if (layer != 0) o.layer = layer;
    o.velX = velX;
    o.velY = velY;
    SetAdd(slot);
  }
  // Shrinking from 0.7 by 0.015 per update reaches 0.1 after about 40 updates; mode-104 motes pass
  // an end age of 39, so theirs end by age first.
  o.scale -= 0.015;
  if (endAge > 0 ? o.stateTimer >= endAge : o.scale < 0.1) ClearObject(slot);
}

void UpdateBurstColumn(int32_t slot) {
  const GameObject& o = gObjects[slot];
  int32_t age = o.stateTimer;
  // Flashes climb the column at ages 0, 2, 4 and 6, at 74, 34, -6 and -46 from posY. Glints
  // scatter on even ages to 8, and one mote is added per update up to age 9.
  if (age % 2 == 0 && age < 8) SpawnMode(FX_BOSS_ATK_103, 1, o.posX, o.posY + 74 - 20 * age);
  if (age % 2 == 0 && age < 10) {
    float y = o.posY + 10 - SysRandom(20);
    float x = o.posX + 20 - SysRandom(40);
    SpawnMode(FX_BOSS_ATK_103, 2, x, y);
  }
  if (age < 10) {
    float y = o.posY - 60 + SysRandom(120);
    float x = o.posX + 30 - SysRandom(60);
    SpawnMode(FX_BOSS_ATK_103, 3, x, y);
  }
  // The save point raises the same column without attack boxes.
  if (o.param2 == 0 && (age == 0 || age == 4 || age == 8)) Box(slot, 1103, o.posX, o.posY + 74 - 20 * age);
  if (age > 30) ClearObject(slot);
}

void UpdateFrontStrike(int32_t slot) {
  const GameObject& o = gObjects[slot];
  if (o.stateTimer == 0) {
    // Everything is placed on the first update from the boss's sign: the glint sits 20 behind the
    // strike and the box 80 in front.
    float sB = BossSign();
    SpawnMode(FX_BOSS_ATK_104, 1, o.posX, o.posY);
    for (int i = 0; i < 2; ++i) SpawnMode(FX_BOSS_ATK_104, 3, o.posX, o.posY - 20 + SysRandom(20));
    float y = o.posY - 30 + SysRandom(60);
    float x = o.posX + 10 - SysRandom(20) - 20 * sB;
    SpawnMode(FX_BOSS_ATK_104, 2, x, y);
    Box(slot, 1104, o.posX + 80 * sB, o.posY);
  }
  if (o.stateTimer > 30) ClearObject(slot);
}

void UpdateChargeCore(int32_t slot) {
  GameObject& o = gObjects[slot];
  if (o.anim == 0) {
    bool outer = o.param == 1;
    // Mode 1 (param 1) is the outer ring starting at half scale; mode 2 is the inner core growing
    // from 0.
    o.scale = outer ? 0.5 : 0.0;
    SetEffectGraphics(slot, outer ? 69 : 2);
  }
  o.angle += 2.0;
  if (o.stateTimer < 40) {
    // For 40 updates alpha flickers between 255 and 128. It then drops 25 per update while the
    // scale jumps by 0.4, so from 255 it clears after 10 updates and from 128 after 5.
    o.alpha = o.alpha == 255 ? 128 : 255;
    o.scale += 0.02;
  } else {
    o.alpha -= 25;
    o.scale += 0.4;
  }
  if (o.alpha < 10) ClearObject(slot);
}

void UpdateChargeParticle(int32_t slot) {
  GameObject& o = gObjects[slot];
  if (o.anim == 0) {
    SetEffectGraphics(slot, 81);
    // Particles start 58 to 62 from the centre at angle param2, so a negative speed along that
    // angle carries them inwards.
    SetVelocityByAngle(o.param2, -8.0f, slot);  // towards the centre
  }
  ScaleEffectVelocity(slot, 0.9f);
  o.scale -= 0.05;
  if (o.scale < 0.1) ClearObject(slot);
}

// The barrage shots: they fly straight through the spot they were aimed at.
void UpdateBarrageShot(int32_t slot, int32_t graphics, int32_t boxId, float velX, float velY) {
  GameObject& o = gObjects[slot];
  if (o.stateTimer == 0) {
    SetEffectGraphics(slot, graphics);
    o.facing = o.param;
    Box(slot, boxId);
  }
  // Speed is reapplied every update, so it holds against anything else. A zero leaves that axis
  // untouched, and the horizontal speed follows the facing copied from param.
  if (velX != 0) o.velX = velX * OwnSign(slot);
  if (velY != 0) o.velY = velY;
}

}  // namespace

void UpdateFxFinalSpark(int32_t slot) {
  GameObject& o = gObjects[slot];
  switch (o.param) {
    case 0:
      if (o.stateTimer == 0) {
        // Mode 0 fans out one flash and eight sparks, then clears itself in the same update.
        SpawnMode(FX_FINAL_SPARK, 1, o.posX, o.posY);
        for (int i = 0; i < 8; ++i) SpawnMode(FX_FINAL_SPARK, 2, o.posX, o.posY);
        ClearObject(slot);
      }
      break;
    case 1:
      UpdateFlash(slot, 0, kHalfPi, 0.1, 6);
      break;
    case 2:
      if (o.anim == 0) {
        SetEffectGraphics(slot, 81);
        // Speed is 3 to 7, with the vertical part then stretched by half again; red and green
        // brightness, 127 to 255, is drawn once.
        SetVelocityByAngle(-9999, static_cast<float>(SysRandom(4) + 3), slot);
        o.velY *= 1.5f;
        int32_t c = SysRandom(128);
        o.brightR = o.brightG = 255 - c;
      }
      o.scale -= 0.05;
      ScaleEffectVelocity(slot, 0.9f);
      if (o.scale < 0.1) ClearObject(slot);
      break;
    default:
      break;
  }
}

void UpdateFxBossGlow93(int32_t slot) {
  GameObject& o = gObjects[slot];
  if (o.stateTimer == 0) {
    SetEffectGraphics(slot, 98);
    SetAdd(slot);
    o.alpha = 255;
    o.facing = Boss().facing;
  }
  // Falling by 15 per update from 255, the glow reaches 0 after 17 updates and is cleared then.
  o.alpha -= 15;
  if (o.alpha < 10) ClearObject(slot);
}

void UpdateFxBossAtk103(int32_t slot) {
  switch (gObjects[slot].param) {
    case 0: UpdateBurstColumn(slot); break;
    case 1: UpdateFlash(slot, 1, 0.0, 0.2, 0); break;
    case 2: UpdateGlint(slot, 1, 1.0, 0.0, 0); break;
    case 3: {
      // The rise speed is drawn once, on the set-up.
      float velY = gObjects[slot].anim == 0 ? static_cast<float>((SysRandom(5) + 1) * -0.3) : 0;
      // SysRandom(5) + 1 is 1 to 6, so motes rise at 0.3 to 1.8 per update.
      UpdateMote(slot, 1, 0, velY, 0);
      break;
    }
    default: break;
  }
}

void UpdateFxBossAtk104(int32_t slot) {
  switch (gObjects[slot].param) {
    case 0: UpdateFrontStrike(slot); break;
    case 1: UpdateFlash(slot, 0, kHalfPi, 0.2, 6); break;
    case 2: UpdateGlint(slot, 0, 0.7, kHalfPi, 12); break;
    case 3: {
      // The drift is 0.1 to 0.6 per update, against the boss's sign.
      float velX = gObjects[slot].anim == 0 ? static_cast<float>((SysRandom(5) + 1) * -0.1 * BossSign()) : 0;
      UpdateMote(slot, 0, velX, 0, 39);
      break;
    }
    default: break;
  }
}

void UpdateFxBossAtk105(int32_t slot) {
  GameObject& o = gObjects[slot];
  if (o.param == 0) {
    // Each update of mode 0 spawns a mode-1 bolt along param2. The spawn comes before the age
    // test, so the update at 10 still spawns one.
    SpawnMode(FX_BOSS_ATK_105, 1, o.posX, o.posY, -1, o.param2);
    if (o.stateTimer >= 10) ClearObject(slot);
    return;
  }
  if (o.anim == 0) {
    o.angle = DegreesToDrawAngle(o.param2);
    SetEffectGraphics(slot, 112);
    SetVelocityByAngle(o.param2, 27.0f, slot);
    Box(slot, 1105);
  }
}

void UpdateFxBossAtk106(int32_t slot) {
  GameObject& o = gObjects[slot];
  switch (o.param) {
    case 0: {
      if (o.stateTimer == 0) {
        SpawnMode(FX_BOSS_ATK_106, 1, o.posX, o.posY);
        SpawnMode(FX_BOSS_ATK_106, 2, o.posX, o.posY);
      }
      // Each update drops one particle on a ring of radius 58 to 62 at a random angle, passing
      // that angle on so the particle flies back inwards.
      int32_t a = SysRandom(359);
      int32_t q = SysRandom(4) + 58;
      SpawnMode(FX_BOSS_ATK_106, 3, o.posX + gCosTable[a] * q, o.posY + gSinTable[a] * q, -1, a);
      if (o.stateTimer >= 30) ClearObject(slot);
      break;
    }
    case 1:
    case 2: UpdateChargeCore(slot); break;
    case 3: UpdateChargeParticle(slot); break;
    default: break;
  }
}

void UpdateFxBossAtk108(int32_t slot) {
  GameObject& o = gObjects[slot];
  int32_t age = o.stateTimer;
  if (age == 0) {
    SetEffectGraphics(slot, 114);
    SetAdd(slot);
  }
  // The pulse moves 8 degrees per update, from 1.0 down to 0.6 and back every 45 updates; age 0
  // gives 0.8.
  o.scale = 1 - (gSinTable[(8 * age) % 360] + 1) * 0.2;
  int32_t bossAnim = Boss().anim;
  if (bossAnim == 1 || bossAnim == 6) {
    const GameObject& p = gObjects[0];
    // atan2 of orb minus player gives the bearing from the player to the orb, and adding 180 aims
    // the bolt at the player.
    int32_t d = RadiansToDegrees(std::atan2(static_cast<double>(o.posY - p.posY), static_cast<double>(o.posX - p.posX)));
    SpawnMode(FX_BOSS_ATK_105, 0, o.posX, o.posY, -1, d + 180);
    SpawnMode(FX_FINAL_SPARK, 0, o.posX, o.posY);
    ClearObject(slot);
  }
}

void UpdateFxBossShotForward(int32_t slot) {
  GameObject& o = gObjects[slot];
  if (o.stateTimer == 0) {
    o.scale = 0;
    SetEffectGraphics(slot, 142);
    o.facing = Boss().facing;
    // Speed 20 along the boss's sign is fixed at launch; the scale then grows by 0.1 per update,
    // reaching full size in about 10 updates.
    o.velX = 20 * BossSign();
    SetAdd(slot);
    o.alpha = 255;
    Box(slot, 1131);
  }
  if (o.scale < 1.0) o.scale += 0.1;
}

void UpdateFxBossShotDown(int32_t slot) { UpdateBarrageShot(slot, 143, 1133, 0, 30); }
void UpdateFxBossShotSide(int32_t slot) { UpdateBarrageShot(slot, 144, 1134, 30, 0); }
void UpdateFxBossShotUp(int32_t slot) { UpdateBarrageShot(slot, 145, 1135, 0, -30); }
