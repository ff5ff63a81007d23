// Data select with its slot panel, and the difficulty select that starts a
// new game.
#include <cstdio>
#include <cstring>

#include "frontend/menu_screen.h"
#include "combat/rewards.h"
#include "stage/stage.h"

namespace {

constexpr int32_t kShownSlots = 9;  // slot 9 is kept but never offered

// Measures the text with measureFont but draws it with font, so the centring is exact only when
// both fonts give the same width. For example, a width of 200 centred on 580 starts at x 480.
void DrawCentred(const char* text, int32_t centreX, int32_t y, uint32_t colour, int32_t font, int32_t measureFont,
                 uint32_t edge) {
  int32_t w = GfxMeasureText(text, static_cast<int>(std::strlen(text)), measureFont);
  GfxDrawText(centreX - w / 2, y, text, colour, font, edge);
}

// Draws the nine slot rows 42 pixels apart, starting at y 90; row i uses number picture 49 + i.
// The cursor row gets a black band, and its number slides right with framesSinceMove: 0, 1, 2 give
// x 80, 100, 120, and then it stays at 140. The other rows are drawn at brightness 0, and
// brightness is restored after each one.
void DrawSlotRows() {
  const DataSelectScreenState& s = gDataSelectScreen;
  for (int32_t i = 0; i < kShownSlots; ++i) {
    int32_t y = 90 + 42 * i;
    int32_t number = gNumberImages[48 + i + 1];
    if (i == s.cursor) {
      GfxDrawRect(0, y - 8, 1280, y + 31, gColorBlack, 1);
      GfxDrawImage(s.framesSinceMove < 3 ? 80 + 20 * s.framesSinceMove : 140, y, number, 1);
    } else {
      GfxSetBrightness(0, 0, 0);
      GfxDrawImage(80, y, number, 1);
      GfxSetBrightness(255, 255, 255);
    }
  }
}

// Draws the overwrite question in a black box. Both answers are centred at 580 and 880. The chosen
// answer is then drawn again in black over a white box 200 pixels wide, so it reads as
// highlighted.
void DrawOverwriteQuestion() {
  const DataSelectScreenState& s = gDataSelectScreen;
  GfxDrawRect(310, 160, 1150, 360, gColorBlack, 1);
  DrawCentred("これまでのデータが消えてしまいますが、よろしいですか？", 730, 190, gColorRed, gEdgeFonts[2],
              gEdgeFonts[2], gColorWhite);
  const char* const answers[2] = {"はい", "いいえ"};
  const int32_t centres[2] = {580, 880};
  for (int32_t a = 0; a < 2; ++a) {
    DrawCentred(answers[a], centres[a], 280, gColorWhite, gFonts[4], gEdgeFonts[4], 0);
    if (a != s.confirmChoice) continue;
    GfxDrawRect(centres[a] - 100, 270, centres[a] + 100, 320, gColorWhite, 1);
    DrawCentred(answers[a], centres[a], 280, gColorBlack, gFonts[4], gEdgeFonts[4], 0);
  }
}

// Place i of n is drawn step * i pixels left of unitsX, from place 0 up to the top index. For n
// 120 with step 22, the three digits land at unitsX, unitsX - 22 and unitsX - 44. Any digit
// outside 0..9 is skipped.
void DrawNumber(int32_t n, int32_t unitsX, int32_t step, int32_t y) {
  if (n < 0) n = 0;  // a negative value never indexes the digit pictures
  int32_t top = GetTopDigitIndex(n);
  for (int32_t i = 0; i <= top; ++i) {
    int32_t digit = GetDigit(n, i);
    if (digit >= 0 && digit <= 9) GfxDrawImage(unitsX - step * i, y, gStatusUiLifeNum[digit], 1);
  }
}

void DrawRotated(int32_t x, int32_t y, double scale, int32_t image) {
  GfxDrawImageRotated(x, y, scale, 0.0, image, 1, 0);
}

void DrawPanelStats(const SaveSlot& slot) {
  // Draws one picture per point of stat 6, 15 pixels apart, and never more than 64.
  for (int32_t i = 0; i < GetStat(6) && i < 64; ++i) GfxDrawImage(250 + 15 * i, 210, gStatusUiImages[0], 1);

  GfxDrawImage(250, 170, gStatusUiImages[1], 1);
  // The ratio picks the bar picture (1 only at full life); kept within the
  // bar so that a stored life above the maximum picks no other entry.
  double r = slot.maxLife > 0 ? static_cast<double>(slot.life) / slot.maxLife : 0.0;
  if (r < 0.0) r = 0.0;
  if (r > 1.0) r = 1.0;
  // Cuts the bar from the life picture. The source starts 333 * (1 - r) pixels in and is 333 * r
  // wide. For r 0.25 it starts 249 pixels in and is 83 wide, so the drawn bar shrinks from the
  // left.
  GfxDrawImagePart(253, 191, static_cast<int>(333 * (1.0 - r)), 0, static_cast<int>(333 * r), 21,
                   gStatusUiLife[static_cast<int>(r)], 1, 0);
  GfxDrawImage(250, 170, gStatusUiImages[2], 1);

  // Shows the current life left of a separator and the maximum. t is the top digit index of the
  // maximum, and it moves the separator and the current value left by 33 pixels per extra digit.
  // For a maximum of 100, t is 2, so the separator sits at 479 and the current value's units at
  // 451.
  int32_t maxLife = GetStat(3) > 0 ? GetStat(3) : 0;
  int32_t t = GetTopDigitIndex(maxLife);
  DrawNumber(maxLife, 550, 22, 150);
  GfxDrawImage(545 - 33 * t, 150, gStatusUiLifeNum[10], 1);
  DrawNumber(GetStat(2), 517 - 33 * t, 22, 150);

  const char* const labels[4] = {"攻撃力", "防御力", "素早さ", "魅力"};
  for (int32_t i = 0; i < 4; ++i) {
    int32_t y = 250 + 40 * i;
    char value[16];
    // SLOT_ATTACK + i walks the four stats in the order of the labels. %3d right-aligns each value
    // in three characters.
    std::snprintf(value, sizeof value, "%3d", GetStat(SLOT_ATTACK + i));
    GfxDrawText(260, y, labels[i], gColorBlack, gEdgeFonts[2], gColorWhite);
    GfxDrawText(360, y, "…", gColorBlack, gEdgeFonts[2], gColorWhite);
    GfxDrawText(390, y, value, gColorBlack, gEdgeFonts[2], gColorWhite);
  }
}

void DrawPanelProgress(const SaveSlot& slot) {
  GfxDrawImage(630, 100, gPauseText2Images[1], 1);
  // The Syega list stops at the first level of -1, so only an unbroken run from index 1 is shown.
  // The maximum level shows "MAX"; any other level is shown as level + 1.
  for (int32_t s = 1; s <= 8 && slot.syegaLevel[s] != -1; ++s) {
    DrawRotated(640, 120 + 40 * s, 0.5, gSyegaIcons[s]);
    char level[16];
    if (slot.syegaLevel[s] == gMaxSyegaLevel) {
      std::snprintf(level, sizeof level, "MAX");
    } else {
      std::snprintf(level, sizeof level, "%2d", slot.syegaLevel[s] + 1);
    }
    GfxDrawText(670, 110 + 40 * s, "…", gColorBlack, gEdgeFonts[1], gColorWhite);
    GfxDrawText(705, 110 + 40 * s, level, gColorBlack, gEdgeFonts[1], gColorWhite);
  }
  GfxDrawImage(785, 100, gPauseText2Images[2], 1);
  for (int32_t i = 1; i <= 4; ++i) {
    if (slot.comboLevel[i] > 0) DrawRotated(850, 123 + 37 * i, 0.8, gComboIcons[i]);
  }
  for (int32_t i = 1; i <= 3; ++i) {
    if (slot.techniqueLevel[i] > 0) DrawRotated(850, 293 + 37 * i, 0.8, gTechniqueIcons[i]);
  }
  DrawRotated(1020, 115, 1.0, gPauseText2Images[10]);
  for (int32_t i = 0; i < 6; ++i) {
    // The six event faces sit in two columns of three: i % 2 picks the column and i / 2 the row.
    // For example, i 3 is drawn at x 1050, y 217.
    if (slot.eventFlags[i] > 0) DrawRotated(990 + 60 * (i % 2), 170 + 47 * (i / 2), 1.0, gEnemyFaceImages[64 + i]);
  }
  if (slot.eventFlags[9] == 1) DrawRotated(1020, 311, 1.0, gEnemyFaceImages[70]);
  if (slot.cleared == 1) DrawRotated(1070, 387, 1.0, gUiImages[38]);
}

// Left and right pick the answer while the question is open, up and down
// the slot otherwise.
void MoveDataSelectCursor(DataSelectScreenState& s) {
  if (s.confirming == 1) {
    if (Pressed(ACT_LEFT) && s.confirmChoice == 1) {
      s.confirmChoice = 0;
      PlaySe(2);
    } else if (Pressed(ACT_RIGHT) && s.confirmChoice == 0) {
      s.confirmChoice = 1;
      PlaySe(2);
    }
  } else {
    // The last index passed is 8, so only slots 0 to 8 can be reached.
    MoveCursor(s, kShownSlots - 1);
  }
}

}  // namespace

