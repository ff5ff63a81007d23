// The pause menu's system tab: its seven rows and their pages (records,
// monster list, manual, volume, lowering the difficulty, back to the title,
// quit).
#include <cstdint>
#include <cstdio>

#include "frontend/menu_screen.h"
#include "frontend/options.h"
#include "frontend/pause.h"

// Page of the monster list, kept between openings and used as an index into gMonsterListOrder.
int32_t gMonsterPage;
// Animation frame of the monster picture, restarted whenever the page changes.
int32_t gMonsterAnimFrame;
// Frames the current picture frame has been shown, compared with its duration.
int32_t gMonsterAnimTimer;
// 0 while the first difficulty question is shown, 1 at the second confirmation.
int32_t gDifficultyConfirmStep;
// Enemy type shown on each monster page, indexed by page.
const int32_t gMonsterListOrder[20] = {6, 7, 8, 9, 13, 14, 15, 16, 24, 25, 26, 27, 28, 35, 36, 37, 38, 39, 40, -1};

namespace {

enum { PAGE_NONE = 0 };
enum { ANSWER_YES = 0, ANSWER_NO = 1 };
// MANUAL_PAGES bounds gManualImages and the manual page cursor.
enum { MANUAL_PAGES = 16 };

// One label per row, in the order of the PAUSE_SYS_ row numbers that gPauseCursor holds.
const char* const kRowTexts[PAUSE_SYS_ROWS] = {
    "レコードを見る", "モンスターリストを見る", "説明書を見る", "音量を調整する",
    "難易度変更",     "タイトルに戻る",         "ゲームを終了する",
};

// Indexed by the open page: entry 0 is the row list and each row's page follows at row + 1; the
// null entry gives no footer.
const char* const kPageFooters[PAUSE_SYS_ROWS + 1] = {
    "↑↓:選択　○:決定　×:タブ選択に戻る",
    "×:戻る",
    "←→:選択　×:戻る",
    nullptr,
    "↑↓:選択　←→:音量変更　×:戻る",
    "○:決定　×:戻る",
    "←→:選択　○:決定　×:キャンセル",
    "←→:選択　○:決定　×:キャンセル",
};

// Indexed by the current difficulty capped at 3; DrawDifficultyPage returns before reading it at
// or below DIFF_EASY.
const char* const kLowerQuestions[4] = {
    "", "難易度をイージーに下げますか？", "難易度をノーマルに下げますか？", "難易度をハードに下げますか？",
};

// The open page is the chosen row plus one, so PAGE_NONE means the row list itself.
int32_t OpenPage() { return gPauseSubMode; }

// A nonzero first handle means the pages are already in. Files are numbered from 00 with two
// digits, and loading stops at the first file that fails, so only the pages before it can be
// shown.
void LoadManualPagesOnce() {
  if (gManualImages[0] != 0) return;
  char path[64];
  for (int32_t i = 0; i < MANUAL_PAGES; ++i) {
    std::snprintf(path, sizeof path, "img/manual/%02d.png", i);
    gManualImages[i] = GfxLoadImage(path);
    if (gManualImages[i] == -1) return;
  }
}

// A page counts as present when its handle is positive, which stops both paging and the right
// arrow at the last loaded page.
bool HasManualPage(int32_t page) { return page >= 0 && page < MANUAL_PAGES && gManualImages[page] > 0; }

// Clears all page state together so the next page opened starts fresh.
void ClosePage() {
  gPauseSubMode = PAGE_NONE;
  gDifficultyConfirmStep = 0;
  gPauseSubCursor = 0;
}

void UpdateRowList() {
  if (Pressed(ACT_DECIDE)) {
    gPauseSubMode = gPauseCursor + 1;
    // The title and quit pages open on the second answer, so a repeated decide press backs out
    // instead of confirming.
    if (gPauseCursor == PAUSE_SYS_TITLE || gPauseCursor == PAUSE_SYS_QUIT) gPauseSubCursor = ANSWER_NO;
    // The manual images load as the page opens, before its first draw.
    if (gPauseCursor == PAUSE_SYS_MANUAL) LoadManualPagesOnce();
    PlaySe(4);
    Consume(ACT_DECIDE);
  } else if (Pressed(ACT_CANCEL)) {
    gPauseOpen = PAUSE_OPEN_TABS;
    gPauseCursor = 0;
    PlaySe(3);
    Consume(ACT_CANCEL);
  } else if (Pressed(ACT_UP) && gPauseCursor > 0) {
    gPauseCursor -= 1;
    PlaySe(2);
  } else if (Pressed(ACT_DOWN) && gPauseCursor < PAUSE_SYS_ROWS - 1) {
    gPauseCursor += 1;
    PlaySe(2);
  }
}

// Left selects ANSWER_YES and right ANSWER_NO, with a sound only when the choice changes.
void ChooseAnswer() {
  if (Pressed(ACT_LEFT) && gPauseSubCursor != ANSWER_YES) {
    gPauseSubCursor = ANSWER_YES;
    PlaySe(2);
  } else if (Pressed(ACT_RIGHT) && gPauseSubCursor != ANSWER_NO) {
    gPauseSubCursor = ANSWER_NO;
    PlaySe(2);
  }
}

// Changing page restarts the picture's animation from its first frame.
void UpdateMonsterPage() {
  int32_t before = gMonsterPage;
  if (Pressed(ACT_LEFT) && gMonsterPage > 0) gMonsterPage -= 1;
  if (Pressed(ACT_RIGHT) && gMonsterPage < MONSTER_PAGES - 1) gMonsterPage += 1;
  if (gMonsterPage == before) return;
  gMonsterAnimFrame = 0;
  gMonsterAnimTimer = 0;
  PlaySe(2);
}

void UpdateManualPage() {
  if (Pressed(ACT_LEFT) && gPauseSubCursor > 0) {
    gPauseSubCursor -= 1;
    PlaySe(2);
  } else if (Pressed(ACT_RIGHT) && gPauseSubCursor < MANUAL_PAGES - 1 && HasManualPage(gPauseSubCursor + 1)) {
    gPauseSubCursor += 1;
    PlaySe(2);
  }
}

// Up and down choose row 0 or 1, which DrawVolumePage shows as bgmVolume and seVolume;
// RepeatsValue, given how long an arrow has been held, decides whether this frame steps the
// volume.
void UpdateVolumePage() {
  if (Pressed(ACT_UP) && gPauseSubCursor != 0) {
    gPauseSubCursor = 0;
    PlaySe(2);
  } else if (Pressed(ACT_DOWN) && gPauseSubCursor != 1) {
    gPauseSubCursor = 1;
    PlaySe(2);
  }
  int32_t kind = gPauseSubCursor == 1 ? 1 : 0;
  if (RepeatsValue(gActionHeld[ACT_LEFT])) StepVolume(kind, -1);
  if (RepeatsValue(gActionHeld[ACT_RIGHT])) StepVolume(kind, 1);
}

// Lowering needs two yes answers: the first sets gDifficultyConfirmStep to 1 and puts the cursor
// back on no, the second lowers the difficulty by one and closes. At or below DIFF_EASY any decide
// just closes the page.
void UpdateDifficultyPage() {
  ChooseAnswer();
  if (!Pressed(ACT_DECIDE)) return;
  SaveSlot& slot = CurrentSlot();
  if (slot.difficulty <= DIFF_EASY) {
    ClosePage();
    PlaySe(4);
  } else if (gPauseSubCursor == ANSWER_NO) {
    gPauseSubMode = PAGE_NONE;
    gDifficultyConfirmStep = 0;
    PlaySe(4);
  } else if (gDifficultyConfirmStep == 0) {
    gDifficultyConfirmStep = 1;
    gPauseSubCursor = ANSWER_NO;
    PlaySe(4);
  } else {
    slot.difficulty -= 1;
    ClosePage();
    PlaySe(15);
    PlaySe(4);
  }
  // Held over, the press must not act again on the row list.
  gActionHeld[ACT_DECIDE] = 3;
}

// Yes leaves for the title scene: the pause closes and will reopen on its status tab, every object
// is cleared and gBlockLoaded reset.
void UpdateTitlePage() {
  ChooseAnswer();
  if (!Pressed(ACT_DECIDE)) return;
  Consume(ACT_DECIDE);
  if (gPauseSubCursor != ANSWER_YES) {
    gPauseSubMode = PAGE_NONE;
    PlaySe(4);
    return;
  }
  gTitleState = TITLE_MOVIE;
  gScene = SCENE_TITLE;
  gPauseOpen = PAUSE_OPEN_CLOSED;
  gPauseTab = PAUSE_STATUS;
  gPauseCursor = 0;
  ClearAllObjects();
  gBlockLoaded = 0;
  PlayBgm(3);
  PlaySe(4);
  gSwordRelease = 0;
}

// Yes sets gQuit; no returns to the row list.
void UpdateQuitPage() {
  ChooseAnswer();
  if (!Pressed(ACT_DECIDE)) return;
  Consume(ACT_DECIDE);
  if (gPauseSubCursor == ANSWER_YES) {
    gQuit = 1;
  } else {
    gPauseSubMode = PAGE_NONE;
  }
  PlaySe(4);
}

// Draws bands 57 pixels apart at alternating alpha 192 and 128, then the labels, with the cursor
// row fully opaque only while the tab is entered.
void DrawRowList() {
  for (int32_t k = 0; k < PAUSE_SYS_ROWS; ++k) {
    GfxSetBlend(BLEND_ALPHA, k % 2 == 0 ? 192 : 128);
    GfxDrawRect(170, 180 + 57 * k, 1110, 230 + 57 * k, GfxMakeColor(128, 75, 0), 1);
  }
  bool rowListActive = gPauseOpen == PAUSE_SYSTEM + 2;
  for (int32_t i = 0; i < PAUSE_SYS_ROWS; ++i) {
    GfxSetBlend(BLEND_ALPHA, rowListActive && i == gPauseCursor ? 255 : 128);
    GfxDrawText(185, 190 + 57 * i, kRowTexts[i], gColorWhite, gEdgeFonts[3], gColorBlack);
  }
  GfxSetBlend(BLEND_NONE, 0);
}

// `title` indexes gPauseText2Images, drawn at titleX over the panel image.
void DrawPanelPage(int32_t title, int32_t titleX) {
  DrawPauseVeil();
  GfxDrawImage(345, 110, gUiImages[36], 1);
  GfxDrawImage(titleX, 144, gPauseText2Images[title], 1);
}

void DrawRecordsPage() {
  const SaveSlot& slot = CurrentSlot();
  DrawPanelPage(5, 405);
  // A null format marks a frame count shown through FormatPlayTime.
  struct Record {
    const char* label;
    const char* format;  // nullptr: a play time
    int32_t value;
  };
  const Record records[9] = {
      {"プレイ時間", nullptr, slot.playFrames},       {"撃破敵数", "%d匹", slot.enemiesDefeated},
      {"ダメージ回数", "%d回", slot.timesDamaged},    {"累計ダメージ", "%d", slot.damageTaken},
      {"死亡回数", "%d回", slot.deaths},              {"魔剣使用時間", nullptr, slot.releaseFrames},
      {"アイテム使用回数", "%d回", slot.itemUses},    {"累計トレース", "%d", slot.traceGained},
      {"累計シェガー", "%d", slot.syegaGained},
  };
  for (int32_t k = 0; k < 9; ++k) {
    char text[64];
    if (records[k].format == nullptr) {
      FormatPlayTime(text, sizeof text, records[k].value);
    } else {
      std::snprintf(text, sizeof text, records[k].format, records[k].value);
    }
    GfxDrawText(445, 205 + 35 * k, records[k].label, gColorWhite, gFonts[2]);
    GfxDrawText(695, 205 + 35 * k, text, gColorWhite, gFonts[2]);
  }
}

// Animation 0 of the enemy type, one step a frame.
void DrawMonsterPicture(int32_t type) {
  // `first` supplies the animation's frame count; the current record supplies duration, offset and
  // image.
  const AnimFrame& first = AnimRecord(CAT_ENEMY, type, 0, 0);
  // A frame index left over from another enemy type is reset before it is read.
  if (gMonsterAnimFrame < 0 || gMonsterAnimFrame >= ANIM_FRAMES) gMonsterAnimFrame = 0;
  const AnimFrame* frame = &AnimRecord(CAT_ENEMY, type, 0, gMonsterAnimFrame);
  // When the timer reaches the shown frame's duration the next frame is drawn at once, wrapping to
  // 0 at the frame count or ANIM_FRAMES.
  if (gMonsterAnimTimer >= frame->duration) {
    gMonsterAnimFrame += 1;
    gMonsterAnimTimer = 0;
    if (gMonsterAnimFrame >= first.frameCount || gMonsterAnimFrame >= ANIM_FRAMES) gMonsterAnimFrame = 0;
    frame = &AnimRecord(CAT_ENEMY, type, 0, gMonsterAnimFrame);
  }
  // Added wide: a table's offset can put the picture beyond the int range,
  // far off the page, where it is not drawn.
  int64_t x = 785 + static_cast<int64_t>(frame->offsetX);
  int64_t y = 360 + static_cast<int64_t>(frame->offsetY);
  if (x <= INT32_MAX && y <= INT32_MAX) {
    GfxDrawImageRotated(static_cast<int>(x), static_cast<int>(y), 1.0, 0.0, frame->image, 1, 0);
  }
  gMonsterAnimTimer += 1;
}

void DrawMonsterPage() {
  DrawPanelPage(6, 400);
  int32_t page = gMonsterPage >= 0 && gMonsterPage < MONSTER_PAGES ? gMonsterPage : 0;
  if (page > 0) GfxDrawText(425, 200, "←", gColorWhite, gFonts[2]);
  if (page < MONSTER_PAGES - 1) GfxDrawText(535, 200, "→", gColorWhite, gFonts[2]);
  char text[300];
  std::snprintf(text, sizeof text, "NO.%02d", page + 1);
  GfxDrawText(465, 200, text, gColorWhite, gFonts[2]);

  int32_t t = gMonsterListOrder[page];
  int32_t defeated = CurrentSlot().defeatCount[t];
  const AnimFrame& first = AnimRecord(CAT_ENEMY, t, 0, 0);
  const char* const labels[7] = {"名称", "撃破数", "ライフ", "攻撃力", "ガード", "トレース", "シェガー"};
  for (int32_t k = 0; k < 7; ++k) {
    int32_t y = 255 + 35 * k;
    GfxDrawText(445, y, labels[k], gColorWhite, gFonts[2]);
    // Until one of this type is defeated, every value but the defeat count shows question marks
    // and the picture is not drawn.
    if (k != 1 && defeated == 0) {
      std::snprintf(text, sizeof text, "？？？？？");
    } else {
      switch (k) {
        case 0: std::snprintf(text, sizeof text, "%s", gMonsterNames[t]); break;
        case 1: std::snprintf(text, sizeof text, "%d匹", defeated); break;
        case 2: std::snprintf(text, sizeof text, "%d", first.baseHp); break;
        case 3: std::snprintf(text, sizeof text, "%d", gEnemyAttackPower[t]); break;
        case 4: std::snprintf(text, sizeof text, "%d", first.guardPoints); break;
        case 5: std::snprintf(text, sizeof text, "%d", gMonsterTrace[t]); break;
        default: std::snprintf(text, sizeof text, "%d", gMonsterSyegaDrops[t]); break;
      }
    }
    GfxDrawText(575, y, text, gColorWhite, gFonts[2]);
  }
  if (defeated != 0) DrawMonsterPicture(t);
}

void DrawManualPage() {
  int32_t page = gPauseSubCursor >= 0 && gPauseSubCursor < MANUAL_PAGES ? gPauseSubCursor : 0;
  GfxDrawImage(0, 0, gManualImages[page], 0);
  char number[16];
  std::snprintf(number, sizeof number, "%d", page + 1);
  // Two-digit numbers start 20 pixels further left than one-digit ones.
  GfxDrawText(page + 1 >= 10 ? 1090 : 1110, 18, number, gColorWhite, gEdgeFonts[9], gColorBlack);
  if (page > 0) GfxDrawText(1017, 18, "←", gColorWhite, gEdgeFonts[9], gColorBlack);
  if (HasManualPage(page + 1)) GfxDrawText(1170, 18, "→", gColorWhite, gEdgeFonts[9], gColorBlack);
}

void DrawVolumePage() {
  DrawPauseVeil();
  GfxDrawImage(255, 255, gUiImages[37], 1);
  const int32_t volumes[2] = {gVolume.bgmVolume, gVolume.seVolume};
  for (int32_t row = 0; row < 2; ++row) {
    int32_t y = 80 * row;
    GfxSetBlend(BLEND_ALPHA, row == gPauseSubCursor ? 255 : 128);
    GfxDrawImage(320, 307 + y, gPauseText2Images[7 + row], 1);
    char text[16];
    // %3d%% pads to three places, so 50 becomes " 50%".
    std::snprintf(text, sizeof text, "%3d%%", volumes[row]);
    GfxDrawText(470, 305 + y, text, gColorWhite, gEdgeFonts[3], gColorBlack);
    DrawVolumeSlider(565, 316 + y, 10, volumes[row]);
  }
  GfxSetBlend(BLEND_NONE, 0);
}

void DrawQuestionBox() {
  DrawPauseVeil();
  GfxDrawRect(340, 260, 940, 460, gColorBlack, 1);
}

// The highlight sits under the first answer at x 420 or the second at 660: a filled box at alpha
// 32, then an opaque outline.
void DrawAnswers() {
  DrawTextCentred(520, 390, "はい", gColorWhite, gFonts[3]);
  DrawTextCentred(760, 390, "いいえ", gColorWhite, gFonts[3]);
  int32_t c = gPauseSubCursor == ANSWER_NO ? 1 : 0;
  GfxSetBlend(BLEND_ALPHA, 32);
  GfxDrawRect(420 + 240 * c, 370, 620 + 240 * c, 440, gColorWhite, 1);
  GfxSetBlend(BLEND_NONE, 0);
  GfxDrawRect(420 + 240 * c, 370, 620 + 240 * c, 440, gColorWhite, 0);
}

void DrawDifficultyPage() {
  DrawQuestionBox();
  int32_t difficulty = CurrentSlot().difficulty;
  if (difficulty <= DIFF_EASY) {
    DrawTextCentred(640, 350, "これ以上難易度は下げられません。", gColorWhite, gFonts[3]);
    return;
  }
  if (gDifficultyConfirmStep == 0) {
    DrawTextCentred(640, 300, kLowerQuestions[difficulty <= 3 ? difficulty : 3], gColorWhite, gFonts[3]);
  } else {
    DrawTextCentred(640, 280, "本当にいいですか？", gColorWhite, gFonts[3]);
    DrawTextCentred(640, 320, "※一度下げたらもどせません", gColorWhite, gFonts[3]);
  }
  DrawAnswers();
}

void DrawYesNoPage(const char* question) {
  DrawQuestionBox();
  DrawTextCentred(640, 300, question, gColorWhite, gFonts[3]);
  DrawAnswers();
}

}  // namespace

