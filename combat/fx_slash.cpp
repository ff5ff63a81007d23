// The heroine's slash sprites: they follow her, fade, and put her attack
// boxes on themselves.
#include "combat/attacks.h"
#include "combat/fx_common.h"
#include "combat/player.h"
#include "combat/combat_common.h"

namespace {

struct SlashKind {
  int32_t kind;
  int32_t graphics;
  int32_t attackId;
  int32_t boxEvery;     // a box on every age divisible by this ...
  int32_t boxLastAge;   // ... up to this age (-1: no limit)
  int32_t blendAdd;
  int32_t followX;      // 0: x stays at the spawn point
  int32_t offsetX;      // added to 20 x param for the combo slashes
  int32_t offsetY;
  int32_t ownFacing;    // place by the facing copied at set-up
  int32_t fadeStep;
  int32_t endFrame;     // removed once the frame reaches this
  int32_t buffTint;     // red while the multi-hit buff runs
  int32_t paramOffset;  // extra slashes land further forward
};

const SlashKind kSlashKinds[] = {
    {FX_SLASH_1, 4, ATK_SLASH_1, 1, 0, 0, 1, 72, -20, 0, 5, 3, 1, 1},
    {FX_SLASH_2, 8, ATK_SLASH_2, 1, 0, 0, 1, 72, -20, 0, 5, 3, 1, 1},
    {FX_THRUST_SLASH, 51, ATK_THRUST, 2, 4, 0, 1, 25, -55, 0, 5, 3, 0, 0},
    {FX_RISING_SLASH, 88, ATK_RISING_SLASH, 7, -1, 1, 0, 0, 50, 0, 10, 4, 0, 0},
    {FX_DIVING_SLASH, 89, ATK_DIVING_SLASH, 6, -1, 0, 1, 35, -85, 1, 10, 3, 0, 0},
};

const SlashKind& FindSlashKind(int32_t kind) {
  for (const SlashKind& k : kSlashKinds) {
    if (k.kind == kind) return k;
  }
  return kSlashKinds[0];
}

void UpdateSlash(int32_t slot, const SlashKind& k) {
  GameObject& o = gObjects[slot];
  const GameObject& p = gObjects[0];
  int32_t age = o.stateTimer;
  if (age == 0) {
    o.facing = p.facing;
    SetEffectGraphics(slot, k.graphics);
    o.alpha = k.paramOffset ? 255 - 20 * o.param : 255;
    if (k.blendAdd) o.blendMode = BLEND_ADD;
  }
  bool boxAge = age % k.boxEvery == 0 && (k.boxLastAge < 0 || age <= k.boxLastAge);
  if (boxAge) SpawnEffect(slot, 0, o.posX, o.posY, FX_PLAYER_HITBOX, 0, k.attackId, slot, 1, 0);

  ApplyReleaseTint(slot);
  if (k.buffTint && gSwordRelease != 1 && gBuffActive[ITEM_MULTI_HIT]) {
    o.brightR = 255;
    o.brightG = 64;
    o.brightB = 64;
  }
  float sign = k.ownFacing ? 2.0f * o.facing - 1 : GetFacingSign(0);
  float x = k.followX ? p.posX + sign * (k.offsetX + (k.paramOffset ? 20 * o.param : 0)) : o.posX;
  MoveEffectTo(slot, x, p.posY + k.offsetY);
  o.alpha -= k.fadeStep;
  // Frames advance one at a time, so "reached" is the frame itself.
  if (o.frame >= k.endFrame) ClearObject(slot);
}

}  // namespace

void UpdateFxSlash1(int32_t slot) { UpdateSlash(slot, FindSlashKind(FX_SLASH_1)); }
void UpdateFxSlash2(int32_t slot) { UpdateSlash(slot, FindSlashKind(FX_SLASH_2)); }
void UpdateFxThrustSlash(int32_t slot) { UpdateSlash(slot, FindSlashKind(FX_THRUST_SLASH)); }
void UpdateFxRisingSlash(int32_t slot) { UpdateSlash(slot, FindSlashKind(FX_RISING_SLASH)); }
void UpdateFxDivingSlash(int32_t slot) { UpdateSlash(slot, FindSlashKind(FX_DIVING_SLASH)); }
