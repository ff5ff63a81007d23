// The title scene's dispatcher, the menu-row drawing shared by every menu
// screen, and the screens before the title menu: opening movie, notice and
// the press-button screen.
#include <climits>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "stage/stage.h"
#include "frontend/title.h"
#include "frontend/menu_screen.h"

// These are globals, so they start zeroed and each screen's first update starts it afresh.
MenuScreenState gTitleMenuScreen;
MenuScreenState gStartMenuScreen;
MenuScreenState gOptionsScreen;
MenuScreenState gManualScreen;
TrophyListScreenState gTrophyListScreen;
DataSelectScreenState gDataSelectScreen;
MenuScreenState gDifficultyScreen;

int32_t gMovieFrame;
int32_t gMovieFadeFrame;
int32_t gMovieImage;
int32_t gMovieSound;
int32_t gNoticeFrame;
int32_t gPressButtonFrame;
int32_t gTitleBgmStarted;
int32_t gStartMode;
// Manual page image handles. 0 means not loaded yet, and UpdateManualViewer loads the pages when
// entry 0 is 0.
int32_t gManualImages[16];
// The buffer GetMenuTagline returns. Each call overwrites the text the last call left.
char gPathBuffer[256];

namespace {

// Indexed by gTitleState, so the order must match the TITLE_* values 0 to 15.
void (*const kTitleScreens[])() = {
    UpdateOpeningMovie,     // TITLE_MOVIE
    UpdateNoticeScreen,     // TITLE_NOTICE
    UpdatePressButtonScreen, // TITLE_PRESS_BUTTON
    UpdateTitleMenu,        // TITLE_MENU
    UpdateStartMenu,        // TITLE_START_MENU
    UpdateManualViewer,     // TITLE_MANUAL
    UpdateDataSelect,       // TITLE_DATA_SELECT
    UpdateDifficultySelect, // TITLE_DIFFICULTY
    UpdateOptionsMenu,      // TITLE_OPTIONS
    UpdateVolumeMenu,       // TITLE_VOLUME
    UpdateButtonConfig,     // TITLE_BUTTON_CONFIG
    UpdateButtonCapture,    // TITLE_BUTTON_CAPTURE
    UpdateBlockViewer,      // TITLE_BLOCK_VIEWER
    UpdateTrophyList,       // TITLE_TROPHIES
    UpdateBattleIntro,      // TITLE_BATTLE_INTRO
    UpdateBattleMinigame,   // TITLE_BATTLE
};

// Entries 0..31 with a tagline; every other entry has none.
struct Tagline {
  int32_t entry;
  const char* text;
};
// Entries not listed, such as 5 to 11 and 14, get an empty tagline.
const Tagline kTaglines[] = {
    {0, "これは彼女の\"終わり\"の物語"},
    {1, "この\"自由\"聞こえますか…？"},
    {2, "\"記録\"と共に眠りの世界へ"},
    {3, "その\"動き\"は世界を変える"},
    {4, "\"波長\"は見えない　でも感じる"},
    {12, "そして\"闘い\"が始まる"},
    {13, "人は\"紡\"を得ようとする"},
    {15, "\"歓喜\"の声を共に 世界は刻む"},
    {16, "彼女の\"想い\"が 全てを斬り捨てる"},
    {17, "己に対する\"挑戦\"は 誰の願いに"},
    {18, "\"虚無\" それが答え"},
    {19, "力と成るのは\"予見\""},
    {20, "\"極限\"への追求"},
};

// Plays SE 4 when decide or cancel is held, then jumps straight to the press-button screen. The
// movie's sound and image are released and the counters zeroed, so a later visit reloads from
// frame 0.
void EndOpeningMovie() {
  if (gActionHeld[ACT_DECIDE] > 0 || gActionHeld[ACT_CANCEL] > 0) PlaySe(4);
  gTitleState = TITLE_PRESS_BUTTON;
  SysSetRunInBackground(0);
  SndStop(gMovieSound);
  SndDelete(gMovieSound, 0);
  GfxDeleteImage(gMovieImage, 0);
  gMovieFrame = 0;
  gMovieFadeFrame = 0;
}

}  // namespace

// A state outside the table runs no screen but still ticks and draws the world objects. Only the
// battle minigame skips them.
void UpdateTitleScene() {
  if (gTitleState >= 0 && gTitleState < static_cast<int32_t>(std::size(kTitleScreens))) {
    kTitleScreens[gTitleState]();
  }
  if (gTitleState != TITLE_BATTLE) {
    TickWorld();
    DrawObjectLayer(-1);
    DrawObjectLayer(0);
    DrawObjectLayer(1);
  }
}

// For n outside 0..31 the buffer is returned as the last call left it. Otherwise the last matching
// entry is copied in, cut to 255 bytes.
const char* GetMenuTagline(int32_t n) {
  if (n < 0 || n > 31) return gPathBuffer;
  const char* text = "";
  for (const Tagline& t : kTaglines) {
    if (t.entry == n) text = t.text;
  }
  std::snprintf(gPathBuffer, sizeof gPathBuffer, "%s", text);
  return gPathBuffer;
}

// The 490 px clip window moves 15 px a frame over text drawn from x = 490. At k = 0 the window is
// 0..490 and shows none of it; at k = 40 it is 600..1090. The cycle repeats every 120 frames.
void DrawTaglineSweep(int32_t entry, int32_t f, int32_t textY) {
  int32_t k = f % 120;
  GfxSetClipRect(15 * k, textY, 15 * k + 490, textY + 40);
  GfxDrawText(490, textY, GetMenuTagline(entry), GfxMakeColor(128, 128, 128), gFonts[3]);
  GfxSetClipRect(0, 0, 1280, 720);
}

