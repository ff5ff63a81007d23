// Drawing helpers the town's sub-scenes, the world map and the ending share:
// the balloon colour, boxes with their shadow, centred texts and the footer.
#pragma once

#include <cstring>

#include "core/game.h"

namespace town {

inline unsigned int BalloonColor() { return GfxMakeColor(255, 241, 229); }

inline int32_t TextWidth(const char* text, int32_t font) {
  return GfxMeasureText(text, static_cast<int>(std::strlen(text)), font);
}

// Text whose middle stands at x.
inline void DrawTextCentred(int32_t x, int32_t y, const char* text, unsigned int color, int32_t font,
                            unsigned int edge) {
  GfxDrawText(x - TextWidth(text, font) / 2, y, text, color, font, edge);
}

// A box in the balloon colour with a black outline.
inline void DrawBalloonBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  GfxDrawRect(x1, y1, x2, y2, BalloonColor(), 1);
  GfxDrawRect(x1, y1, x2, y2, gColorBlack, 0);
}

// A black rectangle at half opacity: shadows and veils.
inline void DrawHalfBlack(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  GfxSetBlend(BLEND_ALPHA, 128);
  GfxDrawRect(x1, y1, x2, y2, gColorBlack, 1);
  GfxSetBlend(BLEND_NONE, 0);
}

// The footer plate centred at the bottom of the screen with its help text.
inline void DrawFooter(const char* text) {
  int w = 0, h = 0;
  GfxGetImageSize(gUiImages[1], &w, &h);
  GfxDrawImage(640 - w / 2, 710 - h, gUiImages[1], 1);
  GfxDrawText(140, 664, text, gColorBlack, gEdgeFonts[2], gColorWhite);
}

// Sine of whole degrees, any sign.
inline float SinDegrees(int32_t d) { return gSinTable[((d % 360) + 360) % 360]; }

}  // namespace town
