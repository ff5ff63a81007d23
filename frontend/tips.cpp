// The tips overlays and the retreat monologue: the stage stands still under
// a veil while a page is shown, until decide closes it for good.
#include "frontend/town.h"
#include "frontend/town_draw.h"
#include "stage/stage.h"

// gTipsFrame counts the frames since the overlay opened. All three are set back to 0 when decide
// closes it.
int32_t gTipsFrame;
int32_t gTipsFlag;
int32_t gTipsPage;

using namespace town;

namespace {

// Draws the stage as it looks in play: background, both block-piece layers, the object layers
// around the HUD, and then a half-black veil over the whole 1280x720 screen.
void DrawStillStage() {
  int32_t cx = static_cast<int32_t>(gCameraX);
  int32_t cy = static_cast<int32_t>(gCameraY);
  DrawStageBackground(gRegion);
  DrawBlockPieces(cx, cy, 0);
  DrawBlockPieces(cx, cy, 1);
  TickWorld();  // frozen objects stay where they are
  DrawObjectLayer(-1);
  DrawObjectLayer(0);
  DrawHud();
  DrawObjectLayer(1);
  DrawHalfBlack(0, 0, 1280, 720);
}

// Plays SE 9 on the first frame. For frames 0 to 9 the clip rectangle widens by 128 px a frame (0,
// 128, ..., 1152), so the page wipes in from the left.
void DrawTipsPage() {
  if (gTipsFrame == 0) PlaySe(9);
  if (gTipsFrame < 10) GfxSetClipRect(0, 0, 128 * gTipsFrame, 720);
  int w = 0, h = 0;
  GfxGetImageSize(gUiImages[24], &w, &h);
  // A page outside 0..63 falls back to 0 before it indexes the tips images.
  int32_t page = gTipsPage >= 0 && gTipsPage < 64 ? gTipsPage : 0;
  GfxDrawImage(640 - w / 2, 360 - h / 2, gUiImages[24], 1);
  GfxDrawImage(300, 105, gTipsImages[page], 1);
  GfxDrawImage(640 - w / 2, 360 - h / 2, gTipsImagesA[page], 1);
  DrawFooter("○:TIPSを閉じる");
  GfxResetClipRect();
}

void DrawRetreatMonologue() {
  if (gTipsFrame < 60) {
    // The portrait slides in at x = 20 * frame - 1280, from -1280 on frame 0 to -100 on frame 59.
    // From frame 60 on it rests at -80, where the formula would land.
    GfxDrawImage(20 * gTipsFrame - 1280, 0, gTalkPortraits[0][0], 1);
    return;
  }
  GfxDrawImage(-80, 0, gTalkPortraits[0][0], 1);
  int w = 0, h = 0;
  GfxGetImageSize(gEventImages[4], &w, &h);
  GfxDrawImage(290 - w / 2, 425 - h / 2, gEventImages[4], 1);
  GfxGetImageSize(gEventImages[2], &w, &h);
  GfxDrawImageStretched(125, 687 - h, 1155, 687, gEventImages[2], 1);
  GfxGetImageSize(gEventImages[3], &w, &h);
  GfxDrawImage(640 - w / 2, 705 - h, gEventImages[3], 1);
  GfxDrawText(170, 500, "今の私じゃ、この先の魔物には敵わないみたい……。", gColorWhite, gEdgeFonts[3],
              gColorBlack);
  GfxDrawText(170, 540, "一度町に戻って、作戦を立て直した方がよさそう。", gColorWhite, gEdgeFonts[3],
              gColorBlack);
  GfxDrawText(840, 650, "○:進む ×:スキップ", gColorWhite, gEdgeFonts[2], GfxMakeColor(128, 128, 128));
}

}  // namespace

void UpdateTipsOverlay() {
  // The stage is frozen only on the overlay's first frame.
  if (gTipsFrame == 0) SetFreeze(1);
  // Both values are worked out again every frame from gTownScene. A scene code of 1005 gives flag
  // 5, and TOWN_TIPS_2 selects page 1.
  gTipsFlag = gTownScene - 1000;
  gTipsPage = gTownScene == TOWN_TIPS_2 ? 1 : 0;
  DrawStillStage();
  if (gTownScene == TOWN_RETREAT_TALK) {
    DrawRetreatMonologue();
  } else {
    DrawTipsPage();
  }
  // Decide is ignored until frame 61, so the 60-frame portrait slide always finishes first.
  if (Pressed(ACT_DECIDE) && gTipsFrame > 60) {
    PlaySe(4);
    gScene = SCENE_STAGE;
    // Only flags 0..255 are stored in the current slot's event flags.
    if (gTipsFlag >= 0 && gTipsFlag < 256) CurrentSlot().eventFlags[gTipsFlag] = 1;
    SetFreeze(0);
  }
  gTipsFrame += 1;
  // Closing is seen after the increment. Resetting the state here makes the next opening start at
  // frame 0 and freeze the stage again.
  if (gScene == SCENE_STAGE) {
    gTipsFrame = 0;
    gTipsFlag = 0;
    gTipsPage = 0;
  }
}
