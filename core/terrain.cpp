// Terrain collision: probe points of an object's box, moved by its velocity,
// against the block's colliders (sorted by their left edge).
#include "core/game.h"

namespace {

// During the movement pass the colliders cannot change, so a sorted table is
// searched from the first collider wide enough to reach the probe instead of
// from the start. Those skipped could never hold the point, so the first hit
// is the same one the plain scan finds; an unsorted table keeps the plain scan.
struct ScanIndex {
  bool active;
  float reach;  // the widest collider, plus a pixel of rounding room
};
ScanIndex gScan;

int32_t ColliderCount() {
  return gBlockColliderCount < BLOCK_COLLIDER_CAPACITY ? gBlockColliderCount : BLOCK_COLLIDER_CAPACITY;
}

int32_t FirstCandidate(float x) {
  if (!gScan.active) return 0;
  float from = x - gScan.reach;
  int32_t lo = 0, hi = ColliderCount();
  while (lo < hi) {
    int32_t mid = lo + (hi - lo) / 2;
    if (gBlockColliders[mid].left < from) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return lo;
}

bool IsSolidSide(int32_t type) {
  return type == COL_BLOCK || type == COL_PILLAR || type == COL_ARENA_WALL || type == COL_ICE;
}

void Land(int32_t slot, GameObject& o, const BlockCollider& c, float& dy) {
  switch (o.category) {
    case CAT_PLAYER:
      o.angle = 0.0;
      o.floorType = static_cast<float>(c.type);
      o.onIce = c.type == COL_ICE ? 1 : 0;
      // Knocked back or in the finisher and item poses: stand up with every
      // command held back for a frame.
      if (o.anim == 5 || o.anim == 15 || o.anim == 16) {
        LockCommands(1);
        SetState(slot, PS_STAND);
      }
      break;
    case CAT_ENEMY:
    case CAT_BOSS:
      if (o.anim == 1 && o.airborne > 0.0f) {
        SetAnimation(slot, 0);
        o.state = 0;
        o.stateTimer = -1;
      }
      break;
    case CAT_EFFECT:
      if (o.anim == 11) {
        if (o.param == 1) {
          o.gravity = 0.0f;
          o.velX = 0.0f;
        }
        o.param += 1;
      }
      break;
    default: break;
  }
  if (o.anim == 11 && o.param == 1) {
    dy = dy * -0.3f;
    o.airborne = 0.0f;
    return;
  }
  if (o.anim == 24) {
    dy = -dy;
    o.airborne = 0.0f;
    return;
  }
  float d = c.top - o.bottom;
  if (d >= 0.0f) {
    dy = d;
  } else {
    if (c.type == COL_PLATFORM) {
      o.top += d;
      o.bottom += d;
      o.posY += d;
    }
    dy = 0.0f;
  }
  o.airborne = 0.0f;
}

}  // namespace

void ProbeTerrain(int32_t slot, float& dx, float px, float py, float& dy) {
  GameObject& o = gObjects[slot];
  float x = px + dx;
  float y = py + dy;
  const BlockCollider* hit = nullptr;
  int32_t count = ColliderCount();
  for (int32_t i = FirstCandidate(x); i < count; ++i) {
    const BlockCollider& c = gBlockColliders[i];
    if (c.left > x + 128.0f) break;
    if (c.type == COL_ARENA_WALL && gBossPhase == 0) continue;
    if (c.left <= x && x <= c.right && c.top <= y && y <= c.bottom) {
      hit = &c;
      break;
    }
  }
  if (hit == nullptr) return;
  const BlockCollider& c = *hit;

  if (dx != 0.0f && c.type == COL_STEP) {
    float lift = o.bottom - c.top;
    o.top -= lift;
    o.bottom -= lift;
    o.posY = (o.top + o.bottom) * 0.5f;
    dy = 0.0f;
    return;
  }
  if (dy > 0.0f) {
    Land(slot, o, c, dy);
    return;
  }
  if (dy < 0.0f) {
    if (c.type == COL_PLATFORM) return;
    o.top = c.bottom + 1.0f;
    int32_t height = AnimRecord(o.category, o.type, o.anim, 0).boxHeight;
    o.bottom = o.top + height + 1.0f;
    o.posY = (o.top + o.bottom) * 0.5f;
    if (o.category == CAT_EFFECT) {
      dy = -dy;
    } else {
      dy = 0.0f;
    }
    return;
  }
  if (!IsSolidSide(c.type)) return;
  if (dx > 0.0f) {
    if (o.category == CAT_PLAYER) {
      dx = c.left - o.right;
    } else {
      dx = -dx;
      if (o.category == CAT_ENEMY || o.category == CAT_BOSS) o.facing = 0;
    }
  } else if (dx < 0.0f) {
    if (o.category == CAT_PLAYER) {
      dx = c.right - o.left;
    } else {
      dx = -dx;
      if (o.category == CAT_ENEMY || o.category == CAT_BOSS) o.facing = 1;
    }
  }
}

void BeginTerrainPass() {
  int32_t count = ColliderCount();
  float widest = 0.0f;
  bool sorted = true;
  for (int32_t i = 0; i < count && sorted; ++i) {
    const BlockCollider& c = gBlockColliders[i];
    float width = c.right - c.left;
    if (!(width >= 0.0f && width < 1.0e6f)) sorted = false;  // NaN or absurd edges
    if (width > widest) widest = width;
    if (i > 0 && !(gBlockColliders[i - 1].left <= c.left)) sorted = false;
  }
  gScan.active = sorted;
  gScan.reach = widest + 1.0f;
}

void EndTerrainPass() { gScan.active = false; }

void CollideWithTerrain(int32_t slot) {
  GameObject& o = gObjects[slot];
  if (ObjectFrameRecord(o, 0).terrain != 1) return;
  float zero = 0.0f;
  if (o.velY < 0.0f) {
    ProbeTerrain(slot, zero, o.left + 1.0f, o.top + 1.0f, o.velY);
    zero = 0.0f;
    ProbeTerrain(slot, zero, o.right - 1.0f, o.top + 1.0f, o.velY);
  } else if (o.velY > 0.0f) {
    ProbeTerrain(slot, zero, o.left + 1.0f, o.bottom, o.velY);
    zero = 0.0f;
    ProbeTerrain(slot, zero, o.right - 1.0f, o.bottom, o.velY);
  }
  zero = 0.0f;
  if (o.velX < 0.0f) {
    ProbeTerrain(slot, o.velX, o.left + 1.0f, o.top + 1.0f, zero);
    zero = 0.0f;
    ProbeTerrain(slot, o.velX, o.left + 1.0f, o.bottom - 1.0f, zero);
  } else if (o.velX > 0.0f) {
    ProbeTerrain(slot, o.velX, o.right - 1.0f, o.top + 1.0f, zero);
    zero = 0.0f;
    ProbeTerrain(slot, o.velX, o.right - 1.0f, o.bottom - 1.0f, zero);
  }
}

int32_t TouchesSolidCollider(int32_t slot) {
  const GameObject& o = gObjects[slot];
  int32_t count = ColliderCount();
  for (int32_t i = 0; i < count; ++i) {
    const BlockCollider& c = gBlockColliders[i];
    if (c.type == COL_ARENA_WALL) continue;
    if (c.right >= o.left && c.left <= o.right && c.bottom >= o.top && c.top <= o.bottom) return 1;
  }
  return 0;
}
