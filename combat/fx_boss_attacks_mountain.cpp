// The mountain dweller's attack objects: weapons held in front of it, a
// charge, motes, a strike, and the whirlwind that drags the heroine.
#include <cmath>

#include "combat/boss_fx.h"

using namespace bossfx;

namespace {

// The two held weapons differ only in these values.
struct HeldWeapon {
  // Effect kind; UpdateHeldWeapon compares it with FX_BOSS_ATK_75 and FX_BOSS_ATK_77 to choose the
  // extra set-up spawn and the afterimage pattern, and each afterimage is spawned as mode 1 of
  // this same kind.
  int32_t kind;
  // The stateTimer value on which graphics and the box are set: 0 for the hammer, 1 for the blade,
  // so each is set up only on that one tick.
  int32_t setupAge;
  int32_t graphics;
  int32_t boxId;
  // Multiplied by BossSign, so the weapon flips sides with the boss: 85 for the hammer, 50 for the
  // blade.
  float reach;       // ahead of the boss
  int32_t bossAnim;  // it lives while the boss shows this animation
};
const HeldWeapon kHammer = {FX_BOSS_ATK_75, 0, 63, 1075, 85, 4};
const HeldWeapon kBlade = {FX_BOSS_ATK_77, 1, 68, 1077, 50, 3};

// Each tick it runs the one-time set-up, spawns an afterimage, flips alpha, snaps onto the boss
// and copies its facing, and clears itself once the boss leaves the animation it belongs to.
void UpdateHeldWeapon(int32_t slot, const HeldWeapon& w) {
  GameObject& o = gObjects[slot];
  if (o.stateTimer == w.setupAge) {
    SetEffectGraphics(slot, w.graphics);
    // Only the blade spawns an extra afterimage on its set-up tick, at its own position.
    if (w.kind == FX_BOSS_ATK_77) SpawnMode(w.kind, 1, o.posX, o.posY);
    Box(slot, w.boxId);
  }
  float s = OwnSign(slot);
  if (w.kind == FX_BOSS_ATK_75) {
    // Hammer afterimages sit 5 ahead in the weapon's own facing, with y offset by -30 plus
    // SysRandom(60).
    SpawnMode(w.kind, 1, o.posX + 5 * s, o.posY - 30 + SysRandom(60));
  } else {
    int32_t dy = SysRandom(100);
    // Blade afterimages scatter further: 30 ahead with x jittered by -5 plus SysRandom(10), and y
    // by -50 plus SysRandom(100).
    SpawnMode(w.kind, 1, o.posX + 30 * s - 5 + SysRandom(10), o.posY - 50 + dy);
  }
  // Any alpha other than 255 becomes 255, so from then on it alternates 255, 64, 255.
  o.alpha = o.alpha == 255 ? 64 : 255;
  const GameObject& b = Boss();
  MoveEffectTo(slot, b.posX + w.reach * BossSign(), b.posY + 4);
  o.facing = b.facing;
  // The check comes after the move, so the weapon is still placed on the boss during the tick it
  // is cleared.
  if (b.anim != w.bossAnim) ClearObject(slot);
}

// From 255 the alpha falls 30 per update: 225 after the first, 15 after the eighth and -15 after
// the ninth, which clears it.
void UpdateHammerAfterimage(int32_t slot) {
  GameObject& o = gObjects[slot];
  if (o.stateTimer == 1) {
    o.alpha = 255;
    SetEffectGraphics(slot, 64);
  }
  o.alpha -= 30;
  if (o.alpha < 10) ClearObject(slot);
}

void UpdateBladeAfterimage(int32_t slot) {
  GameObject& o = gObjects[slot];
  if (o.stateTimer == 1) {
    o.alpha = 255;
    SetEffectGraphics(slot, 69);
    // SysRandom(10) of 4 gives 2.9; shrinking by 0.1 per update, it takes about 29 updates to fall
    // below 0.1.
    o.scale = SysRandom(10) * 0.1 + 2.5;
    o.facing = SysRandom(1);
  }
  o.alpha -= 10;
  o.angle += 0.1;
  o.scale -= 0.1;
  // Removal goes by scale alone, so the alpha keeps falling by 10 for as long as the scale lasts.
  if (o.scale < 0.1) ClearObject(slot);
}

// Mode 0: raises seven blinking orbs, then at age 120 the whirlwind.
void UpdateWhirlwindMaster(int32_t slot) {
  const GameObject& o = gObjects[slot];
  int32_t age = o.stateTimer;
  // Orbs are spawned with this slot as owner, so UpdateWhirlwindOrb can read this object's age and
  // shrink once it reaches 120.
  if (age == 1) SpawnMode(FX_BOSS_ATK_81, 2, o.posX, o.posY, slot);
  if (age == 11 || age == 21 || age == 31) {
    // k is 1, 2 and 3 for ages 11, 21 and 31.
    int32_t k = (age - 1) / 10;
    // a1 runs 90, 150, 210 and a2 runs 270, 330, 30; each pair is 180 degrees apart, so the orbs
    // stand opposite one another 150 units from the centre.
    int32_t a1 = (60 * k + 30) % 360;
    int32_t a2 = (60 * k + 210) % 360;
    SpawnMode(FX_BOSS_ATK_81, 2, o.posX - gCosTable[a1] * 150, o.posY - gSinTable[a1] * 150, slot);
    SpawnMode(FX_BOSS_ATK_81, 2, o.posX - gCosTable[a2] * 150, o.posY - gSinTable[a2] * 150, slot, 0, 255);
  }
  if (age == 120) {
    PlaySe(30);
    // The whirlwind gets no owner, so it outlives this master, which clears itself after age 300.
    SpawnMode(FX_BOSS_ATK_81, 3, o.posX, o.posY);
  }
  if (age > 300) ClearObject(slot);
}

void UpdateWhirlwindOrb(int32_t slot) {
  GameObject& o = gObjects[slot];
  if (o.stateTimer == 1) SetEffectGraphics(slot, 75);
  o.alpha = o.alpha == 255 ? 128 : 255;
  // If the owner is outside the pool, the age counts as 0, so the orb keeps blinking at full size
  // and does not shrink.
  int32_t ownerAge = IsPoolSlot(o.owner) ? gObjects[o.owner].stateTimer : 0;
  if (ownerAge >= 120) {
    o.scale -= 0.1;
    if (o.scale < 0.1) ClearObject(slot);
  } else if (o.scale < 1.0) {
    o.scale += 0.2;
  }
}

void UpdateWhirlwind(int32_t slot) {
  GameObject& o = gObjects[slot];
  GameObject& p = gObjects[0];
  int32_t age = o.stateTimer;
  if (age == 1) {
    SetEffectGraphics(slot, 76);
    o.layer = -2;  // behind everything
    Box(slot, 1081);
  }
  // The heroine is pushed towards the whirlwind's half of the screen.
  p.carryVelX = o.posX - gCameraX < 500 ? -7.0f : 7.0f;
  if (age == 5) SpawnMode(FX_BOSS_ATK_81, 4, o.posX, o.posY);
  // Each tick, one pair of debris (modes 5 and 6) starts together on a random point 150 units from
  // the centre.
  int32_t a = SysRandom(359);
  float x = o.posX - gCosTable[a] * 150, y = o.posY - gSinTable[a] * 150;
  SpawnMode(FX_BOSS_ATK_81, 5, x, y);
  SpawnMode(FX_BOSS_ATK_81, 6, x, y);
  if (age <= 310) {
    if (o.scale < 1.0) o.scale += 0.1;
    // The early return means the heroine's gravity and carry are restored only in the shrinking
    // phase after age 310.
    return;
  }
  o.scale -= 0.1;
  // These resets repeat on every shrinking tick, until the scale drops below 0.1.
  p.gravity = 1.0f;
  p.carryVelX = 0;
  if (o.scale < 0.1) ClearObject(slot);
}

void UpdateWhirlwindCloud(int32_t slot) {
  GameObject& o = gObjects[slot];
  int32_t age = o.stateTimer;
  if (age == 1) SetEffectGraphics(slot, 77);
  if (age > 300) {
    o.scale -= 0.1;
    if (o.scale < 0.1) ClearObject(slot);
    return;
  }
  // It drifts towards the arena's middle at first.
  if (age < 20 && o.scale > 0.9) o.velX = o.posX < 600 ? 1.0f : -1.0f;
  // Between ages 20 and 24 the last velX is kept; from 25 the cloud stands still.
  if (age > 24) o.velX = 0;
  if (o.scale < 1.0) o.scale += 0.1;
}

void UpdateWhirlwindDebris(int32_t slot) {
  GameObject& o = gObjects[slot];
  int32_t age = o.stateTimer;
  // The set-up runs for ages 0 and 1, so an object updated at both ages draws its direction twice
  // and keeps the second draw.
  if (age <= 1) {
    SetEffectGraphics(slot, o.param == 5 ? 78 : 79);
    int32_t a = SysRandom(359);
    SetAdd(slot);
    o.velX = gCosTable[a] * 8;
    o.velY = gSinTable[a] * 8;
    // Shrinking by 0.05 from 2.0, the debris lasts about 40 updates.
    o.scale = 2.0;
  }
  if (o.param == 5 && age >= 2) {
    // The C library's sin and cos of the turning angle curl its path.
    o.velX += static_cast<float>(std::sin(o.angle));
    // Sine feeds x and cosine feeds y; because the angle grows by 0.2 each tick, the velocity
    // added keeps turning.
    o.velY += static_cast<float>(std::cos(o.angle));
  }
  o.angle += 0.2;
  o.scale -= 0.05;
  if (o.scale < 0.1) ClearObject(slot);
}

}  // namespace

