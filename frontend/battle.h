// The turn-based battle screen inside the title scene: a party of four, two
// enemies, action gauges, a command window and two scripted attacks. No
// screen leads to it.
#pragma once

#include "frontend/title.h"

enum {
  BATTLE_SETUP = 0,
  BATTLE_WAIT = 1,
  BATTLE_COMMAND = 2,
  BATTLE_TARGET = 3,
  BATTLE_ACTION = 4,
};

enum { BATTLE_PARTY = 4 };
constexpr float BATTLE_GAUGE_FULL = 1000.0f;  // a full gauge (gauges are floats)

extern int32_t gBattleState;
extern int32_t gBattleFrame;
extern int32_t gBattleActive;
extern int32_t gBattleCommand;
extern int32_t gBattleTarget;
extern int32_t gBattleHomeX[BATTLE_PARTY];
extern int32_t gRpgImages[32];

void FindNextReadyBattler();
