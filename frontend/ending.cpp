// The ending text and the results screen with its timed reveal.
#include "frontend/ending.h"

#include <cstdio>

#include "stage/stage.h"
#include "frontend/title.h"
#include "frontend/town_draw.h"
#include "frontend/trophies.h"

int32_t gEndingState;
int32_t gEndingFrame;
int32_t gEndingPage;
int32_t gResultsFrame;
int32_t gEndingImages[16];
int32_t gEndingDifficultyImages[16];

using namespace town;

namespace {

constexpr int32_t kPromptFrame = 361;  // the results accept decide from here

// Clamps the slot's difficulty so it can safely index the per-difficulty pictures and the ending
// text.
int32_t Difficulty() {
  int32_t d = CurrentSlot().difficulty;
  return d >= DIFF_EASY && d <= DIFF_LUNATIC ? d : DIFF_EASY;
}

void StopAllBgm() {
  for (int32_t handle : gBgmHandles) SndStop(handle);
}

// Stops every track first so only the new one plays. It also restarts the banner that names the
// track.
void StartLoopedBgm(int32_t track) {
  StopAllBgm();
  SndPlay(gBgmHandles[track], PLAY_LOOP, 1);
  gBgmBannerIndex = track;
  gBgmBannerFrame = 0;
}

void LoadEndingImages() {
  char path[64];
  // An entry of 0 means not loaded yet. Entry 0 guards the whole set, so the pictures load once. A
  // failed load stores -1 and stops the loop; later entries stay 0.
  if (gEndingImages[0] == 0) {
    // Up to and including the first missing picture.
    for (int32_t i = 0; i < 16; ++i) {
      std::snprintf(path, sizeof path, "img/ed/%02d.png", i);
      gEndingImages[i] = GfxLoadImage(path);
      if (gEndingImages[i] == -1) break;
    }
  }
  int32_t d = Difficulty();
  // Only the difficulty picture in use is loaded, and only the first time it is needed.
  if (gEndingDifficultyImages[d] == 0) {
    std::snprintf(path, sizeof path, "img/ed/img/%02d.png", d);
    gEndingDifficultyImages[d] = GfxLoadImage(path);
  }
}

void SetUpEnding() {
  ClearAllObjects();
  StartLoopedBgm(6);
  LoadEndingImages();
}

// A line the table marks as blank starts with the digit 0.
bool BlankLine(const char* line) { return line[0] == '0'; }

void DrawEndingText() {
  int32_t d = Difficulty();
  int32_t page = gEndingPage >= 0 && gEndingPage < 16 ? gEndingPage : 0;
  GfxDrawImage(240, 20, gEndingDifficultyImages[d], 1);
  // The widest of the four lines sets one left edge, so the lines start at the same x and are
  // centred as a block on 640. Up to four lines are drawn at y 520, 560, 600 and 640, stopping at
  // the first line marked blank.
  int32_t w = 0;
  for (int32_t line = 0; line < 4; ++line) {
    int32_t lw = TextWidth(gEndingText[d][page][line], gEdgeFonts[2]);
    if (lw > w) w = lw;
  }
  for (int32_t line = 0, y = 520; y < 680; ++line, y += 40) {
    const char* text = gEndingText[d][page][line];
    if (BlankLine(text)) break;
    GfxDrawText(640 - w / 2, y, text, gColorWhite, gEdgeFonts[2], gColorBlack);
  }
  // A white cover fades out over the first 64 frames: alpha 255 at frame 0, falling 4 per frame to
  // 3 at frame 63.
  if (gEndingFrame < 64) {
    GfxSetBlend(BLEND_ALPHA, 255 - 4 * gEndingFrame);
    GfxDrawRect(0, 0, 1280, 720, gColorWhite, 1);
    GfxSetBlend(BLEND_NONE, 0);
  }
}

void UpdateEndingText() {
  DrawEndingText();
  gEndingFrame += 1;
  // Decide is ignored until the fade is done. A page counts as present when its first line is not
  // empty.
  if (gEndingFrame >= 65 && Pressed(ACT_DECIDE)) {
    PlaySe(4);
    int32_t d = Difficulty();
    int32_t next = gEndingPage + 1;
    // The last of the sixteen pages always ends the text.
    if (next >= 0 && next < 16 && gEndingText[d][next][0][0] != '\0') {
      gEndingPage = next;
    } else {
      StartFadeOut();
    }
  }
  // Once the fade-out ends, the screen switches to results. SysWaitMs blocks for two seconds
  // before the results music and fade-in start.
  if (FadeOutComplete()) {
    gEndingState = ENDING_RESULTS;
    SysWaitMs(2000);
    StartLoopedBgm(9);
    StartFadeIn(5);
  }
}

// While v is below `until` only the part left of r shows.
void Reveal(int32_t v, int32_t r, int32_t until) {
  if (v < until) {
    GfxSetClipRect(0, 0, r, 720);
  } else {
    GfxResetClipRect();
  }
}

void DrawBadge(int32_t v) {
  int32_t badge = gEndingImages[2 + Difficulty()];
  // The badge is hidden until frame 80. It then shrinks from scale 1.8 at frame 81 to 1.0 at frame
  // 85, jitters 2 pixels each way on alternate frames up to frame 93, and then stays still.
  if (v <= 80) return;
  if (v <= 85) {
    GfxDrawImageRotated(470, 160, 2.0 - 0.2 * (v - 80), 0.0, badge, 1, 0);
  } else if (v <= 93) {
    bool odd = v % 2 == 1;
    GfxDrawImageRotated(odd ? 472 : 468, odd ? 162 : 158, 1.0, 0.0, badge, 1, 0);
  } else {
    GfxDrawImageRotated(470, 160, 1.0, 0.0, badge, 1, 0);
  }
}

void DrawRecords(int32_t v) {
  const SaveSlot& slot = CurrentSlot();
  char values[5][32];
  int32_t frames = slot.playFrames > 0 ? slot.playFrames : 0;
  // Converts frames at 60 per second, with 216000 frames to the hour. For example, 225000 frames
  // gives 01:02:30.
  std::snprintf(values[0], sizeof values[0], "%02d:%02d:%02d", frames / 216000, frames / 3600 % 60,
                frames / 60 % 60);
  std::snprintf(values[1], sizeof values[1], "%d回", slot.timesDamaged);
  std::snprintf(values[2], sizeof values[2], "%d", slot.damageTaken);
  std::snprintf(values[3], sizeof values[3], "%d回", slot.deaths);
  std::snprintf(values[4], sizeof values[4], "%d回", slot.itemUses);
  static const char* const kLabels[5] = {"クリアタイム", "ダメージ回数", "累計ダメージ", "死亡回数", "アイテム使用回数"};
  static const int32_t kRevealEnd[5] = {220, 220, 220, 220, 230};
  for (int32_t row = 0; row < 5; ++row) {
    // Each row's clip edge is 500 pixels behind the row above. Row 0 starts to show after frame
    // 116, and each later row about 17 frames after the one before. The clip is dropped from frame
    // 220, or 230 for the last row.
    Reveal(v, 30 * v - 3500 - 500 * row, kRevealEnd[row]);
    GfxDrawText(100, 250 + 50 * row, kLabels[row], gColorWhite, gEdgeFonts[4], gColorBlack);
    GfxDrawText(440, 250 + 50 * row, values[row], gColorWhite, gEdgeFonts[4], gColorBlack);
  }
  GfxResetClipRect();
}

void DrawOwnedSyega(int32_t v) {
  const SaveSlot& slot = CurrentSlot();
  const int32_t* digits = gNumberImages + 64;  // the item-level digit set
  for (int32_t i = 0; i < 4; ++i) {
    int32_t level = slot.syegaLevel[i + 1];
    // Icon i appears at frame 221 + 5 * i. Only on that exact frame does it also spawn a sparkle.
    // The effect takes world coordinates, so the camera position is added to the screen position.
    if (level == -1 || v < 221 + 5 * i) continue;
    int32_t x = 130 + 150 * i;
    if (v == 221 + 5 * i) SpawnEffect(1, 0, gCameraX + x, gCameraY + 580.0f, FX_SPARKLE, 0, 0, -1, 1, i);
    GfxDrawImageRotated(x, 580, 1.0, 0.0, gSyegaIcons[i + 1], 1, 0);
    // Shows level + 1 with a floor of 0. Values of 10 and above are drawn as two digits: tens at x
    // + 50, units at x + 75.
    int32_t shown = level + 1 > 0 ? level + 1 : 0;
    if (shown < 10) {
      GfxDrawImageRotated(190 + 150 * i, 580, 1.0, 0.0, digits[shown], 1, 0);
    } else {
      GfxDrawImageRotated(180 + 150 * i, 580, 1.0, 0.0, digits[shown / 10 % 10], 1, 0);
      GfxDrawImageRotated(205 + 150 * i, 580, 1.0, 0.0, digits[shown % 10], 1, 0);
    }
  }
}

void DrawResults() {
  int32_t v = gResultsFrame;
  GfxDrawImageStretched(0, 0, 1280, 720, gEndingImages[0], 0);
  GfxDrawImage(200, 0, gEndingImages[1], 1);
  // The heading begins to show at frame 11 (right edge 20 * v - 200). The "難易度" label begins at
  // frame 41 and is fully shown from frame 80.
  Reveal(v, 20 * v - 200, 40);
  GfxDrawImage(80, 60, gUiImages[34], 1);
  Reveal(v, 20 * v - 800, 80);
  GfxDrawText(100, 150, "難易度", gColorWhite, gEdgeFonts[6], gColorBlack);
  GfxResetClipRect();
  DrawBadge(v);
  DrawRecords(v);
  DrawOwnedSyega(v);

  Reveal(v, 30 * v - 5500, 230);
  GfxDrawImage(560, 370, gEndingImages[6], 1);
  // The additive glow follows the sine of 2v degrees and is clamped at 0. For half of each
  // 180-frame cycle it adds nothing.
  float glow = SinDegrees(2 * v) * 128.0f;
  GfxSetBlend(BLEND_ADD, glow > 0.0f ? static_cast<int>(glow) : 0);
  GfxDrawImage(560, 370, gEndingImages[6], 1);
  GfxSetBlend(BLEND_NONE, 0);
  GfxResetClipRect();

  if (v >= kPromptFrame) {
    const char* prompt = "決定ボタンを押してください";
    // (sine + 1) * 96 runs from 0 to 192, so the prompt's alpha swings between 255 and 63.
    GfxSetBlend(BLEND_ALPHA, 255 - static_cast<int>((SinDegrees(2 * v - 600) + 1.0f) * 96.0f));
    GfxDrawText(1260 - TextWidth(prompt, gEdgeFonts[2]), 670, prompt, gColorWhite, gEdgeFonts[2], gColorBlack);
    GfxSetBlend(BLEND_NONE, 0);
  }
  // The world ticks before the two object layers are drawn, so the sparkles spawned above move and
  // fade.
  TickWorld();
  DrawObjectLayer(0);
  DrawObjectLayer(1);
}

void LeaveResults() {
  // Resets every ending counter, so the next visit starts again at frame 0 and SetUpEnding runs.
  SaveSlot& slot = CurrentSlot();
  slot.cleared = 1;
  WriteSaveData(gCurrentSlot);  // a failure is reported on the overlay
  StartFadeIn(30);
  gScene = SCENE_TITLE;
  gTitleState = TITLE_PRESS_BUTTON;
  gActionHeld[ACT_DECIDE] = 200;  // the held press does not act on the title
  gEndingFrame = 0;
  gEndingPage = 0;
  gResultsFrame = 0;
  gEndingState = ENDING_TEXT;
  StopAllBgm();
}

void UpdateResults() {
  // The results are drawn over the last ending text page, which stays underneath.
  DrawEndingText();
  gResultsFrame += 1;
  DrawResults();
  if (gResultsFrame >= kPromptFrame && Pressed(ACT_DECIDE)) {
    StartFadeOut();
    PlaySe(15);
    // The trophies are checked here, before LeaveResults marks the slot as cleared.
    CheckEndingTrophies();
  }
  if (FadeOutComplete()) LeaveResults();
}

}  // namespace

void UpdateEndingScene() {
  if (gEndingState == ENDING_TEXT) {
    // A frame count of 0 means the ending has just begun. LeaveResults sets it back to 0 for the
    // next time.
    if (gEndingFrame == 0) SetUpEnding();
    UpdateEndingText();
  } else {
    UpdateResults();
  }
}
