// Helpers every title menu screen shares: marking a handled button, the
// cursor rules, leaving a screen, and the common drawing.
#pragma once

#include "frontend/title.h"

// A handled decide or cancel is marked so that nothing else acts on it.
inline void Consume(int32_t action) {
  if (gActionHeld[action] == 1) gActionHeld[action] = 2;
}

// Up and down between rows 0 and last, no wrap-around, sound effect 2.
inline void MoveCursor(MenuScreenState& screen, int32_t last) {
  if (Pressed(ACT_UP) && screen.cursor > 0) {
    screen.cursor -= 1;
    screen.framesSinceMove = 0;
    PlaySe(2);
  }
  if (Pressed(ACT_DOWN) && screen.cursor < last) {
    screen.cursor += 1;
    screen.framesSinceMove = 0;
    PlaySe(2);
  }
}

// Every exit clears `entered`, so the screen starts afresh next time.
inline void LeaveScreen(MenuScreenState& screen, int32_t titleState) {
  screen.entered = 0;
  gTitleState = titleState;
}

inline void CountScreenFrame(MenuScreenState& screen) {
  if (screen.framesSinceMove < 1000000) screen.framesSinceMove += 1;
}

// A menu-row picture, looked up only inside the table.
inline int32_t MenuTextImage(int32_t entry, int32_t highlighted) {
  return entry >= 0 && entry < 256 ? gMenuTextImages[entry][highlighted] : 0;
}

// The black band behind the menu rows, with or without the logo.
inline void DrawMenuBand(bool logo) {
  GfxDrawRect(0, 470, 1280, 660, gColorBlack, 1);
  if (logo) GfxDrawImage(700, 475, gTitleImages[1], 1);
}

inline void DrawFooter(const char* text) { GfxDrawText(15, 675, text, gColorBlack, gFonts[3]); }

// The grey tagline revealed by a 490-pixel window sweeping across the row.
void DrawTaglineSweep(int32_t entry, int32_t framesSinceMove, int32_t textY);
