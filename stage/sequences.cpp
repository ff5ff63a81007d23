// The three scripted sequences that take the stage over for a few seconds:
// each freezes the pool, zooms the view about the heroine and runs on its
// own frame counter, advanced once per stage frame.
#include "stage/stage.h"

// The finisher's step counter. RunReleaseFinisher advances it and resets it to 0 at 180.
int32_t gFinisherFrame;
// The heroine's facing before the finisher, restored when it ends.
int32_t gFinisherFacing;
// Holds the cut-in portrait between frames until a later step in the table changes it.
int32_t gCutInPicture;

namespace {

// Five steps of 0.2 add 1.0 to the zoom on the way in and take 1.0 off on the way out.
constexpr float kZoomStep = 0.2f;

// The boss's slot when it still holds the boss.
GameObject* Boss() {
  // Returns null when the slot index is out of range or the object there is no longer a boss.
  if (gBossSlot < 0 || gBossSlot >= OBJECT_CAPACITY) return nullptr;
  GameObject& b = gObjects[gBossSlot];
  return b.category == CAT_BOSS ? &b : nullptr;
}

void SetBossAlpha(int32_t alpha) {
  if (GameObject* b = Boss()) b->alpha = alpha;
}

void CentreZoomOnHeroine() {
  gZoomCenterX = gObjects[0].posX - gCameraX;
  gZoomCenterY = gObjects[0].posY - gCameraY;
}

struct BarrageShot {
  int32_t frame;
  int32_t kind;
  float dx;
  float dy;
  int32_t facing;
};
// Shots close in on where the heroine is at each spawn frame.
const BarrageShot kBarrageShots[] = {
    {10, FX_BOSS_SHOT_UP, 0, 150, 0},    {20, FX_BOSS_SHOT_SIDE, 150, 0, 0},
    {30, FX_BOSS_SHOT_DOWN, 0, -150, 0}, {40, FX_BOSS_SHOT_UP, 20, 150, 0},
    {50, FX_BOSS_SHOT_UP, -20, 150, 1},  {60, FX_BOSS_SHOT_DOWN, 0, -150, 0},
    {70, FX_BOSS_SHOT_SIDE, -150, 0, 1}, {80, FX_BOSS_SHOT_DOWN, 0, -150, 0},
    {90, FX_BOSS_SHOT_UP, 20, 150, 0},   {100, FX_BOSS_SHOT_SIDE, 150, 0, 0},
};

// The finisher cut-in's portrait by step.
struct CutInPictureStep {
  int32_t step;
  int32_t picture;
};
const CutInPictureStep kCutInPictures[] = {{0, 0}, {10, 1}, {12, 2}, {14, 3}, {16, 4}, {18, 5}, {20, 6}, {22, 7}};

}  // namespace

void RunBossGrabSequence() {
  int32_t t = gGrabSequence;
  const GameObject& p = gObjects[0];
  // The pause lock is set again on every frame, so pausing stays blocked for as long as the
  // sequence runs.
  gCommandLock[LOCK_PAUSE] = 2;
  // Frame 30 hides the boss and freezes the pool, and 30..34 zoom in. Every 8th frame from 35 to
  // 239 deals damage with a flash, 25 hits from 40 to 232. Frame 240 undoes the hide and freeze,
  // 240..244 zoom out, and 245 ends it.
  if (t == 30) {
    SetBossAlpha(0);
    SetFreeze(1);
    CentreZoomOnHeroine();
  }
  if (t >= 30 && t <= 34) gZoom += kZoomStep;
  if (t >= 35 && t < 240 && t % 8 == 0) {
    DamagePlayer(SysRandom(15) + 1, 0, 0);
    SpawnEffect(1, 0, p.posX, p.posY, FX_IMPACT_FLASH, 0, 100, -1, 1, 0);
  }
  if (t == 240) {
    SetBossAlpha(255);
    SetFreeze(0);
  }
  if (t >= 240 && t <= 244) gZoom -= kZoomStep;
  if (t >= 245) {
    gZoom = 1.0f;
    gGrabSequence = 0;
  } else {
    gGrabSequence = t + 1;
  }
}

