// The shop building: the keeper's talk, the development of items whose
// requirements are met, and the shop screen where developed items are
// exchanged for Syega. All three draw over one backdrop with the shelf of
// developed items.
#include <cstdint>
#include <cstdio>

#include "combat/effects.h"
#include "frontend/town.h"
#include "frontend/town_draw.h"
#include "frontend/trophies.h"
#include "stage/stage.h"

// Which of the three stages, talk, develop or browse, UpdateShopBuilding runs.
int32_t gShopState;
// Topic row of KeeperTalkTable, chosen on the talk's first frame.
int32_t gDialogueTopic;
// Page of the keeper's talk being shown.
int32_t gKeeperPage;
// Frames since the page started, which drive the text reveal.
int32_t gKeeperPageFrames;
// Frames of the current development notice; set to -1 after a decide so the next frame counts as
// frame 0 and searches again.
int32_t gDevelopFrames;
// Item found by the development search.
int32_t gDevelopItem;
// Row of the item list under the cursor.
int32_t gShopCursor;
// Browse or confirm on the shop screen.
int32_t gShopScreenState;
// 0 for the first answer, which buys, 1 for the second.
int32_t gShopConfirmCursor;
// Shelf frame counter, advanced once per DrawShopShowcase call and timing the puffs.
int32_t gShowcaseFrame;

using namespace town;

