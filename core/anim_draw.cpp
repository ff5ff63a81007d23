// Animation and drawing of pool objects, the afterimage ring of sword
// release, the decimal digit split and the degree/drawing-angle conversions.
#include <cmath>

#include "core/game.h"

float gZoom = 1.0f;
float gZoomCenterX;
float gZoomCenterY;
int32_t gPlayerGlow;
AfterimagePose gAfterimages[16];
int32_t gDigits[9];

namespace {

// The release and rage pulse: one sine period every 90 stage frames.
float PulseSine() {
  int32_t f = gStageFrame % 90;
  if (f < 0) f += 90;
  return gSinTable[f * 4];
}

void SetPulseBrightness() {
  float s = PulseSine();
  GfxSetBrightness(static_cast<int>(192.0f + 64.0f * s), static_cast<int>(64.0f + 64.0f * s), 255);
}

// Moves the frame on once its duration is reached. A frame count of 0 (or a
// frame beyond the count) wraps to 0 too, so the frame never leaves the table.
void StepAnimation(GameObject& o) {
  if (o.category == CAT_DEBRIS) {
    o.frame = 0;
    return;
  }
  if (o.frameTimer == ObjectFrameRecord(o, o.frame).duration) {
    o.frame += 1;
    o.frameTimer = 0;
  }
  if (o.frame >= ObjectFrameRecord(o, 0).frameCount || o.frame >= ANIM_FRAMES || o.frame < 0) {
    o.frame = 0;
  }
}

// A screen position as an int; false for one beyond the int range (a
// table's offsets can put a frame there), which is far off the screen.
bool ScreenInt(float v, int* out) {
  if (!(v >= -2147483648.0f && v < 2147483648.0f)) return false;
  *out = static_cast<int>(v);
  return true;
}

void DrawFrame(const GameObject& o, float sx, float sy, const AnimFrame& r) {
  float z = gZoom;
  int y;
  if (!ScreenInt(z * (sy + r.offsetY) - (z - 1.0f) * gZoomCenterY, &y)) return;
  int x;
  double rotation;
  int mirrored;
  if (o.facing == 1) {
    if (!ScreenInt(z * (sx - r.offsetX) - (z - 1.0f) * gZoomCenterX, &x)) return;
    rotation = o.angle;
    mirrored = 1;
  } else {
    if (!ScreenInt(z * (sx + (1 - 2 * o.facing) * r.offsetX) - (z - 1.0f) * gZoomCenterX, &x)) return;
    rotation = 2 * kFloatPi - o.angle;
    mirrored = o.facing;
  }
  GfxDrawImageRotated(x, y, z * o.scale, rotation, r.image, 1, mirrored);
}

}  // namespace

void DrawObject(float screenX, float screenY, int32_t slot) {
  GameObject& o = gObjects[slot];
  StepAnimation(o);

  if (slot == 0) {
    if (o.statusTimer[STATUS_PARALYSIS] > 0) {
      o.brightB = 0;
    } else if (o.statusTimer[STATUS_POISON] > 0) {
      o.brightB = 0;
      o.brightR = 0;
    } else if (o.statusTimer[STATUS_SEAL] > 0) {
      o.brightR = o.brightG = o.brightB = 128;
    } else if (o.statusTimer[STATUS_LOWERED] > 0) {
      o.brightR = 64;
      o.brightG = 128;
      o.brightB = 255;
    } else {
      o.brightR = o.brightG = o.brightB = 255;
    }
  }

  // An invulnerable object blinks at half its opacity two frames out of four.
  int32_t p = o.alpha;
  if (o.invulnerable != 0 && (o.lifeFrames % 4 == 2 || o.lifeFrames % 4 == 3)) p = o.alpha - 128;
  GfxSetBlend(o.blendMode, p);
  GfxSetBrightness(o.brightR, o.brightG, o.brightB);
  if ((o.category == CAT_PLAYER && gSwordRelease > 0) || (o.category == CAT_BOSS && gRageMode > 0)) {
    SetPulseBrightness();
  }

  const AnimFrame& r = ObjectFrameRecord(o, o.frame);
  DrawFrame(o, screenX, screenY, r);

  if (o.category != CAT_EFFECT && slot == 0 && gPlayerGlow == 1 && o.category == CAT_PLAYER) {
    GfxSetBlend(BLEND_ADD, 255);
    GfxSetBrightness(32, 32, 255);
    DrawFrame(o, screenX, screenY, r);
    GfxSetBlend(BLEND_NONE, 0);
    GfxSetBrightness(255, 255, 255);
    gPlayerGlow = 0;
  }

  GfxSetBrightness(255, 255, 255);
  GfxSetBlend(BLEND_NONE, 0);
}

