// The object pool: slot search, the two spawn operations, slot resets, the
// live bound and the freeze switch.
#include <cstring>

#include "core/game.h"

GameObject gObjects[OBJECT_CAPACITY];
int32_t gObjectCapacity;

int32_t gLiveBound;
int32_t gFreeze;
float gFacingSign;

namespace {

const AnimFrame kNoFrame{};

// One past the highest slot that has ever been spawned into or counted live.
// No object has been in the slots above it, so no slot number kept anywhere
// points there and nothing in them needs freeing; a spawn resets its slot
// before it takes it.
int32_t gSlotsEverUsed;

void MarkSlotUsed(int32_t slot) {
  if (slot + 1 > gSlotsEverUsed) gSlotsEverUsed = slot + 1;
}

// The first free slot at or after start, or -1. A pool full from start to the
// end loses the object in its last slot, and nothing is spawned.
int32_t FindFreeSlot(int32_t start) {
  if (start >= gObjectCapacity) return -1;
  if (start < 0) start = 0;
  for (int32_t s = start; s < gObjectCapacity; ++s) {
    if (gObjects[s].hp == 0) {
      MarkSlotUsed(s);
      return s;
    }
  }
  ClearObject(gObjectCapacity - 1);
  return -1;
}

}  // namespace

const AnimFrame& AnimRecord(int32_t category, int32_t type, int32_t anim, int32_t frame) {
  if (category < 0 || category >= ANIM_CATEGORIES || type < 0 || type >= ANIM_TYPES || anim < 0 ||
      anim >= ANIM_PER_TYPE || frame < 0 || frame >= ANIM_FRAMES) {
    return kNoFrame;
  }
  return gAnimFrames[category][type][anim][frame];
}

const AnimFrame& ObjectFrameRecord(const GameObject& o, int32_t frame) {
  if (o.category == CAT_EFFECT) return AnimRecord(CAT_EFFECT, o.anim, 0, frame);
  return AnimRecord(o.category, o.type, o.anim, frame);
}

void ClearObject(int32_t slot) {
  if (slot < 0 || slot >= OBJECT_CAPACITY) return;
  GameObject& o = gObjects[slot];
  // These survive a reset: the spawns set the blend mode themselves, and the
  // player's status timers outlast block changes and deaths of the object.
  float x = o.posX, y = o.posY;
  int32_t blendMode = o.blendMode, onIce = o.onIce, placement = o.placement,
          guardTimer = o.guardTimer, noUpdate = o.noUpdate;
  int32_t status[8];
  std::memcpy(status, o.statusTimer, sizeof status);
  std::memset(&o, 0, sizeof o);
  o.brightR = o.brightG = o.brightB = 255;
  if (slot == 0) {
    o.posX = x;
    o.posY = y;
  }
  o.blendMode = blendMode;
  o.onIce = onIce;
  o.placement = placement;
  o.guardTimer = guardTimer;
  o.noUpdate = noUpdate;
  std::memcpy(o.statusTimer, status, sizeof status);
}

void ClearAllObjects() {
  for (int32_t s = 0; s < gObjectCapacity && s < OBJECT_CAPACITY; ++s) ClearObject(s);
}

void CountLiveObjects() {
  gLiveBound = 0;
  for (int32_t s = 0; s < gObjectCapacity && s < OBJECT_CAPACITY; ++s) {
    if (gObjects[s].hp > 0) gLiveBound = s + 1;
  }
  MarkSlotUsed(gLiveBound - 1);
}

void FreeDeadObjects() {
  // Resetting the never-used slots too would cost the writes of the whole
  // pool every tick.
  for (int32_t s = 0; s < gObjectCapacity && s < OBJECT_CAPACITY && s < gSlotsEverUsed; ++s) {
    if (gObjects[s].hp <= 0) ClearObject(s);
  }
}

