// Effect objects of the item-use sequence: the item's picture over the
// heroine and its two halves, the after-effects by item (the multi-hit
// trail, the cure's orbit) and the multi-part spark of the warp.
#include <cmath>

#include "combat/fx_skills.h"
#include "combat/items.h"

namespace {

// What an item's picture leaves when it ends: up to two effects at its
// centre, and for the warp the heroine vanishes between them.
struct ItemAfterEffect {
  int32_t firstKind, firstMode;
  int32_t secondKind, secondMode;
  int32_t hidesHeroine;
};

constexpr int32_t kNone = -1;

// Rows follow the item ids: heal, warp, multi-hit, cure, trace boost, and
// three items without an after-effect.
const ItemAfterEffect kItemAfterEffects[8] = {
    {FX_SHINE, 0, FX_BLAST_33, 0, 0},
    {FX_ITEM_USE_SPARK, 0, FX_ITEM_USE_SPARK, 6, 1},
    {FX_MULTI_HIT_TRAIL, 0, kNone, 0, 0},
    {FX_ORBIT, 0, kNone, 0, 0},
    {FX_SHINE, 0, FX_SHINE, 0, 0},
    {kNone, 0, kNone, 0, 0},
    {kNone, 0, kNone, 0, 0},
    {kNone, 0, kNone, 0, 0},
};

// Graphics 99..106 are the eight items' pictures.
constexpr int32_t kItemPictureGraphics = 99;

void LeaveItemAfterEffect(int32_t slot) {
  if (gItemUseId < 0 || gItemUseId >= 8) return;
  const ItemAfterEffect& e = kItemAfterEffects[gItemUseId];
  if (e.firstKind != kNone) SpawnFxPartAtCentre(slot, e.firstKind, e.firstMode);
  if (e.hidesHeroine) gObjects[0].alpha = 0;
  if (e.secondKind != kNone) SpawnFxPartAtCentre(slot, e.secondKind, e.secondMode);
}

void RemoveWhenFaded(int32_t slot) {
  if (gObjects[slot].alpha < 10) ClearObject(slot);
}

// The picture over the heroine: it grows, rises, trails sparks and smoke,
// splits in two on age 60 and gives way to the item's effect on age 90.
void UpdateItemPicture(int32_t slot) {
  GameObject& o = gObjects[slot];
  int32_t age = o.stateTimer;
  if (age == 1) {
    o.scale = 0;
    SetEffectGraphics(slot, gItemUseId + kItemPictureGraphics);
    o.velY = -0.5f;
    o.layer = 1;
  }
  if (o.scale < 1.0) o.scale += 0.2;
  if (age % 3 == 0) SpawnFxPartAtCentre(slot, FX_SHOT_TRAIL, 0);
  if (age % 8 == 0) {
    int32_t a = SysRandom(359);
    int32_t d = SysRandom(20);
    SpawnFxPart(FX_PUFF, 0, CircleX(o.posX, a, static_cast<float>(d)), CircleY(o.posY, a, static_cast<float>(d)));
  }
  if (age == 60) {
    SpawnFxPartAtCentre(slot, FX_ITEM_USE, 2);
    SpawnFxPartAtCentre(slot, FX_ITEM_USE, 3);
    SpawnFxPartAtCentre(slot, FX_IMPACT_FLASH, 100);  // param: the flash's size
    PlaySe(27);
    o.velY = 0;
    o.alpha = 0;
  }
  if (age == 90) {
    LeaveItemAfterEffect(slot);
    ClearObject(slot);
  }
}

// The two halves of the picture fly apart and fade.
void UpdateItemPictureHalf(int32_t slot) {
  GameObject& o = gObjects[slot];
  if (o.stateTimer == 1) {
    SetEffectGraphics(slot, o.param == 2 ? 94 : 95);
    o.velX = o.param == 2 ? 10.0f : -10.0f;
    o.freezeExempt = 1;
  }
  ScaleEffectVelocity(slot, 0.9f);
  if (o.stateTimer > 30) o.alpha -= 20;
  RemoveWhenFaded(slot);
}

// The graphics 134 and 135 take turns every tick.
void AlternateTwinkle(GameObject& o) {
  if (o.anim == 134) {
    o.anim = 135;
  } else if (o.anim == 135) {
    o.anim = 134;
  }
}

}  // namespace

void UpdateFxItemUse(int32_t slot) {
  GameObject& o = gObjects[slot];
  switch (o.param) {
    case 0:
      if (o.stateTimer == 0) {
        o.freezeExempt = 1;
        SpawnFxPartAtCentre(slot, FX_ITEM_USE, 1);
        ClearObject(slot);
      }
      break;
    case 1: UpdateItemPicture(slot); break;
    case 2:
    case 3: UpdateItemPictureHalf(slot); break;
    default: break;
  }
}

