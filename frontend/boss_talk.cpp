// The boss encounter sub-scene and its conversation screen: portraits slide
// in, pages turn with decide (or skip while cancel is held), the speaker's
// side is lit, and the last page hands over to the intro cut-in.
#include "frontend/boss_talk.h"

#include "frontend/town_draw.h"
#include "stage/stage.h"

DialogueScript gDialogueScript;
int32_t gDialoguePage;
int32_t gDialogueTurnFrames;
int32_t gDialogueEnded;
int32_t gBossPortrait;
int32_t gTalkHeroineOffset[2];
int32_t gTalkOpponentOffset[2];

using namespace town;

namespace {

struct TalkArena {
  int32_t block;
  int32_t portrait;
  int32_t syegaPage;  // first page showing the boss's Syega, -1 for none
  int32_t syega;
};

const TalkArena kTalkArenas[] = {
    {5, 1, -1, 0}, {6, 3, -1, 0}, {8, 4, 2, 3}, {9, 5, -1, 0}, {10, 6, 4, 4}, {11, 2, 9, 2}, {21, 7, -1, 0},
};

const TalkArena* FindTalkArena(int32_t block) {
  for (const TalkArena& a : kTalkArenas) {
    if (a.block == block) return &a;
  }
  return nullptr;
}

// Four pixels a frame on each axis towards the target.
void MoveOffset(int32_t (&offset)[2], int32_t tx, int32_t ty) {
  const int32_t target[2] = {tx, ty};
  for (int i = 0; i < 2; ++i) {
    if (offset[i] < target[i]) {
      offset[i] = offset[i] + 4 < target[i] ? offset[i] + 4 : target[i];
    } else if (offset[i] > target[i]) {
      offset[i] = offset[i] - 4 > target[i] ? offset[i] - 4 : target[i];
    }
  }
}

void TurnPage() {
  gDialoguePage += 1;
  SndPlay(gSeHandles[4], PLAY_BACKGROUND, 1);
  if (gDialoguePage == gDialogueScript.pageCount) gDialogueEnded = 1;
}

// The speaker's portrait opaque, the listener's at half opacity.
void DrawPortrait(int32_t x, int32_t y, int32_t image, bool lit) {
  if (!lit) GfxSetBlend(BLEND_ALPHA, 128);
  GfxDrawImage(x, y, image, 1);
  GfxSetBlend(BLEND_NONE, 0);
}

void DrawConversation(int32_t f) {
  int32_t heroine = gTalkPortraits[0][0];
  int32_t opponent = gBossPortrait >= 0 && gBossPortrait < 32 ? gTalkPortraits[gBossPortrait][0] : 0;
  if (f < 60) {
    GfxDrawImage(20 * f - 1280, 0, heroine, 1);
    GfxDrawImage(1960 - 20 * f, 0, opponent, 1);
    return;
  }
  int32_t page = gDialoguePage >= 0 && gDialoguePage < 32 ? gDialoguePage : 0;
  int32_t s = gDialogueScript.side[page];
  if (s == -1) {
    MoveOffset(gTalkHeroineOffset, 0, 0);
  } else {
    MoveOffset(gTalkHeroineOffset, -32, 32);
  }
  DrawPortrait(gTalkHeroineOffset[0] - 80, gTalkHeroineOffset[1], heroine, s == -1);
  if (s == 1) {
    MoveOffset(gTalkOpponentOffset, 0, 0);
  } else {
    MoveOffset(gTalkOpponentOffset, 32, 32);
  }
  DrawPortrait(760 + gTalkOpponentOffset[0], gTalkOpponentOffset[1], opponent, s == 1);
  GfxDrawImageRotated(640 + 350 * s, 425, 1.0, 0.0, gEventImages[4], 1, -s);
  int w = 0, h = 0;
  GfxGetImageSize(gEventImages[2], &w, &h);
  GfxDrawImageStretched(125, 687 - h, 1155, 687, gEventImages[2], 1);
  GfxGetImageSize(gEventImages[3], &w, &h);
  GfxDrawImage(640 - w / 2, 705 - h, gEventImages[3], 1);
  for (int32_t m = 0; m < 4; ++m) {
    GfxDrawText(170, 500 + 40 * m, gDialogueScript.lines[page][m], gColorWhite, gEdgeFonts[3], gColorBlack);
  }
  GfxDrawText(840, 650, "○:進む ×:スキップ", gColorWhite, gEdgeFonts[2], GfxMakeColor(128, 128, 128));
}

}  // namespace

void UpdateBossEncounter() {
  DrawStageBackground(gRegion);
  DrawBlockPieces(static_cast<int32_t>(gCameraX), static_cast<int32_t>(gCameraY), 0);
  DrawBlockPieces(static_cast<int32_t>(gCameraX), static_cast<int32_t>(gCameraY), 1);
  if (gFinalBattleStage > 0) gBossPhase = BOSS_PHASE_INTRO;
  TickWorld();
  DrawObjectLayer(-1);
  DrawObjectLayer(0);
  DrawObjectLayer(1);
  if (gBossPhase == BOSS_PHASE_TALK) UpdateBossTalk();
  if (gBossPhase == BOSS_PHASE_INTRO) {
    DrawHud();
    DrawBossGauges();
    RunBossIntroCutIn();
  }
  if (gBossPhase == BOSS_PHASE_FIGHT) gScene = SCENE_STAGE;
}

void UpdateBossTalk() {
  int32_t f = gTownFrame;
  const TalkArena* arena = FindTalkArena(gBlock);
  if (f == 0 && gBlock >= 5 && gBlock <= 21) {
    LoadBossConversation(gBlock - 5);
    if (arena != nullptr) gBossPortrait = arena->portrait;
  }
  // Both turns test the counter as the frame found it, so a decide on a
  // turning frame of a held cancel turns two pages.
  bool ready = gDialogueTurnFrames > 5 && f > 60;
  bool byDecide = ready && gActionHeld[ACT_DECIDE] == 1;
  bool byCancel = ready && gActionHeld[ACT_CANCEL] % 5 == 1;
  if (byDecide) {
    TurnPage();
    gDialogueTurnFrames = 0;
  }
  if (byCancel) TurnPage();

  if (gBossPhase < BOSS_PHASE_INTRO) DrawConversation(f);
  if (arena != nullptr && arena->syegaPage >= 0 && gDialoguePage >= arena->syegaPage) {
    GfxDrawImageRotated(640, 230, 1.0, 0.0, gUiImages[33], 1, 0);
    GfxDrawImageRotated(640, 230, 2.0, 0.0, gSyegaIcons[arena->syega], 1, 0);
  }
  gDialogueTurnFrames += 1;
  if (gDialogueEnded == 1) {
    gBossPhase = BOSS_PHASE_INTRO;
    PlaySe(20);
    gDialogueEnded = 0;
    gDialogueTurnFrames = 0;
    gDialoguePage = 0;
  }
}
