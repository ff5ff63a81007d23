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

// Items: an empty catalogue (no item can be developed, so none is ever
// fully developed either).
ItemCatalog gItemCatalog;
int32_t gBuffTimers[16];
void BuildItemCatalog() {}
void UpdateItemUse() {}
