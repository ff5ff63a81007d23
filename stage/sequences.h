// The scripted stage sequences (the boss grab, the final boss's barrage, the
// sword-release finisher with its cut-in) and the animated boss-arena
// backdrops.
#pragma once

#include <cstdint>

#include "core/game.h"

void DrawBossBackdrop();
void RunReleaseFinisher();
void RunBossGrabSequence();
void RunBossBarrageSequence();

extern int32_t gFinisherFrame;
extern int32_t gFinisherFacing;
extern int32_t gCutInPicture;
extern int32_t gBackdropFrame;

void DrawFinisherCutIn(int32_t step);
