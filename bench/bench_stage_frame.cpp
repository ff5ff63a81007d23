// Whole main-loop passes of the game on the demo content, headless: the
// message pump and RunFramePass (scene, drawing, input, fade, pacing and the
// present). Block 0: a new game's heroine standing in the town street while
// its townsfolk come and go. The first arena (block 5): the fight against its boss with
// the backdrop, the boss thinking and attacking, the heroine slashing it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "archive/archive.h"
#include "combat/attacks.h"
#include "core/game.h"
#include "game/frame_loop.h"
#include "platform/internal.h"
#include "stage/stage.h"

namespace {

// The game as GameMain starts it, loaded as the boot scene loads it, with a
// scratch save folder.
class LoadedGame {
 public:
  LoadedGame() {
    char pattern[] = "/tmp/lanterns_bench_stage_XXXXXX";
    if (mkdtemp(pattern) == nullptr) return;
    saves_ = pattern;
    setenv("XDG_DATA_HOME", saves_.c_str(), 1);
    if (SysGetLocalAppDataPath(gLocalAppData, sizeof gLocalAppData) != 0) return;
    // The game works in a folder of links to the content, so that its
    // SaveData.lnk lands there and not in the build's content folder.
    std::filesystem::path content = std::filesystem::path(LANTERNS_BUILD_DIR) / "content";
    std::filesystem::path work = std::filesystem::path(saves_) / "work";
    std::error_code error;
    std::filesystem::create_directory(work, error);
    for (const char* entry : {"img", "img.mgd"}) std::filesystem::create_symlink(content / entry, work / entry, error);
    if (SysSetCurrentDir(work.c_str()) != 0) return;
    PlatformSetHeadless(true);
    SetArchiveExtension("mgd");
    SetArchiveKey(LANTERNS_ARCHIVE_KEY);
    SysUseStreamModule(&gArchiveStreamModule);
    SysSetRunInBackground(1);
    GfxSetScreenMode(1280, 720, 32, 60);
    if (SysInit() != 0) return;
    started_ = true;
    GfxSetRenderTarget(SCREEN_BACK);
    gBgmEnabled = 1;
    CreateFonts();
    InitSavePaths();
    ReadButtonConfig();
    ReadVolume();
    ReadTrophies();
    LoadLogoLetters();
    LoadAllResources();
    gResourcesLoaded = 1;
    ready_ = gAnimFrames[CAT_PLAYER][0][0][0].image > 0 && gBlockAnimes[0][0].image > 0;
  }
  ~LoadedGame() {
    if (started_) SysShutdown();
    if (!saves_.empty()) std::filesystem::remove_all(saves_);
  }
  bool ready() const { return ready_; }

