// The rival's attack objects: blades riding on her swing, strikes in a line,
// sparks, a thrown blade, and her special's pillars and shock waves.
#include "combat/boss_fx.h"

using namespace bossfx;

namespace {

// Kinds 65 and 66: an emitter that moves with the boss and raises three
// strikes of `strikeKind` at -step, 0 and +step from it.
void UpdateStrikeLine(int32_t slot, int32_t strikeKind, int32_t step, float dy) {
  // Only x follows the boss; y stays where it was spawned.
  GameObject& o = gObjects[slot];
  int32_t age = o.stateTimer;
  // Facing is captured once at age 1, so the line keeps its direction if the boss turns.
  if (age == 1) o.facing = Boss().facing;
  o.posX = o.left = o.right = Boss().posX;
  if (age == 3 || age == 6 || age == 9) {
    // The integer term gives -step at age 3, 0 at 6 and +step at 9: with step 36 that is -36, 0
    // and +36.
    float dx = OwnSign(slot) * (step * age / 3 - 2 * step);
    // Strikes are owned by this emitter, and UpdateStrike copies its facing.
    SpawnMode(strikeKind, 0, o.posX + dx, o.posY + dy, slot);
  }
  if (age > 30) ClearObject(slot);
}

// Kinds 67 and 68: one strike, gone when its animation reaches `lastFrame`.
void UpdateStrike(int32_t slot, int32_t graphics, int32_t boxId, int32_t lastFrame) {
  GameObject& o = gObjects[slot];
  if (o.stateTimer == 1) {
    SetEffectGraphics(slot, graphics);
    SetAdd(slot);
    o.alpha = 192;
    if (IsPoolSlot(o.owner)) o.facing = gObjects[o.owner].facing;
    o.velX = Boss().velX;
    Box(slot, boxId);
  }
  if (o.frame >= lastFrame) ClearObject(slot);
}

// The pillars of the special's emitter throw puffs and sparks about them.
void SpawnPillarSpark(int32_t slot, int32_t kind) {
  const GameObject& o = gObjects[slot];
  // A point in a 60 by 260 area centred on the pillar.
  float y = o.posY - 130 + SysRandom(260);
  float x = o.posX - 30 + SysRandom(60);
  SpawnMode(kind, 0, x, y);
}

// Set-up is at age 0, and the scale grows from 0 by 0.2 per tick to 1.0 over five ticks.
void UpdateSpecialEmitter(int32_t slot) {
  GameObject& o = gObjects[slot];
  int32_t age = o.stateTimer;
  if (age == 0) {
    SetEffectGraphics(slot, 59);
    o.facing = Boss().facing;
    o.scale = 0;
    SetAdd(slot);
    o.alpha = 192;
  }
  // It blinks, and from age 61 sinks by one a tick.
  if (age <= 60) {
    o.alpha = o.alpha == 192 ? 128 : 192;
  } else {
    // After 60 it alternates between 252 - age and 188 - age, so the dim value first falls below
    // -60 at age 249 (-61), or at age 250 if 249 was the bright tick.
    o.alpha = o.alpha == 253 - age ? 188 - age : 252 - age;
  }
  if (o.scale < 1.0) o.scale += 0.2;
  if (age == 4) {
    float s = OwnSign(slot);
    int32_t ahead = o.facing == 0 ? 64 : 62;
    // Sixteen pillars, owned by this emitter, 66 apart: the last stands at 64 + 66 * 15 = 1054
    // ahead when facing is 0.
    for (int32_t i = 0; i < 16; ++i) SpawnMode(FX_BOSS_ATK_72, 1, o.posX + s * (ahead + 66 * i), o.posY, slot);
  }
  // A shock wave every seventh tick until age 80.
  if (age < 80 && age % 7 == 0) SpawnMode(FX_BOSS_ATK_72, 2, o.posX, o.posY);
  if (o.alpha < -60) ClearObject(slot);
}

void UpdateSpecialPillar(int32_t slot) {
  GameObject& o = gObjects[slot];
  int32_t age = o.stateTimer;
  // Keyed on anim 0; SetEffectGraphics sets anim to 60, so this runs once.
  if (o.anim == 0) {
    SetEffectGraphics(slot, 60);
    SetAdd(slot);
  }
  // Pillars copy the emitter's alpha, so they fade with it, and they go once it drops below -30,
  // before the emitter does.
  if (IsPoolSlot(o.owner)) o.alpha = gObjects[o.owner].alpha;
  // Until age 64 puffs come every 7 ticks and sparks every 5; after that every 10 and 7, and both
  // stop at age 154.
  int32_t puffEvery = age < 64 ? 7 : 10;
  int32_t sparkEvery = age < 64 ? 5 : 7;
  if (age < 154) {
    if (age % puffEvery == 0) SpawnPillarSpark(slot, FX_PUFF);
    if (age % sparkEvery == 0) SpawnPillarSpark(slot, FX_BOSS_ATK_69);
  }
  if (o.alpha < -30) ClearObject(slot);
}

void UpdateShockWave(int32_t slot) {
  GameObject& o = gObjects[slot];
  // A zero velX marks the first update: it then moves 30 per tick in the boss's direction with box
  // 1072.
  if (o.velX == 0) {
    o.velX = 30 * BossSign();
    Box(slot, 1072);
  }
}

}  // namespace

