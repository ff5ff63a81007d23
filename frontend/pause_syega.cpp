// The pause menu's Syega tab: the four sockets, equipping one, and the list
// of rewards by level of the Syega shown.
#include <cstdio>
#include <cstring>

#include "frontend/menu_screen.h"
#include "frontend/pause.h"
#include "combat/rewards.h"

namespace {

// SOCKETS bounds the socket cursor; LIST_ROWS is how many rewards the level list shows at once.
enum { SOCKETS = 4, LIST_ROWS = 5 };

// Maps cursor 0 to 3 onto Syega 1 to 4, so Syega 0 has no socket; a bad cursor reads as the first
// socket.
int32_t SocketSyega() { return (gPauseCursor >= 0 && gPauseCursor < SOCKETS ? gPauseCursor : 0) + 1; }

// A stored level of -1 marks a Syega not yet obtained.
bool Owned(int32_t syega) { return CurrentSlot().syegaLevel[syega] != -1; }

// The first level the list shows when it follows the Syega's level.
int32_t ListStart(int32_t syega) {
  // Puts the next reward third from the top: stored level 5 gives shown 6 and start 3, so rows 3
  // to 7 appear with index 5 in the middle; stored levels below 3 start at 0.
  int32_t shown = CurrentSlot().syegaLevel[syega] + 1;
  return shown - 3 > 0 ? shown - 3 : 0;
}

// Syega numbers outside the colour table fall back to black.
uint32_t CaptionColour(int32_t syega) {
  return syega >= 0 && syega < SYEGA_CAPTION_COLOURS ? gSyegaCaptionColours[syega] : gColorBlack;
}

// Wraps any degree count, negatives included, into 0 to 359 before the table lookup: -30 gives
// (-30 + 360) % 360 = 330.
float SinDegrees(int32_t d) { return gSinTable[((d % 360) + 360) % 360]; }

// Decide, cancel and the arrows are checked in that order and each returns, so one action is taken
// per frame.
void UpdateSocketChoice() {
  if (Pressed(ACT_DECIDE)) {
    // Deciding on an empty socket plays a refusal sound and stays on the sockets.
    if (Owned(SocketSyega())) {
      gPauseSubMode = 1;
      gPauseSubCursor = 0;
      PlaySe(4);
    } else {
      PlaySe(3);
    }
    Consume(ACT_DECIDE);
    return;
  }
  if (Pressed(ACT_CANCEL)) {
    gPauseOpen = PAUSE_OPEN_TABS;
    gPauseCursor = 0;
    PlaySe(3);
    Consume(ACT_CANCEL);
    return;
  }
  if (!Pressed(ACT_UP) && !Pressed(ACT_DOWN)) return;
  // Without ACT_ASSIST held the arrows move between sockets and reset the list to follow the new
  // Syega's level; while it is held they scroll the list instead.
  if (gActionHeld[ACT_ASSIST] == 0) {
    if (Pressed(ACT_UP) && gPauseCursor > 0) {
      gPauseCursor -= 1;
      PlaySe(2);
    } else if (Pressed(ACT_DOWN) && gPauseCursor < SOCKETS - 1) {
      gPauseCursor += 1;
      PlaySe(2);
    }
    gSyegaListScroll = ListStart(SocketSyega());
    return;
  }
  // Scrolling runs from 0 up to shown - 3, the start ListStart gives for this level, so the list
  // cannot scroll further forward than its default.
  int32_t shown = CurrentSlot().syegaLevel[SocketSyega()] + 1;
  if (Pressed(ACT_UP) && gSyegaListScroll > 0) gSyegaListScroll -= 1;
  if (Pressed(ACT_DOWN) && gSyegaListScroll < shown - 3) gSyegaListScroll += 1;
}

// Cursor 0 is the first answer and equips, 1 declines; both decide and cancel close the question.
void UpdateConfirmation() {
  if (Pressed(ACT_LEFT) && gPauseSubCursor != 0) {
    gPauseSubCursor = 0;
    PlaySe(2);
  } else if (Pressed(ACT_RIGHT) && gPauseSubCursor != 1) {
    gPauseSubCursor = 1;
    PlaySe(2);
  }
  if (Pressed(ACT_DECIDE)) {
    gPauseSubMode = 0;
    if (gPauseSubCursor == 0) {
      // Equips the Syega of the socket under gPauseCursor, which stays put while the question is
      // open.
      CurrentSlot().equippedSyega = SocketSyega();
      PlaySe(15);
    } else {
      PlaySe(4);
    }
    Consume(ACT_DECIDE);
  } else if (Pressed(ACT_CANCEL)) {
    gPauseSubMode = 0;
    PlaySe(3);
    Consume(ACT_CANCEL);
  }
}

// Each socket frame sits 100 pixels below the last; an unowned socket gets an overlay in place of
// its icon.
void DrawSockets(bool inside) {
  for (int32_t i = 0; i < SOCKETS; ++i) {
    GfxDrawImage(245, 175 + 100 * i, gUiImages[7], 1);
    if (Owned(i + 1)) {
      GfxDrawImage(281, 199 + 100 * i, gSyegaIcons[i + 1], 1);
    } else {
      GfxDrawImage(245, 175 + 100 * i, gUiImages[9], 1);
    }
  }
  if (inside) GfxDrawImage(246, 176 + 100 * (SocketSyega() - 1), gUiImages[8], 1);
}

// Syega 0 shows dashes for level and next; any other shows its stored level plus one, or MAX at
// gMaxSyegaLevel, and the experience still needed from GetSyegaExpToNext.
void DrawSyegaSummary(int32_t syega) {
  const SaveSlot& slot = CurrentSlot();
  GfxDrawText(440, 190, gSyegaNames[syega], CaptionColour(syega), gEdgeFonts[4], gColorWhite);
  int32_t level = slot.syegaLevel[syega];
  char text[64];
  if (syega > 0 && level == gMaxSyegaLevel) {
    std::snprintf(text, sizeof text, "LEVEL … MAX");
  } else if (syega == 0) {
    std::snprintf(text, sizeof text, "LEVEL … --");
  } else {
    std::snprintf(text, sizeof text, "LEVEL … %d", level + 1);
  }
  GfxDrawText(450, 240, text, gColorBlack, gEdgeFonts[4], gColorWhite);
  if (syega == 0 || level == gMaxSyegaLevel) {
    std::snprintf(text, sizeof text, "NEXT  … ----");
  } else {
    std::snprintf(text, sizeof text, "NEXT  … %d", GetSyegaExpToNext(syega));
  }
  GfxDrawText(450, 275, text, gColorBlack, gEdgeFonts[4], gColorWhite);
}

// Rows of the level list from level index `start`; the next reward to come
// pulses while the Syega is below its maximum.
void DrawLevelList(int32_t syega, int32_t start, int32_t rows) {
  int32_t level = CurrentSlot().syegaLevel[syega];
  for (int32_t n = 0; n < rows; ++n) {
    int32_t index = start + n;
    if (index < 0 || index >= SYEGA_LEVEL_ROWS) continue;
    int32_t y = 380 + 40 * n;
    const char* caption = gSyegaRewardCaptions[syega][index];
    // Rewards already earned, at indices below the stored level, are opaque and the rest half
    // transparent.
    GfxSetBlend(BLEND_ALPHA, index < level ? 255 : 128);
    GfxDrawText(450, y, caption, gColorBlack, gEdgeFonts[2], gColorWhite);
    GfxSetBlend(BLEND_NONE, 0);
    // The outline is sized to the caption's measured width and its alpha is (sin + 1) x 128,
    // swinging from 0 to 256 at three degrees per open frame, one pulse every 120 frames.
    if (index != level || level >= gMaxSyegaLevel) continue;
    int32_t w = GfxMeasureText(caption, static_cast<int>(std::strlen(caption)), gEdgeFonts[2]);
    GfxSetBlend(BLEND_ALPHA, static_cast<int>((SinDegrees(3 * gPauseOpenFrames) + 1.0f) * 128.0f));
    GfxDrawRect(445, y - 5, w + 458, y + 34, CaptionColour(syega), 0);
    GfxDrawRect(444, y - 6, w + 459, y + 35, gColorWhite, 0);
    GfxDrawRect(446, y - 4, w + 457, y + 33, gColorWhite, 0);
    GfxSetBlend(BLEND_NONE, 0);
  }
}

// The underline sits under the first answer at x 750, or under the second at 950 for cursor 1.
void DrawConfirmation() {
  char text[300];
  std::snprintf(text, sizeof text, "%sを", gSyegaNames[SocketSyega()]);
  GfxDrawText(760, 240, text, gColorBlack, gEdgeFonts[4], gColorWhite);
  GfxDrawText(760, 280, "装備しますか？", gColorBlack, gEdgeFonts[4], gColorWhite);
  GfxDrawText(760, 350, "はい", gColorBlack, gEdgeFonts[4], gColorWhite);
  GfxDrawText(940, 350, "いいえ", gColorBlack, gEdgeFonts[4], gColorWhite);
  int32_t c = gPauseSubCursor == 1 ? 1 : 0;
  GfxDrawRect(750 + 200 * c, 400, 850 + 200 * c, 405, gColorBlack, 1);
}

}  // namespace