void UpdateDataSelect() {
  DataSelectScreenState& s = gDataSelectScreen;
  if (s.entered == 0) {
    s.entered = 1;
    s.cursor = 0;
    s.confirming = 0;
    s.framesSinceMove = 0;
  }
  // A decide acts on the slot under the cursor, so the cursor stays put for
  // the rest of that frame (the panel below sets the current slot from it).
  bool decided = Pressed(ACT_DECIDE);
  // A decide first makes the cursor slot current and rebuilds the reward tables, whichever branch
  // follows. Inside the question, choice 0 ("はい") goes on to the difficulty screen and choice 1
  // just closes the question. In new-game mode, an empty slot goes straight to difficulty and a
  // used one opens the question. In continue mode only a used slot loads; an empty one plays sound
  // 3.
  if (decided) {
    gCurrentSlot = s.cursor;
    BuildSyegaRewardTables();
    const SaveSlot& slot = gSaveSlots[s.cursor];
    if (s.confirming == 1) {
      if (s.confirmChoice == 0) {
        s.confirming = 0;
        LeaveScreen(s, TITLE_DIFFICULTY);
      } else {
        s.confirming = 0;
      }
      PlaySe(4);
    } else if (gStartMode == 0) {
      if (slot.inUse == 0) {
        LeaveScreen(s, TITLE_DIFFICULTY);
      } else {
        s.confirming = 1;
        s.confirmChoice = 1;  // "いいえ" first
      }
      PlaySe(4);
    } else if (slot.inUse == 1) {
      // Clearing entered makes the screen reset its cursor and question the next time it opens.
      s.entered = 0;
      gScene = SCENE_STAGE;
      RestartFromSave();
      PlaySe(4);
    } else {
      PlaySe(3);
    }
    Consume(ACT_DECIDE);
  } else if (Pressed(ACT_CANCEL)) {
    PlaySe(3);
    if (s.confirming == 1) {
      s.confirming = 0;
    } else {
      LeaveScreen(s, TITLE_START_MENU);
    }
    Consume(ACT_CANCEL);
  }
  if (!decided) MoveDataSelectCursor(s);

  DrawMenuBand(true);
  GfxDrawImage(20, 30, gTitleImages[0], 1);
  DrawSlotRows();
  DrawSlotPanel();
  if (s.confirming == 1) DrawOverwriteQuestion();
  DrawFooter(gStartMode == 0 ? "最初から始めるデータを選んでください。" : "途中から始めるデータを選んでください。");
  CountScreenFrame(s);
}

