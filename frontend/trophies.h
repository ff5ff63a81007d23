// The eleven trophies' texts, the development check and the banner that
// announces each new trophy in whatever scene runs; the awards are the
// core's (core/trophies.h).
#pragma once

#include "core/game.h"

extern const char* const gTrophyTexts[TROPHY_COUNT];
extern int32_t gTrophyQueue[TROPHY_COUNT];
extern int32_t gTrophyBannerFrame;

// Awarded once the first four items are fully developed.
void CheckDevelopmentTrophy();
void UpdateTrophyPopup();
