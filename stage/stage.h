// The stage scene, its HUD and overlays, and the game-over menu.
#pragma once

#include "core/game.h"
#include "core/game_calls.h"

// Stage frame state.
extern int32_t gStageFrame;
extern int32_t gCameraShake;
extern int32_t gHealActive;
extern int32_t gHealRemaining;
extern int32_t gFinalBattleWait;
extern int32_t gTownDoor;

void StageScene();
void SpawnBlockEnemies();
void UpdateSwordRelease();
void CountDownStatusTimers();
void CountDownBuffTimers();
void UpdateHealOverTime();
void UpdateCameraShake();
int32_t FindDoorUnderPlayer();
void CheckBlock01Events();

// HUD and overlays.
extern float gLifeShown;
extern float gBossLifeShown;
extern int32_t gLevelUpBannerFrame;
extern int32_t gSyegaLevelUpRequest;
extern int32_t gSaveNotice;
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

void GameOverMenu();
void RestartFromSave();