 private:
  std::string saves_;
  bool started_ = false;
  bool ready_ = false;
};

bool GameLoaded() {
  static LoadedGame game;
  return game.ready();
}

// One main-loop pass; false when the game asked to end.
bool Frame() { return SysPumpMessages() == 0 && RunFramePass() == 0; }

// A button the bench holds for the next pass (the pass's own poll found no
// keys): its hold counter counts on, as the poll counts a held key.
void Hold(int32_t action, bool down) { gActionHeld[action] = down ? gActionHeld[action] + 1 : 0; }

struct Population {
  int32_t enemies = 0;
  int32_t bosses = 0;
  int32_t effects = 0;
};

Population CountPopulation() {
  Population p;
  for (const GameObject& o : gObjects) {
    if (o.hp <= 0) continue;
    if (o.category == CAT_ENEMY) ++p.enemies;
    if (o.category == CAT_BOSS) ++p.bosses;
    if (o.category == CAT_EFFECT) ++p.effects;
  }
  return p;
}

bool HeroineInStage(int32_t block) {
  return gScene == SCENE_STAGE && gBlock == block && gObjects[0].category == CAT_PLAYER && gObjects[0].hp > 0;
}

// Every run plays the same: the same slot and the same random numbers.
void NewGameSlot() {
  SysSeedRandom(0);
  gCurrentSlot = 0;
  ResetSaveSlot(0);
  CurrentSlot().inUse = 1;
  CurrentSlot().difficulty = DIFF_NORMAL;
}

void BM_Block0Frame(benchmark::State& state) {
  if (!GameLoaded()) {
    state.SkipWithError("the demo content did not load (is the build's content made?)");
    return;
  }
  NewGameSlot();
  gScene = SCENE_STAGE;
  RestartFromSave();
  // Past the area-name banner's 300 frames: the street as it is played.
  for (int32_t i = 0; i < 320; ++i) Frame();
  const Population start = CountPopulation();
  if (!HeroineInStage(0) || start.enemies == 0) {
    state.SkipWithError("a new game did not stand in block 0 among its townsfolk");
    return;
  }
  const int32_t firstStageFrame = gStageFrame;
  for (auto _ : state) {
    if (!Frame()) break;
  }
  const Population end = CountPopulation();
  if (!HeroineInStage(0) || gStageFrame - firstStageFrame != state.iterations()) {
    state.SkipWithError("the heroine left the street, or the stage stood still");
  }
  state.counters["townsfolk"] = end.enemies;
  state.counters["effects"] = end.effects;
}
BENCHMARK(BM_Block0Frame)->Unit(benchmark::kMicrosecond);

// The heroine walks up to the boss and slashes a combo every 12 frames; both
// are kept from dying so the fight goes on for as long as the bench runs.
void FightPass(int32_t frame) {
  GameObject& heroine = gObjects[0];
  const GameObject& boss = gObjects[gBossSlot];
  float dx = boss.posX - heroine.posX;
  bool far = dx > 160.0f || dx < -160.0f;
  Hold(ACT_RIGHT, far && dx > 0.0f);
  Hold(ACT_LEFT, far && dx < 0.0f);
  gActionHeld[ACT_ATTACK] = !far && frame % 12 == 0 ? 1 : 0;
  SaveSlot& slot = CurrentSlot();
  slot.life = slot.maxLife;
  heroine.hp = slot.maxLife;
}

bool BossFighting() {
  return HeroineInStage(5) && gBossPhase == BOSS_PHASE_FIGHT && gBossSlot > 0 && gBossSlot < OBJECT_CAPACITY &&
         gObjects[gBossSlot].category == CAT_BOSS && gObjects[gBossSlot].hp > 0 && gBossDefeated == 0;
}

// What the frames of the fight showed; the boss is healed after each, so the
// fight never ends.
struct BossTally {
  int32_t bossSlot;
  int32_t fullHp;
  int64_t frames = 0;
  int64_t effects = 0;
  int64_t attacking = 0;  // frames with the boss in an attack state
  int64_t hits = 0;       // frames in which the heroine wounded it

  void Count() {
    GameObject& boss = gObjects[bossSlot];
    ++frames;
    effects += CountPopulation().effects;
    attacking += boss.state >= 10 ? 1 : 0;
    if (boss.hp < fullHp) {
      ++hits;
      boss.hp = fullHp;
    }
  }
};

void BM_BossFightFrame(benchmark::State& state) {
  if (!GameLoaded()) {
    state.SkipWithError("the demo content did not load (is the build's content made?)");
    return;
  }
  NewGameSlot();
  gBlock = 5;
  gRegion = 1;
  gEntrySide = ENTRY_LEFT;
  gBlockLoaded = 0;
  gBossPhase = BOSS_PHASE_NONE;  // a fight of an earlier run is over
  gFadeState = FADE_NONE;
  gScene = SCENE_STAGE;
  // The arena hands over to the conversation: a held cancel turns its pages,
  // then the intro cut-in fills the boss's hp and the fight starts.
  for (int32_t i = 0; i < 2000 && !BossFighting(); ++i) {
    if (!Frame()) break;
    Hold(ACT_CANCEL, true);
  }
  Hold(ACT_CANCEL, false);
  if (!BossFighting()) {
    state.SkipWithError("the first arena's fight did not start");
    return;
  }
  BossTally warmUp{gBossSlot, gObjects[gBossSlot].hp};
  int32_t frame = 0;
  for (; frame < 240; ++frame) {  // close in and start the exchange
    FightPass(frame);
    Frame();
    warmUp.Count();
  }
  BossTally timed = warmUp;
  timed.frames = timed.effects = timed.attacking = timed.hits = 0;
  for (auto _ : state) {
    FightPass(frame++);
    if (!Frame()) break;
    state.PauseTiming();
    timed.Count();
    state.ResumeTiming();
  }
  const Population end = CountPopulation();
  if (!BossFighting() || gBossSlot != timed.bossSlot || end.bosses != 1) {
    state.SkipWithError("the fight ended or the boss changed");
  } else if (timed.attacking == 0 || timed.hits == 0) {
    state.SkipWithError("the boss never attacked or the heroine never hit it in the timed frames");
  }
  const double frames = static_cast<double>(timed.frames);
  state.counters["effects"] = static_cast<double>(timed.effects) / frames;
  state.counters["bossAttackingFrames"] = static_cast<double>(timed.attacking) / frames;
  state.counters["hitFrames"] = static_cast<double>(timed.hits) / frames;
}
// A fixed count of timed frames: the checks need a stretch of the fight long
// enough for the boss to attack, which the library's first one-frame trial
// run is not.
BENCHMARK(BM_BossFightFrame)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