void DrawSlotPanel() {
  // The panel reads the highlighted slot, so every statistic (and GetStat)
  // follows the cursor.
  gCurrentSlot = gDataSelectScreen.cursor >= 0 && gDataSelectScreen.cursor < kShownSlots ? gDataSelectScreen.cursor : 0;
  const SaveSlot& slot = CurrentSlot();
  // An empty slot shows a darkened frame plus one picture, and no statistics.
  if (slot.inUse == 0) {
    GfxSetBrightness(0, 0, 0);
    GfxDrawImage(230, 70, gTitleImages[3], 1);
    GfxSetBrightness(255, 255, 255);
    GfxDrawImage(630, 250, gTitleImages[2], 1);
    return;
  }
  GfxDrawImage(230, 70, gTitleImages[3], 1);
  // A stored difficulty outside EASY..LUNATIC is shown as EASY, so the picture index stays within
  // the four difficulty pictures.
  int32_t difficulty = slot.difficulty >= DIFF_EASY && slot.difficulty <= DIFF_LUNATIC ? slot.difficulty : DIFF_EASY;
  DrawRotated(330, 120, 1.0, gTitleImages[4 + difficulty]);
  GfxDrawImage(430, 100, gPauseText2Images[0], 1);
  DrawPanelStats(slot);
  DrawPanelProgress(slot);
}

void UpdateDifficultySelect() {
  MenuScreenState& s = gDifficultyScreen;
  if (s.entered == 0) {
    s.entered = 1;
    // The cursor starts on DIFF_NORMAL. The row index chosen is stored directly as the slot's
    // difficulty further below.
    s.cursor = DIFF_NORMAL;
    s.framesSinceMove = 0;
  }
  if (Pressed(ACT_DECIDE)) {
    // A new game lives in memory only until its first save.
    s.entered = 0;
    gScene = SCENE_TOWN;
    gTownScene = TOWN_HOME_EVENT;
    RequestTransition(TRANSITION_TOWN);
    // The slot is reset before inUse and difficulty are set, so the reset does not wipe them.
    // RestartFromSave runs after both are set.
    ResetSaveSlot(gCurrentSlot);
    CurrentSlot().inUse = 1;
    CurrentSlot().difficulty = s.cursor;
    PlaySe(15);
    RestartFromSave();
    Consume(ACT_DECIDE);
  } else if (Pressed(ACT_CANCEL)) {
    LeaveScreen(s, TITLE_DATA_SELECT);
    Consume(ACT_CANCEL);
  }
  MoveCursor(s, 3);
  DrawMenuBand(true);
  for (int32_t i = 0; i < 4; ++i) DrawMenuRow(i, s.cursor, s.framesSinceMove, 15);
  DrawFooter("難易度を選択してください　↑↓：選択　○：決定　×：もどる");
  CountScreenFrame(s);
}
