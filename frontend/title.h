// The title scene: its substates, the shared menu-screen state and row
// drawing, and the screens behind the title menu.
#pragma once

#include "core/game.h"

// TITLE_MOVIE (0) is declared with gTitleState in core/scene.h.
enum {
  TITLE_NOTICE = 1,
  TITLE_PRESS_BUTTON = 2,
  TITLE_MENU = 3,
  TITLE_START_MENU = 4,
  TITLE_MANUAL = 5,
  TITLE_DATA_SELECT = 6,
  TITLE_DIFFICULTY = 7,
  TITLE_OPTIONS = 8,
  TITLE_VOLUME = 9,
  TITLE_BUTTON_CONFIG = 10,
  TITLE_BUTTON_CAPTURE = 11,
  TITLE_BLOCK_VIEWER = 12,
  TITLE_TROPHIES = 13,
  TITLE_BATTLE_INTRO = 14,
  TITLE_BATTLE = 15,
};

enum { MENU_ROW_PITCH = 60 };

// The state every menu screen keeps; `entered` 0 makes its next update
// start the screen afresh.
struct MenuScreenState {
  int32_t entered;
  int32_t cursor;
  int32_t framesSinceMove;
};

struct TrophyListScreenState : MenuScreenState {
  int32_t showingBonus;
};

struct DataSelectScreenState : MenuScreenState {
  int32_t confirming;
  int32_t confirmChoice;  // 0 "はい", 1 "いいえ"
};

extern MenuScreenState gTitleMenuScreen;
extern MenuScreenState gStartMenuScreen;
extern MenuScreenState gOptionsScreen;
extern MenuScreenState gManualScreen;
extern TrophyListScreenState gTrophyListScreen;
extern DataSelectScreenState gDataSelectScreen;
extern MenuScreenState gDifficultyScreen;

extern int32_t gMovieFrame;
extern int32_t gMovieFadeFrame;
extern int32_t gMovieImage;
extern int32_t gMovieSound;
extern int32_t gNoticeFrame;
extern int32_t gPressButtonFrame;
extern int32_t gTitleBgmStarted;
extern int32_t gStartMode;
extern int32_t gManualImages[16];
extern char gPathBuffer[256];

// One frame of the title scene: the screen in gTitleState.
void UpdateTitleScene();
void UpdateOpeningMovie();
void UpdateNoticeScreen();
void UpdatePressButtonScreen();
void UpdateTitleMenu();
void UpdateStartMenu();
void UpdateOptionsMenu();
void UpdateManualViewer();
void UpdateTrophyList();
void UpdateDataSelect();
void UpdateDifficultySelect();
void DrawSlotPanel();
void DrawMenuRow(int32_t row, int32_t cursor, int32_t framesSinceMove, int32_t offset);
const char* GetMenuTagline(int32_t n);
void DrawTrophyRow(int32_t i);

// Screens of other Parts the dispatcher runs.
void UpdateVolumeMenu();
void UpdateButtonConfig();
void UpdateButtonCapture();
void UpdateBlockViewer();
void UpdateBattleIntro();
void UpdateBattleMinigame();
