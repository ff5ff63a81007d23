// The action stage: one frame in its fixed order, and the small per-frame
// services it calls (enemy spawning, sword release, timers, heal, shake).
#include "stage/stage.h"

#include "combat/enemies.h"
#include "combat/effects.h"

int32_t gFinalBattleWait;

namespace {

// Area-name banner of each region; region 7 shows none.
const int32_t kRegionBanner[8] = {0, 1, 2, 3, 2, 5, 5, -1};

bool ValidSlot(int32_t slot) { return slot >= 0 && slot < OBJECT_CAPACITY; }

void SpawnPlacement(int32_t i) {
  EnemyPlacement& p = gEnemyPlacements[i];
  SpawnObject(1, static_cast<float>(p.posX), static_cast<float>(p.posY), CAT_ENEMY, p.enemyType, i, 0, -1, 0);
  p.spawnState = 1;
}

// Whether an enemy spawned from placement p would stand inside the window
// the enemy update keeps enemies in. The ring reaches 100 px beyond that
// window and a group's members may lie anywhere, and the enemy stands half
// a box beyond its placement, so a spawn outside it would be removed in the
// same tick, and marked defeated for the rest of the visit before it was
// ever seen.
bool SpawnsInsideDespawnWindow(const EnemyPlacement& p) {
  const AnimFrame& f = AnimRecord(CAT_ENEMY, p.enemyType, 0, 0);
  float x = static_cast<float>(p.posX) + static_cast<float>(f.boxWidth / 2) - gCameraX;
  float y = static_cast<float>(p.posY) + static_cast<float>(f.boxHeight / 2) - gCameraY;
  return x >= ENEMY_CULL_LEFT && x <= ENEMY_CULL_RIGHT && y >= ENEMY_CULL_TOP && y <= ENEMY_CULL_BOTTOM;
}

// Region 2 pulses a full-screen layer, region 3 drifts clouds through the
// world, region 4 zooms a layer with the view.
void DrawRegionForeground() {
  if (gRegion == 2) {
    GfxSetBlend(BLEND_ALPHA, static_cast<int>((gSinTable[gStageFrame % 360] + 1.0f) * 128.0f));
    GfxDrawImage(0, 0, gRegionBackgrounds[3], 1);
    GfxSetBlend(BLEND_NONE, 0);
  } else if (gRegion == 3) {
    int w = 0, h = 0;
    GfxGetImageSize(gRegionBackgrounds[3], &w, &h);
    for (int k = 0; k < 6; ++k) {
      float x = 1280.0f - gCameraX - static_cast<float>(gStageFrame / 2) + 3000.0f * k;
      if (x + w < 0.0f || x >= 1280.0f) continue;  // nothing of it would show
      GfxDrawImage(static_cast<int>(x), 600 - static_cast<int>(gCameraY), gRegionBackgrounds[3], 1);
    }
  } else if (gRegion == 4) {
    float z = gZoom;
    GfxDrawImageStretched(640 - static_cast<int>(640 * z), 360 - static_cast<int>(360 * z),
                          640 + static_cast<int>(640 * z), 360 + static_cast<int>(360 * z),
                          gRegionBackgrounds[1], 1);
  }
}

void DrawStageLayers() {
  int32_t cx = static_cast<int32_t>(gCameraX);
  int32_t cy = static_cast<int32_t>(gCameraY);
  DrawStageBackground(gRegion);
  DrawObjectLayer(-2);
  if (!(gFinalBattleStage >= 2 && gBossPhase > 2)) {
    DrawBlockPieces(cx, cy, 0);
    DrawBlockPieces(cx, cy, 1);
  }
  // The second final boss's backdrop lies behind the object layers, every
  // other boss's in front of them.
  if (gBossPhase > 1 && gFinalBattleStage >= 2) {
    DrawBossBackdrop();
    DrawBossGauges();
  }
  DrawObjectLayer(-1);
  DrawObjectLayer(0);
  if (gBossPhase > 1 && gFinalBattleStage == 0) {
    DrawBossBackdrop();
    DrawBossGauges();
  }
  DrawDamageNumbers();

  if (gShowAreaBanner == 1 && gStageFrame < 300) {
    if (gRegion >= 0 && gRegion < 8 && kRegionBanner[gRegion] >= 0) {
      DrawAreaNameBanner(kRegionBanner[gRegion], gStageFrame);
    }
    if (gStageFrame == 299) gShowAreaBanner = 0;
  }
  DrawBlockPieces(cx, cy, 2);
  DrawRegionForeground();
  if (gBossPhase > 1) DrawBossGauges();

  DrawHud();
  DrawObjectLayer(1);
  DrawSyegaLevelUpBanner();
  RunBossSpecialCutIn(ValidSlot(gBossSlot) ? gObjects[gBossSlot].type : 0);
  if (gTalkActive == 1 && ValidSlot(gTalkPartner)) {
    DrawSpeechBalloon(gObjects[gTalkPartner].placement, gEdgeFonts[2]);
  }
}

// The last arena's second boss, 300 counted frames after the first falls.
void UpdateFinalBattleWait() {
  if (gPauseOpen != 0 || gItemUseFrame != 0 || gFinalBattleStage != FINAL_BATTLE_WAITING) return;
  gBossPhase = BOSS_PHASE_TALK;
  gFinalBattleWait += 1;
  if (gFinalBattleWait <= 300) return;
  gFinalBattleWait = 0;
  gTownScene = TOWN_BOSS_TALK;
  gTownFrame = 0;
  gScene = SCENE_TOWN;

  float x = gCameraX + 1080.0f;
  // The slot the spawn takes: the first free one from 1.
  int32_t slot = 1;
  while (slot < gObjectCapacity - 1 && gObjects[slot].hp != 0) ++slot;
  SpawnObject(1, x, 794.0f, CAT_BOSS, BOSS_FINAL_PHASE2, 0, 0, -1, 0);
  if (slot < gObjectCapacity && gObjects[slot].category == CAT_BOSS &&
      gObjects[slot].type == BOSS_FINAL_PHASE2) {
    gObjects[slot].hp = 1;  // the intro fills it
    gRageGauge = 0;
    gBossSlot = slot;
  }
  SpawnEffect(1, 0, x, 794.0f, FX_SHINE, 0, 0, -1, 1, 0);
  StartBgm(8);
  GameObject& player = gObjects[0];
  player.velX = 0.0f;
  player.state = PS_STAND;
  player.stateTimer = -1;
  gFinalBattleStage = FINAL_BATTLE_SECOND;
}

}  // namespace