// Rows other than the cursor row draw picture variant 0. The cursor row gets a black band; for row
// 2, y = 120 gives a band from 195 to 247. Its variant-1 picture steps from x 50 to 90 over frames
// 0 to 2, then rests at 110 with the tagline sweeping beside it.
void DrawMenuRow(int32_t row, int32_t cursor, int32_t framesSinceMove, int32_t offset) {
  int32_t y = MENU_ROW_PITCH * row;
  if (row != cursor) {
    GfxDrawImage(50, y + 80, MenuTextImage(row + offset, 0), 1);
    return;
  }
  GfxDrawRect(0, y + 75, 1280, y + 127, gColorBlack, 1);
  int32_t e = cursor + offset;
  int32_t f = framesSinceMove;
  if (f < 3) {
    GfxDrawImage(50 + 20 * f, y + 80, MenuTextImage(e, 1), 1);
    return;
  }
  GfxDrawImage(110, y + 80, MenuTextImage(e, 1), 1);
  DrawTaglineSweep(e, f, y + 88);
}

void UpdateOpeningMovie() {
  int32_t& c = gMovieFrame;
  // Frame 0 loads the movie and its sound, and quits when the movie file is missing. The sound
  // starts on frame 1, one frame after the movie starts playing.
  if (c == 0) {
    gMovieImage = GfxLoadImage("img/movie/00.wmv");
    if (gMovieImage == -1) QuitForMissingFile("img/movie/00.wmv");
    gMovieSound = SndLoad("img/se/00.mp3", 3, -1);
    SndSetVolume(PlatformVolume(gVolume.bgmVolume), gMovieSound);
    GfxPlayImageMovie(gMovieImage, 1, 0);
  }
  if (c == 1) SndPlay(gMovieSound, PLAY_BACKGROUND, 1);
  GfxDrawImage(0, 0, gMovieImage, 0);
  c += 1;
  // From frame 6061 a black cover fades in, its alpha rising 10 a frame from 0. At frame 6241 the
  // movie ends even without a press.
  if (c > 6060) {
    GfxSetBlend(BLEND_ALPHA, 10 * gMovieFadeFrame);
    GfxDrawRect(0, 0, 1280, 720, gColorBlack, 1);
    GfxSetBlend(BLEND_NONE, 0);
    gMovieFadeFrame += 1;
  }
  if (c > 6240 || Pressed(ACT_DECIDE) || Pressed(ACT_CANCEL)) {
    EndOpeningMovie();
    // Consumed after the switch, so the same press does not also act on the press-button screen
    // next frame.
    Consume(ACT_DECIDE);
    Consume(ACT_CANCEL);
  }
}

void UpdateNoticeScreen() {
  SysSetRunInBackground(0);
  if (Pressed(ACT_DECIDE) || Pressed(ACT_CANCEL)) {
    gTitleState = TITLE_PRESS_BUTTON;
    PlaySe(4);
    Consume(ACT_DECIDE);
    Consume(ACT_CANCEL);
  }
  GfxDrawRect(240, 290, 1040, 430, gColorBlack, 1);
  GfxDrawText(280, 318, "万が一、ゲームに不具合などがございましたら", gColorWhite, gEdgeFonts[2], gColorBlue);
  GfxDrawText(280, 368, "公式サイトより、メール・Twitterでご連絡ください。", gColorWhite, gEdgeFonts[2], gColorBlue);
  int32_t n = gNoticeFrame;
  // The blink alpha is 192 minus the truncated value of -128 * gSinTable[(2n) % 360], and the
  // index repeats every 180 frames.
  GfxSetBlend(BLEND_ALPHA, 192 - static_cast<int>(-128.0f * gSinTable[(2 * n) % 360]));
  GfxDrawText(270, 460, "キーボードのZか、パッドの2ボタンを押してください…", gColorWhite, gEdgeFonts[2], gColorBlack);
  GfxSetBlend(BLEND_NONE, 0);
  if (gNoticeFrame < INT32_MAX / 2) gNoticeFrame += 1;  // the blink index stays in range
}

void UpdatePressButtonScreen() {
  int32_t n = gPressButtonFrame;
  if (Pressed(ACT_DECIDE) || Pressed(ACT_CANCEL)) {
    gTitleState = TITLE_MENU;
    PlaySe(4);
    // Every save slot is read before the title menu shows.
    for (int32_t i = 0; i < SAVE_SLOT_COUNT; ++i) ReadSaveData(i);
    Consume(ACT_DECIDE);
    Consume(ACT_CANCEL);
  }
  // The black band widens 128 px a frame over the first 10 frames. The prompt text appears only
  // once the band is full.
  GfxDrawRect(0, 470, n < 10 ? 128 * n : 1280, 660, gColorBlack, 1);
  GfxDrawImage(700, 475, gTitleImages[1], 1);
  if (gTitleBgmStarted == 0) {
    StartBgm(3);
    gTitleBgmStarted = 1;
  }
  // Whatever stopped the title music (the ending, say), it comes back.
  if (SndIsPlaying(gBgmHandles[3]) == 0) StartBgm(3);
  if (n >= 10) GfxDrawText(15, 675, "何かボタンを押してください", gColorBlack, gFonts[3]);
  // Stops at INT32_MAX instead of overflowing.
  if (gPressButtonFrame < INT32_MAX) gPressButtonFrame += 1;
}
