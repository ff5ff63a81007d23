// What the stage draws over the play field besides the HUD: boss gauges,
// damage numbers, the area-name and level-up banners, the saved notice and a
// townsperson's speech balloon.
#include <climits>
#include <cmath>
#include <cstring>

#include "combat/effects.h"
#include "combat/rewards.h"
#include "stage/stage.h"

// The trailing boss bar, as a fraction of the boss's full hp.
float gBossLifeShown;
// Starting at 3000 keeps the banner idle until a level-up request, since any frame of 300 or more
// draws nothing.
int32_t gLevelUpBannerFrame = 3000;
// Counts the saved notice's frames from 0 to 120, then is reset to 0.
int32_t gSaveNoticeFrame;

namespace {

// Boss faces by arena block.
struct ArenaFace {
  int32_t block;
  int32_t face;
};
// Blocks 5, 6 and 8 show faces 1, 3 and 4 by the boss gauge. Other blocks show no face.
const ArenaFace kArenaFaces[] = {{5, 1}, {6, 3}, {8, 4}};

void DrawRageGauge() {
  // This is the mirror of the sword gauge on the right, full at 500.
  float r = static_cast<float>(gRageGauge) / 500.0f;
  GfxDrawImageMirrored(951, 640, gStatusUiImages[3], 1);
  if (r == 1.0f) {
    GfxDrawImageMirrored(953, 642, gStatusUiImages[13], 1);
  } else {
    int empty = static_cast<int>(315 * (1.0f - r));
    // The fill grows from the right. At r = 0.5, the 157 px part taken from source x 157 is placed
    // at 1110, so it ends at 1267.
    GfxDrawImagePart(953 + empty, 642, empty, 0, static_cast<int>(315 * r), 11, gStatusUiImages[12], 1, 1);
  }
  GfxDrawImageMirrored(951, 640, gStatusUiImages[4], 1);
}

// The boss's life over the hp it fills to on the slot's difficulty.
float BossLifeRatio(const GameObject& boss) {
  // The full hp is the baseHp of frame 0 of the type's first animation. For example, a base of
  // 1000 on Hard fills at 1500, so 750 hp reads 0.5.
  int32_t type = boss.type >= 0 && boss.type < ANIM_TYPES ? boss.type : 0;
  float base = static_cast<float>(gAnimFrames[CAT_BOSS][type][0][0].baseHp);
  int32_t difficulty = CurrentSlot().difficulty;
  if (difficulty == DIFF_HARD) base *= 1.5f;
  if (difficulty == DIFF_LUNATIC) base *= 2.0f;
  if (base <= 0.0f) return 0.0f;
  return static_cast<float>(boss.hp) / base;
}

}  // namespace

void DrawBossGauges() {
  DrawRageGauge();
  // With an invalid boss slot the ratio is 0, and slot 0's object is used only for the anim test
  // below.
  bool validSlot = gBossSlot >= 0 && gBossSlot < OBJECT_CAPACITY;
  const GameObject& boss = gObjects[validSlot ? gBossSlot : 0];
  float b = validSlot ? BossLifeRatio(boss) : 0.0f;
  GfxDrawImage(645, 590, gStatusUiImages[10], 1);
  GfxDrawImagePart(644 + static_cast<int>(622 * (1.0f - gBossLifeShown)), 591,
                   static_cast<int>(624 * (1.0f - gBossLifeShown)), 0, static_cast<int>(622 * gBossLifeShown), 21,
                   gStatusUiLife[5], 1, 1);
  GfxDrawImagePart(644 + static_cast<int>(622 * (1.0f - b)), 591, static_cast<int>(622 * (1.0f - b)), 0,
                   static_cast<int>(622 * b), 21, gStatusUiLife[b >= 1.0f ? 4 : 3], 1, 1);
  GfxSetBrightness(255, 255, 255);
  GfxDrawImage(645, 570, gStatusUiImages[11], 1);
  // For the first 90 stage frames the trailing bar snaps to the live ratio. After that it sinks
  // 0.01 a frame, except while the boss's anim is 1.
  if (gStageFrame <= 90) {
    gBossLifeShown = b;
  } else if (boss.anim != 1 && gBossLifeShown > b) {
    gBossLifeShown -= 0.01f;
  }
  for (const ArenaFace& a : kArenaFaces) {
    if (a.block == gBlock) GfxDrawImageRotated(1012, 664, 1.0, 0.0, gStatusUiFaces[a.face], 1, 0);
  }
}