// Param 0 is the hammer held by the boss; any other param is one of its afterimages.
void UpdateFxBossAtk75(int32_t slot) {
  if (gObjects[slot].param == 0) {
    UpdateHeldWeapon(slot, kHammer);
  } else {
    UpdateHammerAfterimage(slot);
  }
}

// Param 0 is the blade held by the boss; any other param is one of its afterimages.
void UpdateFxBossAtk77(int32_t slot) {
  if (gObjects[slot].param == 0) {
    UpdateHeldWeapon(slot, kBlade);
  } else {
    UpdateBladeAfterimage(slot);
  }
}

// Mode 0 is the charge glow that follows the boss's animation 2; other modes are the motes it
// throws while its age is under 80.
void UpdateFxBossAtk76(int32_t slot) {
  GameObject& o = gObjects[slot];
  int32_t age = o.stateTimer;
  if (o.param == 0) {
    if (age == 1) {
      SetEffectGraphics(slot, 65);
      o.facing = Boss().facing;
    }
    if (age < 80) {
      SpawnMode(FX_BOSS_ATK_76, 1, o.posX, o.posY);
      SpawnMode(FX_BOSS_ATK_76, 1, o.posX, o.posY);
    }
    o.scale += 0.02;
    // A flicker that brightens.
    o.alpha = age % 2 == 0 ? 25 * age : 25 * age - 255;
    if (Boss().anim != 2) ClearObject(slot);
    return;
  }
  // A mote that flies in through the centre.
  if (age == 1) {
    SetEffectGraphics(slot, 66);
    o.scale = SysRandom(1) + 1.0;
    int32_t a = SysRandom(359);
    // The mote starts 50 units back along the angle, and its velocity of 7 along that same angle
    // carries it towards its spawn point and past it.
    MoveEffectTo(slot, o.posX - gCosTable[a] * 50, o.posY - gSinTable[a] * 50);
    o.velX = 7 * gCosTable[a];
    o.velY = 7 * gSinTable[a];
  }
  // A mote lasts only until age 6.
  if (age >= 6) ClearObject(slot);
}

