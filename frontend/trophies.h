// The eleven trophies: their checks, the completion trophy and the banner
// that announces each one in whatever scene runs.
#pragma once

#include "core/game.h"

enum {
  TROPHY_ENDING = 0,
  TROPHY_ENDING_HARD = 1,
  TROPHY_ENDING_LUNATIC = 2,
  TROPHY_FAST_CLEAR = 3,
  TROPHY_NO_DEATH = 4,
  TROPHY_NO_ITEMS = 5,
  TROPHY_KILLS = 6,
  TROPHY_SYEGA_MAX = 7,
  TROPHY_DEVELOP_MAX = 8,
  TROPHY_SYEGA_TOTAL = 9,
  TROPHY_ALL = 10,
  TROPHY_COUNT = 11,
};

extern const char* const gTrophyTexts[TROPHY_COUNT];
extern int32_t gTrophyJustWon[TROPHY_COUNT];
extern int32_t gTrophyQueue[TROPHY_COUNT];
extern int32_t gTrophyBannerFrame;

// Won flag, just-won flag, the trophy file, then the completion check; a
// trophy already won is left alone.
void AwardTrophy(int32_t t);
void CheckEndingTrophies();
void CheckKillTrophy();
void CheckSyegaTotalTrophy();
void CheckDevelopmentTrophy();
void CheckCompletionTrophy();
void UpdateTrophyPopup();
