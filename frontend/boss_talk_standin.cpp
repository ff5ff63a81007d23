// Stand-in for the boss intro cut-in until the boss cut-ins are built: the
// fight begins at once. Delete this file when RunBossIntroCutIn exists.
#include "core/game.h"
#include "frontend/boss_talk.h"

void RunBossIntroCutIn() { gBossPhase = BOSS_PHASE_FIGHT; }
