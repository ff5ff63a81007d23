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

// The heroine, hits and damage.
extern int32_t gComboStep;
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
enum { FINAL_BATTLE_NONE = 0, FINAL_BATTLE_WAITING = 1, FINAL_BATTLE_SECOND = 2 };
extern int32_t gBossDefeated;
void UpdateBossDefeat();
void RunBossSpecialCutIn(int32_t bossType);

// Pause menu and town.
void UpdatePauseMenu();
