// The two sound helpers and the banner that names a music track as it starts.
#include <cstring>

#include "core/game.h"

// Sound effect handles by effect number; PlaySe plays only numbers 0 to 63 and ignores any other.
int32_t gSeHandles[64];
int32_t gBgmHandles[32];

// The track the banner names, or -1 when no banner is running: at start and after each banner's
// 150 frames.
int32_t gBgmBannerIndex = -1;
int32_t gBgmBannerFrame;
char gBgmTitles[10][256];

namespace {

const char* const kBgmTitles[10] = {
    "♪ 灯りのともる街",   "♪ 風渡る草原",     "♪ 翠の森の奥へ",   "♪ 凍てつく雪原",
    "♪ 決戦の刻",         "♪ 静かなる洞窟",   "♪ 夕暮れの帰り道", "♪ 星降る祭壇",
    "♪ 迷いの灯籠",       "♪ 旅の終わりに",
};

}  // namespace

void PlaySe(int32_t n) {
  if (n < 0 || n >= 64) return;
  SndPlay(gSeHandles[n], PLAY_BACKGROUND, 1);
}

// Every one of the 32 handles is stopped first, so at most one track loops; an index outside 0 to
// 31 only stops the music, and the banner still starts for it.
void PlayBgm(int32_t i) {
  for (int32_t handle : gBgmHandles) SndStop(handle);
  if (i >= 0 && i < 32) SndPlay(gBgmHandles[i], PLAY_LOOP, 1);
  gBgmBannerIndex = i;
  gBgmBannerFrame = 0;
}

void StartBgm(int32_t i) {
  if (gBgmEnabled == 1) {
    PlayBgm(i);
    return;
  }
  gBgmBannerIndex = i;
  gBgmBannerFrame = 0;
}

void DrawBgmBanner() {
  int32_t n = gBgmBannerFrame;
  // The titles are copied again on each banner's first frame; strncpy stops one byte short, so the
  // last byte of each row stays zero.
  if (n == 0) {
    for (int i = 0; i < 10; ++i) {
      std::strncpy(gBgmTitles[i], kBgmTitles[i], sizeof gBgmTitles[i] - 1);
    }
  }
  // Fades in, holds and fades out: alpha is 8n for frames 0 to 31 (0 to 248), and 1215 - 8n from
  // frame 120, which is 255 at 120 and 23 at 149.
  if (n < 32) {
    GfxSetBlend(BLEND_ALPHA, 8 * n);
  } else if (n < 120) {
    GfxSetBlend(BLEND_NONE, 0);
  } else {
    GfxSetBlend(BLEND_ALPHA, 1215 - 8 * n);
  }
  // Only the ten built-in tracks have a title; any other index shows none.
  const char* title = gBgmBannerIndex >= 0 && gBgmBannerIndex < 10 ? gBgmTitles[gBgmBannerIndex] : "";
  int32_t w = GfxMeasureText(title, static_cast<int>(std::strlen(title)), gEdgeFonts[1]);
  int32_t x;
  // The title drifts one pixel left per frame while fading in and out, and holds still between:
  // 1271 - w at frame 29, 1270 - w for frames 30 to 119, then 1270 - w again at frame 120.
  if (n < 30) {
    x = 1300 - n - w;
  } else if (n < 120) {
    x = 1270 - w;
  } else {
    x = 1390 - n - w;
  }
  GfxDrawText(x, 10, title, gColorWhite, gEdgeFonts[1], gColorBlack);
  GfxSetBlend(BLEND_NONE, 0);
  gBgmBannerFrame += 1;
  // After frame 149 the banner ends and the index goes back to -1.
  if (gBgmBannerFrame >= 150) {
    gBgmBannerFrame = 0;
    gBgmBannerIndex = -1;
  }
}
