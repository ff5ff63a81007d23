// The stage scene, its HUD and overlays, and the game-over menu.
#pragma once

#include "combat/attacks.h"
#include "combat/boss.h"
#include "combat/items.h"
#include "combat/player.h"
#include "core/game.h"
#include "stage/blocks.h"
#include "stage/sequences.h"

// Stage frame state.
extern int32_t gFinalBattleWait;

void StageScene();
void SpawnBlockEnemies();
void UpdateSwordRelease();
void CountDownStatusTimers();
void CountDownBuffTimers();
void UpdateHealOverTime();
void UpdateCameraShake();
void CheckBlock01Events();

// HUD and overlays.
extern float gLifeShown;
extern float gBossLifeShown;
extern int32_t gLevelUpBannerFrame;
extern int32_t gSaveNoticeFrame;

void DrawHud();
void DrawLifeNumbers(int32_t position);
void DrawSyegaCount();
void DrawBossGauges();
void DrawDamageNumbers();
void DrawAreaNameBanner(int32_t banner, int32_t frame);
void DrawSyegaLevelUpBanner();
void DrawSaveNotice();
void DrawSpeechBalloon(int32_t entry, int32_t font);

// Game over and the restart at the save point.
extern int32_t gGameOverFrame;
extern int32_t gGameOverCursor;

// The home's wake-up event seen since the last restart.
extern int32_t gHomeEventSeen;

void GameOverMenu();
void RestartFromSave();

// The menus the stage scene hands its frames to, which the front end above
// defines (frontend/stage_menus.cpp): a table fixed at link time, so every
// program that links the game gets the same menus.
struct StageMenus {
  void (*updatePauseMenu)();
};
extern const StageMenus kStageMenus;