namespace {

// Levels read from the save slot index the catalogue only inside its table.
int32_t CatalogLevel(int32_t level) {
  // A level of -1 reads row 0 and a level of CATALOG_LEVELS reads row CATALOG_LEVELS - 1.
  if (level < 0) return 0;
  return level < CATALOG_LEVELS ? level : CATALOG_LEVELS - 1;
}

// An out-of-range cursor or found item reads as item 0.
int32_t ShopItem(int32_t i) { return i >= 0 && i < SHOP_ITEM_COUNT ? i : 0; }

// The price at the item's current level, the same figure shown in the list and taken on purchase.
int32_t PriceNow(int32_t item) {
  return gItemCatalog.price[item][CatalogLevel(CurrentSlot().itemLevel[item])];
}

// A keeper line, empty outside the table.
const char* KeeperLine(int32_t topic, int32_t page, int32_t line) {
  // An empty line ends a page, and an empty first line ends the talk.
  if (topic < 0 || topic >= 16 || page < 0 || page >= 16 || line < 0 || line >= 4) return "";
  return KeeperTalkTable[topic][page][line];
}

// The shelf is advanced whenever the backdrop is drawn, and three keeper images are stacked at x
// 680 on top.
void DrawShopBackdrop() {
  GfxDrawImage(0, 0, gEventImages[0], 0);
  DrawShopShowcase();
  DrawObjectLayer(3);
  GfxDrawImage(680, 0, gEventCharaImages[0], 1);
  GfxDrawImage(680, 0, gEventCharaImages[1], 1);
  GfxDrawImage(680, 0, gEventCharaImages[3], 1);
}

// Digit k is drawn 20 pixels left of digit k - 1, shifted by 10 x top, so with top 2 the digits
// land at x + 20, x and x - 20; digits outside 0 to 9 draw image 0.
void DrawDigits(int32_t n, int32_t x, int32_t y, const int32_t* set) {
  int32_t top = GetTopDigitIndex(n);
  for (int32_t k = 0; k <= top; ++k) {
    int32_t d = GetDigit(n, k);
    GfxDrawImage(x + 10 * top - 20 * k, y, d >= 0 && d <= 9 ? set[d] : 0, 1);
  }
}

// One bar per requirement of the item's current level, up to four rows 40.5 pixels apart, 0, 40,
// 81 and 121 after truncation; types outside 1 to 255 are empty entries.
void DrawRequirements(int32_t item) {
  const SaveSlot& slot = CurrentSlot();
  int32_t level = CatalogLevel(slot.itemLevel[item]);
  char text[32];
  for (int32_t j = 0; j < 4; ++j) {
    int32_t type = gItemCatalog.requirementType[item][level][j];
    if (type <= 0 || type >= 256) continue;
    int32_t count = gItemCatalog.requirementCount[item][level][j];
    int32_t defeats = slot.defeatCount[type];
    int32_t e = static_cast<int32_t>(40.5 * j);
    // The enemy's face appears once it has been defeated; before that, and for types from 72 up,
    // face 0 is drawn.
    int32_t face = defeats > 0 && type < 72 ? gEnemyFaceImages[type] : gEnemyFaceImages[0];
    GfxDrawImage(437, 161 + e, face, 0);
    if (defeats < count) {
      // The bar fills in proportion, multiplied in 64 bits: 3 of 4 defeats gives 3 x 180 / 4 = 135
      // of 180 pixels; a met requirement draws the full bar.
      int32_t width = static_cast<int32_t>(static_cast<int64_t>(defeats > 0 ? defeats : 0) * 180 / count);
      GfxDrawImagePart(486, 166 + e, 0, 0, width, 40, gEventImages[5], 0, 0);
      std::snprintf(text, sizeof text, "%d/%d", defeats, count);
      DrawTextCentred(576, 169 + e, text, gColorWhite, gEdgeFonts[1], gColorBlack);
    } else {
      GfxDrawImage(486, 166 + e, gEventImages[5], 0);
      DrawTextCentred(576, 169 + e, "達成!!", gColorRed, gEdgeFonts[1], gColorWhite);
    }
    GfxDrawRect(486, 166 + e, 666, 196 + e, gColorBlack, 0);
  }
}

// Rows are dimmed unless under the cursor with gShopScreenState nonzero; items at level 0 show
// placeholders, and a mark appears while one is in stock.
void DrawItemRows() {
  const SaveSlot& slot = CurrentSlot();
  char text[32];
  for (int32_t i = 0; i < SHOP_ITEM_COUNT; ++i) {
    int32_t d = static_cast<int32_t>(40.5 * i);
    if (i != gShopCursor || gShopScreenState == 0) GfxSetBlend(BLEND_ALPHA, 128);
    if (slot.itemLevel[i] > 0) {
      GfxDrawText(85, 165 + d, gItemCatalog.name[i], gColorWhite, gEdgeFonts[2], gColorBlack);
      std::snprintf(text, sizeof text, "%d", slot.itemLevel[i]);
      GfxDrawText(387, 166 + d, text, gColorWhite, gEdgeFonts[2], gColorBlack);
      std::snprintf(text, sizeof text, "%d", PriceNow(i));
      DrawTextCentred(304, 166 + d, text, gColorWhite, gEdgeFonts[2], gColorBlack);
    } else {
      GfxDrawText(85, 165 + d, "？？？？？", gColorWhite, gEdgeFonts[2], gColorBlack);
      GfxDrawText(387, 166 + d, "-", gColorWhite, gEdgeFonts[2], gColorBlack);
      GfxDrawText(296, 166 + d, "-", gColorWhite, gEdgeFonts[2], gColorBlack);
    }
    GfxSetBlend(BLEND_NONE, 0);
    if (slot.itemStock[i] > 0) GfxDrawImage(220, 162 + d, gUiImages[32], 1);
  }
}

// Dims the whole screen, then draws the box; the underline sits under the first answer at x 490 or
// the second at 690.
void DrawConfirmBox(int32_t item) {
  char text[320];
  DrawHalfBlack(0, 0, 1280, 720);
  DrawHalfBlack(300, 300, 1000, 440);
  DrawBalloonBox(290, 290, 990, 430);
  std::snprintf(text, sizeof text, "%sのシェガーと交換しますか？", gItemCatalog.name[item]);
  DrawTextCentred(640, 315, text, gColorWhite, gEdgeFonts[3], gColorBlack);
  DrawTextCentred(540, 375, "はい", gColorWhite, gEdgeFonts[3], gColorBlack);
  DrawTextCentred(740, 375, "いいえ", gColorWhite, gEdgeFonts[3], gColorBlack);
  int32_t c = gShopConfirmCursor;
  GfxDrawRect(490 + 200 * c, 410, 590 + 200 * c, 414, gColorBlack, 1);
  GfxDrawText(140, 664, "← →:選択　○:決定　×:キャンセル", gColorBlack, gEdgeFonts[2], gColorWhite);
}

// Shows the save slot's Syega, a negative value as 0, using the number images from index 32.
void DrawSyegaHeld() {
  GfxDrawImage(490, 563, gStatusUiImages[5], 1);
  GfxDrawImage(510, 573, gStatusUiImages[7], 1);
  // gStageFrame stands still in the town, so the glow holds still.
  GfxSetBlend(BLEND_ADD, static_cast<int>((SinDegrees(3 * gStageFrame) + 1.0f) * 128.0f));
  GfxDrawImage(510, 573, gStatusUiImages[7], 1);
  GfxSetBlend(BLEND_NONE, 0);
  int32_t n = CurrentSlot().syega;
  DrawDigits(n > 0 ? n : 0, 602, 575, gNumberImages + 32);
}

// Cancel starts the fade out and checks the development trophy, while the other inputs are still
// read this frame; UpdateShopScreen completes the exit once the fade ends.
void ReadBrowseInput() {
  SaveSlot& slot = CurrentSlot();
  if (Pressed(ACT_CANCEL)) {
    gShopCursor = 0;
    PlaySe(19);
    StartFadeOut();
    CheckDevelopmentTrophy();
  }
  if (Pressed(ACT_UP) && gShopCursor > 0) {
    gShopCursor -= 1;
    PlaySe(2);
  }
  if (Pressed(ACT_DOWN) && gShopCursor < SHOP_ITEM_COUNT - 1) {
    gShopCursor += 1;
    PlaySe(2);
  }
  if (Pressed(ACT_DECIDE)) {
    int32_t i = ShopItem(gShopCursor);
    // Buying is refused when the item is undeveloped, one is already in stock, or the Syega held
    // is below its price.
    if (slot.itemLevel[i] == 0 || slot.itemStock[i] > 0 || slot.syega < PriceNow(i)) {
      PlaySe(3);
    } else {
      PlaySe(4);
      gShopScreenState = SHOP_SCREEN_CONFIRM;
      // The question opens on the second answer, so a repeated decide does not buy.
      gShopConfirmCursor = 1;
    }
  }
}

// Decide on answer 0 takes the price and adds one to stock; any decide or cancel returns to
// browsing, and the arrows are still read afterwards in the same frame.
void ReadConfirmInput() {
  SaveSlot& slot = CurrentSlot();
  if (Pressed(ACT_DECIDE)) {
    gShopScreenState = SHOP_SCREEN_BROWSE;
    if (gShopConfirmCursor == 0) {
      int32_t i = ShopItem(gShopCursor);
      PlaySe(15);
      slot.syega -= PriceNow(i);
      slot.itemStock[i] += 1;
    } else {
      PlaySe(3);
    }
  }
  if (Pressed(ACT_CANCEL)) {
    PlaySe(3);
    gShopScreenState = SHOP_SCREEN_BROWSE;
  }
  if (Pressed(ACT_LEFT) && gShopConfirmCursor > 0) {
    gShopConfirmCursor -= 1;
    PlaySe(2);
  }
  if (Pressed(ACT_RIGHT) && gShopConfirmCursor < 1) {
    gShopConfirmCursor += 1;
    PlaySe(2);
  }
}

}  // namespace

