// Effect kinds 28-61 that attack: the shots and attack objects of bosses and
// of a few enemies, each carrying an enemy attack box of id 1000 + its kind,
// and the emitters and trails that travel with them.
#include "combat/attacks.h"
#include "combat/fx_common.h"

namespace {

// The box every attack object of this family puts on itself.
void PutBoxOnSelf(int32_t slot, int32_t start) {
  const GameObject& o = gObjects[slot];
  SpawnEffect(start, 0, o.posX, o.posY, FX_ENEMY_HITBOX, 0, ATK_FX_BASE + o.type, slot, 1, 0);
}

// A child effect at (x, y) with the usual arguments.
void SpawnChild(float x, float y, int32_t kind, int32_t param = 0) {
  SpawnEffect(1, 0, x, y, kind, 0, param, -1, 1, 0);
}

int32_t TableIndex(int32_t d) {
  d %= 360;
  return d < 0 ? d + 360 : d;
}

// The boss object, or nullptr while gBossSlot names no pool slot.
const GameObject* Boss() { return IsPoolSlot(gBossSlot) ? &gObjects[gBossSlot] : nullptr; }

void SetVelocityFromTable(int32_t slot, int32_t degrees, float speed) {
  int32_t a = TableIndex(degrees);
  gObjects[slot].velX = speed * gCosTable[a];
  gObjects[slot].velY = speed * gSinTable[a];
}

// A shot that flies along its spawn direction at speed 10.
void RunAngledBossShot(int32_t slot, int32_t graphics) {
  GameObject& o = gObjects[slot];
  if (o.stateTimer != 0) return;
  SetEffectGraphics(slot, graphics);
  PutBoxOnSelf(slot, slot);
  SetVelocityByAngle(o.param, 10.0f, slot);
}

// The fading trails of the shots: 52, 54 and the spiral trail share one
// shape and differ in their picture.
void RunFadingTrail(int32_t slot, int32_t graphics) {
  GameObject& o = gObjects[slot];
  if (o.stateTimer == 0) {
    o.scale = 0.8;
    SetEffectGraphics(slot, graphics);
  }
  o.blendMode = BLEND_ADD;
  o.alpha = 186;
  o.scale -= 0.015;
  if (o.scale < 0.1) ClearObject(slot);
}

enum { SWEEP_EMITTER = 0, SWEEP_CHILD = 1, SWEEP_TICKS = 128 };

}  // namespace

void UpdateFxBossShot30(int32_t slot) { RunAngledBossShot(slot, 23); }
void UpdateFxBossShot31(int32_t slot) { RunAngledBossShot(slot, 24); }

void UpdateFxBossShot32(int32_t slot) {
  GameObject& o = gObjects[slot];
  if (o.stateTimer != 0) return;
  SetEffectGraphics(slot, 23);
  PutBoxOnSelf(slot, slot);
  o.velX = static_cast<float>((2 * o.param - 1) * 8);  // param 0 left, 1 right
}

void UpdateFxSnowShot(int32_t slot) {
  GameObject& o = gObjects[slot];
  int32_t age = o.stateTimer;
  if (age == 0) {
    bool right = IsPoolSlot(o.owner) && gObjects[o.owner].facing == 1;
    int32_t angle = right ? SysRandom(30) + 10 : 170 - SysRandom(30);
    float speed = static_cast<float>(SysRandom(20) * 0.1 + 8);
    SetVelocityByAngle(angle, speed, slot);
    SetEffectGraphics(slot, 34);
    o.blendMode = BLEND_ADD;
    o.alpha = 128;
    PutBoxOnSelf(slot, 1);
  }
  if (age % 8 == 0) SpawnChild(o.posX, o.posY, FX_SHOT_TRAIL);
  if (age > 30) ClearObject(slot);
}

void UpdateFxSpiralShot(int32_t slot) {
  GameObject& o = gObjects[slot];
  int32_t age = o.stateTimer;
  if (age == 0) {
    // The thousands part turns the final direction; the rest is the spiral.
    o.param2 = o.param;
    while (o.param > 900) o.param -= 1000;
    PutBoxOnSelf(slot, 1);
  }
  if (age < 40) SetVelocityFromTable(slot, (age + 8 * o.param) * 9, 10.0f);
  if (age == 40) SetVelocityByAngle(TableIndex(12 * (o.param2 / 1000 + 6 * o.param)), 7.0f, slot);
  SpawnChild(o.posX, o.posY, FX_SPIRAL_TRAIL);
}

void UpdateFxSpiralTrail(int32_t slot) { RunFadingTrail(slot, 36); }

void UpdateFxBossShot44(int32_t slot) {
  GameObject& o = gObjects[slot];
  // Set up on every tick that finds it standing still (its first).
  if (o.velX == 0.0f) {
    const GameObject* boss = Boss();
    o.facing = boss ? boss->facing : 0;
    SetEffectGraphics(slot, 40);
    SetVelocityByAngle(3 * o.param, 15.0f, slot);
    PutBoxOnSelf(slot, 1);
  }
  o.angle += 1.0;
}

void UpdateFxBossAtk49(int32_t slot) {
  GameObject& o = gObjects[slot];
  int32_t age = o.stateTimer;
  if (age == 1) {
    o.scale = 0;
    SetEffectGraphics(slot, 45);
    o.angle = kPi;
  }
  if (age == 3) PutBoxOnSelf(slot, slot);
  if (age < 10 && o.scale < 1.0) o.scale += 0.2;
  if (age > 19 && o.scale > 0) o.scale -= 0.2;
  if (age <= 4) {
    for (int32_t i = 0; i < 10; ++i) SpawnChild(o.posX, o.posY - 30 * age, FX_SHOT_TRAIL);
  }
  if (age > 10 && o.scale <= 0) ClearObject(slot);
}

