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

// Pause menu and town.
void UpdatePauseMenu();