// Keeper lines are loaded while the table's first line is still empty; each of the three stages
// draws its own frame.
void UpdateShopBuilding() {
  if (KeeperTalkTable[0][0][0][0] == '\0') LoadShopKeeperLines();
  switch (gShopState) {
    case SHOP_TALK:
      UpdateKeeperTalk();
      break;
    case SHOP_BROWSE:
      UpdateShopScreen();
      break;
    case SHOP_DEVELOP:
      UpdateItemDevelopment();
      break;
    default:
      break;
  }
}

// Widest of the page's lines, stopping at the first empty one; the balloon and text are placed
// from it.
int32_t MeasureKeeperPageWidth(int32_t topic, int32_t page) {
  int32_t widest = 0;
  for (int32_t line = 0; line < 4; ++line) {
    const char* text = KeeperLine(topic, page, line);
    if (text[0] == '\0') break;
    int32_t w = TextWidth(text, gEdgeFonts[2]);
    if (w > widest) widest = w;
  }
  return widest;
}

// `last` is the index of the last non-empty line, and the box grows 35 pixels for each line after
// the first; a dark half-alpha copy sits 10 pixels right of and below the balloon as its shadow.
void DrawKeeperBalloon() {
  int32_t last = 0;
  for (int32_t line = 0; line < 4; ++line) {
    if (KeeperLine(gDialogueTopic, gKeeperPage, line)[0] != '\0') last = line;
  }
  int32_t w = MeasureKeeperPageWidth(gDialogueTopic, gKeeperPage);
  GfxSetBrightness(0, 0, 0);
  GfxSetBlend(BLEND_ALPHA, 128);
  GfxDrawImageRotated(910, 396, 1.0, kPi, gUiImages[2], 1, 1);
  GfxSetBrightness(255, 255, 255);
  GfxDrawRect(980 - w, 410, 1010, 470 + 35 * last, gColorBlack, 1);
  GfxSetBlend(BLEND_NONE, 0);
  DrawBalloonBox(970 - w, 400, 1000, 460 + 35 * last);
  GfxDrawImageRotated(900, 386, 1.0, kPi, gUiImages[2], 1, 1);
}

