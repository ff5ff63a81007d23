// Bosses: the shared framework (phase, rage, think skeleton, damage, defeat,
// victory), the eight behaviours and the two cut-ins that frame a fight.
#pragma once

#include <cstdint>

#include "combat/combat_common.h"
#include "core/game.h"
#include "core/game_calls.h"

enum { BOSS_TYPE_COUNT = 8, RAGE_GAUGE_MAX = 500, BOSS_DEFEAT_FRAMES = 60 };

// Framework state.
extern int32_t gBossAttackThreshold;
extern int32_t gBossRoll;
extern int32_t gBossActionCount;
extern int32_t gBossDefeatFrames;
// Scratch values of single behaviours.
extern int32_t gBossScratch;
extern int32_t gBossBounceFrame;
extern int32_t gFinalLandFrames;

// The think values of one boss type.
struct BossThinkRule {
  int32_t threshold;
  int32_t moveWait;
  int32_t attackWait;
  int32_t moveStates;    // the move is 1 + SysRandom(moveStates - 1), or 1 when 1
  int32_t attackStates;  // the attack is 10 + SysRandom(attackStates - 1)
};
extern const BossThinkRule gBossThinkRules[BOSS_TYPE_COUNT];

// Guard points and hp are multiplied by these on the slot's difficulty.
int32_t BossGuardFactor(int32_t difficulty);
float BossHpFactor(int32_t difficulty);

int32_t RollBossAttack();
void AwardBossVictory();
// Every behaviour's opening: its threshold, the action count reset at stage
// frame 4. Then state 0 (think) and state 30 (rage start) of the skeleton;
// returns 1 when it ran one of those two states.
void BeginBossBehaviour(int32_t type);
int32_t RunBossCommonState(int32_t type, int32_t slot);

void UpdateBossForestDweller(int32_t slot);
void UpdateBossRival(int32_t slot);
void UpdateBossFairy(int32_t slot);
void UpdateBossIceFairy(int32_t slot);
void UpdateBossSkyDweller(int32_t slot);
void UpdateBossMountainDweller(int32_t slot);
void UpdateBossFinal(int32_t slot);
void UpdateBossFinalPhase2(int32_t slot);

// Cut-ins.
struct SpecialCutInLayout {
  int32_t charaX;
  int32_t charaY;
  int32_t textX[4];
  int32_t textY[4];
  int32_t spellX[2];
  int32_t spellY[2];
};

extern int32_t gIntroCutInFrame;
extern int32_t gIntroCutInIndex;
extern float gIntroHpFactor;
extern int32_t gSpecialCutInFrame;
extern int32_t gSpecialCutInTime;
extern SpecialCutInLayout gSpecialCutInLayout;

void RunBossIntroCutIn();
// The opponent row of the cut-in tables for an arena block (0 elsewhere).
int32_t BossCutInRow(int32_t block);

// The enemy projectiles that bosses release. The enemy header names them once
// it is part of the build; until then the same values stand here.
#if __has_include("combat/enemies.h")
#include "combat/enemies.h"
#else
enum {
  ENEMY_SHOT_STRAIGHT = 10,
  ENEMY_SHOT_HOMING = 18,
  ENEMY_SHOT_AIMED = 19,
  ENEMY_SHOT_CURVING = 21,
  ENEMY_SHOT_FALLING = 23,
};
#endif
