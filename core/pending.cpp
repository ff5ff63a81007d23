// Stand-ins for systems the core, the stage and the title call before they
// exist. None changes an outcome: they draw nothing, spawn nothing and leave
// every state as it was. Each one is deleted when its own system is built.
#include "core/pending.h"
#include "frontend/title.h"

void UpdateWorldMapScene() {}
void UpdateEndingScene() {}

// Town: until its sub-scenes exist, every hand-over returns to the stage at
// once, so that a new game reaches the town street.
int32_t gHomeEventSeen;
void UpdateTownScene() { gScene = SCENE_STAGE; }

// Scripted stage sequences.
void DrawBossBackdrop() {}
void RunReleaseFinisher() {}
void RunBossGrabSequence() {}
void RunBossBarrageSequence() {}

// Bosses.
int32_t gBossDefeated;
void UpdateBossDefeat() {}
void RunBossSpecialCutIn(int32_t) {}

// Items: an empty catalogue (no item can be developed, so none is ever
// fully developed either).
ItemCatalog gItemCatalog;
int32_t gBuffTimers[16];
void BuildItemCatalog() {}
void UpdateItemUse() {}
