// The boss conversation: the town sub-scene that draws the arena, runs the
// conversation before a fight, then the intro cut-in, and hands back to the
// stage when the fight begins.
#pragma once

#include <cstdint>

struct DialogueScript {
  char lines[32][4][256];
  int32_t side[32];  // -1 the heroine speaks, +1 the opponent
  int32_t pageCount;
};

extern DialogueScript gDialogueScript;
extern int32_t gDialoguePage;
extern int32_t gDialogueTurnFrames;
extern int32_t gDialogueEnded;
extern int32_t gBossPortrait;
extern int32_t gTalkHeroineOffset[2];
extern int32_t gTalkOpponentOffset[2];

void UpdateBossEncounter();
void UpdateBossTalk();
// Fills gDialogueScript with the script of block blockIndex + 5; other
// blocks leave it as it was.
void LoadBossConversation(int32_t blockIndex);

