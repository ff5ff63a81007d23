// The screen fade: its state, the frame step, and the helpers that start one.
#pragma once

#include <cstdint>

enum { FADE_NONE = 0, FADE_OUT = 1, FADE_IN = 2 };

extern int32_t gFadeState;
extern int32_t gFadeCount;
extern int32_t gFadeSpeed;
extern int32_t gFadeAlpha;
extern int32_t gFadeColor;
extern int32_t gFadeAutoIn;

void UpdateFade();
// A fade out to `color` (0, black, unless given) at speed 30 that holds at
// full cover.
void StartFadeOut(int32_t color = 0);
// A fade in from black at `speed`.
void StartFadeIn(int32_t speed);
bool FadeOutComplete();