// On the first frame of page 0 the topic is picked: 0 until event flag 6 is set, then 1 plus
// SysRandom(1); decide advances the page and restarts its frame count.
void UpdateKeeperTalk() {
  SaveSlot& slot = CurrentSlot();
  if (gKeeperPage == 0 && gKeeperPageFrames == 0) {
    gDialogueTopic = slot.eventFlags[6] == 0 ? 0 : SysRandom(1) + 1;
  }
  if (Pressed(ACT_DECIDE)) {
    gKeeperPage += 1;
    PlaySe(4);
    gKeeperPageFrames = 0;
  }
  gKeeperPageFrames += 1;

  DrawShopBackdrop();
  DrawKeeperBalloon();
  int32_t w = MeasureKeeperPageWidth(gDialogueTopic, gKeeperPage);
  // For a page's first 20 frames the clip widens 40 pixels a frame from the text's left edge,
  // revealing it left to right; by frame 20 it is 800 pixels wide.
  if (gKeeperPageFrames <= 20) {
    GfxSetClipRect(985 - w, 0, 985 - w + 40 * gKeeperPageFrames, 720);
  }
  for (int32_t line = 0, y = 415; y < 555; ++line, y += 35) {
    const char* text = KeeperLine(gDialogueTopic, gKeeperPage, line);
    if (text[0] == '\0') break;
    GfxDrawText(985 - w, y, text, gColorWhite, gEdgeFonts[2], gColorBlack);
  }
  GfxResetClipRect();

  // An empty first line means the talk has run past its last page, so the shop moves to
  // development; topic 0 sets flag 6, so it is told only until then.
  if (KeeperLine(gDialogueTopic, gKeeperPage, 0)[0] == '\0') {
    gKeeperPageFrames = 0;
    gKeeperPage = 0;
    gShopState = SHOP_DEVELOP;
    if (gDialogueTopic == 0) slot.eventFlags[6] = 1;
  }
  DrawAreaNameBanner(4, gTownFrame);
}

// Returns 1 when each listed requirement at the level has been reached, 0 otherwise; a zero count
// ends the list early, so an item with no requirements qualifies.
int32_t CanDevelopItem(int32_t item, int32_t level) {
  if (item < 0 || item >= CATALOG_ITEMS) return 0;
  level = CatalogLevel(level);
  const SaveSlot& slot = CurrentSlot();
  for (int32_t k = 0; k < 4; ++k) {
    int32_t count = gItemCatalog.requirementCount[item][level][k];
    if (count == 0) break;
    int32_t type = gItemCatalog.requirementType[item][level][k];
    if (type < 0 || type >= 256 || slot.defeatCount[type] < count) return 0;
  }
  return 1;
}

// At frame 0 the first item below its maximum level with its requirements met is picked, and with
// none left the state moves to browsing; since a decide sends the count back through 0, several
// levels can be developed one after another.
void UpdateItemDevelopment() {
  SaveSlot& slot = CurrentSlot();
  if (gDevelopFrames == 0) {
    int32_t found = -1;
    for (int32_t i = 0; i < SHOP_ITEM_COUNT && found < 0; ++i) {
      if (slot.itemLevel[i] < gItemCatalog.maxLevel[i] && CanDevelopItem(i, slot.itemLevel[i]) == 1) found = i;
    }
    if (found >= 0) {
      PlaySe(15);
      gDevelopItem = found;
    } else {
      gShopState = SHOP_BROWSE;
    }
  }
  DrawShopBackdrop();
  if (gShopState != SHOP_DEVELOP) return;

  int32_t item = ShopItem(gDevelopItem);
  // Decide counts only after frame 9, once the box is full size, and raises the item's level by
  // one.
  if (gDevelopFrames > 9 && Pressed(ACT_DECIDE)) {
    PlaySe(4);
    slot.itemLevel[item] += 1;
    gDevelopFrames = -1;
  }
  int32_t n = gDevelopFrames;
  // The box opens from the centre 35 pixels a side per frame, frame 4 spanning 640 - 140 to 640 +
  // 140; from frame 10 it is full size with the message.
  if (n < 10) {
    DrawHalfBlack(650 - 35 * n, 300, 650 + 35 * n, 440);
    DrawBalloonBox(640 - 35 * n, 290, 640 + 35 * n, 430);
  } else {
    DrawHalfBlack(300, 300, 1000, 440);
    DrawBalloonBox(290, 290, 990, 430);
    char text[320];
    std::snprintf(text, sizeof text, "%sのシェガーの開発が進みました", gItemCatalog.name[item]);
    DrawTextCentred(640, 345, text, gColorWhite, gEdgeFonts[3], gColorBlue);
  }
  gDevelopFrames += 1;
}