void UpdateFxBossAtk64(int32_t slot) {
  GameObject& o = gObjects[slot];
  const GameObject& b = Boss();
  if (o.stateTimer == 0) {
    SetEffectGraphics(slot, 53);
    SetAdd(slot);
    o.facing = b.facing;
    Box(slot, 1064);
  }
  // The blade trails the boss's angle by 0.7 for param 0 and by 1.5 for any other param.
  o.angle = b.angle - (o.param == 0 ? 0.7 : 1.5);
  MoveEffectTo(slot, b.posX, b.posY - 16);
  // It is set up at age 0 and pinned 16 above the boss centre; it lasts only while the boss shows
  // animation 10.
  if (b.anim != 10) ClearObject(slot);
}

void UpdateFxBossAtk65(int32_t slot) { UpdateStrikeLine(slot, FX_BOSS_ATK_67, 36, -60); }
void UpdateFxBossAtk66(int32_t slot) { UpdateStrikeLine(slot, FX_BOSS_ATK_68, 30, -40); }
void UpdateFxBossAtk67(int32_t slot) { UpdateStrike(slot, 56, 1067, 5); }
void UpdateFxBossAtk68(int32_t slot) { UpdateStrike(slot, 57, 1068, 6); }

void UpdateFxBossAtk69(int32_t slot) {
  GameObject& o = gObjects[slot];
  if (o.stateTimer == 1) {
    SetEffectGraphics(slot, 54);
    int32_t a = SysRandom(359);
    o.velX = gCosTable[a] * 3;
    o.velY = gSinTable[a] * 3;
  }
  ScaleEffectVelocity(slot, 0.9f);
  o.scale -= 0.02;
  if (o.scale < 0.05) ClearObject(slot);
}

void UpdateFxBossAtk70(int32_t slot) {
  GameObject& o = gObjects[slot];
  if (o.stateTimer == 1) SetEffectGraphics(slot, 55);
  o.angle += 0.1;
  o.scale -= 0.05;
  // Any tick that finds velY at 0 resets it to -5.
  if (o.velY == 0) o.velY = -5;
  if (o.scale < 0.05) ClearObject(slot);
}

void UpdateFxBossAtk71(int32_t slot) {
  GameObject& o = gObjects[slot];
  if (o.param == 0) {
    if (o.stateTimer == 1) {
      o.facing = Boss().facing;
      SetEffectGraphics(slot, 58);
      o.velX = 10 * OwnSign(slot);
      o.velY = 4;  // down and forward
      SetAdd(slot);
      Box(slot, 1071);
      // Ten mode-1 bursts spawn at the throw point on the set-up tick.
      for (int i = 0; i < 10; ++i) SpawnMode(FX_BOSS_ATK_71, 1, o.posX, o.posY);
    }
    float y = o.posY - 20 + SysRandom(40);
    float x = o.posX - 20 + SysRandom(40);
    SpawnMode(FX_PUFF, 0, x, y);
    // Nothing in this branch clears the thrown blade; each tick it drops a puff within 20 of its
    // centre and spins.
    o.angle += 0.4;
    return;
  }
  if (o.stateTimer == 1) {
    o.facing = SysRandom(1);
    o.scale = 0.2;
    SetEffectGraphics(slot, 52);
    SetAdd(slot);
    // Speed is 3.0 plus SysRandom(80) * 0.1; the 0.9 damping per tick slows it quickly.
    SetVelocityByAngle(-9999, static_cast<float>(SysRandom(80) * 0.1 + 3.0), slot);
  }
  o.angle += 0.1;
  ScaleEffectVelocity(slot, 0.9f);
  // From 0.2, shrinking by 0.002 per tick takes about 95 ticks to fall below 0.01.
  o.scale -= 0.002;
  if (o.scale < 0.01) ClearObject(slot);
}

void UpdateFxBossAtk72(int32_t slot) {
  switch (gObjects[slot].param) {
    case 0: UpdateSpecialEmitter(slot); break;
    case 1: UpdateSpecialPillar(slot); break;
    case 2: UpdateShockWave(slot); break;
    default: break;
  }
}
