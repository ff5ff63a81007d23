// The pause menu's items tab: the five items that can be carried, and the
// request that starts an item's use in the stage.
#include <cstdio>
#include <cstring>

#include "combat/items.h"
#include "frontend/menu_screen.h"
#include "frontend/pause.h"

namespace {

// Shows five item slots in a row and, while the tab is entered (gPauseOpen is PAUSE_ITEMS + 2),
// lets left and right move gPauseCursor across them without wrapping. Decide on a slot with stock
// takes one from it, counts a use, sets gItemUseFrame and gItemUseId for the stage, and closes the
// whole menu with the status tab selected. Decide on an empty slot does nothing but is still
// consumed. Cancel returns to the tab row with sound 3.
enum { POCKET_ITEMS = 5 };

// A level outside 0 to 15 falls back to 0, keeping the effectText index in range.
int32_t ItemLevel(int32_t item) {
  int32_t level = CurrentSlot().itemLevel[item];
  return level >= 0 && level < 16 ? level : 0;
}

}  // namespace

void UpdatePauseItemTab() {
  // A second level left over from another tab is dropped first.
  if (gPauseSubMode != 0) {
    gPauseSubMode = 0;
    // Nothing else is handled on the frame the stale mode is dropped.
    return;
  }
  SaveSlot& slot = CurrentSlot();
  if (Pressed(ACT_DECIDE)) {
    int32_t item = gPauseCursor >= 0 && gPauseCursor < POCKET_ITEMS ? gPauseCursor : 0;
    if (slot.itemStock[item] > 0) {
      slot.itemStock[item] -= 1;
      slot.itemUses += 1;
      gItemUseFrame = 1;
      gItemUseId = item;
      gPauseCursor = 0;
      gPauseSubCursor = 0;
      gPauseTab = PAUSE_STATUS;
      gPauseSubMode = 0;
      // Closes without the sound ClosePauseMenu plays and without resetting gPauseOpenFrames.
      gPauseOpen = PAUSE_OPEN_CLOSED;
    }
    Consume(ACT_DECIDE);
  } else if (Pressed(ACT_CANCEL)) {
    gPauseOpen = PAUSE_OPEN_TABS;
    gPauseCursor = 0;
    PlaySe(3);
    Consume(ACT_CANCEL);
  } else if (Pressed(ACT_LEFT) && gPauseCursor > 0) {
    gPauseCursor -= 1;
    PlaySe(2);
  } else if (Pressed(ACT_RIGHT) && gPauseCursor < POCKET_ITEMS - 1) {
    gPauseCursor += 1;
    PlaySe(2);
  }
}

void DrawPauseItemTab() {
  const SaveSlot& slot = CurrentSlot();
  bool inside = gPauseOpen == PAUSE_ITEMS + 2;
  GfxDrawImageRotated(640, 500, 1.0, 0.0, gUiImages[29], 1, 0);
  for (int32_t i = 0; i < POCKET_ITEMS; ++i) {
    int32_t x = 340 + 150 * i;
    GfxDrawImageRotated(x, 295, 1.0, 0.0, gUiImages[7], 1, 0);
    if (slot.itemLevel[i] >= 1) {
      // Developed: shown dark; carried: shown again at full brightness.
      GfxSetBrightness(64, 64, 64);
      GfxSetBlend(BLEND_ALPHA, 96);
      GfxDrawImageRotated(x, 295, 1.0, 0.0, gItemImages[i][0], 1, 0);
      GfxSetBlend(BLEND_NONE, 0);
      GfxSetBrightness(255, 255, 255);
    }
    // Only a stock of exactly 1 draws the bright copy over the dark one.
    if (slot.itemStock[i] == 1) GfxDrawImageRotated(x, 295, 1.0, 0.0, gItemImages[i][0], 1, 0);
  }
  if (!inside) return;
  int32_t c = gPauseCursor >= 0 && gPauseCursor < POCKET_ITEMS ? gPauseCursor : 0;
  GfxDrawImageRotated(341 + 150 * c, 296, 1.0, 0.0, gUiImages[8], 1, 0);
  // Name, rank and effect appear only for developed items.
  if (slot.itemLevel[c] < 1) return;
  const char* name = gItemCatalog.name[c];
  GfxDrawText(265, 447, name, gColorWhite, gEdgeFonts[4], gColorBlack);
  char rank[32];
  std::snprintf(rank, sizeof rank, "( RANK %d )", slot.itemLevel[c]);
  int32_t w = GfxMeasureText(name, static_cast<int>(std::strlen(name)), gEdgeFonts[4]);
  // The rank follows the name 20 px past its measured end.
  GfxDrawText(285 + w, 455, rank, gColorWhite, gEdgeFonts[2], gColorBlack);
  GfxDrawText(300, 500, gItemCatalog.effectText[c][ItemLevel(c)], gColorWhite, gEdgeFonts[2], gColorBlack);
}
