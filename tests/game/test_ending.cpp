// The ending: the text pages, the pause before the results, the timed
// results screen and leaving it for the title with the slot cleared.
#include "stage/stage.h"
#include "test_town_fixture.h"

namespace {

class EndingTest : public TownTest {
 protected:
  // Clears all ending text so that only the pages a test writes with Pages exist.
  void SetUp() override {
    TownTest::SetUp();
    std::memset(gEndingText, 0, sizeof gEndingText);
    gScene = SCENE_ENDING;
    CurrentSlot().difficulty = DIFF_NORMAL;
  }
  void Pages(int difficulty, int count) {
    for (int p = 0; p < count; ++p) {
      std::snprintf(gEndingText[difficulty][p][0], 256, "page %d", p);
      std::snprintf(gEndingText[difficulty][p][1], 256, "0");
    }
  }
  void Ending(std::initializer_list<int32_t> pressed = {}) { Frame(UpdateEndingScene, pressed); }
  // Decide on every frame until the text fades out; the frames it took.
  int ReadText() {
    int f = 0;
    while (gFadeState != FADE_OUT && f < 200) {
      Ending({ACT_DECIDE});
      ++f;
    }
    return f;
  }
  // The ASSERT inside this void helper only returns from the helper, so the calling test carries
  // on after a failure here.
  void ToResults() {
    ReadText();
    RunFadeOut(UpdateEndingScene);
    Ending();
    ASSERT_EQ(gEndingState, ENDING_RESULTS);
  }
};

// Decide is ignored for 64 frames; on the 65th it starts the fade, because a single page has
// nothing to turn to.
TEST_F(EndingTest, DecideWaitsSixtyFourFramesAndOnePageGoesStraightToTheFade) {
  Pages(DIFF_NORMAL, 1);
  EXPECT_EQ(ReadText(), 65);
  EXPECT_EQ(gEndingPage, 0);
}

// Each extra page costs one frame, since Decide turns pages at once after the wait: 3 pages take
// 65 + 2 = 67 frames, and 16 pages take 65 + 15 = 80 and stop on page index 15.
TEST_F(EndingTest, PagesTurnAtOnceAndSixteenPagesEndOnTheLast) {
  Pages(DIFF_NORMAL, 3);
  EXPECT_EQ(ReadText(), 67);
  EXPECT_EQ(gEndingPage, 2);
  // Rewinds the ending state by hand because SetUp does not run between the two halves.
  gEndingFrame = gEndingPage = 0;
  gFadeState = FADE_NONE;
  Pages(DIFF_HARD, 16);
  CurrentSlot().difficulty = DIFF_HARD;
  EXPECT_EQ(ReadText(), 80);
  EXPECT_EQ(gEndingPage, 15);
}

TEST_F(EndingTest, ResultsFollowATwoSecondPauseWithTheirMusic) {
  Pages(DIFF_NORMAL, 1);
  ReadText();
  RunFadeOut(UpdateEndingScene);
  uint32_t before = SysGetTickMs();
  Ending();
  // The single frame after the fade blocks for at least 2000 ms of tick time.
  EXPECT_GE(SysGetTickMs() - before, 2000u);
  EXPECT_EQ(gEndingState, ENDING_RESULTS);
  EXPECT_EQ(gBgmBannerIndex, 9);
  EXPECT_EQ(gFadeState, FADE_IN);
  EXPECT_EQ(gFadeSpeed, 5);
}

TEST_F(EndingTest, OwnedSyegaShowTheirLevelsFromFrame221) {
  Pages(DIFF_NORMAL, 1);
  ToResults();
  SaveSlot& slot = CurrentSlot();
  // Levels are drawn one higher, so 79 shows as the digits 8 and 0 (red, then green) and level 4
  // shows as a yellow 5.
  slot.syegaLevel[1] = 79;  // shown as 80
  slot.syegaLevel[3] = 4;
  // Digit images are indexed from 64, so digit d is at 64 + d.
  gNumberImages[64 + 8] = Solid(10, 10, 0xFF0000);
  gNumberImages[64 + 0] = Solid(10, 10, 0x00FF00);
  gNumberImages[64 + 5] = Solid(10, 10, 0xFFFF00);
  for (int i = 1; i <= 4; ++i) gSyegaIcons[i] = Solid(20, 20, 0x0000FF);
  gFadeState = FADE_NONE;
  // The next frame is 221, when the owned Syega first appear.
  gResultsFrame = 220;
  Ending();
  // One sparkle (param 0) for the first owned Syega; it throws its own parts.
  int sparkles = 0;
  for (const GameObject& o : gObjects)
    sparkles += o.hp > 0 && o.category == CAT_EFFECT && o.type == FX_SPARKLE && o.param == 0;
  EXPECT_EQ(sparkles, 1);
  gResultsFrame = 240;
  // Clears the canvas so the pixel checks see only this frame's drawing.
  Clear();
  Ending();
  EXPECT_EQ(At(180, 580), 0xFF0000u);
  EXPECT_EQ(At(205, 580), 0x00FF00u);
  EXPECT_EQ(At(130, 580), 0x0000FFu);
  EXPECT_EQ(At(280, 580), 0xFFFFFFu);  // Syega 2 not owned: a gap
  EXPECT_EQ(At(430, 580), 0x0000FFu);
  EXPECT_EQ(At(490, 580), 0xFFFF00u);
  // The images are global, so they are reset to keep them out of later tests.
  for (int d : {0, 5, 8}) gNumberImages[64 + d] = 0;
  for (int i = 1; i <= 4; ++i) gSyegaIcons[i] = 0;
}

TEST_F(EndingTest, LeavingTheResultsClearsTheSlotAndReturnsToTheTitle) {
  Pages(DIFF_NORMAL, 1);
  ToResults();
  while (gResultsFrame < 360) Ending({ACT_DECIDE});
  EXPECT_NE(gFadeState, FADE_OUT);
  EXPECT_EQ(gTrophyWon[TROPHY_ENDING], 0);
  Ending({ACT_DECIDE});
  EXPECT_EQ(gFadeState, FADE_OUT);
  EXPECT_EQ(gTrophyWon[TROPHY_ENDING], 1);
  RunFadeOut(UpdateEndingScene);
  Ending();
  EXPECT_EQ(gScene, SCENE_TITLE);
  EXPECT_EQ(gTitleState, TITLE_PRESS_BUTTON);
  EXPECT_EQ(gActionHeld[ACT_DECIDE], 200);
  EXPECT_EQ(gEndingState, ENDING_TEXT);
  EXPECT_EQ(gEndingFrame, 0);
  EXPECT_EQ(gResultsFrame, 0);
  EXPECT_EQ(CurrentSlot().cleared, 1);
  std::string bytes = core_test::ReadBytes(SaveDir() / "SaveData00.dat");
  ASSERT_EQ(bytes.size(), sizeof(SaveSlot));
  int32_t cleared = 0;
  // The cleared flag is read as a 4-byte int at byte offset 96, which is the 25th int of the
  // written slot.
  std::memcpy(&cleared, bytes.data() + 4 * 24, 4);
  EXPECT_EQ(cleared, 1);
}

TEST_F(EndingTest, AFailedWriteIsReportedAndTheTitleStillFollows) {
  Pages(DIFF_NORMAL, 1);
  ToResults();
  // Frame 400 is past 360, so Decide acts on the next frame.
  gResultsFrame = 400;
  // A folder in the file's place: the slot cannot be replaced.
  std::filesystem::create_directories(SaveDir() / "SaveData00.dat");
  Ending({ACT_DECIDE});
  RunFadeOut(UpdateEndingScene);
  Ending();
  EXPECT_EQ(gScene, SCENE_TITLE);
  EXPECT_NE(std::string(GfxDebugText()).find("セーブに失敗しています"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_directory(SaveDir() / "SaveData00.dat"));
}

}  // namespace
