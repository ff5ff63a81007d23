// Declarations of systems that other branches are still building (the object
// engine, blocks, the heroine and combat, bosses, items, the pause menu, the
// town). Names and types are those the systems will carry; core/pending.cpp
// holds stand-ins that change no outcome. Each line goes when its system lands.
#pragma once

#include "core/game.h"

// Scripted stage sequences.
void DrawBossBackdrop();
void RunReleaseFinisher();
void RunBossGrabSequence();
void RunBossBarrageSequence();

// The heroine, hits and damage (effect kinds come with core/game.h).
#include "combat/attacks.h"
#include "combat/player.h"

// Bosses.
enum { FINAL_BATTLE_NONE = 0, FINAL_BATTLE_WAITING = 1, FINAL_BATTLE_SECOND = 2 };
extern int32_t gBossDefeated;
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
extern int32_t gBuffTimers[16];
void UpdateItemUse();

// Pause menu and town.
enum { TOWN_SHOP = 1, TOWN_HOME_EVENT = 4, TOWN_TIPS_1 = 1007, TOWN_TIPS_2 = 1008,
       TOWN_RETREAT_TALK = 1016 };
extern int32_t gHomeEventSeen;
void UpdatePauseMenu();
