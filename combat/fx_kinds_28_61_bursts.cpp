// Effect kinds 28-61 (and the sparkle, 117) that only show: the charge
// emitter and its glows, the multi-part blasts, flares and shot trails, the
// shine and sparkle bursts, the boss-arena backdrop columns and the pop
// flash.
#include "combat/fx_common.h"

namespace {

void SpawnChild(int32_t start, int32_t graphics, float x, float y, int32_t kind, int32_t param = 0,
                int32_t param2 = 0) {
  SpawnEffect(start, graphics, x, y, kind, 0, param, -1, 1, param2);
}

int32_t TableIndex(int32_t d) {
  d %= 360;
  return d < 0 ? d + 360 : d;
}

void SetVelocityFromTable(int32_t slot, int32_t degrees, float speed) {
  int32_t a = TableIndex(degrees);
  gObjects[slot].velX = speed * gCosTable[a];
  gObjects[slot].velY = speed * gSinTable[a];
}

void RemoveIf(int32_t slot, bool condition) {
  if (condition) ClearObject(slot);
}

// The spawn value a child form's set-up changes: it is still untouched on the
// child's first tick.
bool AlphaUntouched(const GameObject& o) { return o.alpha == 255; }
bool ScaleUntouched(const GameObject& o) { return o.scale == 1.0; }

// Parts that fly out along a direction + 100 (blast 33 from part 4, blast 34
// from part 3).
void RunDirectedPart(int32_t slot) {
  GameObject& o = gObjects[slot];
  if (ScaleUntouched(o)) {
    SetVelocityByAngle(o.param - 100, 4.0f, slot);
    o.scale = 0.3;
    o.alpha = 256;
    o.layer = 0;
    o.blendMode = BLEND_ALPHA;
  }
  ScaleEffectVelocity(slot, 0.9f);
  o.scale -= 0.01;
  RemoveIf(slot, o.scale < 0.1);
}

// Forms 1..3 of the shine and the sparkle. A sparkle also sets them up
// additive and tinted by its colour.
struct Tint {
  int32_t r, g, b;
};
const Tint kSparkleTints[5] = {{255, 64, 64}, {255, 255, 255}, {64, 64, 255}, {64, 255, 64}, {192, 64, 255}};

enum { BURST_EMITTER = 0, BURST_RING = 1, BURST_STAR = 2, BURST_DOT = 3, BURST_CHILDREN = 10 };

void RunShine(int32_t slot, bool sparkle) {
  GameObject& o = gObjects[slot];
  int32_t age = o.stateTimer;
  if (o.param == BURST_EMITTER) {
    if (age == 0) {
      // The sparkle's colour goes on to its children.
      int32_t colour = sparkle ? o.param2 : 0;
      SpawnChild(1, 0, o.posX, o.posY, o.type, BURST_RING, colour);
      for (int32_t i = 0; i < BURST_CHILDREN; ++i)
        SpawnChild(1, 0, o.posX, o.posY, o.type, BURST_STAR, colour);
      for (int32_t i = 0; i < BURST_CHILDREN; ++i)
        SpawnChild(1, 0, o.posX, o.posY, o.type, BURST_DOT, colour);
    }
    RemoveIf(slot, age > 30);
    return;
  }
  if (o.param < BURST_RING || o.param > BURST_DOT) return;  // other parts only wait for the culling
  if (age == 0) {
    switch (o.param) {
      case BURST_RING:
        o.scale = 0;
        SetEffectGraphics(slot, 37);
        break;
      case BURST_STAR: {
        SetEffectGraphics(slot, 7);
        float speed = static_cast<float>(SysRandom(4) + 8);
        SetVelocityByAngle(-9999, speed, slot);
        break;
      }
      default: {
        SetEffectGraphics(slot, 21);
        float speed = static_cast<float>(SysRandom(6) + 6);
        SetVelocityByAngle(-9999, speed, slot);
        break;
      }
    }
    if (sparkle) {
      o.blendMode = BLEND_ADD;
      if (o.param2 >= 0 && o.param2 < 5) {
        o.brightR = kSparkleTints[o.param2].r;
        o.brightG = kSparkleTints[o.param2].g;
        o.brightB = kSparkleTints[o.param2].b;
      }
    }
  }
  if (o.param == BURST_RING) {
    o.alpha -= 10;
    o.scale += 0.08;
    RemoveIf(slot, o.alpha < 10);
    return;
  }
  o.scale -= o.param == BURST_STAR ? 0.02 : 0.015;
  ScaleEffectVelocity(slot, 0.9f);
  o.angle += 0.1;
  RemoveIf(slot, o.scale < 0.1 || o.alpha < 10);
}

// The blast parts that only swell or shake for ten ticks (35 and 36): the
// emitter makes one child on age 0 and goes after age 30.
bool RunSingleChildEmitter(int32_t slot) {
  GameObject& o = gObjects[slot];
  if (o.param != 0) return false;
  if (o.stateTimer == 0) SpawnChild(1, 0, o.posX, o.posY, o.type, 1);
  RemoveIf(slot, o.stateTimer > 30);
  return true;
}

// The column rows live while their age is at most a limit, adding one
// column a tick.
bool RowEnded(int32_t slot, int32_t lastAge) {
  if (gObjects[slot].stateTimer <= lastAge) return false;
  ClearObject(slot);
  return true;
}

}  // namespace

