// Sound effects, music tracks and the banner naming the track that starts.
#pragma once

#include <cstdint>

extern int32_t gSeHandles[64];
extern int32_t gBgmHandles[32];

extern int32_t gBgmBannerIndex;
extern int32_t gBgmBannerFrame;
extern char gBgmTitles[10][256];

void PlaySe(int32_t n);
void PlayBgm(int32_t i);
// Stops every track and loops track i from its start when music is on; the
// banner names the track either way.
void StartBgm(int32_t i);
void DrawBgmBanner();