// Cancel closes any open page before that page's own input runs; leaving the volume page saves the
// button config and the volumes.
void UpdatePauseSystemTab() {
  int32_t page = OpenPage();
  if (page != PAGE_NONE && Pressed(ACT_CANCEL)) {
    // Only the volume page has something to keep.
    if (page == PAUSE_SYS_VOLUME + 1) {
      WriteButtonConfig();
      WriteVolume();
    }
    ClosePage();
    PlaySe(3);
    Consume(ACT_CANCEL);
    return;
  }
  switch (page) {
    case PAGE_NONE: UpdateRowList(); break;
    case PAUSE_SYS_MONSTERS + 1: UpdateMonsterPage(); break;
    case PAUSE_SYS_MANUAL + 1: UpdateManualPage(); break;
    case PAUSE_SYS_VOLUME + 1: UpdateVolumePage(); break;
    case PAUSE_SYS_DIFFICULTY + 1: UpdateDifficultyPage(); break;
    case PAUSE_SYS_TITLE + 1: UpdateTitlePage(); break;
    case PAUSE_SYS_QUIT + 1: UpdateQuitPage(); break;
    default: break;  // the records only read
  }
}

// The row list is drawn beneath any page, and pages are drawn only while the tab is entered.
void DrawPauseSystemTab() {
  DrawRowList();
  if (gPauseOpen != PAUSE_SYSTEM + 2) return;
  switch (OpenPage()) {
    case PAUSE_SYS_RECORDS + 1: DrawRecordsPage(); break;
    case PAUSE_SYS_MONSTERS + 1: DrawMonsterPage(); break;
    case PAUSE_SYS_MANUAL + 1: DrawManualPage(); break;
    case PAUSE_SYS_VOLUME + 1: DrawVolumePage(); break;
    case PAUSE_SYS_DIFFICULTY + 1: DrawDifficultyPage(); break;
    case PAUSE_SYS_TITLE + 1: DrawYesNoPage("タイトルにもどりますか？"); break;
    case PAUSE_SYS_QUIT + 1: DrawYesNoPage("ゲームを終了しますか？"); break;
    default: break;
  }
}

// At 60 frames a second an hour is 216000 frames and a minute 3600: 223350 frames gives 1 hour,
// 223350 / 3600 = 62, 62 % 60 = 2 minutes, 223350 / 60 = 3722, 3722 % 60 = 2 seconds, so
// "01:02:02". Hours are not wrapped.
void FormatPlayTime(char* text, size_t size, int32_t frames) {
  std::snprintf(text, size, "%02d:%02d:%02d", frames / 216000, frames / 3600 % 60, frames / 60 % 60);
}

// Outside the tab the row list's footer is returned; page numbers outside the table give null.
const char* GetPauseSystemFooter() {
  int32_t page = gPauseOpen == PAUSE_SYSTEM + 2 ? OpenPage() : 0;
  return page >= 0 && page <= PAUSE_SYS_ROWS ? kPageFooters[page] : nullptr;
}
