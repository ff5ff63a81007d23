// Stand-ins for systems the core, the stage and the title call before they
// exist. None changes an outcome: they draw nothing, spawn nothing and leave
// every state as it was. Each one is deleted when its own system is built.
#include <cstring>

#include "core/pending.h"
#include "frontend/title.h"

void UpdateWorldMapScene() {}
void UpdateEndingScene() {}

// Town: until its sub-scenes exist, every hand-over returns to the stage at
// once, so that a new game reaches the town street.
int32_t gTownScene;
int32_t gTownFrame;
int32_t gHomeEventSeen;
void UpdateTownScene() { gScene = SCENE_STAGE; }

// Pause menu.
int32_t gPauseOpen;
void UpdatePauseMenu() {}

// Title screens of the volume and button configuration, the block viewer and
// the battle minigame: each can only be left the way it was entered.
void UpdateVolumeMenu() {
  if (gActionHeld[ACT_CANCEL] == 1) gTitleState = TITLE_OPTIONS;
}
void UpdateButtonConfig() {
  if (gActionHeld[ACT_CANCEL] == 1) gTitleState = TITLE_OPTIONS;
}
void UpdateButtonCapture() {
  if (gKeyHeld[0x01] == 1) gTitleState = TITLE_BUTTON_CONFIG;
}
void UpdateBlockViewer() {}
void UpdateBattleIntro() {
  if (gActionHeld[ACT_CANCEL] == 1) gTitleState = TITLE_PRESS_BUTTON;
}
void UpdateBattleMinigame() {}

// Object pool: the reset the loader runs on every slot.
int32_t gLiveBound;
int32_t gFreeze;
int32_t gPlayerGlow;
float gCameraX;
float gCameraY;
float gZoom = 1.0f;

void ClearObject(int32_t slot) {
  if (slot < 0 || slot >= OBJECT_CAPACITY) return;
  GameObject& o = gObjects[slot];
  float x = o.posX, y = o.posY;
  int32_t blendMode = o.blendMode, onIce = o.onIce, placement = o.placement,
          guardTimer = o.guardTimer, noUpdate = o.noUpdate;
  int32_t status[8];
  std::memcpy(status, o.statusTimer, sizeof status);
  std::memset(&o, 0, sizeof o);
  o.brightR = o.brightG = o.brightB = 255;
  if (slot == 0) {
    o.posX = x;
    o.posY = y;
  }
  o.blendMode = blendMode;
  o.onIce = onIce;
  o.placement = placement;
  o.guardTimer = guardTimer;
  o.noUpdate = noUpdate;
  std::memcpy(o.statusTimer, status, sizeof status);
}

void ClearAllObjects() {
  for (int32_t slot = 0; slot < gObjectCapacity && slot < OBJECT_CAPACITY; ++slot) ClearObject(slot);
}
void SpawnObject(int32_t, float, float, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}
void SpawnEffect(int32_t, int32_t, float, float, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}
void TickWorld() {}
void DrawObjectLayer(int32_t) {}

int32_t GetTopDigitIndex(int32_t n) {
  int32_t power = 10000000;
  for (int32_t i = 7; i >= 1; --i, power /= 10) {
    if (n / power != 0) return i;
  }
  return 0;
}

int32_t GetDigit(int32_t n, int32_t i) {
  static int32_t digits[9];
  int32_t top = GetTopDigitIndex(n);
  digits[8] = top;
  int32_t r = n;
  int32_t power = 10000000;
  for (int32_t j = 7; j >= 0; --j, power /= 10) {
    if (j > top) {
      digits[j] = 16;
    } else {
      digits[j] = r / power;
      r -= power * digits[j];
    }
  }
  return i >= 0 && i < 9 ? digits[i] : 16;
}

// Blocks: a load only starts the visit's frame count and react.
int32_t gBlock;
int32_t gRegion;
int32_t gBlockLoaded;
int32_t gEntrySide;
int32_t gTransitionKind;
int32_t gShowAreaBanner;
void LoadBlock(int32_t) {
  extern int32_t gStageFrame;
  if (gBlock == 0) gRegion = 0;
  gStageFrame = 0;
  gReact = CurrentSlot().reactUnits;
}
void CheckBlockExits() {}
void UpdateBlockCamera() {}
void ApplyBlockTransition() {}
void DrawStageBackground(int32_t) {}
void DrawBlockPieces(int32_t, int32_t, int32_t) {}

// Scripted stage sequences.
int32_t gFinisherSequence;
int32_t gGrabSequence;
int32_t gBarrageSequence;
void DrawBossBackdrop() {}
void RunReleaseFinisher() {}
void RunBossGrabSequence() {}
void RunBossBarrageSequence() {}

// The heroine, hits and damage.
int32_t gReact;
int32_t gComboStep;
int32_t gSwordRelease;
int32_t gTalkActive;
int32_t gTalkPartner;
int32_t gGameOver;
void UpdatePlayer() {}
void ResolveHitsOnPlayer() {}

// Bosses.
int32_t gBossPhase;
int32_t gBossDefeated;
int32_t gFinalBattleStage;
int32_t gBossSlot;
int32_t gRageGauge;
void UpdateBossDefeat() {}
void RunBossSpecialCutIn(int32_t) {}

// Items: an empty catalogue (no item can be developed, so none is ever
// fully developed either).
ItemCatalog gItemCatalog;
int32_t gItemUseFrame;
int32_t gBuffActive[16];
int32_t gBuffTimers[16];
void BuildItemCatalog() {}
void UpdateItemUse() {}
