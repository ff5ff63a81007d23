// The pause menu's frame: the tab row with its input, the frame drawing
// around the tabs, the footer, and the status tab.
#include <cstdio>
#include <cstring>

#include "frontend/menu_screen.h"
#include "frontend/pause.h"
#include "combat/rewards.h"
#include "stage/stage.h"

// Drives the pause menu a frame at a time through UpdatePauseMenu. On the first frame after an
// opening it clears the sub-mode and the difficulty confirmation. Input goes to the tab row, or,
// when gPauseOpen is a tab's number plus 2, to that tab's own update. The veil, frame, tab row,
// the current tab's contents and the footer are then drawn. gPauseOpenFrames counts frames since
// the menu opened or the tab last changed; it holds back input and drives the slide and grow
// animations. The status tab's drawing reads the current save slot and object 0.
int32_t gPauseSubMode;
int32_t gPauseOpenFrames;
// -1 or +1, the direction of the last tab change; DrawTabArrows slides that side's arrow.
int32_t gPauseSlideDir;
int32_t gSkillRow;
int32_t gTechniqueDir;
int32_t gSyegaListScroll;

namespace {

// 1 while the menu this function last drew is still open; 0 once it closed
// it. A menu found open with this at 0 has just been opened.
int32_t gPauseMenuShown;

// The Syega tab appears once slot 1 of syegaLevel is no longer -1.
bool SyegaTabOwned() { return CurrentSlot().syegaLevel[1] != -1; }

// One step left (-1) or right (+1) along the tab row, wrapping, past the
// Syega tab while its first Syega is not owned.
int32_t NextTab(int32_t tab, int32_t dir) {
  // From tab 0 going left, (0 - 1 + 5) % 5 = 4, the system tab.
  tab = (tab + dir + PAUSE_TAB_COUNT) % PAUSE_TAB_COUNT;
  // One more step is enough because the Syega tab is the only one skipped: right from tab 0
  // without it owned gives 2.
  if (tab == PAUSE_SYEGA && !SyegaTabOwned()) tab = (tab + dir + PAUSE_TAB_COUNT) % PAUSE_TAB_COUNT;
  return tab;
}

void ClosePauseMenu() {
  gPauseOpen = PAUSE_OPEN_CLOSED;
  gPauseOpenFrames = 0;
  gPauseMenuShown = 0;
  PlaySe(13);
}

void UpdateTabRow() {
  // Decide on the status tab does nothing; any other tab opens as its number plus 2, which
  // UpdatePauseInput's switch undoes.
  if (Pressed(ACT_DECIDE) && gPauseTab > PAUSE_STATUS) {
    gPauseOpen = gPauseTab + 2;
    if (gPauseTab == PAUSE_SYEGA) {
      // The cursor starts one below the equipped Syega's number: equipped 3 gives 2, and 0 or 1
      // give 0.
      int32_t e = CurrentSlot().equippedSyega - 1;
      gPauseCursor = e > 0 ? e : 0;
    }
    PlaySe(4);
    Consume(ACT_DECIDE);
  } else if (Pressed(ACT_CANCEL) || Pressed(ACT_PAUSE)) {
    ClosePauseMenu();
    Consume(ACT_CANCEL);
    Consume(ACT_PAUSE);
  } else if (Pressed(ACT_LEFT) || Pressed(ACT_RIGHT)) {
    int32_t dir = Pressed(ACT_LEFT) ? -1 : 1;
    gPauseTab = NextTab(gPauseTab, dir);
    gPauseOpenFrames = 0;
    gPauseSlideDir = dir;
    PlaySe(2);
  }
}

void UpdatePauseInput() {
  if (gPauseOpen == PAUSE_OPEN_TABS) {
    UpdateTabRow();
    return;
  }
  switch (gPauseOpen - 2) {
    case PAUSE_SYEGA: UpdatePauseSyegaTab(); break;
    case PAUSE_SKILLS: UpdatePauseSkillsTab(); break;
    case PAUSE_ITEMS: UpdatePauseItemTab(); break;
    case PAUSE_SYSTEM: UpdatePauseSystemTab(); break;
    default: break;
  }
}

int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }

