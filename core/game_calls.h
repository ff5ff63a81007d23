// Functions and names that the core, the stage and the front end call across
// folders and that have no header of their own: the scripted stage
// sequences, the boss defeat and special cut-in, the pause menu's entry, and
// the heroine's headers.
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
