// The scripted stage sequences (the boss grab, the final boss's barrage, the
// sword-release finisher with its cut-in) and the animated boss-arena
// backdrops. The stage scene's entry points are declared with the other
// stage hooks in core/game_calls.h.
#pragma once

#include <cstdint>

#include "core/game.h"
#include "core/game_calls.h"

extern int32_t gFinisherFrame;
extern int32_t gFinisherFacing;
extern int32_t gCutInPicture;
extern int32_t gBackdropFrame;

void DrawFinisherCutIn(int32_t step);