void DrawTabArrows() {
  int32_t f = gPauseOpenFrames;
  // For frames 0 to 5 the arrow moves 4 px a frame, from 170 to 190 on the left or 1120 to 1100 on
  // the right, ending where the resting arrow stands.
  bool sliding = f >= 0 && f <= 5;
  if (sliding && gPauseSlideDir == -1) {
    GfxDrawImageRotated(170 + 4 * f, 97, 1.0, 0.0, gUiImages[5], 1, 1);
  } else {
    GfxDrawImageRotated(190, 97, 1.0, 0.0, gUiImages[4], 1, 1);
  }
  if (sliding && gPauseSlideDir == 1) {
    GfxDrawImageRotated(1120 - 4 * f, 97, 1.0, 0.0, gUiImages[5], 1, 0);
  } else {
    GfxDrawImageRotated(1100, 97, 1.0, 0.0, gUiImages[4], 1, 0);
  }
}

void DrawTabs() {
  int32_t f = gPauseOpenFrames;
  for (int32_t i = 0; i < PAUSE_TAB_COUNT; ++i) {
    if (i == gPauseTab && gPauseOpen == PAUSE_OPEN_TABS) {
      // The highlight grows 8 px each way from y 96 over frames 0 to 3 (72 to 120 at frame 3),
      // then stays at 68 to 125.
      int32_t y1 = f >= 0 && f <= 3 ? 96 - 8 * f : 68;
      int32_t y2 = f >= 0 && f <= 3 ? 96 + 8 * f : 125;
      GfxSetBlend(BLEND_ALPHA, 128);
      GfxDrawRect(240 + 160 * i, y1, 409 + 160 * i, y2, gColorWhite, 1);
      GfxSetBlend(BLEND_NONE, 0);
      // The caption is revealed 40 px wider each frame.
      GfxDrawImagePart(168, 134, 0, 0, 40 * Clamp(f, 0, 1000), 80, gPauseText2Images[i], 1, 0);
    }
    if (i != PAUSE_SYEGA || SyegaTabOwned()) GfxDrawImage(250 + 160 * i, 80, gPauseTextImages[2 * i], 1);
  }
  // Inside a tab its label is drawn again in the second picture of its pair.
  if (gPauseOpen >= 2 && gPauseTab >= 0 && gPauseTab < PAUSE_TAB_COUNT) {
    GfxDrawImage(250 + 160 * gPauseTab, 80, gPauseTextImages[2 * gPauseTab + 1], 1);
  }
}

void DrawTabContents() {
  switch (gPauseTab) {
    case PAUSE_STATUS: DrawPauseStatusTab(); break;
    case PAUSE_SYEGA: DrawPauseSyegaTab(); break;
    case PAUSE_SKILLS: DrawPauseSkillsTab(); break;
    case PAUSE_ITEMS: DrawPauseItemTab(); break;
    case PAUSE_SYSTEM: DrawPauseSystemTab(); break;
    default: break;
  }
}

const char* PauseFooter() {
  if (gPauseOpen == PAUSE_OPEN_TABS) {
    // The status tab has no inner page, so its hint has no decide.
    return gPauseTab == PAUSE_STATUS ? "←→:選択　×:メニューを閉じる" : "←→:選択　○:決定　×:メニューを閉じる";
  }
  switch (gPauseTab) {
    case PAUSE_SYEGA: return "○:装備する　×:タブ選択に戻る　□を押しながら↑↓:レベル一覧を移動";
    case PAUSE_SKILLS:
      return gPauseSubMode == 0 ? "←→：選択　○:スキル変更　×:タブ選択に戻る"
                                : "↑↓←→：選択　○:スキル決定　×:スラッシュ画面に戻る";
    case PAUSE_ITEMS: return "↑↓←→：選択　○:使用する　×:タブ選択に戻る";
    case PAUSE_SYSTEM: return GetPauseSystemFooter();
    default: return nullptr;
  }
}

void DrawFooterPlate() {
  // gPauseSubMode 3 is the manual page (row 2 plus 1); the plate is left out while the system tab
  // shows it.
  bool manualShown = gPauseTab == PAUSE_SYSTEM && gPauseOpen == PAUSE_SYSTEM + 2 &&
                     gPauseSubMode == PAUSE_SYS_MANUAL + 1;
  if (!manualShown) {
    int w = 0, h = 0;
    GfxGetImageSize(gUiImages[1], &w, &h);
    // Centred on x 640 with its bottom at y 710.
    GfxDrawImage(640 - w / 2, 710 - h, gUiImages[1], 1);
  }
  const char* footer = PauseFooter();
  if (footer != nullptr) GfxDrawText(140, 664, footer, gColorBlack, gEdgeFonts[2], gColorWhite);
}

