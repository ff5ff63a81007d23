// The full-screen fade that covers scene changes.
#include "core/game.h"

int32_t gFadeState;
int32_t gFadeCount;
int32_t gFadeSpeed;
int32_t gFadeAlpha;
int32_t gFadeColor;
int32_t gFadeAutoIn;

// Draws the cover each frame at an alpha of speed times frames so far, kept within 0..255. At
// speed 30 a fade out reaches full cover on its tenth frame: count 9 gives 270, which is held at
// 255.
void UpdateFade() {
  if (gFadeState == FADE_NONE) return;
  int32_t alpha;
  if (gFadeState == FADE_OUT) {
    alpha = gFadeSpeed * gFadeCount;
    if (alpha > 255) alpha = 255;
  } else {
    alpha = 255 - gFadeSpeed * gFadeCount;
    if (alpha < 0) alpha = 0;
  }
  gFadeAlpha = alpha;
  GfxSetBlend(BLEND_ALPHA, alpha);
  GfxDrawRect(0, 0, 1280, 720, static_cast<unsigned int>(gFadeColor), 1);
  GfxSetBlend(BLEND_NONE, 0);
  gFadeCount += 1;
  // With auto-in, a fade out turns into a fade in from count 0 once covered. Without it, the cover
  // holds at 255 until another fade is started.
  if (gFadeAutoIn == 1 && gFadeState == FADE_OUT) {
    if (gFadeAlpha == 255) {
      gFadeAutoIn = 0;
      gFadeCount = 0;
      gFadeState = FADE_IN;
    }
  } else if (gFadeState == FADE_IN && gFadeAlpha == 0) {
    gFadeState = FADE_NONE;
    gFadeCount = 0;
  }
}

void StartFadeOut(int32_t color) {
  gFadeState = FADE_OUT;
  gFadeCount = 0;
  gFadeSpeed = 30;
  gFadeColor = color;
  gFadeAutoIn = 0;
}

void StartFadeIn(int32_t speed) {
  gFadeState = FADE_IN;
  gFadeCount = 0;
  gFadeSpeed = speed;
  gFadeColor = 0;
  gFadeAutoIn = 0;
}

bool FadeOutComplete() { return gFadeState == FADE_OUT && gFadeAlpha == 255; }
