// The pause menu drawn over the frozen stage: its tab row, the status,
// Syega, skills and items tabs, and the system tab with its pages.
// Whether it is open, and the tab and cursors it opens on, are the world
// state's (core/world.h).
#pragma once

#include <cstddef>

#include "core/game.h"
#include "stage/stage.h"

enum { PAUSE_OPEN_CLOSED = 0, PAUSE_OPEN_TABS = 1 };

enum {
  PAUSE_STATUS = 0,
  PAUSE_SYEGA = 1,
  PAUSE_SKILLS = 2,
  PAUSE_ITEMS = 3,
  PAUSE_SYSTEM = 4,
  PAUSE_TAB_COUNT = 5,
};

// System tab rows; the open page is gPauseSubMode = row + 1.
enum {
  PAUSE_SYS_RECORDS = 0,
  PAUSE_SYS_MONSTERS = 1,
  PAUSE_SYS_MANUAL = 2,
  PAUSE_SYS_VOLUME = 3,
  PAUSE_SYS_DIFFICULTY = 4,
  PAUSE_SYS_TITLE = 5,
  PAUSE_SYS_QUIT = 6,
  PAUSE_SYS_ROWS = 7,
};

enum { MONSTER_PAGES = 19 };

extern int32_t gPauseSubMode;
extern int32_t gPauseOpenFrames;
extern int32_t gPauseSlideDir;
extern int32_t gSkillRow;
extern int32_t gTechniqueDir;
extern int32_t gSyegaListScroll;

extern int32_t gMonsterPage;
extern int32_t gMonsterAnimFrame;
extern int32_t gMonsterAnimTimer;
extern int32_t gDifficultyConfirmStep;
extern const int32_t gMonsterListOrder[20];

// One frame of the open menu over the frozen stage.
void UpdatePauseMenu();

// Input of the tabs while inside them.
void UpdatePauseSyegaTab();
void UpdatePauseItemTab();
void UpdatePauseSystemTab();
void UpdatePauseSkillsTab();

// Drawing of the tabs' contents.
void DrawPauseStatusTab();
void DrawPauseSyegaTab();
void DrawPauseSkillsTab();
void DrawComboPicker();
void DrawTechniquePicker();
void DrawPauseItemTab();
void DrawPauseSystemTab();
// The system tab's footer for its open page; nullptr for none.
const char* GetPauseSystemFooter();

// A frame count as hours (not wrapped at two digits), minutes and seconds.
void FormatPlayTime(char* text, size_t size, int32_t frames);

// Shared by the pause pages: a black veil over the screen at alpha 128.
void DrawPauseVeil();
// Text drawn centred on x.
void DrawTextCentred(int32_t x, int32_t y, const char* text, uint32_t colour, int32_t font,
                     uint32_t edge = 0);