void UpdateShopScreen() {
  // BuildItemCatalog runs each frame before any price or text is read.
  BuildItemCatalog();
  // Input is read only while no fade runs; an unknown screen state falls back to browsing.
  if (gFadeState == FADE_NONE) {
    if (gShopScreenState == SHOP_SCREEN_BROWSE) {
      ReadBrowseInput();
    } else if (gShopScreenState == SHOP_SCREEN_CONFIRM) {
      ReadConfirmInput();
    } else {
      gShopScreenState = SHOP_SCREEN_BROWSE;
    }
  }
  // When the fade-out started by cancel ends, the scene returns to the stage with a 30-frame fade
  // in, and the next visit starts at the keeper's talk.
  if (FadeOutComplete()) {
    gScene = SCENE_STAGE;
    StartFadeIn(30);
    gStageFrame = 0;
    gShopState = SHOP_TALK;
  }

  const SaveSlot& slot = CurrentSlot();
  int32_t cursorItem = ShopItem(gShopCursor);
  DrawShopBackdrop();
  GfxDrawImage(50, 70, gEventImages[1], 1);
  GfxSetBlend(BLEND_ALPHA, 128);
  GfxDrawRect(77, 82, 208, 115, gColorWhite, 1);
  GfxSetBlend(BLEND_NONE, 0);
  GfxDrawText(85, 85, "アイテム", gColorWhite, gEdgeFonts[2], gColorBlack);
  DrawItemRows();
  const char* description = slot.itemLevel[cursorItem] > 0
                                ? gItemCatalog.effectText[cursorItem][CatalogLevel(slot.itemLevel[cursorItem])]
                                : "？？？？？？？？？？？";
  GfxDrawText(74, 410, description, gColorWhite, gEdgeFonts[2], gColorBlack);
  DrawRequirements(cursorItem);
  if (gShopScreenState == SHOP_SCREEN_CONFIRM) {
    DrawFooter("");
    DrawConfirmBox(cursorItem);
  } else {
    // The left/right footer goes with state 0, the up/down one with any other.
    DrawFooter(gShopScreenState == 0 ? "← →:選択　○:決定　×:買い物終了" : "↑↓:選択　○:決定　×:買い物終了");
  }
  DrawSyegaHeld();
}

void DrawShopShowcase() {
  gShowcaseFrame += 1;
  const SaveSlot& slot = CurrentSlot();
  static const int32_t kRowY[3] = {205, 365, 535};
  // Each developed item among the first 12 sits on a shelf four wide in three rows, drawn at 1.5
  // scale.
  for (int32_t i = 0; i < 12; ++i) {
    if (slot.itemLevel[i] <= 0) continue;
    GfxDrawImageRotated(610 + 120 * (i % 4), kRowY[i / 4], 1.5, 0.0, gItemImages[i][0], 1, 0);
  }
  for (int32_t i = 0; i < 4; ++i) {
    // The first four items puff twice in each 240-frame cycle, at frames 3i and 3i + 2, so item 2
    // at frames 6 and 8; puffs spawn in world space offset by the camera, at 225 less
    // SysRandom(40) below the top.
    int32_t t = gShowcaseFrame % 240;
    if (slot.itemLevel[i] <= 0 || (t != 3 * i && t != 3 * i + 2)) continue;
    float x = gCameraX + 610.0f + 120.0f * (i % 4);
    float y = gCameraY + 205.0f + 20.0f - static_cast<float>(SysRandom(40));
    SpawnEffect(1, 0, x, y, FX_PUFF, 0, 0, -1, 1, 0);
  }
  // The town runs no world tick; the shelf keeps its own puffs moving.
  CountLiveObjects();
  // Updates each live puff among the first gLiveBound objects, the bound CountLiveObjects has just
  // refreshed.
  for (int32_t s = 0; s < gLiveBound; ++s) {
    const GameObject& o = gObjects[s];
    if (o.hp > 0 && o.category == CAT_EFFECT && o.type == FX_PUFF) UpdateEffectObject(FX_PUFF, s);
  }
}