void UpdateFxBossAtk50(int32_t slot) {
  GameObject& o = gObjects[slot];
  int32_t age = o.stateTimer;
  if (age == 0) {
    o.facing = o.param;
    o.velX = static_cast<float>((2 * o.param - 1) * 5);
  }
  if (age % 16 == 0) {
    SpawnChild(o.posX, o.posY, FX_BOSS_ATK_49);
    PlaySe(27);
  }
}

void UpdateFxBossAtk51(int32_t slot) {
  GameObject& o = gObjects[slot];
  if (o.stateTimer == 0) SetVelocityByAngle(o.param, 8.0f, slot);
  SpawnChild(o.posX, o.posY, FX_BOSS_ATK_52);
}

void UpdateFxBossAtk52(int32_t slot) { RunFadingTrail(slot, 46); }

void UpdateFxBossAtk53(int32_t slot) {
  GameObject& o = gObjects[slot];
  if (o.stateTimer == 0) SetVelocityByAngle(o.param, 3.0f, slot);
  SpawnChild(o.posX, o.posY, FX_BOSS_ATK_54);
}

void UpdateFxBossAtk54(int32_t slot) { RunFadingTrail(slot, 47); }

void UpdateFxBossAtk55(int32_t slot) {
  GameObject& o = gObjects[slot];
  if (o.stateTimer == 0) {
    static const int32_t kGraphics[3] = {36, 46, 47};
    SetEffectGraphics(slot, kGraphics[SysRandom(2)]);
    o.alpha = 96;
    float speed = static_cast<float>(SysRandom(15) + 3);
    SetVelocityFromTable(slot, SysRandom(359), speed);
  }
  // It waits on the boss's own timer: stop at 100, burst at 160.
  const GameObject* boss = Boss();
  int32_t bossAge = boss ? boss->stateTimer : -1;
  if (bossAge == 100) o.velX = o.velY = 0;
  if (bossAge == 160) {
    SpawnChild(o.posX, o.posY, FX_BOSS_ATK_56);
    SpawnChild(o.posX, o.posY, FX_POP_FLASH);
    for (int32_t i = 0; i < 4; ++i) SpawnChild(o.posX, o.posY, FX_SHOT_TRAIL);
    ClearObject(slot);
  }
}

void UpdateFxBossAtk56(int32_t slot) {
  GameObject& o = gObjects[slot];
  int32_t age = o.stateTimer;
  if (age == 1) {
    SetEffectGraphics(slot, 36);
    o.blendMode = BLEND_ADD;
    SetVelocityFromTable(slot, SysRandom(359), 0.01f);
    PutBoxOnSelf(slot, 1);
  }
  if (age < 60) ScaleEffectVelocity(slot, 1.1f);
  if (age % 2 == 0) SpawnChild(o.posX, o.posY, FX_SPIRAL_TRAIL);
}

void UpdateFxBossAtk58(int32_t slot) {
  GameObject& o = gObjects[slot];
  if (o.stateTimer != 0) return;
  o.velY = static_cast<float>(o.param);
  SetEffectGraphics(slot, 48);
  PutBoxOnSelf(slot, slot);
}

void UpdateFxBossAtk59(int32_t slot) {
  GameObject& o = gObjects[slot];
  if (o.stateTimer == 0) {
    SetEffectGraphics(slot, 50);
    o.blendMode = BLEND_SUB;
    const GameObject* boss = Boss();
    o.facing = boss ? boss->facing : 0;
  }
  o.alpha -= 10;
  o.scale -= 0.02;
  if (o.scale < 0.1 || o.alpha < 10) ClearObject(slot);
}

void UpdateFxBossAtk60(int32_t slot) {
  GameObject& o = gObjects[slot];
  if (o.stateTimer == 0) {
    o.scale = 2.5;
    SetEffectGraphics(slot, 1);
    o.blendMode = BLEND_SUB;
    PutBoxOnSelf(slot, slot);
  }
  o.alpha -= 10;
  o.scale -= 0.07;
  if (o.alpha < 10) ClearObject(slot);
}

void UpdateFxBossAtk61(int32_t slot) {
  GameObject& o = gObjects[slot];
  int32_t age = o.stateTimer;
  if (o.param == SWEEP_EMITTER) {
    // It sweeps across the view at 10 pixels a tick from the edge the boss
    // faces away from, leaving a wave of children.
    if (age >= SWEEP_TICKS) {
      ClearObject(slot);
      return;
    }
    if (age % 4 == 0) PlaySe(14);
    const GameObject* boss = Boss();
    bool facesLeft = !boss || boss->facing == 0;
    float x = facesLeft ? gCameraX + 1280 - 10 * age : gCameraX + 10 * age;
    float y = o.posY + 100 * gSinTable[TableIndex(5 * age)];
    SpawnChild(x, y, FX_BOSS_ATK_61, SWEEP_CHILD);
    return;
  }
  if (o.param != SWEEP_CHILD) return;
  if (o.anim == 0) {
    o.param2 = SysRandom(5) + 1;  // the shrink group, 1..6
    SetEffectGraphics(slot, 47);
    o.blendMode = BLEND_ADD;
    PutBoxOnSelf(slot, slot);
  }
  if (age == 180) SetVelocityFromTable(slot, SysRandom(359), 1.0f);
  int32_t shrinkFrom = o.param2 <= 2 ? 360 : 180;
  if (age >= shrinkFrom) o.scale -= 0.01;
  if (o.scale < 0.1) ClearObject(slot);
}