void UpdateFxBossAtk78(int32_t slot) {
  GameObject& o = gObjects[slot];
  // The upward kick of 6 is applied once; the 0.9 damping then bleeds it off while the alpha falls
  // 20 per tick.
  if (o.stateTimer == 1) o.velY -= 6;
  o.alpha -= 20;
  ScaleEffectVelocity(slot, 0.9f);
  if (o.alpha < 10) ClearObject(slot);
}

void UpdateFxBossAtk79(int32_t slot) {
  GameObject& o = gObjects[slot];
  if (o.stateTimer == 1) {
    SetEffectGraphics(slot, 67);
    o.facing = Boss().facing;
    Box(slot, 1079);
  }
  // The age condition keeps it for at least three ticks, whatever frame it shows.
  if (o.frame > 4 && o.stateTimer > 2) ClearObject(slot);
}

// Param 1 and any param above 6 do nothing, so nothing here clears such an object.
void UpdateFxBossAtk81(int32_t slot) {
  switch (gObjects[slot].param) {
    case 0: UpdateWhirlwindMaster(slot); break;
    case 2: UpdateWhirlwindOrb(slot); break;
    case 3: UpdateWhirlwind(slot); break;
    case 4: UpdateWhirlwindCloud(slot); break;
    case 5:
    case 6: UpdateWhirlwindDebris(slot); break;
    default: break;
  }
}
