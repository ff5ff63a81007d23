// Stand-ins for systems the core, the stage and the title call before they
// exist. None changes an outcome: they draw nothing, spawn nothing and leave
// every state as it was. Each one is deleted when its own system is built.
#include "core/pending.h"
#include "frontend/title.h"

// Pause menu.
void UpdatePauseMenu() {}

// Title screens of the volume and button configuration, the block viewer and
// the battle minigame: each can only be left the way it was entered.
void UpdateVolumeMenu() {
  if (gActionHeld[ACT_CANCEL] == 1) gTitleState = TITLE_OPTIONS;
}
void UpdateButtonConfig() {
  if (gActionHeld[ACT_CANCEL] == 1) gTitleState = TITLE_OPTIONS;
}
void UpdateButtonCapture() {
  if (gKeyHeld[0x01] == 1) gTitleState = TITLE_BUTTON_CONFIG;
}
void UpdateBlockViewer() {}
void UpdateBattleIntro() {
  if (gActionHeld[ACT_CANCEL] == 1) gTitleState = TITLE_PRESS_BUTTON;
}
void UpdateBattleMinigame() {}

// Scripted stage sequences.
void DrawBossBackdrop() {}
void RunReleaseFinisher() {}
void RunBossGrabSequence() {}
void RunBossBarrageSequence() {}

// The heroine, hits and damage.
int32_t gComboStep;
int32_t gTalkActive;
int32_t gTalkPartner;
int32_t gGameOver;
void UpdatePlayer() {}
void ResolveHitsOnPlayer() {}

// Bosses.
int32_t gBossDefeated;
void UpdateBossDefeat() {}
void RunBossSpecialCutIn(int32_t) {}