void DrawObjectLayer(int32_t layer) {
  if (gScene == SCENE_STAGE && gFinisherSequence == 0) DrawPlayerAfterimages();
  for (int32_t s = 0; s < gLiveBound && s < OBJECT_CAPACITY; ++s) {
    const GameObject& o = gObjects[s];
    if (o.hp > 0 && o.layer == layer) DrawObject(o.posX - gCameraX, o.posY - gCameraY, s);
  }
}

void DrawPlayerAfterimages() {
  const GameObject& p = gObjects[0];
  if (gSwordRelease == 0 || p.category != CAT_PLAYER || p.hp <= 0) {
    if (gAfterimages[15].x != -1.0f) {
      for (AfterimagePose& pose : gAfterimages) pose.x = -1.0f;
    }
    return;
  }
  if (gPauseOpen == 0) {
    for (int i = 15; i >= 1; --i) gAfterimages[i] = gAfterimages[i - 1];
    gAfterimages[0] = AfterimagePose{p.posX, p.posY, p.anim, p.frame, p.facing, p.angle};
  }
  SetPulseBrightness();
  for (int k = 0; k < 8; ++k) {
    const AfterimagePose& pose = gAfterimages[15 - 2 * k];
    GfxSetBlend(BLEND_ALPHA, 32 * k);
    const AnimFrame& r = AnimRecord(CAT_PLAYER, 0, pose.anim, pose.frame);
    int x, y;
    if (!ScreenInt((1 - 2 * pose.facing) * static_cast<float>(r.offsetX) + (pose.x - gCameraX), &x) ||
        !ScreenInt(pose.y - gCameraY + r.offsetY, &y)) {
      continue;
    }
    GfxDrawImageRotated(x, y, 1.0, pose.angle, r.image, 1, pose.facing);
  }
  GfxSetBrightness(255, 255, 255);
  GfxSetBlend(BLEND_NONE, 0);
}

int32_t GetTopDigitIndex(int32_t n) {
  double power = 1e7;
  for (int32_t i = 7; i >= 1; --i, power /= 10.0) {
    if (static_cast<int32_t>(n / power) != 0) return i;
  }
  return 0;
}

int32_t GetDigit(int32_t n, int32_t i) {
  // Digits index tables of 16 images: a negative or oversized number would
  // give digits outside 0..9, so it is shown as its nearest drawable value.
  if (n < 0) n = 0;
  if (n > 99999999) n = 99999999;
  int32_t top = GetTopDigitIndex(n);
  gDigits[8] = top;
  double r = n;
  static const double kPowers[8] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7};
  for (int32_t j = 7; j >= 0; --j) {
    if (j > top) {
      gDigits[j] = 16;
    } else {
      int32_t d = static_cast<int32_t>(r / kPowers[j]);
      gDigits[j] = d;
      r = r - kPowers[j] * d;
    }
  }
  if (i < 0 || i > 8) return 0;
  return gDigits[i];
}

int32_t RadiansToDegrees(double r) {
  while (r < 0.0) r += 6283.1854820251465;
  return static_cast<int32_t>(r / kFloatPi * 180.0) % 360;
}

double DegreesToDrawAngle(int32_t d) {
  if (d >= 0) d %= 360;
  double a = kFloatPi - d * kFloatPi / 180.0;
  while (a < 0.0) a += 628.3185482025146;
  while (a >= 2 * kFloatPi) a -= 2 * kFloatPi;
  return a;
}
