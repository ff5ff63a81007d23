// A clean object engine for each test: an empty pool and block, a few
// animation records, the sine tables and a save slot in play.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/game.h"
#include "game/frame_loop.h"
#include "stage/stage.h"

namespace engine_test {

// The player's record used throughout: an even box, so a centred spawn puts
// posX and posY exactly on the given point.
constexpr int kPlayerW = 32;
constexpr int kPlayerH = 64;

inline AnimFrame& Anim(int category, int type, int anim, int frame = 0) {
  return gAnimFrames[category][type][anim][frame];
}

// Frame 0 of an animation with a box, hp, terrain flag and layer.
inline void SetAnim(int category, int type, int anim, int w, int h, int baseHp = 1, int terrain = 1,
                    int layer = 0) {
  AnimFrame& f = Anim(category, type, anim);
  f.boxWidth = w;
  f.boxHeight = h;
  f.baseHp = baseHp;
  f.terrain = terrain;
  f.layer = layer;
  f.frameCount = 1;
}

inline void ResetEngine() {
  std::memset(gObjects, 0, sizeof gObjects);
  // Tests use types below 64 only; clearing those keeps a reset cheap.
  for (auto& category : gAnimFrames) std::memset(category, 0, 64 * sizeof category[0]);
  gObjectCapacity = OBJECT_CAPACITY;
  ClearAllObjects();
  ComputeSinCosTables();
  static const int32_t kSizes[6][2] = {{129, 128}, {33, 256}, {33, 64}, {129, 32}, {64, 64}, {129, 129}};
  std::memcpy(gColliderSizes, kSizes, sizeof kSizes);
  gBlockColliderCount = gBlockPieceCount = gEnemyPlacementCount = 0;
  gLiveBound = 0;
  gFreeze = 0;
  gScene = SCENE_STAGE;
  gBlock = 2;
  gRegion = 1;
  gStageFrame = 1;
  gCameraX = gCameraY = 0.0f;
  gCameraMinX = gCameraMinY = -100000;
  gCameraMaxX = gCameraMaxY = 100000;
  gBossPhase = BOSS_PHASE_NONE;
  gItemUseFrame = gGrabSequence = gBarrageSequence = gFinisherSequence = 0;
  gSwordRelease = gRageMode = gPauseOpen = 0;
  gExitLock = 0;
  gBuffActive[1] = 0;
  gBgmEnabled = 0;
  gBgmBannerIndex = -1;
  gZoom = 1.0f;
  gZoomCenterX = gZoomCenterY = 0.0f;
  std::memset(gCommandLock, 0, sizeof gCommandLock);
  gCurrentSlot = 0;
  std::memset(&gSaveSlots[0], 0, sizeof gSaveSlots[0]);
  gSaveSlots[0].life = 100;
  gSaveSlots[0].maxLife = 100;
  gSaveSlots[0].difficulty = DIFF_NORMAL;
  SysSeedRandom(1);
  SetAnim(CAT_PLAYER, 0, 0, kPlayerW, kPlayerH);
}

// Appends a collider (callers add them in ascending order of left).
inline void AddCollider(float left, float top, int type) {
  BlockCollider& c = gBlockColliders[gBlockColliderCount++];
  c.left = left;
  c.top = top;
  c.right = left + gColliderSizes[type][0];
  c.bottom = top + gColliderSizes[type][1];
  c.type = type;
}

// The player in slot 0 centred on (x, y).
inline GameObject& SpawnPlayer(float x, float y) {
  SpawnObject(0, x, y, CAT_PLAYER, 0, 0, 0, -1, 1);
  return gObjects[0];
}

class Engine : public ::testing::Test {
 protected:
  void SetUp() override { ResetEngine(); }
};

}  // namespace engine_test

namespace engine_test {

// A short silent MP3 (MPEG-1 layer III frames of zeros, 128 kbit/s, 44.1 kHz).
inline std::string SilentMp3(int frames = 40) {
  std::string frame(417, '\0');
  frame[0] = '\xFF';
  frame[1] = '\xFB';
  frame[2] = '\x90';
  frame[3] = '\xC4';  // mono
  std::string out;
  for (int i = 0; i < frames; ++i) out += frame;
  return out;
}

}  // namespace engine_test
