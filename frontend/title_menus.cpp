// The title menu and the screens behind it that need no Part of their own:
// start menu, options, manual viewer and trophy list.
#include <cstdio>

#include "frontend/menu_screen.h"
#include "frontend/trophies.h"

namespace {

struct MenuRow {
  int32_t offset;  // row + offset is the row's picture entry
  int32_t next;    // title state of decide; -1 quits
  const char* footer;
};

// The offsets give picture entries 0 and 1 for the first two rows, 19 and 20 for manual and
// trophies, and 2 for quit.
const MenuRow kTitleMenuRows[5] = {
    {0, TITLE_START_MENU, "ゲームを開始します"},
    {0, TITLE_OPTIONS, "ボタンコンフィグや音量調整を行えます"},
    {17, TITLE_MANUAL, "ゲームの説明書を閲覧します。"},
    {17, TITLE_TROPHIES, "ゲーム達成度とおまけを閲覧できます。"},
    {-2, -1, "ゲームを終了します"},
};

// Both game rows go to data select. UpdateStartMenu records the chosen row in gStartMode, and the
// footers make 0 a new game and 1 a load.
const MenuRow kStartMenuRows[3] = {
    {12, TITLE_DATA_SELECT, "データをリセットしてゲームを最初から始めます"},
    {12, TITLE_DATA_SELECT, "途中まで進めたデータをロードします"},
    {12, TITLE_MENU, "タイトルメニューにもどります"},
};

const MenuRow kOptionsRows[3] = {
    {3, TITLE_BUTTON_CONFIG, "パッド・キーボードのボタンを設定できます"},
    {3, TITLE_VOLUME, "BGM/SEの音量を設定できます"},
    {3, TITLE_MENU, "タイトルメニューにもどります"},
};

// Draws every row, then the footer of the cursor row. A cursor outside 0..count-1 shows row 0's
// footer.
void DrawRows(const MenuScreenState& screen, const MenuRow* rows, int32_t count) {
  for (int32_t i = 0; i < count; ++i) DrawMenuRow(i, screen.cursor, screen.framesSinceMove, rows[i].offset);
  int32_t c = screen.cursor >= 0 && screen.cursor < count ? screen.cursor : 0;
  DrawFooter(rows[c].footer);
}

const char* const kManualPageFormat = "img/manual/%02d.png";

// Loads img/manual/00.png up to 15.png and stops at the first failure. That entry is left at -1
// and the later ones keep their old values.
void LoadManualPages() {
  char path[64];
  for (int i = 0; i < 16; ++i) {
    std::snprintf(path, sizeof path, kManualPageFormat, i);
    gManualImages[i] = GfxLoadImage(path);
    if (gManualImages[i] == -1) return;
  }
}

// Decide leaves for the chosen row's screen (a row without one quits), cancel
// for `back`; either press is used up.
void ChooseRow(MenuScreenState& s, const MenuRow* rows, int32_t back) {
  if (Pressed(ACT_DECIDE)) {
    // The cursor indexes the table directly. Callers pass MoveCursor the row count minus one (4
    // for five rows, 2 for three).
    const MenuRow& row = rows[s.cursor];
    if (row.next < 0) {
      // The row whose next is -1 sets gQuit instead of changing screen.
      gQuit = 1;
    } else {
      LeaveScreen(s, row.next);
      PlaySe(4);
    }
    Consume(ACT_DECIDE);
  } else if (Pressed(ACT_CANCEL)) {
    LeaveScreen(s, back);
    PlaySe(3);
    Consume(ACT_CANCEL);
  }
}

// A page counts only when it is in 0..15 and has a positive handle, so the pages after a failed
// load cannot be reached.
bool HasManualPage(int32_t page) { return page >= 0 && page < 16 && gManualImages[page] > 0; }

}  // namespace

void UpdateTitleMenu() {
  MenuScreenState& s = gTitleMenuScreen;
  if (s.entered == 0) {
    s.entered = 1;
    s.cursor = 0;
    s.framesSinceMove = 0;
  }
  // Input is read only while no fade runs. ChooseRow runs before MoveCursor, so decide acts on the
  // row drawn last frame.
  if (gFadeState == FADE_NONE) {
    ChooseRow(s, kTitleMenuRows, TITLE_PRESS_BUTTON);
    MoveCursor(s, 4);
  }
  DrawMenuBand(false);
  DrawRows(s, kTitleMenuRows, 5);
  CountScreenFrame(s);
}

void UpdateStartMenu() {
  MenuScreenState& s = gStartMenuScreen;
  if (s.entered == 0) {
    s.entered = 1;
    s.framesSinceMove = 0;
    // Continue is offered first when a shown slot holds a game.
    s.cursor = 0;
    // Slots 0 to 8 are checked. Any slot with inUse 1 puts the cursor on the load row.
    for (int32_t i = 0; i < 9; ++i) {
      if (gSaveSlots[i].inUse == 1) s.cursor = 1;
    }
  }
  // Recorded before ChooseRow consumes the press. The back row (2) leaves gStartMode as it was.
  if (Pressed(ACT_DECIDE) && s.cursor < 2) gStartMode = s.cursor;
  ChooseRow(s, kStartMenuRows, TITLE_MENU);
  MoveCursor(s, 2);
  DrawMenuBand(true);
  DrawRows(s, kStartMenuRows, 3);
  CountScreenFrame(s);
}

