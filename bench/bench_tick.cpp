// One world tick of a full stage: N live enemies walking, falling and
// landing on a block of 500 colliders (floors, pillars, steps, platforms),
// with the camera following the player. The whole pool must tick well inside
// one 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <cstring>

#include "core/game.h"

namespace {

constexpr int kColliders = 500;
constexpr float kBlockWidth = kColliders * 129.0f;

void SetFrame(int category, int type, int w, int h) {
  AnimFrame& f = gAnimFrames[category][type][0][0];
  f.boxWidth = w;
  f.boxHeight = h;
  f.baseHp = 5;
  f.terrain = 1;
  f.frameCount = 1;
}

// A floor of 129-wide blocks with every fifth replaced by a pillar, a step or
// a platform, in ascending order of left as the block files are written.
void BuildBlock() {
  static const int32_t kSizes[6][2] = {{129, 128}, {33, 256}, {33, 64}, {129, 32}, {64, 64}, {129, 129}};
  std::memcpy(gColliderSizes, kSizes, sizeof kSizes);
  gBlockColliderCount = 0;
  for (int i = 0; i < kColliders; ++i) {
    BlockCollider& c = gBlockColliders[gBlockColliderCount++];
    int type = i % 5 == 1 ? COL_PILLAR : i % 5 == 3 ? COL_STEP : i % 7 == 2 ? COL_PLATFORM : COL_BLOCK;
    c.left = i * 129.0f;
    c.top = type == COL_PILLAR ? 744.0f : type == COL_STEP ? 936.0f : 1000.0f;
    c.type = type;
    c.right = c.left + kSizes[type][0];
    c.bottom = c.top + kSizes[type][1];
  }
}

void Populate(int live) {
  std::memset(gObjects, 0, sizeof gObjects);
  gObjectCapacity = OBJECT_CAPACITY;
  ClearAllObjects();
  ComputeSinCosTables();
  SetFrame(CAT_PLAYER, 0, 32, 64);
  SetFrame(CAT_ENEMY, 3, 40, 48);
  gCurrentSlot = 0;
  gSaveSlots[0].life = 100;
  gScene = SCENE_STAGE;
  gBlock = 2;
  gRegion = 1;
  gCameraX = 0, gCameraY = 400;
  gCameraMinX = 0, gCameraMaxX = static_cast<int32_t>(kBlockWidth);
  gCameraMinY = 0, gCameraMaxY = 2000;
  SpawnObject(0, 640, 900, CAT_PLAYER, 0, 0, 0, -1, 1);
  gObjects[0].velX = 4.0f;
  gObjects[0].gravity = 1.0f;
  for (int i = 1; i < live; ++i) {
    float x = 64.0f + static_cast<float>(i) * (kBlockWidth - 200.0f) / static_cast<float>(live);
    SpawnObject(1, x, 880.0f - static_cast<float>(i % 200), CAT_ENEMY, 3, i, 0, -1, 0);
    GameObject& o = gObjects[i];
    o.velX = i % 2 == 0 ? 2.0f : -1.5f;
    o.gravity = 1.0f;
  }
}

void BM_TickWorld(benchmark::State& state) {
  BuildBlock();
  Populate(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    TickWorld();
    benchmark::DoNotOptimize(gObjects[0].posX);
  }
  CountLiveObjects();
  state.counters["live"] = gLiveBound;
  state.counters["colliders"] = gBlockColliderCount;
}

}  // namespace

BENCHMARK(BM_TickWorld)->Arg(1000)->Arg(OBJECT_CAPACITY)->Unit(benchmark::kMicrosecond);
