// Stand-ins for systems the core, the stage and the title call before they
// exist. None changes an outcome: they draw nothing, spawn nothing and leave
// every state as it was. Each one is deleted when its own system is built.
#include "core/pending.h"
#include "frontend/title.h"



// Scripted stage sequences.
void DrawBossBackdrop() {}
void RunReleaseFinisher() {}
void RunBossGrabSequence() {}
void RunBossBarrageSequence() {}

// Bosses.
int32_t gBossDefeated;
void UpdateBossDefeat() {}
void RunBossSpecialCutIn(int32_t) {}

