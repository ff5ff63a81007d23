// A fight on a flat floor: the heroine slashing combos into a crowd of 20
// guarding enemies in a row before her, which close in and strike back by
// their own behaviour when her hits leave them time (rarely: the enemyBoxes
// counter), with every spark, flash, number and orb that follows; and
// the world tick with 2,000 live effects beside the same crowd. Headless.
// Between frames, outside the timing, the fight is kept going: the guards
// come back every 60 frames, and the heroine's react is topped up and the
// command locks of her knock-backs lifted, so she slashes on.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>

#include "combat/attacks.h"
#include "combat/effects.h"
#include "combat/player.h"
#include "core/game.h"
#include "stage/stage.h"
#include "platform/internal.h"

namespace {

constexpr int32_t kEnemyType = 7;
constexpr int32_t kCrowd = 20;

int32_t gCrowd[kCrowd];  // the enemies' slots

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
  for (int32_t a = 0; a < 4; ++a) SetFrames(CAT_ENEMY, kEnemyType, a, image, 60, 60, 1000000, 1);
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
  gComboStep = 0;
  SpawnObject(0, 2000, 640, CAT_PLAYER, 0, 0, 0, -1, 1);
  gObjects[0].facing = 1;
  for (int32_t i = 0; i < kCrowd; ++i) {
    int32_t slot = 1;
    while (gObjects[slot].hp != 0) ++slot;  // where the spawn lands
    SpawnObject(1, 2040 + 10 * i, 660, CAT_ENEMY, kEnemyType, 0, 0, -1, 1);
    gCrowd[i] = slot;
  }
}

// Keeps the fight going; the number of the crowd's enemies still there.
int32_t KeepFighting(int32_t frame) {
  gReact = 9;
  gGameOver = 0;
  for (int32_t& lock : gCommandLock) lock = 0;
  int32_t present = 0;
  for (int32_t slot : gCrowd) {
    GameObject& o = gObjects[slot];
    if (o.hp <= 0 || o.category != CAT_ENEMY || o.type != kEnemyType) continue;
    ++present;
    if (frame % 60 == 0) o.guard = 30;
  }
  return present;
}

// One whole stage frame (controller, tick, timers, drawing, hits on the
// heroine) with an attack press every 12 frames.
void FightFrame(int32_t frame) {
  gActionHeld[ACT_ATTACK] = frame % 12 == 0 ? 1 : 0;
  StageScene();
}

struct Effects {
  int32_t all = 0;
  int32_t enemyBoxes = 0;
};

Effects CountEffects() {
  Effects e;
  for (const GameObject& o : gObjects) {
    if (o.hp <= 0 || o.category != CAT_EFFECT) continue;
    ++e.all;
    e.enemyBoxes += o.type == FX_ENEMY_HITBOX ? 1 : 0;
  }
  return e;
}

// Hit points and guard left in the crowd: they fall when the heroine hits.
int64_t CrowdToughness() {
  int64_t toughness = 0;
  for (int32_t slot : gCrowd) toughness += gObjects[slot].hp + gObjects[slot].guard;
  return toughness;
}

// What the frames of a fight showed.
struct FightTally {
  int64_t frames = 0;
  int64_t effects = 0;
  int64_t enemyBoxes = 0;   // the crowd's attack boxes out
  int64_t hitFrames = 0;    // frames in which the heroine wore the crowd down
  int64_t toughness = CrowdToughness();
  int32_t present = kCrowd;  // the fewest enemies of the crowd seen

  void Count(int32_t frame) {
    const Effects now = CountEffects();
    ++frames;
    effects += now.all;
    enemyBoxes += now.enemyBoxes;
    hitFrames += CrowdToughness() < toughness ? 1 : 0;
    present = std::min(present, KeepFighting(frame));
    toughness = CrowdToughness();
  }
};

void BM_FightFrame(benchmark::State& state) {
  if (!StartPlatform()) {
    state.SkipWithError("the headless platform did not start");
    return;
  }
  SetUpStage();
  int32_t frame = 0;
  KeepFighting(frame);
  FightTally warmUp;
  for (int32_t i = 0; i < 240; ++i) {  // reach a steady crowd
    FightFrame(frame++);
    warmUp.Count(frame);
  }
  FightTally timed;
  for (auto _ : state) {
    FightFrame(frame++);
    state.PauseTiming();
    timed.Count(frame);
    state.ResumeTiming();
  }
  const double frames = static_cast<double>(timed.frames);
  state.counters["enemies"] = timed.present;
  state.counters["effects"] = static_cast<double>(timed.effects) / frames;
  state.counters["enemyBoxes"] = static_cast<double>(timed.enemyBoxes) / frames;
  state.counters["hitFrames"] = static_cast<double>(timed.hitFrames) / frames;
  if (std::min(warmUp.present, timed.present) != kCrowd) {
    state.SkipWithError("an enemy of the crowd went away");
  } else if (timed.hitFrames == 0) {
    state.SkipWithError("the heroine never hit the crowd in the timed frames");
  }
}
// A fixed count of timed frames: the hit check needs a stretch of the fight,
// which the library's first one-frame trial run is not.
BENCHMARK(BM_FightFrame)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// 2,000 effects that live on (motes and sparkles drifting in view, markers
// pulsing) beside the crowd.
void BM_TickWorld2000Effects(benchmark::State& state) {
  if (!StartPlatform()) {
    state.SkipWithError("the headless platform did not start");
    return;
  }
  SetUpStage();
  int32_t present = KeepFighting(0);
  const int32_t kinds[4] = {FX_AMBIENT_MOTE, FX_FALLING_SPARKLE, FX_MAP_MARKER, FX_SEEK_POINT};
  for (int32_t i = 0; i < 2000; ++i) {
    float x = gCameraX + (i * 37) % 1280;
    float y = gCameraY + (i * 53) % 720;
    SpawnEffect(1, 0, x, y, kinds[i % 4], 0, kinds[i % 4] == FX_SEEK_POINT ? static_cast<int32_t>(x) : 1, -1, 1,
                static_cast<int32_t>(y));
  }
  int32_t frame = 0;
  for (auto _ : state) {
    TickWorld();
    // Motes and sparkles drift out by the culling: put them back in view.
    state.PauseTiming();
    for (int32_t s = 1; s < gLiveBound; ++s) {
      GameObject& o = gObjects[s];
      if (o.category == CAT_EFFECT) {
        o.posX = gCameraX + 640;
        o.posY = gCameraY + 360;
      }
    }
    present = std::min(present, KeepFighting(++frame));
    state.ResumeTiming();
  }
  int32_t living = 0;
  for (const GameObject& o : gObjects) {
    bool kind = o.type == kinds[0] || o.type == kinds[1] || o.type == kinds[2] || o.type == kinds[3];
    living += o.hp > 0 && o.category == CAT_EFFECT && kind ? 1 : 0;
  }
  state.counters["effects"] = living;
  state.counters["enemies"] = present;
  if (living != 2000 || present != kCrowd) state.SkipWithError("effects or enemies of the crowd went away");
}
BENCHMARK(BM_TickWorld2000Effects)->Unit(benchmark::kMicrosecond);

}  // namespace