void UpdateFxMultiHitTrail(int32_t slot) {
  GameObject& o = gObjects[slot];
  if (o.param == 0) {
    if (o.stateTimer < 30) {
      int32_t d = SysRandom(20);
      int32_t a = SysRandom(359);
      SpawnFxPart(FX_MULTI_HIT_TRAIL, 1, CircleX(o.posX, a, static_cast<float>(d)),
                  CircleY(o.posY, a, static_cast<float>(d)));
    }
    if (o.stateTimer > 30) ClearObject(slot);
    return;
  }
  if (o.anim != 33) {
    SetEffectGraphics(slot, 33);
    o.angle = DegreesToDrawAngle(SysRandom(359));
    float speed = static_cast<float>(SysRandom(80) * 0.1 + 1.0);
    SetVelocityByAngle(-9999, speed, slot);
    o.blendMode = BLEND_ADD;
    o.layer = 1;
    o.alpha = 192;
  }
  o.alpha -= 4;
  ScaleEffectVelocity(slot, 0.9f);
  o.scale -= 0.02;
  if (o.alpha < 0) ClearObject(slot);
}

void UpdateFxOrbit(int32_t slot) {
  GameObject& o = gObjects[slot];
  int32_t age = o.stateTimer;
  switch (o.param) {
    case 0:  // emitter
      if (age == 0 || age == 10) {
        for (int32_t i = 0; i < 8; ++i) {
          SpawnFxPart(FX_ORBIT, 1, CircleX(o.posX, 45 * i, 100), CircleY(o.posY, 45 * i, 100), slot);
        }
      }
      if (age > 30) {
        int32_t d = SysRandom(80);
        int32_t a = SysRandom(359);
        SpawnFxPart(FX_ORBIT, 2, CircleX(o.posX, a, static_cast<float>(d)), CircleY(o.posY, a, static_cast<float>(d)));
      }
      if (age == 40) SpawnFxPartAtCentre(slot, FX_ORBIT, 3);
      if (age > 60) ClearObject(slot);
      break;
    case 1: {  // a mote that spirals in on the emitter
      if (age == 1) {
        o.scale = 1.5;
        SetEffectGraphics(slot, 134);
        o.blendMode = BLEND_ALPHA;
      }
      o.scale -= 0.01;
      AlternateTwinkle(o);
      if (IsPoolSlot(o.owner)) {
        double dx = gObjects[o.owner].posX - o.posX;
        double dy = gObjects[o.owner].posY - o.posY;
        // 63 degrees off the direction to the emitter.
        SetVelocityByAngle(RadiansToDegrees(std::atan2(dy, dx) + 1.0995574593544006), 8.0f, slot);
      }
      if (age > 40) ClearObject(slot);
      break;
    }
    case 2:  // twinkle
      if (age == 1) {
        SetEffectGraphics(slot, 134);
        o.angle = DegreesToDrawAngle(SysRandom(359));
        o.scale = 1.5;
      }
      o.scale -= 0.1;
      AlternateTwinkle(o);
      if (o.scale < 0.1) ClearObject(slot);
      break;
    case 3:  // ring
      if (age == 1) {
        o.scale = 0;
        SetEffectGraphics(slot, 125);
      }
      o.alpha -= 10;
      o.scale += 0.07;
      RemoveWhenFaded(slot);
      break;
    default: break;
  }
}

void UpdateFxItemUseSpark(int32_t slot) {
  GameObject& o = gObjects[slot];
  int32_t age = o.stateTimer;
  switch (o.param) {
    case 0:  // emitter: a ring, a column of flashes growing both ways, a burst
      if (age == 0) SpawnFxPartAtCentre(slot, FX_ITEM_USE_SPARK, 4);
      if (age >= 0 && age <= 9) {
        SpawnFxPart(FX_ITEM_USE_SPARK, 3, o.posX, o.posY - 10.0f * age);
        SpawnFxPart(FX_ITEM_USE_SPARK, 3, o.posX, o.posY + 10.0f * age);
      }
      if (age == 3) {
        for (int32_t i = 0; i < 30; ++i) {
          int32_t d = SysRandom(30) + 10;
          int32_t a = SysRandom(359);
          SpawnFxPart(FX_ITEM_USE_SPARK, 5, CircleX(o.posX, a, static_cast<float>(d)),
                      CircleY(o.posY, a, static_cast<float>(d)), -1, a);
        }
      }
      if (age == 10) ClearObject(slot);
      break;
    case 3:
      if (age == 0) {
        SpawnFxPartAtCentre(slot, FX_ITEM_USE_SPARK, 1);
        ClearObject(slot);
      }
      break;
    case 1:  // flash
      if (o.anim == 0) {
        SetEffectGraphics(slot, 110);
        o.scale = 0;
      }
      o.alpha -= 40;
      o.scale += 0.1;
      RemoveWhenFaded(slot);
      break;
    case 4:  // a ring that opens and slows
      if (o.anim == 0) {
        SetEffectGraphics(slot, 85);
        o.scale = 0;
      }
      o.alpha -= 10;
      o.scale += 0.2 - age * 0.005;
      RemoveWhenFaded(slot);
      break;
    case 5:  // burst
      if (age == 0) {
        SetEffectGraphics(slot, 54);
        SetVelocityByAngle(o.param2, static_cast<float>(SysRandom(10) + 8), slot);
        o.scale = SysRandom(50) * 0.01 + 0.5;
      }
      o.scale -= 0.02;
      if (o.scale < 0.1) ClearObject(slot);
      ScaleEffectVelocity(slot, 0.9f);
      break;
    case 6:  // the warp streak
      if (age == 0) {
        SetEffectGraphics(slot, 124);
        o.velY = -35.0f;
        o.blendMode = BLEND_ADD;
      }
      o.alpha -= 20;
      RemoveWhenFaded(slot);
      break;
    default: break;
  }
}
