// The enemies' attack box: it sits on its attacker and ends with it; the
// hurting itself is ResolveHitsOnPlayer's.
#include <cmath>

#include "combat/attacks.h"
#include "combat/fx_common.h"
#include "combat/combat_common.h"

namespace {

// The grab box id compared with param, and the gBlock value on which the grab can start.
enum { BOSS_GRAB_ID = 1061, BOSS_GRAB_BLOCK = 10 };

int32_t AttackPowerOf(int32_t id) {
  // Ids below ATK_FX_BASE read the enemy table only when under 256; any other id reads
  // gAttackPower if below ATTACK_IDS. Negative ids give 0.
  if (id >= 0 && id < ATK_FX_BASE) return id < 256 ? gEnemyAttackPower[id] : 0;
  return id >= 0 && id < ATTACK_IDS ? gAttackPower[id] : 0;
}

// Picks offsets by placement; every case except EBOX_AT_SPAWN positions the box relative to the
// owner.
void PlaceEnemyBox(int32_t slot, const EnemyAttackBox& row) {
  GameObject& o = gObjects[slot];
  int32_t owner = o.owner;
  const GameObject& w = gObjects[owner];
  int32_t offsetX = row.offsetX;
  int32_t offsetY = row.offsetY;
  int32_t height = row.height;
  switch (row.placement) {
    case EBOX_AT_SPAWN:
      // Stays about its own spawn point.
      PlaceBoxX(slot, row.width, slot, 0);
      PlaceBoxY(slot, row.height, slot, 0);
      return;
    case EBOX_SWING: {
      double a = w.angle - 0.4;
      float sign = GetFacingSign(owner);
      offsetX = static_cast<int32_t>(std::cos(a) * sign * row.offsetX);
      // With an owner angle of 0.4 the angle is 0, so the box sits straight ahead at offsetX and
      // level with the owner.
      offsetY = static_cast<int32_t>(std::sin(a) * row.offsetY);
      break;
    }
    case EBOX_FACING:
      offsetX = static_cast<int32_t>(GetFacingSign(owner)) * row.offsetX;
      break;
    case EBOX_SCALED_HEIGHT:
      // An owner at scale 0.5 with a row height of 80 gets a box 40 high.
      height = static_cast<int32_t>(w.scale * row.height);
      break;
    default:
      break;
  }
  PlaceBoxX(owner, row.width, slot, offsetX);
  PlaceBoxY(owner, height, slot, offsetY);
}

}  // namespace

void UpdateFxEnemyHitbox(int32_t slot) {
  GameObject& o = gObjects[slot];
  int32_t id = o.param;
  int32_t age = o.stateTimer;
  const EnemyAttackBox* row = FindEnemyAttackBox(id);
  // Once param2 holds a nonzero lifetime, the set-up does not repeat.
  if (age <= 2 && o.param2 == 0) {
    o.param2 = row ? row->lifetime : 0;
    SetEffectGraphics(slot, 0);
    o.attackPower = AttackPowerOf(id);
    o.removeOwnerOnHit = row ? row->removeOwner : 0;
  }
  // Ownerless boxes go before any owner field is read.
  if (!IsPoolSlot(o.owner)) {
    ClearObject(slot);
    return;
  }
  int32_t owner = o.owner;
  if (row) {
    PlaceEnemyBox(slot, *row);
  } else {
    // An id without a box prints an empty debug line; lifetime 0 removes
    // the box below.
    GfxDebugPrintf("%s", "");
  }
  const GameObject& w = gObjects[owner];
  if (id == BOSS_GRAB_ID) {
    if (w.scale < 0.5) ClearObject(slot);
    // StartBossGrab is called on every tick that block and player animation match.
    if (gBlock == BOSS_GRAB_BLOCK && gObjects[0].anim == 5) StartBossGrab();
  }
  if (w.category == CAT_ENEMY && w.anim == 1) ClearObject(slot);
  // Ids at or above ATK_FX_BASE are offset by it; if the owner slot now holds a different type,
  // the box ends.
  int32_t kind = id < ATK_FX_BASE ? id : id - ATK_FX_BASE;
  if (w.type != kind) ClearObject(slot);
  if (w.hp == 0) ClearObject(slot);
  // A lifetime of 20 clears the box once its age reaches 20; a lifetime of 0 clears it on its
  // first update.
  if (o.param2 <= age) ClearObject(slot);
}
