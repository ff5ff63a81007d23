// The game-over menu over the darkened stage, and the restart at the slot's
// save point that quick load, continue and a new game share.
#include <cstring>

#include "stage/stage.h"

int32_t gHomeEventSeen;

int32_t gGameOverFrame;
int32_t gGameOverCursor;

namespace {

const char* const kGameOverRows[3] = {"クイックロード", "タイトルに戻る", "ゲームを終了する"};
const int32_t kGameOverRowY[3] = {285, 325, 366};

// Region and music of the save blocks that carry them; others keep both.
struct SaveBlockSetting {
  int32_t block;
  int32_t region;
  int32_t bgm;
};
const SaveBlockSetting kSaveBlockSettings[] = {
    {0, 0, 1}, {3, 1, 0}, {22, 1, 0}, {13, 2, 2}, {17, 4, 2}, {24, 3, 5}, {27, 7, 5}, {31, 6, 7},
};

// A caption that slides in from the left at 30 px a frame for the ten
// frames from `start` (x = 30f - slide), then rests.
struct Caption {
  int32_t image;
  int32_t start;
  int32_t slide;
  int32_t restX;
  int32_t y;
};

void DrawCaptions(int32_t f) {
  const Caption captions[4] = {
      {gUiImages[19], 120, 3740, 160, 80},
      {gUiImages[20], 150, 30 * 154, 180, 250},
      {gUiImages[21], 180, 30 * 184, 180, 380},
      {gUiImages[22], 210, 30 * 214, 180, 510},
  };
  for (const Caption& c : captions) {
    if (f < c.start) continue;
    GfxDrawImage(f < c.start + 10 ? 30 * f - c.slide : c.restX, c.y, c.image, 1);
    if (f == c.start + 10) PlaySe(6);
  }
}

void ChooseGameOverRow() {
  gGameOverFrame = 0;
  gGameOver = 0;
  SaveSlot& slot = CurrentSlot();
  if (slot.difficulty == DIFF_EASY) {
    slot.deaths += 1;
    slot.life = slot.maxLife;
  } else {
    // A file that cannot be read back leaves the game in memory as it was,
    // but not the fallen heroine's life: she restarts whole, as on Easy.
    if (ReloadSaveData(gCurrentSlot) != SAVE_READ_OK) slot.life = slot.maxLife;
    CurrentSlot().deaths += 1;
  }
  WriteSaveData(gCurrentSlot);
  ClearAllObjects();
  if (gGameOverCursor == 0) {
    RestartFromSave();
  } else if (gGameOverCursor == 1) {
    gScene = SCENE_TITLE;
    gTitleState = TITLE_MOVIE;
  } else {
    gQuit = 1;
  }
  PlaySe(15);
}

}  // namespace

void GameOverMenu() {
  if (gGameOverFrame == 1) gGameOverCursor = 0;
  for (int i = 0; i < 4; ++i) gObjects[0].statusTimer[i] = 0;
  if (gGameOverFrame >= 230) {
    if (gActionHeld[ACT_UP] == 1 && gGameOverCursor > 0) {
      gGameOverCursor -= 1;
      PlaySe(2);
    }
    if (gActionHeld[ACT_DOWN] == 1 && gGameOverCursor < 2) {
      gGameOverCursor += 1;
      PlaySe(2);
    }
    if (gActionHeld[ACT_DECIDE] == 1) ChooseGameOverRow();
  }
  int32_t f = gGameOverFrame;
  if (f == 1) {
    for (int32_t handle : gBgmHandles) SndStop(handle);
  }
  GfxSetBlend(BLEND_ALPHA, f < 64 ? 2 * f : 128);
  GfxDrawRect(0, 0, 1280, 720, gColorBlack, 1);
  GfxSetBlend(BLEND_NONE, 0);
  DrawCaptions(f);
  if (f < 230) {
    gGameOverFrame += 1;
    return;
  }
  if (f < 240) {
    GfxDrawImagePart(470, 218, 0, 0, 340, 28 * (f - 230), gUiImages[23], 1, 0);
  } else {
    GfxDrawImage(470, 218, gUiImages[23], 1);
    for (int i = 0; i < 3; ++i) {
      int32_t w = GfxMeasureText(kGameOverRows[i], static_cast<int>(std::strlen(kGameOverRows[i])), gEdgeFonts[2]);
      if (i != gGameOverCursor) GfxSetBlend(BLEND_ALPHA, 128);
      GfxDrawText(640 - w / 2, kGameOverRowY[i], kGameOverRows[i], gColorWhite, gEdgeFonts[2], gColorBlack);
      GfxSetBlend(BLEND_NONE, 0);
    }
  }
  gGameOverFrame += 1;
}

void RestartFromSave() {
  SaveSlot& slot = CurrentSlot();
  gBlock = slot.saveBlock >= 0 && slot.saveBlock < BLOCK_COUNT ? slot.saveBlock : 0;
  gBossPhase = 0;
  gSwordRelease = 0;
  gFinalBattleStage = 0;
  gHomeEventSeen = 0;
  gItemUseFrame = 0;
  for (int i = 0; i < 8; ++i) {
    gBuffActive[i] = 0;
    gBuffTimers[i] = 0;
  }
  std::memset(gObjects[0].statusTimer, 0, sizeof gObjects[0].statusTimer);
  gBlockLoaded = 1;
  for (const SaveBlockSetting& s : kSaveBlockSettings) {
    if (s.block != gBlock) continue;
    gRegion = s.region;
    StartBgm(s.bgm);
  }
  gShowAreaBanner = 1;
  LoadBlock(slot.saveEntrySide);
}
