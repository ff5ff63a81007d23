// The small shared object operations the behaviours call: facing, distances,
// box placement, overlap, animation and state changes, velocities by angle.
#include <cmath>
#include <cstdlib>

#include "core/game.h"

float GetFacingSign(int32_t slot) {
  // facing 1 gives +1 and 0 gives -1; the sign is also left in gFacingSign for later code.
  gFacingSign = static_cast<float>(2 * gObjects[slot].facing - 1);
  return gFacingSign;
}

float DistanceXToPlayer(int32_t slot) { return std::fabs(gObjects[slot].posX - gObjects[0].posX); }

float DistanceYToPlayer(int32_t slot) { return std::fabs(gObjects[slot].posY - gObjects[0].posY); }

int32_t FacePlayer(int32_t slot) {
  GameObject& o = gObjects[slot];
  // A player exactly level in x counts as to the right (facing 1).
  o.facing = gObjects[0].posX - o.posX >= 0.0f ? 1 : 0;
  return o.facing;
}

void PlaceBoxX(int32_t anchor, int32_t width, int32_t target, int32_t offsetX) {
  const GameObject& a = gObjects[anchor];
  GameObject& t = gObjects[target];
  // Integer halving: width 33 gives w = 16, a box 32 wide centred on the anchor's x plus offsetX.
  int32_t w = width / 2;
  t.left = a.posX - w + offsetX;
  t.right = a.posX + w + offsetX;
  t.posX = (t.left + t.right) * 0.5f;
}

void PlaceBoxY(int32_t anchor, int32_t height, int32_t target, int32_t offsetY) {
  const GameObject& a = gObjects[anchor];
  GameObject& t = gObjects[target];
  int32_t h = height / 2;
  t.top = a.posY - h + offsetY;
  t.bottom = a.posY + h + offsetY;
  t.posY = (t.top + t.bottom) * 0.5f;
}

int32_t ObjectsOverlap(int32_t a, int32_t b) {
  const GameObject& p = gObjects[a];
  const GameObject& q = gObjects[b];
  // Edges are inclusive: boxes that only touch count as overlapping.
  return q.right >= p.left && q.left <= p.right && q.bottom >= p.top && q.top <= p.bottom ? 1 : 0;
}

void SetAnimation(int32_t slot, int32_t anim) {
  GameObject& o = gObjects[slot];
  o.anim = anim;
  o.frame = 0;
  o.frameTimer = 0;
  // The layer comes from frame 0 of the new animation; AnimRecord gives an empty record for an
  // index out of range.
  o.layer = AnimRecord(o.category, o.type, anim, 0).layer;
}

void SetState(int32_t slot, int32_t state) {
  gObjects[slot].state = state;
  gObjects[slot].stateTimer = -1;
}

void ScaleVelocity(int32_t slot, double factor) {
  float f = static_cast<float>(factor);
  gObjects[slot].velX *= f;
  gObjects[slot].velY *= f;
}

void SetVelocityByAngle(int32_t degrees, float speed, int32_t slot) {
  int32_t d = degrees;
  if (d == -9999) {
    d = SysRandom(359);
  } else {
    // Negative angles are lifted into 0..359: -90 gives 7110 % 360 = 270; below -7200 the loop
    // takes more than one pass.
    if (d >= 360) d %= 360;
    while (d < 0) d = (d + 7200) % 360;
  }
  gObjects[slot].velX = gCosTable[d] * speed;
  gObjects[slot].velY = speed * gSinTable[d];
}

int32_t NormalizeDegrees(int32_t degrees, int32_t mirror) {
  int32_t d = degrees % 360;
  if (d < 0) d += 360;
  // Mirroring reflects across the vertical: 30 becomes 510 % 360 = 150, 0 becomes 180, 270 stays.
  if (mirror != 0) d = (540 - d) % 360;
  return d;
}

void AimAtPlayer(int32_t slot, float speed) {
  GameObject& o = gObjects[slot];
  float dx = gObjects[0].posX - o.posX;
  float dy = gObjects[0].posY - o.posY;
  o.facing = 0;
  // The left-facing art turns towards the player.
  o.angle = std::atan2(static_cast<double>(dy), static_cast<double>(-dx));
  // Unlike angle, the velocity uses dx itself, so the object moves towards the player; any
  // negative degrees are wrapped by SetVelocityByAngle.
  SetVelocityByAngle(RadiansToDegrees(std::atan2(static_cast<double>(dy), static_cast<double>(dx))),
                     speed, slot);
}
