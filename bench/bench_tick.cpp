// One world tick of a stage in its middle: N slow walkers (enemy type 3),
// each pacing back and forth on a block of 500 colliders (floors, pillars,
// steps, platforms), with the heroine standing still, so the view and the
// despawn window around it stay put and every walker lives through the whole
// timed loop. Walkers spawn nothing, so the pool holds exactly the heroine
// and the N walkers; the full pool is 14,095 walkers and the heroine.
#include <benchmark/benchmark.h>

#include <cstring>

#include "core/game.h"

namespace {

constexpr int kColliders = 500;
constexpr float kColliderPitch = 129.0f;
constexpr int kWalkerType = 3;
// The view lies over the middle of the block, so a probe that scanned from
// the first collider would pass some 250 of them.
constexpr float kViewX = 180 * kColliderPitch;
constexpr float kViewY = 400.0f;

// Every animation of the type stands on terrain: the walkers change between
// idle (0) and walking (1), the heroine's states between many more.
void SetFrames(int category, int type, int w, int h) {
  for (AnimFrame(&anim)[ANIM_FRAMES] : gAnimFrames[category][type]) {
    AnimFrame& f = anim[0];
    f.boxWidth = w;
    f.boxHeight = h;
    f.baseHp = 5;
    f.terrain = 1;
    f.frameCount = 1;
  }
}

// A floor of 129-wide blocks (some of them platforms) with a pillar or a
// step standing on every fifth, 500 colliders in ascending order of left as
// the block files are written.
void BuildBlock() {
  static const int32_t kSizes[6][2] = {{129, 128}, {33, 256}, {33, 64}, {129, 32}, {64, 64}, {129, 129}};
  std::memcpy(gColliderSizes, kSizes, sizeof kSizes);
  gBlockColliderCount = 0;
  auto add = [](int column, int type, float top) {
    BlockCollider& c = gBlockColliders[gBlockColliderCount++];
    c.left = static_cast<float>(column) * kColliderPitch;
    c.top = top;
    c.right = c.left + static_cast<float>(kSizes[type][0]);
    c.bottom = c.top + static_cast<float>(kSizes[type][1]);
    c.type = type;
  };
  for (int column = 0; gBlockColliderCount < kColliders; ++column) {
    if (column % 5 == 1) add(column, COL_PILLAR, 744.0f);
    if (column % 5 == 3) add(column, COL_STEP, 936.0f);
    if (gBlockColliderCount < kColliders) add(column, column % 7 == 2 ? COL_PLATFORM : COL_BLOCK, 1000.0f);
  }
}

// The walkers are dropped over the view (the despawn window reaches 300 px
// left and right of it) at staggered points of their 600-frame pacing, and
// land before the timing starts.
void Populate(int walkers) {
  std::memset(gObjects, 0, sizeof gObjects);
  gObjectCapacity = OBJECT_CAPACITY;
  ClearAllObjects();
  ComputeSinCosTables();
  SetFrames(CAT_PLAYER, 0, 32, 64);
  SetFrames(CAT_ENEMY, kWalkerType, 40, 48);
  gCurrentSlot = 0;
  gSaveSlots[0].life = 100;
  gScene = SCENE_STAGE;
  gBlock = 2;
  gRegion = 1;
  gCameraX = kViewX, gCameraY = kViewY;
  gCameraMinX = 0, gCameraMaxX = static_cast<int32_t>(gBlockColliders[kColliders - 1].right) - 1280;
  gCameraMinY = 0, gCameraMaxY = 2000;
  SpawnObject(0, kViewX + 640, 900, CAT_PLAYER, 0, 0, 0, -1, 1);
  gObjects[0].gravity = 1.0f;
  for (int i = 1; i <= walkers; ++i) {
    float x = kViewX - 200.0f + static_cast<float>(i % 1680);
    SpawnObject(1, x, 600.0f - static_cast<float>(i % 100), CAT_ENEMY, kWalkerType, i, 0, -1, 0);
    gObjects[i].gravity = 1.0f;
    gObjects[i].stateTimer = i % 600;
  }
  for (int i = 0; i < 60; ++i) TickWorld();
}

int CountLive() {
  int live = 0;
  for (const GameObject& o : gObjects) live += o.hp > 0 ? 1 : 0;
  return live;
}

// Walkers whose feet rest on a floor, pillar or step top (the others are
// falling off a pillar).
int CountStanding(int walkers) {
  int standing = 0;
  for (int i = 1; i <= walkers; ++i) {
    float feet = gObjects[i].bottom;
    standing += feet == 744.0f || feet == 936.0f || feet == 1000.0f ? 1 : 0;
  }
  return standing;
}

void BM_TickWorld(benchmark::State& state) {
  const int walkers = static_cast<int>(state.range(0));
  BuildBlock();
  Populate(walkers);
  const float viewX = gCameraX, viewY = gCameraY, heroineX = gObjects[0].posX;
  for (auto _ : state) TickWorld();
  const int live = CountLive();
  state.counters["live"] = live;
  state.counters["walkers"] = walkers;
  state.counters["standing"] = CountStanding(walkers);
  state.counters["colliders"] = gBlockColliderCount;
  if (live != walkers + 1) {
    state.SkipWithError("walkers left the despawn window");
  } else if (gObjects[0].posX != heroineX || gCameraX != viewX || gCameraY != viewY) {
    state.SkipWithError("the heroine or the view moved");
  }
}

}  // namespace

BENCHMARK(BM_TickWorld)->Arg(1000)->Arg(OBJECT_CAPACITY - 1)->Unit(benchmark::kMicrosecond);
