// Title screens: the movie's skip and fade, the press-button band, the
// slide of a selected row, the taglines, where the start menu opens and where
// the manual shows its page number, and the counter that each move of a
// menu's cursor restarts.
#include "frontend_fixture.h"

#include "frontend/menu_screen.h"

namespace {

using TitleTest = FrontendTest;

TEST_F(TitleTest, DecideOnTheMovieFreesItAndLaterEntriesStartOver) {
  for (int frame = 0; frame < 10; ++frame) UpdateOpeningMovie();
  EXPECT_EQ(gTitleState, TITLE_MOVIE);
  EXPECT_EQ(gQuit, 1);  // no movie file in the test's folder
  Press(ACT_DECIDE);
  UpdateOpeningMovie();
  EXPECT_EQ(gTitleState, TITLE_PRESS_BUTTON);
  EXPECT_EQ(gMovieFrame, 0);
  EXPECT_EQ(gMovieFadeFrame, 0);
  EXPECT_EQ(gActionHeld[ACT_DECIDE], 2);  // handled
}

TEST_F(TitleTest, MovieFadesToBlackFrom6061AndEndsAt6241) {
  gMovieFrame = 6059;
  struct Step {
    int frame;  // gMovieFrame after the update
    int grey;   // white under the fade box
  };
  const Step steps[] = {{6060, 255}, {6061, 255}, {6062, 245}, {6063, 235}, {6086, 5}, {6087, 0}};
  for (const Step& s : steps) {
    while (gMovieFrame < s.frame - 1) UpdateOpeningMovie();
    Clear();
    UpdateOpeningMovie();
    ASSERT_EQ(gMovieFrame, s.frame);
    EXPECT_NEAR(int(At(640, 360) & 0xFF), s.grey, 2) << s.frame;
  }
  while (gMovieFrame < 6240) UpdateOpeningMovie();
  EXPECT_EQ(gTitleState, TITLE_MOVIE);
  UpdateOpeningMovie();
  EXPECT_EQ(gTitleState, TITLE_PRESS_BUTTON);
}

TEST_F(TitleTest, PressButtonBandGrowsOverTenFramesOnTheFirstVisitOnly) {
  gPressButtonFrame = 0;
  const int widths[] = {0, 128, 256, 384, 512, 640, 768, 896, 1024, 1152, 1280, 1280};
  for (int w : widths) {
    Clear();
    UpdatePressButtonScreen();
    EXPECT_EQ(At(0, 600) == 0, w > 0) << w;
    if (w > 0) { EXPECT_EQ(At(w - 1, 600), 0u) << w; }
    if (w < 1280) { EXPECT_EQ(At(w, 600), 0xFFFFFFu) << w; }
  }
  // The counter is never reset: a later visit shows the whole band at once.
  Clear();
  UpdatePressButtonScreen();
  EXPECT_EQ(At(1279, 600), 0u);
}

TEST_F(TitleTest, SelectedRowSlidesInThenRests) {
  int plain = Solid(20, 10, 0x00FF00);
  int lit = Solid(20, 10, 0xFF0000);
  gMenuTextImages[12][0] = gMenuTextImages[13][0] = plain;
  gMenuTextImages[12][1] = gMenuTextImages[13][1] = lit;
  struct Case {
    int framesSinceMove;
    int x;
  };
  const Case cases[] = {{0, 50}, {1, 70}, {2, 90}, {3, 110}, {200, 110}};
  for (const Case& c : cases) {
    Clear();
    DrawMenuRow(1, 1, c.framesSinceMove, 12);
    EXPECT_EQ(FirstX(60 + 85, 0xFF0000), c.x) << c.framesSinceMove;
    EXPECT_EQ(At(1279, 60 + 76), 0u);  // the black band of the selected row
  }
  Clear();
  DrawMenuRow(0, 1, 0, 12);
  EXPECT_EQ(FirstX(85, 0x00FF00), 50);
}

TEST_F(TitleTest, TaglinesByEntry) {
  EXPECT_STREQ(GetMenuTagline(0), "これは彼女の\"終わり\"の物語");
  EXPECT_STREQ(GetMenuTagline(4), "\"波長\"は見えない　でも感じる");
  EXPECT_STREQ(GetMenuTagline(20), "\"極限\"への追求");
  for (int n : {5, 14, 21, 31}) EXPECT_STREQ(GetMenuTagline(n), "") << n;
  GetMenuTagline(19);
  EXPECT_STREQ(GetMenuTagline(32), "力と成るのは\"予見\"");  // unchanged buffer
}

TEST_F(TitleTest, StartMenuOpensOnContinueWhenAShownSlotIsUsed) {
  struct Case {
    std::vector<int> used;
    int cursor;
  };
  const Case cases[] = {{{}, 0}, {{8}, 1}, {{9}, 0}, {{0, 3}, 1}};
  for (const Case& c : cases) {
    for (auto& slot : gSaveSlots) slot.inUse = 0;
    for (int i : c.used) gSaveSlots[i].inUse = 1;
    gStartMenuScreen = {};
    UpdateStartMenu();
    EXPECT_EQ(gStartMenuScreen.cursor, c.cursor);
  }
}

TEST_F(TitleTest, TitleMenuIgnoresInputDuringAFade) {
  gTitleState = TITLE_MENU;
  gFadeState = FADE_IN;
  Press(ACT_DECIDE);
  UpdateTitleMenu();
  EXPECT_EQ(gTitleState, TITLE_MENU);
  gFadeState = FADE_NONE;
  UpdateTitleMenu();
  EXPECT_EQ(gTitleState, TITLE_START_MENU);
  EXPECT_EQ(gTitleMenuScreen.entered, 0);
}

// A move of the cursor restarts the counter behind the row's slide; the
// manual viewer's cursor is its page.
TEST_F(TitleTest, EveryCursorMoveRestartsTheFramesSinceTheMove) {
  std::memset(gManualImages, 0, sizeof gManualImages);
  for (int page = 0; page < 3; ++page) gManualImages[page] = Solid(1280, 720, 0x000000);
  for (auto& slot : gSaveSlots) slot.inUse = 0;
  struct Case {
    const char* screen;
    void (*update)();
    MenuScreenState* state;
    std::vector<int32_t> moves;  // each after some frames without one
  };
  const Case cases[] = {
      {"title menu", UpdateTitleMenu, &gTitleMenuScreen, {ACT_DOWN, ACT_UP}},
      {"start menu", UpdateStartMenu, &gStartMenuScreen, {ACT_DOWN, ACT_UP}},
      {"options", UpdateOptionsMenu, &gOptionsScreen, {ACT_DOWN, ACT_UP}},
      {"manual", UpdateManualViewer, &gManualScreen, {ACT_RIGHT, ACT_RIGHT, ACT_LEFT}},
  };
  for (const Case& c : cases) {
    *c.state = {};
    for (int32_t move : c.moves) {
      for (int frame = 0; frame < 3; ++frame) c.update();
      const int32_t cursor = c.state->cursor;
      ASSERT_GE(c.state->framesSinceMove, 3) << c.screen;
      Press(move);
      c.update();
      ReleaseAll();
      EXPECT_NE(c.state->cursor, cursor) << c.screen;
      EXPECT_EQ(c.state->framesSinceMove, 1) << c.screen << ": counted from the move";
      c.update();
      EXPECT_EQ(c.state->framesSinceMove, 2) << c.screen;
    }
  }
  std::memset(gManualImages, 0, sizeof gManualImages);
}

}  // namespace