// This follows the grab's pattern, but it also blocks walking, starts at frame 2 and fires the ten
// shots from 10 to 100. It undoes the hide and freeze at 207 and ends at 212.
void RunBossBarrageSequence() {
  int32_t t = gBarrageSequence;
  const GameObject& p = gObjects[0];
  gCommandLock[LOCK_PAUSE] = 2;
  gCommandLock[LOCK_WALK_LEFT] = 2;
  gCommandLock[LOCK_WALK_RIGHT] = 2;
  if (t == 2) {
    SetBossAlpha(0);
    SetFreeze(1);
    CentreZoomOnHeroine();
  }
  if (t >= 2 && t <= 6) gZoom += kZoomStep;
  for (const BarrageShot& s : kBarrageShots) {
    if (s.frame == t) SpawnEffect(1, 0, p.posX + s.dx, p.posY + s.dy, s.kind, 0, s.facing, -1, 1, 0);
  }
  if (t == 207) {
    SetBossAlpha(255);
    SetFreeze(0);
  }
  if (t >= 207 && t <= 211) gZoom -= kZoomStep;
  if (t >= 212) {
    gZoom = 1.0f;
    // The boss is given a gravity of 1 as the barrage ends, if the slot still holds it.
    if (GameObject* b = Boss()) b->gravity = 1.0f;
    gBarrageSequence = 0;
  } else {
    gBarrageSequence = t + 1;
  }
}

void RunReleaseFinisher() {
  int32_t c = gFinisherFrame;
  GameObject& p = gObjects[0];
  if (c == 0) {
    SetFreeze(1);
    SetAnimation(0, 15);
    gFinisherFacing = p.facing;
    p.facing = 0;
    PlaySe(27);
    // All 32 commands are locked at 9999 and their held pad and key inputs cleared, so no input
    // carries into or through the finisher.
    for (int32_t i = 0; i < 32; ++i) {
      gCommandLock[i] = 9999;
      gPadBindings[i].held = 0;
      gKeyBindings[i].held = 0;
    }
  }
  if (c == 50) {
    SetAnimation(0, 16);
    PlaySe(17);
    // Thirty-six finisher effects, 10 degrees apart, make a full ring around the heroine.
    for (int32_t d = 0; d < 360; d += 10) SpawnEffect(1, 0, p.posX, p.posY, FX_RELEASE_FINISHER, 0, d, -1, 1, 10);
  }
  // The zoom rises 0.1 a frame to 2 by frame 10, holds until 50, then falls back to 1 by 60.
  if (c < 10) {
    gZoom = 1.0f + 0.1f * c;
  } else if (c < 50) {
    gZoom = 2.0f;
  } else if (c < 60) {
    gZoom = 2.0f - 0.1f * (c - 50);
  } else {
    gZoom = 1.0f;
  }
  c += 1;
  // The cut-in step is the counter after its increment, less 10. It begins at step 0 on the call
  // where the counter was 9, and its last step is 170.
  if (c >= 10) DrawFinisherCutIn(c - 10);
  if (c >= 180) {
    SetFreeze(0);
    // LockCommands(0) lifts the 9999 locks set on frame 0.
    LockCommands(0);
    c = 0;
    gFinisherSequence = 0;
    p.facing = gFinisherFacing;
  }
  gFinisherFrame = c;
}

void DrawFinisherCutIn(int32_t s) {
  // The cut-in fades in by 32 per step.
  GfxSetBlend(BLEND_ALPHA, 32 * s);
  for (const CutInPictureStep& step : kCutInPictures) {
    if (step.step == s) gCutInPicture = step.picture;
  }
  if (s == 10) SpawnEffect(1, 0, gCameraX, gCameraY, FX_SCREEN_EVENT, 0, 0, -1, 1, 0);
  // A band that narrows onto the strip 180..400, then closes from the left.
  if (s >= 10 && s < 15) {
    // The clip band at step 10 is -420..1000, covering the screen, and at step 14 it is 60..520.
    // From step 45 its left edge moves 128 px a step, and from 55 it is empty.
    GfxSetClipRect(0, 120 * s - 1620, 1280, 2200 - 120 * s);
  } else if (s >= 15 && s < 45) {
    GfxSetClipRect(0, 180, 1280, 400);
  } else if (s >= 45 && s < 55) {
    GfxSetClipRect(128 * (s - 45), 180, 1280, 400);
  } else if (s >= 55) {
    GfxSetClipRect(0, 0, 0, 0);
  }
  GfxDrawImageStretched(0, 0, 1280, 720, gExtraAnimeCommon[0], 1);
  if (s >= 20) GfxDrawImageStretched(0, 0, 1280, 720, gExtraAnimeCommon[1], 1);
  // A portrait index outside 0..15 draws image -1.
  int32_t picture = gCutInPicture >= 0 && gCutInPicture < 16 ? gExtraAnimeImages[gCutInPicture] : -1;
  GfxDrawImage(-58, 0, picture, 1);
  // Object layer 2 is drawn inside the same clip, over the portrait.
  DrawObjectLayer(2);
  GfxResetClipRect();
  GfxSetBlend(BLEND_NONE, 0);
}
