// Data select and the new game: the overwrite question, a reset of only
// the chosen slot, nothing written until the first save.
#include "frontend_fixture.h"

namespace {

using DataSelectTest = FrontendTest;

// Clears every held action so that only the given one counts as held, for one update of the title
// scene; the default -1 runs a frame with nothing pressed.
void Frame(FrontendTest* t, int32_t action = -1) {
  std::memset(gActionHeld, 0, sizeof gActionHeld);
  if (action >= 0) gActionHeld[action] = 1;
  UpdateTitleScene();
}

TEST_F(DataSelectTest, OverwriteQuestionOpensOnNoAndOnlyYesLeadsOn) {
  gTitleState = TITLE_DATA_SELECT;
  gStartMode = 0;
  gSaveSlots[0].inUse = 1;
  gSaveSlots[0].life = 77;
  // Slot 0 is in use in new-game mode, so decide asks before overwriting, with choice 1
  // preselected.
  Frame(this, ACT_DECIDE);
  EXPECT_EQ(gDataSelectScreen.confirming, 1);
  EXPECT_EQ(gDataSelectScreen.confirmChoice, 1);
  Frame(this, ACT_DECIDE);  // "いいえ"
  EXPECT_EQ(gDataSelectScreen.confirming, 0);
  EXPECT_EQ(gTitleState, TITLE_DATA_SELECT);
  // Reopens the question, then left moves the choice to 0.
  Frame(this, ACT_DECIDE);
  Frame(this, ACT_LEFT);
  EXPECT_EQ(gDataSelectScreen.confirmChoice, 0);
  Frame(this, ACT_DECIDE);  // "はい"
  EXPECT_EQ(gTitleState, TITLE_DIFFICULTY);
  EXPECT_EQ(gSaveSlots[0].life, 77);  // reset only when a difficulty is chosen
}

TEST_F(DataSelectTest, NewGameResetsOnlyTheChosenSlotAndWritesNothing) {
  // Each slot gets its own life, 40 + i, so afterwards slots 2 and 4 can be told apart from a
  // reset one.
  for (int i = 0; i < SAVE_SLOT_COUNT; ++i) {
    gSaveSlots[i].inUse = 1;
    gSaveSlots[i].life = 40 + i;
  }
  gTitleState = TITLE_DATA_SELECT;
  gStartMode = 0;
  Frame(this);
  // The cursor starts on slot 0, and three downs land on slot 3.
  for (int i = 0; i < 3; ++i) Frame(this, ACT_DOWN);
  EXPECT_EQ(gCurrentSlot, 3);  // the panel follows the cursor
  Frame(this, ACT_DECIDE);
  Frame(this, ACT_LEFT);
  Frame(this, ACT_DECIDE);
  ASSERT_EQ(gTitleState, TITLE_DIFFICULTY);
  // One idle frame on the difficulty screen, whose cursor starts on normal, so one down selects
  // hard.
  Frame(this);
  EXPECT_EQ(gDifficultyScreen.cursor, DIFF_NORMAL);
  Frame(this, ACT_DOWN);
  Frame(this, ACT_DECIDE);

  EXPECT_EQ(gScene, SCENE_TOWN);
  EXPECT_EQ(gTownScene, TOWN_HOME_EVENT);
  EXPECT_EQ(gTransitionKind, TRANSITION_TOWN);
  // Slot 3 alone gets starting values, with hard as chosen; its neighbours keep 42 and 44.
  const SaveSlot& slot = gSaveSlots[3];
  EXPECT_EQ(slot.inUse, 1);
  EXPECT_EQ(slot.difficulty, DIFF_HARD);
  EXPECT_EQ(slot.life, 100);
  EXPECT_EQ(slot.attack, 14);
  EXPECT_EQ(slot.syegaLevel[1], -1);
  EXPECT_EQ(gSaveSlots[2].life, 42);
  EXPECT_EQ(gSaveSlots[4].life, 44);
  EXPECT_EQ(gBlock, 0);
  EXPECT_TRUE(std::filesystem::is_empty(SaveDir()));
}

TEST_F(DataSelectTest, ContinueRefusesAnEmptySlotAndRestartsAUsedOne) {
  gTitleState = TITLE_DATA_SELECT;
  gStartMode = 1;
  // Slot 0 is empty in continue mode, so decide stays on the title scene.
  Frame(this, ACT_DECIDE);
  EXPECT_EQ(gScene, SCENE_TITLE);
  gSaveSlots[0].inUse = 1;
  gSaveSlots[0].saveBlock = 22;
  // Once in use, the slot restarts the stage at its saved block 22.
  Frame(this, ACT_DECIDE);
  EXPECT_EQ(gScene, SCENE_STAGE);
  EXPECT_EQ(gBlock, 22);
  EXPECT_EQ(gRegion, 1);
  EXPECT_EQ(gShowAreaBanner, 1);
}

TEST_F(DataSelectTest, CancelInTheDifficultySelectStartsTheDataSelectAfresh) {
  gTitleState = TITLE_DATA_SELECT;
  gStartMode = 0;
  Frame(this);
  Frame(this, ACT_DOWN);
  Frame(this, ACT_DECIDE);  // empty slot 1 in new-game mode
  ASSERT_EQ(gTitleState, TITLE_DIFFICULTY);
  Frame(this);
  Frame(this, ACT_CANCEL);
  // Cancel, then one idle frame, returns to data select with the cursor back on 0, though it was
  // on 1.
  Frame(this);
  EXPECT_EQ(gTitleState, TITLE_DATA_SELECT);
  EXPECT_EQ(gDataSelectScreen.cursor, 0);
}

}  // namespace