// Sine of whole degrees, any sign.
float SinDegrees(int32_t d) { return gSinTable[((d % 360) + 360) % 360]; }

void DrawStatusLife() {
  const SaveSlot& slot = CurrentSlot();
  // A maxLife of 0 gives 0 and nothing of the bar is drawn; full life uses the second picture.
  float f = slot.maxLife > 0 ? static_cast<float>(gObjects[0].hp) / static_cast<float>(slot.maxLife) : 0.0f;
  GfxDrawImage(170, 220, gStatusUiImages[1], 1);
  int32_t picture = f >= 1.0f ? 1 : 0;
  if (f > 0.0f) {
    // The bar is f * 333 px wide, taken (1 - f) * 333 px into the picture: at f 0.25 it starts 249
    // px in and is 83 px wide.
    GfxDrawImagePart(173, 241, static_cast<int>((1.0f - f) * 333.0f), 0, static_cast<int>(f * 333.0f), 21,
                     gStatusUiLife[picture], 1, 0);
  }
  GfxDrawImage(170, 220, gStatusUiImages[2], 1);
  DrawLifeNumbers(1);
}

void DrawStatusGauges() {
  const SaveSlot& slot = CurrentSlot();
  int32_t units = Clamp(slot.reactUnits, 0, 64);
  for (int32_t i = 0; i < units; ++i) GfxDrawImage(170 + 15 * i, 260, gStatusUiImages[0], 1);
  float g = static_cast<float>(slot.tracePoints) / 500.0f;
  GfxDrawImage(170, 290, gStatusUiImages[3], 1);
  // Exactly traceBars full bars of 500 points shows the whole-bar picture.
  if (slot.tracePoints == slot.traceBars * 500) {
    GfxDrawImage(172, 292, gStatusUiImages[9], 1);
  } else {
    GfxDrawImagePart(172, 292, static_cast<int>((1.0f - g) * 315.0f), 0, static_cast<int>(g * 315.0f), 11,
                     gStatusUiImages[8], 1, 0);
  }
  GfxDrawImage(170, 290, gStatusUiImages[4], 1);
}

void DrawStatusStats() {
  const SaveSlot& slot = CurrentSlot();
  bool lowered = gObjects[0].statusTimer[STATUS_LOWERED] > 0;
  uint32_t edge = lowered ? GfxMakeColor(128, 128, 255) : gColorWhite;
  const char* const labels[4] = {"攻撃力", "防御力", "素早さ", "魅力"};
  const int32_t values[4] = {slot.attack, slot.defence, slot.speed, slot.charm};
  for (int32_t i = 0; i < 4; ++i) {
    int32_t y = 330 + 50 * i;
    char text[32];
    // A lowered status halves the shown stats with integer division, 57 becoming 28, and tints
    // their edge blue.
    std::snprintf(text, sizeof text, "%d", lowered ? values[i] / 2 : values[i]);
    GfxDrawText(170, y, labels[i], gColorBlack, gEdgeFonts[4], edge);
    GfxDrawText(290, y, "…", gColorBlack, gEdgeFonts[4], edge);
    GfxDrawText(335, y, text, gColorBlack, gEdgeFonts[4], edge);
  }
}

