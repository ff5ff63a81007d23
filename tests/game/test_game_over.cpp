// The game-over menu: presses before frame 230, quick load by difficulty
// against the slot's file, and quitting.
#include "frontend_fixture.h"
#include "unreadable_fixture.h"

namespace {

class GameOverTest : public FrontendTest {
 protected:
  void SetUp() override {
    FrontendTest::SetUp();
    SaveThenGain();
  }
  // A slot saved in block 3 with 10 Syega, 500 since, and a lethal hit.
  void SaveThenGain() {
    ResetSaveSlot(0);
    gSaveSlots[0].inUse = 1;
    gSaveSlots[0].saveBlock = 3;
    gSaveSlots[0].syega = 10;
    ASSERT_EQ(WriteSaveData(0), 0);  // the last save
    gSaveSlots[0].syega = 500;       // gained since
    gSaveSlots[0].life = 0;
    gGameOver = 1;
    gScene = SCENE_STAGE;
  }
  // Runs the menu until decide acts, pressing decide from frame `from`.
  void RunTo(int from, int cursor) {
    while (gGameOver == 1 && gGameOverFrame < 400) {
      std::memset(gActionHeld, 0, sizeof gActionHeld);
      if (gGameOverFrame == from - 1 && cursor > 0) gActionHeld[ACT_DOWN] = 1;
      if (gGameOverFrame == from - 2 && cursor > 1) gActionHeld[ACT_DOWN] = 1;
      if (gGameOverFrame >= from) gActionHeld[ACT_DECIDE] = 1;
      GameOverMenu();
    }
  }
  SaveSlot FileSlot() {
    SaveSlot slot;
    std::string bytes = core_test::ReadBytes(SaveDir() / "SaveData00.dat");
    EXPECT_EQ(bytes.size(), sizeof slot);
    std::memcpy(&slot, bytes.data(), sizeof slot);
    return slot;
  }
};

TEST_F(GameOverTest, PressesBeforeFrame230AreIgnored) {
  for (int f = 0; f < 230; ++f) {
    gActionHeld[ACT_DECIDE] = 1;
    gActionHeld[ACT_DOWN] = 1;
    GameOverMenu();
  }
  EXPECT_EQ(gGameOver, 1);
  EXPECT_EQ(gGameOverCursor, 0);
  EXPECT_EQ(gGameOverFrame, 230);
  gActionHeld[ACT_DOWN] = 0;
  GameOverMenu();  // a decide at 230 acts on the still invisible row 0
  EXPECT_EQ(gGameOver, 0);
  EXPECT_EQ(gGameOverFrame, 1);  // the rest of the frame is drawn from 0
  EXPECT_EQ(gBlock, 3);
}

TEST_F(GameOverTest, QuickLoadOnEasyKeepsProgressWithOneMoreDeath) {
  gSaveSlots[0].difficulty = DIFF_EASY;
  RunTo(240, 0);
  const SaveSlot& slot = gSaveSlots[0];
  EXPECT_EQ(slot.syega, 500);
  EXPECT_EQ(slot.life, slot.maxLife);
  EXPECT_EQ(slot.deaths, 1);
  EXPECT_EQ(FileSlot().syega, 500);
  EXPECT_EQ(FileSlot().deaths, 1);
  EXPECT_EQ(gScene, SCENE_STAGE);
  EXPECT_EQ(gBlock, 3);
  EXPECT_EQ(gRegion, 1);
}

TEST_F(GameOverTest, QuickLoadOnNormalReturnsToTheLastSave) {
  gSaveSlots[0].difficulty = DIFF_NORMAL;
  RunTo(240, 0);
  EXPECT_EQ(gSaveSlots[0].syega, 10);
  EXPECT_EQ(gSaveSlots[0].deaths, 1);
  EXPECT_EQ(FileSlot().syega, 10);
  EXPECT_EQ(FileSlot().deaths, 1);
}

// A file that cannot be read back, or is gone, leaves the game in memory
// (one more death); an unreadable one is kept aside before the write.
TEST_F(GameOverTest, AFailedReReadKeepsTheGameInMemory) {
  const bool unreadable[] = {true, false};
  for (bool makeUnreadable : unreadable) {
    SaveThenGain();
    gSaveSlots[0].difficulty = DIFF_NORMAL;
    std::filesystem::path file = SaveDir() / "SaveData00.dat";
    std::filesystem::path kept = SaveDir() / "SaveData00.dat.unreadable";
    std::filesystem::remove(kept);
    core_test::WithoutPermissionOverride noOverride;
    if (makeUnreadable) {
      core_test::MakeUnreadable(file);
    } else {
      std::filesystem::remove(file);
    }
    RunTo(240, 0);
    EXPECT_EQ(gSaveSlots[0].syega, 500) << makeUnreadable;
    EXPECT_EQ(gSaveSlots[0].inUse, 1);
    EXPECT_EQ(gSaveSlots[0].saveBlock, 3);
    EXPECT_EQ(gSaveSlots[0].deaths, 1);
    EXPECT_EQ(FileSlot().syega, 500);
    EXPECT_EQ(FileSlot().deaths, 1);
    // She restarts with her life whole, not with the life she fell at.
    EXPECT_EQ(gSaveSlots[0].life, gSaveSlots[0].maxLife);
    EXPECT_EQ(FileSlot().life, gSaveSlots[0].maxLife);
    EXPECT_EQ(gBlock, 3);
    EXPECT_EQ(std::filesystem::exists(kept), makeUnreadable);
  }
}

TEST_F(GameOverTest, BackToTitleAndQuitWriteTheSlotFirst) {
  gSaveSlots[0].difficulty = DIFF_EASY;
  RunTo(245, 1);
  EXPECT_EQ(gScene, SCENE_TITLE);
  EXPECT_EQ(gTitleState, TITLE_MOVIE);
  EXPECT_EQ(gQuit, 0);

  gGameOver = 1;
  gGameOverFrame = 0;
  RunTo(245, 2);
  EXPECT_EQ(gQuit, 1);
  EXPECT_EQ(FileSlot().deaths, 2);
}

}  // namespace