void DrawDamageNumbers() {
  for (int32_t s = 0; s < OBJECT_CAPACITY; ++s) {
    const GameObject& o = gObjects[s];
    if (o.category != CAT_EFFECT || o.type != FX_DAMAGE_NUMBER) continue;
    // Only the five digit sets exist; a negative value shows as 0.
    int32_t set = o.owner >= 0 && o.owner < 5 ? o.owner : 0;
    int32_t n = o.param > 0 ? o.param : 0;
    int32_t top = GetTopDigitIndex(n);
    int32_t d = top + 1;
    int32_t x = static_cast<int32_t>(o.posX - gCameraX);
    int32_t y = static_cast<int32_t>(o.posY - gCameraY) - 15;
    for (int32_t i = 0; i <= top; ++i) {
      int32_t digit = GetDigit(n, i);
      if (digit < 0 || digit > 9) continue;
      // The digits are centred on x, 18 px apart. With three digits, digits 0, 1 and 2 sit at
      // offsets 27, 9 and -9, taken from the set's own 16 entries.
      GfxDrawImage(x + 9 * (d - 2 * i), y, gNumberImages[16 * set + digit], 1);
    }
  }
}

void DrawAreaNameBanner(int32_t banner, int32_t f) {
  // By frame f, the line widens 5 px a frame, the bar grows 1 px a frame, the emblem reaches full
  // scale at 10, and the name slides 64 px while fading in. After 240 everything fades out at
  // alpha 4*(304 - f), which reaches 0 at 304.
  if (f > 240) GfxSetBlend(BLEND_ALPHA, (304 - f) * 4);
  GfxDrawImagePart(16, 28, 0, 0, 5 * f, 39, gAreaNameImages[1], 1, 0);
  GfxDrawImagePart(32, 34, 0, 0, 17, f, gAreaNameImages[2], 1, 0);
  GfxDrawImageRotated(38, 40, f < 10 ? 0.1 * f : 1.0, 0.0, gAreaNameImages[0], 1, 0);
  // A banner index outside 0..7 draws image 0.
  int32_t name = banner >= 0 && banner < 8 ? gAreaNameTexts[banner] : 0;
  if (f < 64) {
    GfxSetBlend(BLEND_ALPHA, 4 * f);
    GfxDrawImage(139 - f, 75, name, 1);
  } else {
    GfxDrawImage(75, 75, name, 1);
  }
  GfxSetBlend(BLEND_NONE, 0);
}

void DrawSyegaLevelUpBanner() {
  int32_t& f = gLevelUpBannerFrame;
  // A request restarts the banner at frame 0. While idle, the counter keeps counting but stops at
  // INT32_MAX.
  if (gSyegaLevelUpRequest == 1) {
    f = 0;
    gSyegaLevelUpRequest = 0;
  } else if (f >= 300) {
    if (f < INT32_MAX) f += 1;
    return;
  }
  const SaveSlot& slot = CurrentSlot();
  int32_t e = slot.equippedSyega >= 0 && slot.equippedSyega < SYEGA_TYPES ? slot.equippedSyega : 0;
  // The caption of the level just reached; none before the first level-up.
  int32_t row = slot.syegaLevel[e] - 1;
  const char* caption = row >= 0 && row < SYEGA_LEVEL_ROWS ? gSyegaRewardCaptions[e][row] : "";
  int32_t w = GfxMeasureText(caption, static_cast<int>(std::strlen(caption)), gEdgeFonts[5]);

  GfxSetBlend(BLEND_ALPHA, 128);
  // The half-alpha band widens 128 px a frame and covers the screen by f = 10. After 240 it slides
  // off to the right, gone by 250.
  if (f < 240) {
    GfxDrawImageStretched(0, 40, 128 * f, 164, gUiImages[11], 1);
  } else {
    GfxDrawImageStretched(128 * (f - 240), 40, 1280, 164, gUiImages[11], 1);
  }
  GfxSetBlend(BLEND_NONE, 0);
  if (f <= 10) {
    // The plate slides in from 1340 to 60 over 10 frames. After 240 it leaves to the left: -68 at
    // f = 241, then 128 px further each frame.
    GfxDrawImage(1340 - 128 * f, 40, gUiImages[12], 1);
  } else if (f <= 240) {
    GfxDrawImage(60, 40, gUiImages[12], 1);
  } else {
    GfxDrawImage(30780 - 128 * f, 40, gUiImages[12], 1);
  }
  if (f >= 6 && f <= 9) {
    GfxDrawImageRotated(640, 102, 0.2 * (f - 5), 0.0, gUiImages[13], 1, 0);
  } else if (f >= 10 && f <= 240) {
    GfxDrawImageRotated(640, 102, 1.0, 0.0, gUiImages[13], 1, 0);
  } else if (f > 240) {
    // The alpha is 235 at f = 241 and drops 20 a frame while the picture rises 1 px a frame.
    GfxSetBlend(BLEND_ALPHA, 5055 - 20 * f);
    GfxDrawImageRotated(640, 342 - f, 1.0, 0.0, gUiImages[13], 1, 0);
    GfxSetBlend(BLEND_NONE, 0);
  }
  int32_t x;
  if (f <= 10) {
    // Entering, 2330 - 128f reaches the resting x 1050 at f = 10, both less half the caption's
    // width.
    x = 2330 - w / 2 - 128 * f;
  } else if (f <= 240) {
    x = 1050 - w / 2;
  } else {
    x = 128 * f - 28390 - w / 2;
  }
  // The caption colour comes from the Syega index; indexes past the colour table get black.
  uint32_t colour = e < SYEGA_CAPTION_COLOURS ? gSyegaCaptionColours[e] : gColorBlack;
  GfxDrawText(x, 80, caption, colour, gEdgeFonts[5], gColorWhite);

  f += 1;
  // On the frame the counter reaches 300, if Syega 1 is equipped with a stored level of 5 and
  // event flag 8 is clear, the scene switches to the second town tips.
  if (f == 300 && slot.syegaLevel[e] + 1 == 6 && e == 1 && slot.eventFlags[8] == 0) {
    gScene = SCENE_TOWN;
    gTownScene = TOWN_TIPS_2;
  }
}