void StageScene() {
  if (gBlockLoaded == 0) {
    LoadBlock(gEntrySide);
    gBlockLoaded = 1;
  }
  if (gStageFrame > 2 && gGameOver == 0 && gBossDefeated == 0 && gPauseOpen == 0 && gFadeState == 0 &&
      gItemUseFrame == 0) {
    UpdatePlayer();
  }
  UpdateSwordRelease();
  CheckBlock01Events();
  if (gFinisherSequence == 0) SpawnBlockEnemies();
  CheckBlockExits();
  UpdateBlockCamera();
  if (gPauseOpen == 0) {
    TickWorld();
    CountDownStatusTimers();
    CountDownBuffTimers();
  }
  if (gFadeAlpha == 255 && gFadeState == FADE_OUT) ApplyBlockTransition();
  if (gCameraShake > 0) UpdateCameraShake();

  DrawStageLayers();

  if (gPauseOpen == 0) {
    gStageFrame += 1;
  } else {
    kStageMenus.updatePauseMenu();
  }
  if (gSaveNotice == 1) DrawSaveNotice();
  if (gBossDefeated > 0) UpdateBossDefeat();
  UpdateHealOverTime();
  UpdateItemUse();
  if (gFinisherSequence > 0) RunReleaseFinisher();
  if (gGrabSequence >= 1 && gPauseOpen == 0) RunBossGrabSequence();
  if (gBarrageSequence >= 1 && gPauseOpen == 0) RunBossBarrageSequence();
  if (gGameOver == 1) {
    GameOverMenu();
  } else {
    ResolveHitsOnPlayer();
  }
  UpdateFinalBattleWait();
}

void SpawnBlockEnemies() {
  int32_t count = gEnemyPlacementCount;
  if (count > ENEMY_PLACEMENT_CAPACITY) count = ENEMY_PLACEMENT_CAPACITY;
  for (int32_t i = 0; i < count; ++i) {
    EnemyPlacement& p = gEnemyPlacements[i];
    if (p.spawnState != 0) continue;
    float dx = static_cast<float>(p.posX) - gCameraX;
    float dy = static_cast<float>(p.posY) - gCameraY;
    bool inView = dx > 0.0f && dx < 1280.0f && dy > 0.0f && dy < 720.0f;
    bool inRing = dx > -400.0f && dx < 1680.0f && dy > -100.0f && dy < 920.0f &&
                  (dx <= -200.0f || dx >= 1480.0f || dy <= 0.0f || dy >= 720.0f);
    if (!((inRing && SpawnsInsideDespawnWindow(p)) || (gStageFrame == 1 && inView))) continue;
    SpawnPlacement(i);
    if (p.group == 0) continue;
    // The whole group comes with it, whatever its members' states, and the
    // scan ends for this frame. A member whose enemy would stand outside the
    // despawn window keeps its state instead of being removed in this tick:
    // a waiting one comes with the group once the ring brings it inside.
    for (int32_t j = 0; j < count; ++j) {
      const EnemyPlacement& member = gEnemyPlacements[j];
      if (j != i && member.group == p.group && SpawnsInsideDespawnWindow(member)) SpawnPlacement(j);
    }
    return;
  }
}

