// The block viewer: camera pan, the block and effect rows, the spawn in the
// middle of the view, and the scenery drawn under an overlay.
#include <cstdio>
#include <cstring>

#include "frontend/block_viewer.h"

#include "stage/blocks.h"

int32_t gViewerBlock;
int32_t gViewerRow;
int32_t gViewerEffectKind;
int32_t gViewerMode;
int32_t gViewerMark;

namespace {

// With extra15 held, one step moves by 100 (1 plus FAST_STEP).
enum { VIEWER_LAST_ROW = 4, FAST_STEP = 99 };

// True only on the first held frame (count 1).
bool Down(int32_t action) { return gActionHeld[action] == 1; }
bool Held(int32_t action) { return gActionHeld[action] != 0; }
// Left and right act on the press and then every third frame after 20.
bool Repeats(int32_t action) {
  // A held count of 1, 21, 24, 27 and so on acts.
  int32_t c = gActionHeld[action];
  return c == 1 || (c > 20 && c % 3 == 0);
}

void PanCamera() {
  if (Held(ACT_LEFT)) gCameraX -= 10.0f;
  if (Held(ACT_RIGHT)) gCameraX += 10.0f;
  if (Held(ACT_DOWN)) gCameraY += 10.0f;
  if (Held(ACT_UP)) gCameraY -= 10.0f;
}

void UpdateBlockRow() {
  // The > 0 test comes before the step, so a fast step from 50 gives 50−1−99 = −50. Moving right
  // has no fast step.
  if (Repeats(ACT_LEFT) && gViewerBlock > 0) {
    gViewerBlock -= 1;
    if (Held(ACT_EXTRA15)) gViewerBlock -= FAST_STEP;
    ReloadViewerBlock(gViewerBlock);
  }
  if (Repeats(ACT_RIGHT)) {
    gViewerBlock += 1;
    ReloadViewerBlock(gViewerBlock);
  }
  // Mode cycles 0, 1, 2 and back to 0.
  if (Down(ACT_EXTRA16)) gViewerMode = (gViewerMode + 1) % 3;
}

void UpdateEffectRow() {
  if (Repeats(ACT_LEFT) && gViewerEffectKind > 0) {
    gViewerEffectKind -= 1;
    if (Held(ACT_EXTRA15)) gViewerEffectKind -= FAST_STEP;
  }
  if (Repeats(ACT_RIGHT)) {
    gViewerEffectKind += 1;
    if (Held(ACT_EXTRA15)) gViewerEffectKind += FAST_STEP;
  }
  if (Down(ACT_EXTRA16)) gViewerMark = 1 - gViewerMark;
}

void DrawOverlay() {
  const int32_t font = gEdgeFonts[3];
  char text[64];
  // The arrow's y follows the selected row, 30 px per row.
  GfxDrawText(10, 10 + 30 * gViewerRow, "→", gColorWhite, font, gColorBlack);
  std::snprintf(text, sizeof text, "背景 %02d", gViewerBlock);
  GfxDrawText(50, 10, text, gColorWhite, font, gColorBlack);
  // The text width places the mode label 10 px right of the block label.
  int32_t w = GfxMeasureText(text, static_cast<int>(std::strlen(text)), font);
  if (gViewerMode == VIEWER_NO_PIECES) GfxDrawText(w + 60, 10, "非表示", gColorWhite, font, gColorBlack);
  if (gViewerMode == VIEWER_COLLIDERS) GfxDrawText(w + 60, 10, "判定有", gColorWhite, font, gColorBlack);
  std::snprintf(text, sizeof text, "エフェクト %02d", gViewerEffectKind);
  GfxDrawText(50, 40, text, gColorWhite, font, gColorBlack);
  if (gViewerMark == 1) {
    int32_t w2 = GfxMeasureText(text, static_cast<int>(std::strlen(text)), font);
    GfxDrawText(w2 + 60, 40, "×", gColorWhite, font, gColorBlack);
  }
}

}  // namespace

// Both tables are cleared and their counts zeroed before reading, so nothing from the previous
// block survives a block whose files are missing.
void ReloadViewerBlock(int32_t b) {
  LoadRegionBackgrounds(b);
  ClearPosTable();
  gBlockPieceCount = 0;
  ReadBlockPosCsv(b);
  ClearColTable();
  gBlockColliderCount = 0;
  ReadBlockColCsv(b);
}

void UpdateBlockViewer() {
  // While extra17 is held, the arrows pan the camera 10 px a frame instead of changing rows or
  // values.
  if (Held(ACT_EXTRA17)) {
    PanCamera();
  } else {
    if (Down(ACT_UP) && gViewerRow > 0) gViewerRow -= 1;
    // Rows go from 0 to 4, but only rows 0 and 1 act.
    if (Down(ACT_DOWN) && gViewerRow < VIEWER_LAST_ROW) gViewerRow += 1;
    if (gViewerRow == 0) {
      UpdateBlockRow();
    } else if (gViewerRow == 1) {
      UpdateEffectRow();
    }
  }
  if (Down(ACT_DECIDE)) {
    // Camera plus (640, 360) is the middle of a 1280×720 view.
    SpawnEffect(1, -1, gCameraX + 640.0f, gCameraY + 360.0f, gViewerEffectKind, 0, 0, -1, 1, 0);
  }

  DrawStageBackground(gViewerBlock);
  DrawObjectLayer(-2);
  // Pieces are hidden only in mode 1; colliders are drawn only in mode 2.
  if (gViewerMode != VIEWER_NO_PIECES) {
    int32_t cx = static_cast<int32_t>(gCameraX);
    int32_t cy = static_cast<int32_t>(gCameraY);
    DrawBlockPieces(cx, cy, 0);
    DrawBlockPieces(cx, cy, 1);
  }
  if (gViewerMode == VIEWER_COLLIDERS) DrawColliderDebug();
  DrawOverlay();
}