namespace {

// The leftmost white pixel of the manual's page number, between the two
// arrows, or -1.
int PageNumberLeft() {
  std::vector<uint32_t> px;
  EXPECT_TRUE(VidReadScreen(px));
  int left = -1;
  for (int y = 18; y < 90; ++y) {
    for (int x = 1082; x < 1170; ++x) {
      if ((px[size_t(y) * 1280 + x] & 0xFF) > 200 && (left < 0 || x < left)) left = x;
    }
  }
  return left;
}

// The number is drawn at x 1110, and at 1090 once it shows two digits
// (shown number 10 on, the cursor's page 9).
TEST_F(TitleTest, ManualPageNumberMovesLeftWhenItGainsItsSecondDigit) {
  InitColors();
  CreateFonts();
  std::memset(gManualImages, 0, sizeof gManualImages);
  for (int page = 0; page < 11; ++page) gManualImages[page] = Solid(1280, 720, 0x000000);
  gManualImages[11] = -1;
  gTitleState = TITLE_MANUAL;
  for (int shown = 1; shown <= 11; ++shown) {
    Clear();
    UpdateManualViewer();
    ASSERT_EQ(gManualScreen.cursor, shown - 1);
    int left = PageNumberLeft(), x = shown < 10 ? 1110 : 1090;
    EXPECT_TRUE(left >= x && left < x + 20) << "number " << shown << " begins at " << left;
    ReleaseAll();
    Press(ACT_RIGHT);
  }
  UpdateManualViewer();
  EXPECT_EQ(gManualScreen.cursor, 10) << "no page past the last one";
  std::memset(gManualImages, 0, sizeof gManualImages);
}

}  // namespace
