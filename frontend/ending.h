// The ending: the ending text of the slot's difficulty page by page, then
// the results screen; leaving it marks the slot cleared and returns to the
// title's press-button screen.
#pragma once

#include <cstdint>

enum { ENDING_TEXT = 0, ENDING_RESULTS = 1 };

extern int32_t gEndingState;
extern int32_t gEndingFrame;
extern int32_t gEndingPage;
extern int32_t gResultsFrame;
// 0 results background, 1 results frame, 2..5 difficulty badges, 6 glow.
extern int32_t gEndingImages[16];
// The picture above the text, by difficulty.
extern int32_t gEndingDifficultyImages[16];

void UpdateEndingScene();