void UpdateOptionsMenu() {
  MenuScreenState& s = gOptionsScreen;
  if (s.entered == 0) {
    s.entered = 1;
    s.cursor = 0;
    s.framesSinceMove = 0;
  }
  ChooseRow(s, kOptionsRows, TITLE_MENU);
  MoveCursor(s, 2);
  DrawMenuBand(true);
  DrawRows(s, kOptionsRows, 3);
  CountScreenFrame(s);
}

void UpdateManualViewer() {
  MenuScreenState& s = gManualScreen;
  if (s.entered == 0) {
    s.entered = 1;
    s.cursor = 0;
    s.framesSinceMove = 0;
    // The pages are loaded only while entry 0 is still 0, so a failed first load (-1) is not tried
    // again.
    if (gManualImages[0] == 0) LoadManualPages();
  }
  if (gFadeState == FADE_NONE) {
    if (Pressed(ACT_CANCEL)) {
      LeaveScreen(s, TITLE_MENU);
      PlaySe(3);
      Consume(ACT_CANCEL);
    } else if (Pressed(ACT_LEFT) && s.cursor > 0) {
      s.cursor -= 1;
      s.framesSinceMove = 0;
      PlaySe(2);
    } else if (Pressed(ACT_RIGHT) && HasManualPage(s.cursor + 1)) {
      s.cursor += 1;
      s.framesSinceMove = 0;
      PlaySe(2);
    }
  }
  int32_t page = s.cursor;
  GfxDrawImage(0, 0, gManualImages[page], 0);
  char number[16];
  std::snprintf(number, sizeof number, "%d", page + 1);
  // Page numbers of 10 and up are drawn 20 px further left so both digits fit.
  GfxDrawText(page + 1 >= 10 ? 1090 : 1110, 18, number, gColorWhite, gEdgeFonts[9], gColorBlack);
  if (page > 0) GfxDrawText(1017, 18, "←", gColorWhite, gEdgeFonts[9], gColorBlack);
  if (HasManualPage(page + 1)) GfxDrawText(1170, 18, "→", gColorWhite, gEdgeFonts[9], gColorBlack);
  CountScreenFrame(s);
}

// Rows are 45 px apart and use picture and tagline entry 21 + i. When not under the cursor, a won
// trophy's row gets a light cyan band.
void DrawTrophyRow(int32_t i) {
  const TrophyListScreenState& s = gTrophyListScreen;
  int32_t y = 45 * i;
  if (i != s.cursor) {
    if (gTrophyWon[i] == 1) GfxDrawRect(0, y + 45, 1280, y + 97, GfxMakeColor(204, 255, 255), 1);
    GfxDrawImage(50, y + 50, MenuTextImage(21 + i, 0), 1);
    return;
  }
  GfxDrawRect(0, y + 45, 1280, y + 97, gColorBlack, 1);
  int32_t f = s.framesSinceMove;
  if (f < 3) {
    GfxDrawImage(50 + 20 * f, y + 50, MenuTextImage(21 + i, 1), 1);
    return;
  }
  GfxDrawImage(90, y + 50, MenuTextImage(21 + i, 1), 1);
  DrawTaglineSweep(21 + i, f, y + 58);
}

void UpdateTrophyList() {
  TrophyListScreenState& s = gTrophyListScreen;
  if (s.entered == 0) {
    s.entered = 1;
    s.cursor = 0;
    s.framesSinceMove = 0;
    s.showingBonus = 0;
  }
  if (gFadeState == FADE_NONE) {
    // Decide on a won trophy toggles its bonus picture; on any other trophy it only plays SE 3.
    // Cancel closes an open picture first and leaves the screen only on a second press.
    if (Pressed(ACT_DECIDE)) {
      if (gTrophyWon[s.cursor] == 1) {
        PlaySe(4);
        s.showingBonus = s.showingBonus == 0 ? 1 : 0;
      } else {
        PlaySe(3);
      }
      Consume(ACT_DECIDE);
    } else if (Pressed(ACT_CANCEL)) {
      PlaySe(3);
      if (s.showingBonus == 1) {
        s.showingBonus = 0;
      } else {
        LeaveScreen(s, TITLE_MENU);
      }
      Consume(ACT_CANCEL);
    }
    // The cursor stays put while a bonus picture is shown.
    if (s.showingBonus == 0) MoveCursor(s, TROPHY_COUNT - 1);
  }
  GfxDrawRect(0, 570, 1280, 660, gColorBlack, 1);
  for (int32_t i = 0; i < TROPHY_COUNT; ++i) DrawTrophyRow(i);
  GfxDrawText(15, 675, gTrophyTexts[s.cursor], gColorBlack, gFonts[3]);
  GfxDrawText(660, 635, "達成している実績で決定ボタンを押すと、おまけ画像が見られます。", gColorWhite, gFonts[1]);
  if (s.showingBonus == 1) {
    GfxSetBlend(BLEND_ALPHA, 128);
    GfxDrawRect(0, 0, 1280, 720, gColorBlack, 1);
    GfxSetBlend(BLEND_NONE, 0);
    GfxDrawImage(70, 20, gOmakeImages[s.cursor], 1);
  }
  CountScreenFrame(s);
}
