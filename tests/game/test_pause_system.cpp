// Pause menu system tab: play-time text, lowering the difficulty in two
// questions, the volume page's repeat and its save on leaving, the monster
// picture shown only once defeated, and quitting.
#include <climits>

#include "test_pause_fixture.h"

namespace {

class PauseSystemTest : public PauseTest {
 protected:
  // Opens the system tab's page of row r.
  void OpenPage(int r) {
    OpenMenu();
    gPauseTab = PAUSE_SYSTEM;
    Frame({ACT_DECIDE});
    for (int i = 0; i < r; ++i) Frame({ACT_DOWN});
    Frame({ACT_DECIDE});
    ASSERT_EQ(gPauseSubMode, r + 1);
  }
};

TEST(PausePlayTime, HoursAreNotWrapped) {
  const std::pair<int32_t, const char*> cases[] = {
      {738420, "03:25:07"}, {100 * 216000, "100:00:00"}, {0, "00:00:00"}, {3599, "00:00:59"}};
  for (const auto& c : cases) {
    char text[32];
    FormatPlayTime(text, sizeof text, c.first);
    EXPECT_STREQ(text, c.second);
  }
}

TEST_F(PauseSystemTest, LoweringFromLunaticAsksTwiceAndSwallowsTheDecide) {
  CurrentSlot().difficulty = DIFF_LUNATIC;
  OpenPage(PAUSE_SYS_DIFFICULTY);
  EXPECT_EQ(gPauseSubCursor, 0);
  Frame({ACT_DECIDE});
  EXPECT_EQ(gDifficultyConfirmStep, 1);
  EXPECT_EQ(gPauseSubCursor, 1);  // the second question starts on no
  EXPECT_EQ(CurrentSlot().difficulty, DIFF_LUNATIC);
  Frame({ACT_LEFT});
  Frame({ACT_DECIDE});
  EXPECT_EQ(CurrentSlot().difficulty, DIFF_HARD);
  EXPECT_EQ(gPauseSubMode, 0);
  EXPECT_EQ(gDifficultyConfirmStep, 0);
  EXPECT_EQ(gActionHeld[ACT_DECIDE], 3);
  // Held on, it does not reopen the page.
  gActionHeld[ACT_DECIDE] = 4;
  UpdatePauseMenu();
  EXPECT_EQ(gPauseSubMode, 0);

  // No on the first question closes the page; Easy only refuses.
  Frame({ACT_DECIDE});
  Frame({ACT_RIGHT});
  Frame({ACT_DECIDE});
  EXPECT_EQ(gPauseSubMode, 0);
  EXPECT_EQ(CurrentSlot().difficulty, DIFF_HARD);
  CurrentSlot().difficulty = DIFF_EASY;
  Frame({ACT_DECIDE});
  Frame({ACT_DECIDE});
  EXPECT_EQ(gPauseSubMode, 0);
  EXPECT_EQ(CurrentSlot().difficulty, DIFF_EASY);
}

TEST_F(PauseSystemTest, VolumeRepeatsAfterThirtyFramesAndIsSavedOnCancel) {
  OpenPage(PAUSE_SYS_VOLUME);
  Frame({ACT_DOWN});  // the SE row
  for (int held = 1; held <= 31; ++held) {
    gActionHeld[ACT_RIGHT] = held;
    UpdatePauseMenu();
    EXPECT_EQ(gVolume.seVolume, held < 31 ? 51 : 52) << held;
  }
  for (int held = 32; held < 100; ++held) {
    gActionHeld[ACT_RIGHT] = held;
    UpdatePauseMenu();
  }
  EXPECT_EQ(gVolume.seVolume, 100);
  EXPECT_EQ(gVolume.bgmVolume, 50);
  EXPECT_FALSE(std::filesystem::exists(SaveDir() / "Volume.dat"));
  Frame({ACT_CANCEL});
  EXPECT_EQ(gPauseSubMode, 0);
  std::string bytes = core_test::ReadBytes(SaveDir() / "Volume.dat");
  ASSERT_EQ(bytes.size(), 8u);
  int32_t words[2];
  std::memcpy(words, bytes.data(), sizeof words);
  EXPECT_EQ(words[0], 50);
  EXPECT_EQ(words[1], 100);
  EXPECT_TRUE(std::filesystem::exists(SaveDir() / "ButtonConfig.dat"));
}

TEST_F(PauseSystemTest, MonsterPictureOnlyOnceDefeated) {
  const int type = gMonsterListOrder[1];
  AnimFrame& frame = gAnimFrames[CAT_ENEMY][type][0][0];
  frame.image = Solid(40, 40, 0xFF00FF);
  frame.duration = 5;
  frame.frameCount = 1;
  OpenPage(PAUSE_SYS_MONSTERS);
  Frame({ACT_RIGHT});
  ASSERT_EQ(gMonsterPage, 1);
  Clear();
  Frame();
  EXPECT_NE(At(785, 360), 0xFF00FFu);
  CurrentSlot().defeatCount[type] = 1;
  Clear();
  Frame();
  EXPECT_EQ(At(785, 360), 0xFF00FFu);
  Frame({ACT_LEFT});
  EXPECT_EQ(gMonsterAnimTimer, 0);  // a new page starts its picture afresh
  frame = AnimFrame{};
}

// A crafted enemy table's offset can put the picture beyond the int range,
// far off the page: it is not drawn, its position never added up there, and
// the animation still steps.
TEST_F(PauseSystemTest, MonsterPictureOffsetBeyondTheIntRangeIsNotDrawn) {
  const int type = gMonsterListOrder[0];
  CurrentSlot().defeatCount[type] = 1;
  const std::pair<int32_t, int32_t> offsets[] = {{INT_MAX, 0}, {0, INT_MAX}, {INT_MAX - 700, INT_MAX - 300}};
  for (const auto& [x, y] : offsets) {
    SCOPED_TRACE(testing::Message() << x << "," << y);
    gMonsterAnimFrame = gMonsterAnimTimer = 0;
    AnimFrame& frame = gAnimFrames[CAT_ENEMY][type][0][0];
    frame.image = Solid(40, 40, 0xFF00FF);
    frame.duration = 5;
    frame.frameCount = 1;
    frame.offsetX = x;
    frame.offsetY = y;
    OpenPage(PAUSE_SYS_MONSTERS);
    Clear();
    Frame();
    EXPECT_NE(At(785, 360), 0xFF00FFu);
    EXPECT_NE(At(0, 0), 0xFF00FFu);
    EXPECT_EQ(gMonsterAnimTimer, 2);  // counted on the page's two frames
    frame = AnimFrame{};
    gPauseOpen = PAUSE_OPEN_CLOSED;
    UpdatePauseMenu();
  }
}

TEST_F(PauseSystemTest, QuitAsksFirstAndStartsOnNo) {
  OpenPage(PAUSE_SYS_QUIT);
  Frame({ACT_DECIDE});
  EXPECT_EQ(gQuit, 0);
  EXPECT_EQ(gPauseSubMode, 0);
  Frame({ACT_DECIDE});
  Frame({ACT_LEFT});
  Frame({ACT_DECIDE});
  EXPECT_EQ(gQuit, 1);
}

}  // namespace
