// Bosses: the shared framework (phase, rage, think skeleton, damage, defeat,
// victory), the eight behaviours and the two cut-ins that frame a fight.
#pragma once

#include <cstdint>

#include "combat/combat_common.h"
#include "core/game.h"

enum {
  BOSS_FOREST_DWELLER = 0,
  BOSS_RIVAL = 1,
  BOSS_FAIRY = 2,
  BOSS_ICE_FAIRY = 3,
  BOSS_SKY_DWELLER = 4,
  BOSS_MOUNTAIN_DWELLER = 5,
  BOSS_FINAL = 6,
  BOSS_FINAL_PHASE2 = 7,
};
enum { BOSS_TYPE_COUNT = 8, RAGE_GAUGE_MAX = 500, BOSS_DEFEAT_FRAMES = 60 };
enum { FINAL_BATTLE_NONE = 0, FINAL_BATTLE_WAITING = 1, FINAL_BATTLE_SECOND = 2 };

// One arena: the block, its boss, the story flag set on victory, the backdrop
// set, the treasure put back while the Syega is not owned (kind 0 = none),
// and the divisor of damage that fills the rage gauge.
struct ArenaInfo {
  int32_t block;
  int32_t bossType;
  int32_t storyFlag;
  int32_t backdropSet;
  int32_t treasureKind;
  int32_t treasureSyega;
  int32_t gaugeDivisor;
};
extern const ArenaInfo gArenas[7];
// The arena of a block, or nullptr.
const ArenaInfo* FindArena(int32_t block);

// The final battle's stage (FINAL_BATTLE_*), the special attack's cut-in
// under way, and the defeat under way.
extern int32_t gFinalBattleStage;
extern int32_t gBossSpecialActive;
extern int32_t gBossDefeated;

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

// One frame of the boss in `slot`, by its type.
void UpdateBoss(int32_t type, int32_t slot);
// The arena's backdrop set and the boss state, before the boss appears.
void PrepareBossArena(int32_t set);
void UpdateBossDefeat();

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

// The intro cut-in with the hp fill; it ends with BOSS_PHASE_FIGHT.
void RunBossIntroCutIn();
// The special attack's cut-in of a boss type.
void RunBossSpecialCutIn(int32_t bossType);
// The opponent row of the cut-in tables for an arena block (0 elsewhere).
int32_t BossCutInRow(int32_t block);

// The enemy projectiles that bosses release.
#include "combat/enemies.h"