// gPauseSubMode 1 means the equip question is open; any other value is the socket choice.
void UpdatePauseSyegaTab() {
  if (gPauseSubMode == 1) {
    UpdateConfirmation();
  } else {
    UpdateSocketChoice();
  }
}

// Outside the tab the summary and list follow the equipped Syega; inside they follow the socket
// under the cursor, and an unowned socket shows no summary.
void DrawPauseSyegaTab() {
  const SaveSlot& slot = CurrentSlot();
  bool inside = gPauseOpen == PAUSE_SYEGA + 2;
  // An equipped value out of range is shown as Syega 0.
  int32_t equipped = slot.equippedSyega >= 0 && slot.equippedSyega < SYEGA_TYPES ? slot.equippedSyega : 0;
  DrawSockets(inside);
  GfxDrawImageRotated(725, 425, 1.0, 0.0, gUiImages[6], 1, 0);
  if (equipped > 0) {
    GfxDrawImageRotated(910, 475, 1.0, 0.0, gSyegaIcons[equipped], 1, 0);
    // A second, additive copy of the icon makes it glow, its alpha (sin + 1) x 100 ranging from 0
    // to 200.
    GfxSetBlend(BLEND_ADD, static_cast<int>((SinDegrees(2 * gPauseOpenFrames) + 1.0f) * 100.0f));
    GfxDrawImageRotated(910, 475, 1.0, 0.0, gSyegaIcons[equipped], 1, 0);
    GfxSetBlend(BLEND_NONE, 0);
  }
  if (!inside) {
    DrawSyegaSummary(equipped);
  } else if (Owned(SocketSyega())) {
    DrawSyegaSummary(SocketSyega());
  }
  GfxDrawText(440, 330, "＜レベル一覧＞", gColorBlack, gEdgeFonts[4], gColorWhite);
  if (!inside) {
    if (equipped == 0) {
      // Syega 0 lists just its first row.
      DrawLevelList(0, 0, 1);
    } else {
      DrawLevelList(equipped, ListStart(equipped), LIST_ROWS);
    }
  } else {
    DrawLevelList(SocketSyega(), gSyegaListScroll, LIST_ROWS);
  }
  if (inside && gPauseSubMode == 1) DrawConfirmation();
}
