// A fight on a flat floor: the heroine slashing combos into 20 guarding
// enemies whose attack boxes touch her, with every spark, flash, number and
// orb that follows; and the world tick with 2,000 live effects. Headless.
#include <benchmark/benchmark.h>

#include <cstring>

#include "combat/attacks.h"
#include "combat/effects.h"
#include "combat/player.h"
#include "core/game.h"
#include "stage/stage.h"
#include "platform/internal.h"

namespace {

constexpr int32_t kEnemyType = 7;

void SetFrames(int32_t category, int32_t type, int32_t anim, int32_t image, int32_t w, int32_t h, int32_t hp,
               int32_t terrain) {
  for (int32_t f = 0; f < 4; ++f) {
    AnimFrame& a = gAnimFrames[category][type][anim][f];
    a.image = image;
    a.duration = 4;
    a.frameCount = 4;
    a.imageWidth = a.imageHeight = 64;
    a.boxWidth = w;
    a.boxHeight = h;
    a.baseHp = hp;
    a.terrain = terrain;
  }
}

bool StartPlatform() {
  static bool started = false;
  if (started) return true;
  PlatformSetHeadless(true);
  if (SysInit() != 0) return false;
  started = true;
  return true;
}

void SetUpStage() {
  int32_t image = GfxCreateBlankImage(64, 64);
  std::memset(gObjects, 0, sizeof gObjects);
  gObjectCapacity = OBJECT_CAPACITY;
  ClearAllObjects();
  ComputeSinCosTables();
  SetAttackPowerTable();
  const int32_t combo[5] = {9990, 1, 1, 2, 2};
  std::memcpy(gComboReactCost, combo, sizeof combo);
  for (int32_t a = 0; a < 22; ++a) SetFrames(CAT_PLAYER, 0, a, image, 40, 100, 1, 1);
  for (int32_t a = 0; a < 2; ++a) SetFrames(CAT_ENEMY, kEnemyType, a, image, 60, 60, 1000000, 1);
  for (int32_t g = 0; g < 136; ++g) SetFrames(CAT_EFFECT, g, 0, g == 0 ? 0 : image, 20, 20, 1, 0);
  for (int32_t a = 0; a < 4; ++a) SetFrames(CAT_DEBRIS, kEnemyType, a, image, 30, 30, 1, 0);
  gBlockColliderCount = 0;
  for (int32_t x = 0; x < 8000; x += 129) {
    BlockCollider& c = gBlockColliders[gBlockColliderCount++];
    c = {static_cast<float>(x), 700, static_cast<float>(x + 128), 827, COL_BLOCK};
  }
  gScene = SCENE_STAGE;
  gBlock = 3;
  gBlockLoaded = 1;  // the floor below stands for the block
  gFadeState = FADE_NONE;
  gStageFrame = 3;
  gCameraX = 1400;
  gCameraY = 100;
  gCameraMinX = gCameraMinY = -100000;
  gCameraMaxX = gCameraMaxY = 100000;
  gZoom = 1.0f;
  gCurrentSlot = 0;
  ResetSaveSlot(0);
  SaveSlot& slot = CurrentSlot();
  slot.life = slot.maxLife = 1000000;
  slot.reactUnits = 9;
  gReact = 9;
  SpawnObject(0, 2000, 640, CAT_PLAYER, 0, 0, 0, -1, 1);
  gObjects[0].facing = 1;
  for (int32_t i = 0; i < 20; ++i) {
    SpawnObject(1, 2040 + 10 * i, 660, CAT_ENEMY, kEnemyType, 0, 0, -1, 1);
    gObjects[i + 1].guard = 30;
    gObjects[i + 1].invulnerable = 0;
    SpawnEffect(i + 1, 0, gObjects[i + 1].posX, gObjects[i + 1].posY, FX_ENEMY_HITBOX, 0, kEnemyType, i + 1, 1, 0);
  }
}

// One whole stage frame (controller, tick, timers, drawing, hits on the
// heroine) with an attack press every 12 frames.
void FightFrame(int32_t frame) {
  gActionHeld[ACT_ATTACK] = frame % 12 == 0 ? 1 : 0;
  StageScene();
  gObjects[0].invulnerable = 0;  // keep the enemy boxes landing
  gGameOver = 0;
  for (int32_t& lock : gCommandLock) lock = lock > 0 ? lock - 1 : 0;
  // The guards come back, so guard hits and breaks go on.
  for (int32_t i = 1; i <= 20; ++i) {
    if (gObjects[i].category == CAT_ENEMY && frame % 60 == 0) gObjects[i].guard = 30;
  }
}

void BM_FightFrame(benchmark::State& state) {
  if (!StartPlatform()) {
    state.SkipWithError("the headless platform did not start");
    return;
  }
  SetUpStage();
  int32_t frame = 0;
  for (int32_t i = 0; i < 240; ++i) FightFrame(frame++);  // reach a steady crowd
  int64_t effects = 0;
  for (auto _ : state) {
    FightFrame(frame++);
    effects += gLiveBound;
  }
  state.counters["liveBound"] = benchmark::Counter(static_cast<double>(effects) / state.iterations());
}
BENCHMARK(BM_FightFrame)->Unit(benchmark::kMicrosecond);

// 2,000 effects that live on: motes and sparkles drifting in view, markers
// pulsing, enemy boxes on their enemies.
void BM_TickWorld2000Effects(benchmark::State& state) {
  if (!StartPlatform()) {
    state.SkipWithError("the headless platform did not start");
    return;
  }
  SetUpStage();
  const int32_t kinds[4] = {FX_AMBIENT_MOTE, FX_FALLING_SPARKLE, FX_MAP_MARKER, FX_SEEK_POINT};
  for (int32_t i = 0; i < 2000; ++i) {
    float x = gCameraX + (i * 37) % 1280;
    float y = gCameraY + (i * 53) % 720;
    SpawnEffect(1, 0, x, y, kinds[i % 4], 0, kinds[i % 4] == FX_SEEK_POINT ? static_cast<int32_t>(x) : 1, -1, 1,
                static_cast<int32_t>(y));
  }
  int32_t live = 0;
  for (auto _ : state) {
    TickWorld();
    // Motes and sparkles drift out by the culling: put them back in view.
    state.PauseTiming();
    live = 0;
    for (int32_t s = 1; s < gLiveBound; ++s) {
      GameObject& o = gObjects[s];
      if (o.category == CAT_EFFECT) {
        ++live;
        o.posX = gCameraX + 640;
        o.posY = gCameraY + 360;
      }
    }
    state.ResumeTiming();
  }
  state.counters["effects"] = live;
}
BENCHMARK(BM_TickWorld2000Effects)->Unit(benchmark::kMicrosecond);

}  // namespace