void SpawnObject(int32_t start, float x, float y, int32_t category, int32_t type, int32_t anim,
                 int32_t param, int32_t owner, int32_t centred) {
  int32_t s = FindFreeSlot(start);
  if (s < 0) return;
  ClearObject(s);
  GameObject& o = gObjects[s];
  o.anim = anim;
  if (category == CAT_ENEMY) {
    // The caller passes the placement index in anim.
    o.placement = anim;
    o.guardTimer = 999999;
    o.anim = 0;
    switch (type) {
      case 10: case 11: case 12: case 17: case 18: case 19: case 21: case 23:
      case 29: case 30: case 31: case 32: case 33: case 41: case 42:
        o.placement = 1000;  // projectiles and thrown objects have no placement
        break;
      default: break;
    }
  }
  const AnimFrame& f = AnimRecord(category, type, o.anim, 0);
  int32_t hw = centred != 0 ? f.boxWidth / 2 : 0;
  int32_t hh = centred != 0 ? f.boxHeight / 2 : 0;
  o.left = x - hw;
  o.top = y - hh;
  o.right = x + f.boxWidth - hw;
  o.bottom = y + f.boxHeight - hh;
  o.posX = x + f.boxWidth / 2 - hw;
  o.posY = y + f.boxHeight / 2 - hh;
  if (owner >= 0) o.owner = owner;
  o.scale = 1.0;
  o.category = category;
  o.type = type;
  o.alpha = 255;
  o.blendMode = BLEND_ALPHA;
  o.param = param;
  o.hp = category < CAT_EFFECT ? f.baseHp : 1;
  o.layer = f.layer;
  if (category == CAT_DEBRIS) {
    o.gravity = 1.0f;
    o.facing = param;
    float speed;
    if (o.anim % 2 == 0) {
      speed = 2.5f;
      o.velY = -4.0f;
    } else {
      speed = 2.0f;
      o.velY = -3.0f;
    }
    gFacingSign = static_cast<float>(2 * o.facing - 1);
    o.velX = speed * gFacingSign;
  }
  switch (category) {
    case CAT_PLAYER:
      o.hp = CurrentSlot().life;
      break;
    case CAT_ENEMY:
      o.anim = 0;
      if (o.hp >= 11) {
        int32_t difficulty = CurrentSlot().difficulty;
        if (difficulty == DIFF_HARD) {
          o.hp = static_cast<int32_t>(o.hp * 1.5);
        } else if (difficulty == DIFF_LUNATIC) {
          o.hp = o.hp * 2;
        }
      }
      break;
    case CAT_BOSS:
      gRageGauge = 0;
      o.hp = 1;
      gBossSlot = s;
      break;
    default: break;
  }
}

void SpawnEffect(int32_t start, int32_t graphics, float x, float y, int32_t kind, int32_t size,
                 int32_t param, int32_t owner, int32_t centred, int32_t param2) {
  int32_t s = FindFreeSlot(start);
  if (s < 0) return;
  ClearObject(s);
  GameObject& o = gObjects[s];
  int32_t h = centred != 0 ? static_cast<int32_t>(size * 0.5) : 0;
  o.left = x - h;
  o.top = y - h;
  o.right = o.left + size;
  o.bottom = o.top + size;
  o.posX = o.left + size / 2;
  o.posY = o.top + size / 2;
  o.anim = graphics;
  if (owner >= 0) o.owner = owner;
  o.scale = 1.0;
  o.type = kind;
  o.param = param;
  o.param2 = param2;
  o.layer = AnimRecord(CAT_EFFECT, graphics, 0, 0).layer;
  o.category = CAT_EFFECT;
  o.alpha = 255;
  o.blendMode = BLEND_ALPHA;
  o.hp = 1;
  // Objects made during the frozen sequences keep running.
  if (gItemUseFrame > 0 || gGrabSequence > 0 || gBarrageSequence > 0) o.freezeExempt = 1;
}

void SetFreeze(int32_t on) {
  for (int32_t s = 0; s < 1024; ++s) {
    GameObject& o = gObjects[s];
    if (o.hp > 0 && o.freezeExempt == 0) o.frozen = on;
  }
  gFreeze = on;
}
