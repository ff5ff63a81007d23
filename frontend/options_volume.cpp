// The title's volume screen: choose the BGM or SE row, adjust it with left
// and right, and write both settings files on leaving.
#include <cstdio>

#include "frontend/menu_screen.h"
#include "frontend/options.h"

// Runs the title's volume screen. With `adjusting` at 0, up and down choose among the BGM row, the
// SE row and the way back. Decide on a volume row enters adjusting, where left and right step that
// volume through StepVolume, and decide or cancel return to choosing. Leaving from the back row or
// with cancel writes both the button and the volume files.
VolumeScreenState gVolumeScreen;

namespace {

// Indexed by the row, then by whether a volume is being adjusted.
const char* const kVolumeFooters[3][2] = {
    {"○ボタンを押すと、BGMの音量を調整できます", "← →で、BGMの音量を調整できます"},
    {"○ボタンを押すと、SEの音量を調整できます", "← →、SEの音量を調整できます"},
    {"オプションメニューにもどります", "オプションメニューにもどります"},
};

void LeaveVolumeScreen(int32_t se) {
  LeaveScreen(gVolumeScreen, TITLE_OPTIONS);
  WriteButtonConfig();
  WriteVolume();
  PlaySe(se);
}

void UpdateVolumeInput() {
  VolumeScreenState& s = gVolumeScreen;
  if (s.adjusting == 0) {
    if ((Pressed(ACT_DECIDE) && s.cursor == 2) || Pressed(ACT_CANCEL)) {
      // Decide gives sound 4 and cancel sound 3; both are consumed whichever left.
      LeaveVolumeScreen(Pressed(ACT_DECIDE) ? 4 : 3);
      Consume(ACT_DECIDE);
      Consume(ACT_CANCEL);
    } else if (Pressed(ACT_DECIDE)) {
      // Row 0 becomes 1 (BGM) and row 1 becomes 2 (SE); row 2 was handled above.
      s.adjusting = s.cursor + 1;
      PlaySe(4);
      Consume(ACT_DECIDE);
    } else {
      MoveCursor(s, 2);
    }
    return;
  }
  if (Pressed(ACT_DECIDE) || Pressed(ACT_CANCEL)) {
    s.adjusting = 0;
    PlaySe(4);
    Consume(ACT_DECIDE);
    Consume(ACT_CANCEL);
    return;
  }
  int32_t kind = s.adjusting - 1;
  // Holding both sides steps down and back up on the same frame.
  if (RepeatsValue(gActionHeld[ACT_LEFT])) StepVolume(kind, -1);
  if (RepeatsValue(gActionHeld[ACT_RIGHT])) StepVolume(kind, 1);
}

void DrawVolumePercent(int32_t y, int32_t volume) {
  char text[16];
  std::snprintf(text, sizeof text, "%3d%%", volume);
  GfxDrawText(345, y, text, gColorWhite, gEdgeFonts[3], gColorBlack);
}

}  // namespace

void StepVolume(int32_t kind, int32_t delta) {
  // A reference, so the clamped value is stored in gVolume. At 100 a step of +1 gives 101, clamped
  // back to 100, yet the level is reapplied and the sound still plays.
  int32_t& volume = kind == 0 ? gVolume.bgmVolume : gVolume.seVolume;
  volume += delta;
  if (volume < 0) volume = 0;
  if (volume > 100) volume = 100;
  int level = PlatformVolume(volume);
  if (kind == 0) {
    for (int32_t handle : gBgmHandles) SndSetVolume(level, handle);
  } else {
    for (int32_t handle : gSeHandles) SndSetVolume(level, handle);
  }
  PlaySe(2);
}

void DrawVolumeSlider(int32_t x, int32_t y, int32_t height, int32_t volume) {
  GfxDrawRect(x, y, x + 400, y + height, gColorBlack, 1);
  GfxDrawRect(x, y, x + 400, y + height, gColorWhite, 0);
  // Four pixels per step spans the 400-px bar: volume 50 puts the knob at x + 200.
  GfxDrawCircle(x + 4 * volume, y + 4, 10, gColorWhite, 1);
}

void UpdateVolumeMenu() {
  VolumeScreenState& s = gVolumeScreen;
  if (s.entered == 0) {
    s.entered = 1;
    s.cursor = 0;
  }
  UpdateVolumeInput();

  DrawMenuBand(true);
  for (int32_t i = 0; i < 3; ++i) DrawMenuRow(i, s.cursor, s.framesSinceMove, 6);
  DrawVolumePercent(86, gVolume.bgmVolume);
  DrawVolumePercent(146, gVolume.seVolume);
  if (s.adjusting == 1 || s.adjusting == 2) {
    // A half-transparent blue band, 52 px tall, marks the row being adjusted.
    int32_t top = s.adjusting == 1 ? 75 : 135;
    GfxSetBlend(BLEND_ALPHA, 128);
    GfxDrawRect(0, top, 1280, top + 52, gColorBlue, 1);
    GfxSetBlend(BLEND_NONE, 0);
  }
  DrawVolumeSlider(465, 98, 8, gVolume.bgmVolume);
  DrawVolumeSlider(465, 158, 8, gVolume.seVolume);
  int32_t row = s.cursor >= 0 && s.cursor < 3 ? s.cursor : 0;
  DrawFooter(kVolumeFooters[row][s.adjusting != 0 ? 1 : 0]);
  CountScreenFrame(s);
}