void UpdateFxChargeEmitter(int32_t slot) {
  GameObject& o = gObjects[slot];
  int32_t age = o.stateTimer;
  if (age % 8 == 0) SpawnChild(slot, 0, o.posX, o.posY, FX_EXPANDING_GLOW);
  if (age % 2 == 0) {
    SpawnChild(slot, 0, o.posX, o.posY, FX_BURST_PARTICLE, 6);
    SpawnChild(slot, 0, o.posX, o.posY, FX_BURST_PARTICLE, 10);
  }
  // It ends when its boss is hurt or its lifetime (param) has passed.
  bool ownerHurt = IsPoolSlot(o.owner) && gObjects[o.owner].anim == 1;
  RemoveIf(slot, ownerHurt || age > o.param);
}

void UpdateFxExpandingGlow(int32_t slot) {
  GameObject& o = gObjects[slot];
  if (o.stateTimer == 0) {
    o.scale = 0.2;
    SetEffectGraphics(slot, 22);
    o.blendMode = BLEND_ADD;
    o.alpha = 192;
  }
  o.alpha -= 7;
  o.scale += 0.1;
  RemoveIf(slot, o.alpha < 10);
}

void UpdateFxBlast33(int32_t slot) {
  GameObject& o = gObjects[slot];
  int32_t age = o.stateTimer;
  switch (o.param) {
    case 0:
      if (age == 0 || age == 5 || age == 10) {
        SpawnChild(1, 27, o.posX, o.posY, FX_BLAST_33, 1);
        SpawnChild(1, 29, o.posX, o.posY, FX_BLAST_33, 3);
      }
      if (age % 3 == 0 && age <= 12) {
        int32_t a = SysRandom(359);
        SpawnChild(1, 26, o.posX + 20 * gCosTable[a], o.posY + 20 * gSinTable[a], FX_BLAST_33, a + 100);
      }
      if (age == 0) {
        PlaySe(15);
        // Nine pieces whose graphics argument gives the direction, 40 degrees apart.
        for (int32_t g = 0; g < 9; ++g) SpawnChild(1, g, o.posX, o.posY, FX_BLAST_33, 2);
      }
      RemoveIf(slot, age >= 30);
      return;
    case 1:
      if (AlphaUntouched(o)) o.scale = 0.8;
      o.alpha -= 10;
      o.blendMode = BLEND_ALPHA;
      o.scale += 0.03;
      RemoveIf(slot, o.alpha < 10);
      return;
    case 2:
      if (ScaleUntouched(o)) {
        SetVelocityByAngle(40 * o.anim, 7.0f, slot);
        o.scale = 0.2;
        SetEffectGraphics(slot, 27);
        o.blendMode = BLEND_ALPHA;
        o.alpha = 255;
      }
      ScaleEffectVelocity(slot, 0.9f);
      o.scale -= 0.004;
      RemoveIf(slot, o.scale < 0.01);
      return;
    case 3:
      if (ScaleUntouched(o)) o.scale = 0;
      o.alpha -= 10;
      o.scale += 0.051;
      RemoveIf(slot, o.alpha < 10);
      return;
    default:
      if (o.param >= 4) RunDirectedPart(slot);
      return;
  }
}

void UpdateFxBlast34(int32_t slot) {
  GameObject& o = gObjects[slot];
  int32_t age = o.stateTimer;
  switch (o.param) {
    case 0:
      if (age == 0 || age == 5) SpawnChild(1, 28, o.posX, o.posY, FX_BLAST_34, 1);
      if (age == 0) {
        // A shaking emitter without a picture at a fixed world point.
        float x = static_cast<float>(SysRandom(120) + 400);
        float y = static_cast<float>(SysRandom(200) + 210);
        SpawnChild(1, -1, x, y, FX_BLAST_36);
        PlaySe(3);
        PlaySe(25);
      }
      if (age % 2 == 0 && age < 10) SpawnChild(1, 0, o.posX, o.posY, FX_BLAST_34, 2);
      RemoveIf(slot, age >= 30);
      return;
    case 1:
      if (AlphaUntouched(o)) o.alpha = 96;
      o.alpha -= 5;
      o.scale -= 0.1;
      o.blendMode = BLEND_ALPHA;
      RemoveIf(slot, o.alpha < 10 || o.scale < 0.05);
      return;
    case 2:
      if (ScaleUntouched(o)) {
        SetVelocityByAngle(SysRandom(120) + 210, 2.5f, slot);
        o.scale = 0.4;
        SetEffectGraphics(slot, 28);
        o.gravity = 1;
        o.blendMode = BLEND_ALPHA;
        o.facing = SysRandom(1);
        o.alpha = 128;
      }
      o.angle += 0.02;
      o.scale -= 0.015;
      RemoveIf(slot, o.scale < 0.01);
      return;
    default:
      if (o.param >= 3) RunDirectedPart(slot);
      return;
  }
}

