// Declarations of systems that other branches are still building (the object
// engine, blocks, the heroine and combat, bosses, items, the pause menu, the
// town). Names and types are those the systems will carry; core/pending.cpp
// holds stand-ins that change no outcome. Each line goes when its system lands.
#pragma once

#include "core/game.h"

// Object pool, world tick, drawing helpers.
void SpawnObject(int32_t start, float x, float y, int32_t category, int32_t type, int32_t anim,
                 int32_t param, int32_t owner, int32_t centred);
void SpawnEffect(int32_t start, int32_t graphics, float x, float y, int32_t kind, int32_t size,
                 int32_t param, int32_t owner, int32_t centred, int32_t param2);
void ClearAllObjects();
void TickWorld();
void DrawObjectLayer(int32_t layer);
int32_t GetTopDigitIndex(int32_t n);
int32_t GetDigit(int32_t n, int32_t i);
extern int32_t gLiveBound;
extern int32_t gFreeze;
extern int32_t gPlayerGlow;
extern float gCameraX;
extern float gCameraY;
extern float gZoom;

// Blocks, backgrounds and the scripted stage sequences.
enum { ENTRY_LEFT = 0, ENTRY_RIGHT = 1 };
enum { TRANSITION_MAP = 0, TRANSITION_TOWN = 1, TRANSITION_BLOCK = 2, TRANSITION_ENDING = 4 };
extern int32_t gBlock;
extern int32_t gRegion;
extern int32_t gBlockLoaded;
extern int32_t gEntrySide;
extern int32_t gTransitionKind;
extern int32_t gShowAreaBanner;
void LoadBlock(int32_t side);
void CheckBlockExits();
void UpdateBlockCamera();
void ApplyBlockTransition();
void DrawStageBackground(int32_t region);
void DrawBlockPieces(int32_t cameraX, int32_t cameraY, int32_t layer);
extern int32_t gFinisherSequence;
extern int32_t gGrabSequence;
extern int32_t gBarrageSequence;
void DrawBossBackdrop();
void RunReleaseFinisher();
void RunBossGrabSequence();
void RunBossBarrageSequence();

// The heroine, hits and damage.
enum { PS_STAND = 0 };
extern int32_t gReact;
extern int32_t gComboStep;
extern int32_t gSwordRelease;
extern int32_t gTalkActive;
extern int32_t gTalkPartner;
extern int32_t gGameOver;
enum { RELEASE_STATUS_CURE = 5, RELEASE_HEAL = 6 };
void UpdatePlayer();
void ResolveHitsOnPlayer();

// Effect kinds the stage spawns and draws.
enum {
  FX_DAMAGE_NUMBER = 0,
  FX_PUFF = 20,
  FX_SHINE = 43,
  FX_MULTI_HIT_TRAIL = 95,
  FX_SPARKLE = 117,
};

// Bosses.
enum { BOSS_FINAL_PHASE2 = 7 };
enum { BOSS_PHASE_NONE = 0, BOSS_PHASE_TALK = 1, BOSS_PHASE_INTRO = 2, BOSS_PHASE_FIGHT = 3 };
enum { FINAL_BATTLE_NONE = 0, FINAL_BATTLE_WAITING = 1, FINAL_BATTLE_SECOND = 2 };
extern int32_t gBossPhase;
extern int32_t gBossDefeated;
extern int32_t gFinalBattleStage;
extern int32_t gBossSlot;
extern int32_t gRageGauge;
void UpdateBossDefeat();
void RunBossSpecialCutIn(int32_t bossType);

// Items and their buffs.
enum { ITEM_MULTI_HIT = 2, ITEM_TRACE_BOOST = 4, ITEM_COUNT = 8 };
struct ItemCatalog {
  char name[16][256];
  char effectText[16][16][256];
  int32_t requirementType[16][16][8];
  int32_t requirementCount[16][16][8];
  int32_t price[16][16];
  int32_t maxLevel[16];
};
extern ItemCatalog gItemCatalog;
extern int32_t gItemUseFrame;
extern int32_t gBuffActive[16];
extern int32_t gBuffTimers[16];
void UpdateItemUse();

// Pause menu and town.
enum { TOWN_SHOP = 1, TOWN_BOSS_TALK = 2, TOWN_HOME_EVENT = 4, TOWN_TIPS_1 = 1007, TOWN_TIPS_2 = 1008,
       TOWN_RETREAT_TALK = 1016 };
extern int32_t gPauseOpen;
extern int32_t gTownScene;
extern int32_t gTownFrame;
extern int32_t gHomeEventSeen;
void UpdatePauseMenu();