void DrawStatusSyega() {
  const SaveSlot& slot = CurrentSlot();
  int32_t e = Clamp(slot.equippedSyega, 0, SYEGA_TYPES - 1);
  GfxDrawImage(560, 200, gUiImages[0], 1);
  if (e > 0) {
    GfxDrawImageRotated(681, 246, 0.6, 0.0, gSyegaIcons[e], 1, 0);
    // The additive alpha swings from 0 to 200 and back over 180 frames of gPauseOpenFrames.
    GfxSetBlend(BLEND_ADD, static_cast<int>((SinDegrees(2 * gPauseOpenFrames) + 1.0f) * 100.0f));
    GfxDrawImageRotated(681, 246, 0.6, 0.0, gSyegaIcons[e], 1, 0);
    GfxSetBlend(BLEND_NONE, 0);
  }
  uint32_t colour = e < SYEGA_CAPTION_COLOURS ? gSyegaCaptionColours[e] : gColorBlack;
  GfxDrawText(820, 180, gSyegaNames[e], colour, gEdgeFonts[3], gColorWhite);
  int32_t level = slot.syegaLevel[e];
  char text[300];
  if (e > 0 && level == gMaxSyegaLevel) {
    std::snprintf(text, sizeof text, "LEVEL : MAX");
  } else if (e == 0) {
    std::snprintf(text, sizeof text, "LEVEL : --");
  } else {
    // The stored level counts from 0, so 0 shows as LEVEL : 1.
    std::snprintf(text, sizeof text, "LEVEL : %d", level + 1);
  }
  GfxDrawText(820, 230, text, gColorBlack, gEdgeFonts[2], gColorWhite);
  if (e == 0 || level == gMaxSyegaLevel) {
    std::snprintf(text, sizeof text, "NEXT  : ----");
  } else {
    std::snprintf(text, sizeof text, "NEXT  : %d", GetSyegaExpToNext(e));
  }
  GfxDrawText(820, 260, text, gColorBlack, gEdgeFonts[2], gColorWhite);

  uint32_t skillEdge = GfxMakeColor(128, 96, 32);
  GfxDrawText(540, 320, "＜獲得スキル＞", gColorWhite, gEdgeFonts[1], skillEdge);
  for (int32_t k = 0; k < 7; ++k) {
    if (slot.skillLevel[k] <= 0) continue;
    // The precision keeps the skill name short enough for the 300-byte buffer.
    std::snprintf(text, sizeof text, "%.200s:LEVEL %d", gSkillNames[k], slot.skillLevel[k]);
    GfxDrawText(550, 357 + 32 * (k % 7), text, gColorWhite, gEdgeFonts[1], skillEdge);
  }
  uint32_t abilityEdge = GfxMakeColor(96, 0, 64);
  GfxDrawText(830, 320, "＜魔剣解放時能力＞", gColorWhite, gEdgeFonts[1], abilityEdge);
  for (int32_t k = 0; k < 8; ++k) {
    if (slot.releaseAbility[k] <= 0) continue;
    std::snprintf(text, sizeof text, "%.200s:LEVEL %d", gReleaseAbilityNames[k], slot.releaseAbility[k]);
    GfxDrawText(840, 357 + 32 * (k % 7), text, gColorWhite, gEdgeFonts[1], abilityEdge);
  }
}

}  // namespace

void DrawPauseVeil() {
  GfxSetBlend(BLEND_ALPHA, 128);
  GfxDrawRect(0, 0, 1280, 720, gColorBlack, 1);
  GfxSetBlend(BLEND_NONE, 0);
}

void DrawTextCentred(int32_t x, int32_t y, const char* text, uint32_t colour, int32_t font, uint32_t edge) {
  int32_t w = GfxMeasureText(text, static_cast<int>(std::strlen(text)), font);
  GfxDrawText(x - w / 2, y, text, colour, font, edge);
}

void UpdatePauseMenu() {
  // A page left open when the menu last closed (going back to the title
  // leaves it so) would otherwise greet the next opening.
  if (gPauseMenuShown == 0) {
    gPauseSubMode = 0;
    gDifficultyConfirmStep = 0;
    gPauseMenuShown = 1;
  }
  if (gPauseOpenFrames > 1) UpdatePauseInput();
  // A menu closed by this frame's input is neither drawn nor counted, so a
  // close with cancel leaves the count at 0 for the next opening.
  if (gPauseOpen == PAUSE_OPEN_CLOSED) {
    gPauseMenuShown = 0;
    return;
  }

  DrawPauseVeil();
  GfxDrawImage(141, 60, gUiImages[3], 1);
  DrawTabArrows();
  DrawTabs();
  DrawTabContents();
  DrawFooterPlate();
  // Capped so a long pause does not overflow the count.
  if (gPauseOpenFrames < 1000000) gPauseOpenFrames += 1;
}

void DrawPauseStatusTab() {
  DrawStatusLife();
  DrawStatusGauges();
  DrawStatusStats();
  // The Syega panel waits for the same first Syega as the Syega tab.
  if (SyegaTabOwned()) DrawStatusSyega();
}