void UpdateFxBlast35(int32_t slot) {
  if (RunSingleChildEmitter(slot)) return;
  GameObject& o = gObjects[slot];
  if (o.anim == 0) {
    o.scale = 0;
    SetEffectGraphics(slot, 30);
  }
  // It swells to 1.5 and back to nothing over ten ticks.
  o.scale = gSinTable[TableIndex(18 * o.stateTimer)] * 1.5;
  RemoveIf(slot, o.stateTimer >= 10);
}

void UpdateFxBlast36(int32_t slot) {
  if (RunSingleChildEmitter(slot)) return;
  GameObject& o = gObjects[slot];
  if (o.anim == 0) {
    o.scale = 1.0;
    SetEffectGraphics(slot, 32);
  }
  o.velX = o.stateTimer % 4 < 2 ? -4.0f : 4.0f;  // it shakes
  RemoveIf(slot, o.stateTimer >= 10);
}

void UpdateFxBlast37(int32_t slot) {
  GameObject& o = gObjects[slot];
  if (o.stateTimer == 0) {
    o.velX = 6;
    SetEffectGraphics(slot, 33);
    o.blendMode = BLEND_ADD;
  }
  RemoveIf(slot, o.stateTimer > 30);
}

void UpdateFxFlare(int32_t slot) {
  GameObject& o = gObjects[slot];
  if (o.stateTimer == 0) {
    SetEffectGraphics(slot, 33);
    o.alpha = 128;
    o.angle = DegreesToDrawAngle(SysRandom(359));
  }
  o.alpha -= 12;
  RemoveIf(slot, o.alpha < 10);
}

void UpdateFxShotTrail(int32_t slot) {
  GameObject& o = gObjects[slot];
  int32_t age = o.stateTimer;
  if (age == 0) {
    float speed = static_cast<float>(SysRandom(20) * 0.1 + 6);
    SetVelocityFromTable(slot, SysRandom(359), speed);
    SetEffectGraphics(slot, 35);
    o.blendMode = BLEND_ADD;
    o.alpha = 128;
    o.scale = SysRandom(50) * 0.01 + 0.1;
  }
  ScaleEffectVelocity(slot, 0.9f);
  o.scale -= 0.01;
  o.alpha = age % 4 < 2 ? 128 : 32;  // a flicker
  RemoveIf(slot, o.scale < 0.01);
}

void UpdateFxShine(int32_t slot) { RunShine(slot, false); }
void UpdateFxSparkle(int32_t slot) { RunShine(slot, true); }

void UpdateFxBackdropColumn(int32_t slot) {
  GameObject& o = gObjects[slot];
  if (o.stateTimer == 0) {
    SetEffectGraphics(slot, 41 + SysRandom(3));
    o.scale = 0;
    o.blendMode = BLEND_ALPHA;
  }
  if (o.scale < 1.0) o.scale += 0.2;
}

void UpdateFxBackdropColumnsA(int32_t slot) {
  if (RowEnded(slot, 26)) return;
  const GameObject& o = gObjects[slot];
  // A column rising 20 pixels a tick.
  float x = o.posX - 25 + SysRandom(50);
  SpawnChild(1, 0, x, o.posY - 20 * o.stateTimer, FX_BACKDROP_COLUMN);
}

void UpdateFxBackdropColumnsB(int32_t slot) {
  if (RowEnded(slot, 50)) return;
  const GameObject& o = gObjects[slot];
  // A row growing 25 pixels a tick, to the left for param 0.
  float step = o.param == 0 ? -25.0f : 25.0f;
  float y = o.posY - 20 + SysRandom(50);
  SpawnChild(1, 0, o.posX + step * o.stateTimer, y, FX_BACKDROP_COLUMN);
}

void UpdateFxBackdropScene(int32_t slot) {
  GameObject& o = gObjects[slot];
  int32_t age = o.stateTimer;
  if (age == 1) {
    o.scale = 0;
    SetEffectGraphics(slot, 45);
  }
  if (o.scale < 1.0) o.scale += 0.2;
  if (age >= 0 && age <= 4) {
    for (int32_t i = 0; i < 10; ++i) SpawnChild(1, 0, o.posX, o.posY + 30 * age, FX_SHOT_TRAIL);
  }
}

void UpdateFxPopFlash(int32_t slot) {
  GameObject& o = gObjects[slot];
  if (o.stateTimer == 1) {
    o.scale = 0;
    SetEffectGraphics(slot, 37);
  }
  o.alpha -= 10;
  o.scale += 0.1;
  RemoveIf(slot, o.alpha < 10);
}