void DrawSaveNotice() {
  int32_t t = gSaveNoticeFrame;
  // Over its 120 frames the notice fades in to 128 by frame 32 while sliding 30 px left to 1025,
  // then holds. From frame 90 it fades out at 4*(122 - t) and slides back right.
  int32_t alpha = t < 32 ? 4 * t : (t >= 90 ? 4 * (122 - t) : 128);
  GfxSetBlend(BLEND_ALPHA, alpha);
  int32_t x = t < 30 ? 1055 - t : (t >= 90 ? 1115 - t : 1025);
  GfxDrawImage(x, 40, gUiImages[18], 1);
  GfxSetBlend(BLEND_NONE, 0);
  gSaveNoticeFrame += 1;
  if (gSaveNoticeFrame >= 120) {
    gSaveNoticeFrame = 0;
    gSaveNotice = 0;
  }
}

void DrawSpeechBalloon(int32_t entry, int32_t font) {
  if (entry < 0 || entry >= TOWN_TALK_ENTRIES) return;
  if (gTalkPartner < 0 || gTalkPartner >= OBJECT_CAPACITY) return;
  const char(*lines)[256] = gTownTalk[entry];
  int32_t n = 0;
  while (n < 4 && lines[n][0] != '\0') ++n;
  int32_t w = 0;
  for (int32_t i = 0; i < n; ++i) {
    int32_t width = GfxMeasureText(lines[i], static_cast<int>(strnlen(lines[i], 256)), font);
    if (width > w) w = width;
  }
  const GameObject& partner = gObjects[gTalkPartner];
  // The box runs from X - w - 20 to X + 20, so it is centred on the partner's screen x. Its bottom
  // sits 120 px above them, and it grows upward by 35 px per extra line.
  int32_t X = static_cast<int32_t>(static_cast<float>(w / 2) + partner.posX - gCameraX);
  int32_t Y = static_cast<int32_t>(partner.posY - 120.0f - gCameraY);
  int32_t H = 35 * (n - 1);
  int32_t sx = static_cast<int32_t>(partner.posX - gCameraX);
  int32_t sy = static_cast<int32_t>(partner.posY - gCameraY);

  GfxSetBlend(BLEND_ALPHA, 128);
  // A half-alpha black copy, offset 10 px right and down, serves as the box's shadow.
  GfxDrawRect(X - w - 10, Y - 46 - H + 10, X + 30, Y + 10, gColorBlack, 1);
  GfxSetBlend(BLEND_NONE, 0);
  GfxDrawRect(X - w - 20, Y - 46 - H, X + 20, Y, GfxMakeColor(255, 241, 229), 1);
  GfxDrawRect(X - w - 20, Y - 46 - H, X + 20, Y, gColorBlack, 0);
  GfxSetBrightness(0, 0, 0);
  GfxSetBlend(BLEND_ALPHA, 128);
  // The tail image is turned by pi. A half-alpha black copy is drawn first, then the tail itself
  // 10 px up and left of it.
  GfxDrawImageRotated(sx - 70, sy - 112, 1.0, kFloatPi, gUiImages[2], 1, 0);
  GfxSetBrightness(255, 255, 255);
  GfxSetBlend(BLEND_NONE, 0);
  GfxDrawImageRotated(sx - 80, sy - 122, 1.0, kFloatPi, gUiImages[2], 1, 0);
  for (int32_t i = 0; i < n; ++i) {
    GfxDrawText(X - w, Y - 38 + 35 * i - H, lines[i], gColorWhite, font, gColorBlack);
  }
}
