// The eleven trophies' awards: the checks called where an achievement
// happens and the completion trophy. The won flags are the trophy file's
// (core/save.h); the banner that announces a new one is the front end's.
#pragma once

#include <cstdint>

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

// Set with a trophy's won flag; the banner clears it once shown.
extern int32_t gTrophyJustWon[TROPHY_COUNT];

// Won flag, just-won flag, the trophy file, then the completion check; a
// trophy already won is left alone.
void AwardTrophy(int32_t t);
void CheckEndingTrophies();
void CheckKillTrophy();
void CheckSyegaTotalTrophy();
void CheckCompletionTrophy();