void UpdateSwordRelease() {
  if (gSwordRelease == 0 || gPauseOpen != 0) return;
  SaveSlot& slot = CurrentSlot();
  slot.tracePoints -= 1;
  slot.releaseFrames += 1;
  int32_t cure = slot.releaseAbility[RELEASE_STATUS_CURE];
  if (cure > 8) cure = 8;
  for (int32_t i = 0; i < cure; ++i) gObjects[0].statusTimer[i] = 0;
  int32_t heal = slot.releaseAbility[RELEASE_HEAL];
  if (gStageFrame % 60 == 0 && heal > 0) {
    gHealRemaining = 60 * heal;
    gHealActive = 1;
  }
  if (slot.tracePoints < 0) {
    slot.tracePoints = 0;
    gSwordRelease = 0;
  }
}

void UpdateHealOverTime() {
  if (gHealRemaining <= 0) {
    gHealActive = 0;
    return;
  }
  GameObject& player = gObjects[0];
  for (int i = 0; i < 4; ++i) player.statusTimer[i] = 0;
  SaveSlot& slot = CurrentSlot();
  if (player.category == CAT_PLAYER && player.hp < slot.maxLife) {
    int32_t step = slot.maxLife / 100;
    player.hp += step;
    gHealRemaining -= step;
    gPlayerGlow = 1;
    if (player.stateTimer % 3 == 0) {
      SpawnEffect(1, 0, player.posX, player.posY + 20.0f - static_cast<float>(SysRandom(40)), FX_PUFF, 0, 0, -1,
                  1, 1);
      SndPlay(gSeHandles[36], PLAY_BACKGROUND, 1);
    }
    if (player.stateTimer % 20 == 0) {
      SpawnEffect(1, 0, player.posX, player.posY + 20.0f - static_cast<float>(SysRandom(40)), FX_SPARKLE, 0, 0,
                  -1, 1, 2);
    }
    slot.life += step;
    if (player.hp > slot.maxLife) {
      player.hp = slot.maxLife;
      slot.life = slot.maxLife;
    }
  }
  if (gHealRemaining <= 0) {
    gHealActive = 0;
    gHealRemaining = 0;
    WriteSaveData(gCurrentSlot);
  }
}

void CountDownStatusTimers() {
  if (gFreeze != 0) return;
  int32_t bound = gLiveBound < OBJECT_CAPACITY ? gLiveBound : OBJECT_CAPACITY;
  for (int32_t s = 0; s < bound; ++s) {
    GameObject& o = gObjects[s];
    if (o.hp <= 0 || (o.category != CAT_PLAYER && o.category != CAT_ENEMY)) continue;
    for (int32_t& timer : o.statusTimer) {
      if (timer > 0) timer -= 1;
    }
  }
}

void CountDownBuffTimers() {
  int32_t f = gStageFrame;
  const GameObject& player = gObjects[0];
  for (int32_t i = 0; i < 16; ++i) {
    if (i == 1 || gBuffActive[i] != 1) continue;  // the warp flag ends with the block load
    gBuffTimers[i] -= 1;
    if (gBuffTimers[i] <= 0) {
      gBuffActive[i] = 0;
      gBuffTimers[i] = 0;
    }
    if (i == ITEM_MULTI_HIT && f % 6 == 0) {
      SpawnEffect(1, 0, player.posX, player.posY, FX_MULTI_HIT_TRAIL, 0, 1, -1, 1, 0);
    } else if (i == ITEM_TRACE_BOOST && f % 12 == 0) {
      SpawnEffect(1, 0, player.posX, player.posY, FX_SHINE, 0, 2 + (f / 12) % 2, -1, 1, 0);
    }
  }
}

void UpdateCameraShake() {
  if (gCameraShake == 1) {
    gCameraX -= 15.0f;
    gCameraShake = 2;
  } else if (gCameraShake == 2) {
    gCameraX += 15.0f;
    gCameraShake = 3;
  } else {
    gCameraShake = 0;
  }
}

void CheckBlock01Events() {
  if (gBlock != 1) return;
  const SaveSlot& slot = CurrentSlot();
  if (gStageFrame > 60 && slot.eventFlags[7] == 0 && slot.syegaLevel[1] + 1 > 0) {
    gScene = SCENE_TOWN;
    gTownScene = TOWN_TIPS_1;
  }
  if (slot.defeatCount[7] > 2 && slot.eventFlags[16] == 0) {
    gScene = SCENE_TOWN;
    gTownScene = TOWN_RETREAT_TALK;
  }
}
