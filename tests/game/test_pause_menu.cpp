// Pause menu: the tab row and its Syega gap, the frames that ignore buttons,
// the combo and technique pickers, equipping a Syega, using an item, and a
// menu reopened after going back to the title.
#include "test_pause_fixture.h"

#include "combat/items.h"

namespace {

TEST_F(PauseTest, TabRowSkipsTheSyegaTabUntilItsFirstSyegaIsOwned) {
  struct Case {
    int owned;
    int from;
    int action;
    int to;
  };
  const Case cases[] = {
      {0, 0, ACT_RIGHT, 2}, {0, 2, ACT_LEFT, 0}, {0, 0, ACT_LEFT, 4}, {0, 4, ACT_RIGHT, 0},
      {1, 0, ACT_RIGHT, 1}, {1, 2, ACT_LEFT, 1},
  };
  for (const Case& c : cases) {
    CurrentSlot().syegaLevel[1] = c.owned ? 0 : -1;
    OpenMenu();
    gPauseTab = c.from;
    Frame({c.action});
    EXPECT_EQ(gPauseTab, c.to) << c.owned << " " << c.from;
    EXPECT_EQ(gPauseSlideDir, c.action == ACT_LEFT ? -1 : 1);
    EXPECT_EQ(gPauseOpenFrames, 1);  // reset by the switch, then counted
  }
}

TEST_F(PauseTest, ButtonsWaitTwoFramesAfterASwitchOrAnOpeningAfterCancel) {
  OpenMenu();
  Frame({ACT_RIGHT});
  ASSERT_EQ(gPauseTab, 2);
  Frame({ACT_RIGHT});  // frame 1 after the switch
  EXPECT_EQ(gPauseTab, 2);
  Frame({ACT_RIGHT});
  EXPECT_EQ(gPauseTab, 3);

  Frame();
  Frame();
  Frame({ACT_CANCEL});
  EXPECT_EQ(gPauseOpen, PAUSE_OPEN_CLOSED);
  EXPECT_EQ(gPauseOpenFrames, 0);
  gPauseOpen = PAUSE_OPEN_TABS;
  gPauseTab = 0;
  Frame({ACT_DECIDE, ACT_RIGHT});
  Frame({ACT_RIGHT});
  EXPECT_EQ(gPauseTab, 0);
  Frame({ACT_RIGHT});
  EXPECT_EQ(gPauseTab, 2);
}

TEST_F(PauseTest, ComboChoicesClearTheTailOrFillTheGapsBefore) {
  SaveSlot& slot = CurrentSlot();
  for (int id = 0; id < 9; ++id) slot.comboLevel[id] = 1;
  for (int i = 0; i < 32; ++i) slot.comboChain[i] = 5;
  OpenMenu();
  gPauseTab = PAUSE_SKILLS;
  Frame({ACT_DECIDE});
  ASSERT_EQ(gPauseOpen, PAUSE_SKILLS + 2);
  // Step 2, the empty skill (cell 0).
  Frame({ACT_RIGHT});
  Frame({ACT_RIGHT});
  Frame({ACT_DECIDE});
  ASSERT_EQ(gPauseSubMode, 1);
  Frame({ACT_DECIDE});
  EXPECT_EQ(gPauseSubMode, 0);
  EXPECT_EQ(slot.comboChain[1], 5);
  for (int i = 2; i < 32; ++i) EXPECT_EQ(slot.comboChain[i], 0) << i;

  // Step 3, skill 4 (the middle cell), while steps 1 and 2 are empty.
  slot.comboChain[1] = 0;
  Frame({ACT_RIGHT});
  Frame({ACT_DECIDE});
  Frame({ACT_DOWN});
  Frame({ACT_RIGHT});
  ASSERT_EQ(gPauseSubCursor, 4);
  Frame({ACT_DECIDE});
  EXPECT_EQ(slot.comboChain[0], 5);
  EXPECT_EQ(slot.comboChain[1], 4);
  EXPECT_EQ(slot.comboChain[2], 4);
  EXPECT_EQ(slot.comboChain[3], 4);
  EXPECT_EQ(slot.comboChain[4], 0);
}

TEST_F(PauseTest, PickerCursorMovesOnlyOntoLearntSkills) {
  SaveSlot& slot = CurrentSlot();
  slot.techniqueLevel[1] = 2;  // only technique 1 is learnt
  OpenMenu();
  gPauseTab = PAUSE_SKILLS;
  Frame({ACT_DECIDE});
  Frame({ACT_DOWN});  // into the technique row, up slot
  ASSERT_EQ(gSkillRow, 1);
  ASSERT_EQ(gTechniqueDir, 1);
  Frame({ACT_DECIDE});
  ASSERT_EQ(gPauseSubMode, 2);
  Frame({ACT_DOWN});  // cell 3 is not learnt
  EXPECT_EQ(gPauseSubCursor, 0);
  Frame({ACT_RIGHT});
  EXPECT_EQ(gPauseSubCursor, 1);
  Frame({ACT_RIGHT});
  EXPECT_EQ(gPauseSubCursor, 1);
}

TEST_F(PauseTest, TechniqueCrossAndTheSharedLeftRightSlot) {
  SaveSlot& slot = CurrentSlot();
  for (int id = 0; id < 9; ++id) slot.techniqueLevel[id] = 1;
  OpenMenu();
  gPauseTab = PAUSE_SKILLS;
  Frame({ACT_DECIDE});
  Frame({ACT_DOWN});  // up slot
  // The cross: (arrow, slot after it) from the up slot onwards.
  const int moves[][2] = {{ACT_DOWN, 0}, {ACT_LEFT, 4}, {ACT_LEFT, 4}, {ACT_RIGHT, 0}, {ACT_DOWN, 3},
                          {ACT_DOWN, 3}, {ACT_RIGHT, 2}, {ACT_UP, 1}};
  for (const auto& m : moves) {
    Frame({m[0]});
    EXPECT_EQ(gTechniqueDir, m[1]);
  }
  Frame({ACT_UP});
  EXPECT_EQ(gSkillRow, 0);  // past the up slot to the combo row

  gSkillRow = 1;
  gTechniqueDir = 4;  // the left slot
  Frame({ACT_DECIDE});
  Frame({ACT_RIGHT});
  Frame({ACT_RIGHT});
  Frame({ACT_DECIDE});
  EXPECT_EQ(slot.techniqueSlot[4], 2);
  EXPECT_EQ(slot.techniqueSlot[2], 2);
  EXPECT_EQ(slot.techniqueSlot[0], 0);
}

TEST_F(PauseTest, EquippingAnOwnedSyegaAndRefusingAnEmptySocket) {
  SaveSlot& slot = CurrentSlot();
  slot.syegaLevel[1] = 2;
  slot.syegaLevel[2] = 10;
  slot.equippedSyega = 1;
  OpenMenu();
  gPauseTab = PAUSE_SYEGA;
  Frame({ACT_DECIDE});
  ASSERT_EQ(gPauseOpen, PAUSE_SYEGA + 2);
  EXPECT_EQ(gPauseCursor, 0);  // on the equipped Syega
  Frame({ACT_DOWN});
  EXPECT_EQ(gSyegaListScroll, 8);  // display level 11 - 3
  Frame({ACT_UP});
  EXPECT_EQ(gSyegaListScroll, 0);  // display level 3 - 3
  Frame({ACT_DOWN});
  Frame({ACT_DOWN});
  Frame({ACT_DECIDE});  // socket 3: Syega 3 is not owned
  EXPECT_EQ(gPauseSubMode, 0);
  Frame({ACT_UP});
  Frame({ACT_DECIDE});
  ASSERT_EQ(gPauseSubMode, 1);
  EXPECT_EQ(gPauseSubCursor, 0);  // starts on yes
  Frame({ACT_DECIDE});
  EXPECT_EQ(slot.equippedSyega, 2);
  EXPECT_EQ(gPauseSubMode, 0);
}

TEST_F(PauseTest, UsingAnItemClosesAtOnceAndReopensOnTheStatusTab) {
  SaveSlot& slot = CurrentSlot();
  slot.itemLevel[2] = 1;
  slot.itemStock[2] = 1;
  OpenMenu();
  gPauseTab = PAUSE_ITEMS;
  Frame({ACT_DECIDE});
  Frame({ACT_RIGHT});
  Frame({ACT_DECIDE});  // item 1 is not in stock
  EXPECT_EQ(gPauseOpen, PAUSE_ITEMS + 2);
  Frame({ACT_RIGHT});
  int32_t framesBefore = gPauseOpenFrames;
  Frame({ACT_DECIDE});
  EXPECT_EQ(gPauseOpen, PAUSE_OPEN_CLOSED);
  EXPECT_EQ(slot.itemStock[2], 0);
  EXPECT_EQ(slot.itemUses, 1);
  EXPECT_EQ(gItemUseFrame, 1);
  EXPECT_EQ(gItemUseId, 2);
  EXPECT_EQ(gPauseTab, PAUSE_STATUS);
  EXPECT_EQ(gPauseCursor, 0);
  EXPECT_EQ(gPauseOpenFrames, framesBefore);  // not reset by this close
}

TEST_F(PauseTest, BackToTheTitleLeavesNoPageOpenForTheNextOpening) {
  CurrentSlot().syegaLevel[1] = 0;
  OpenMenu();
  gPauseTab = PAUSE_SYSTEM;
  Frame({ACT_DECIDE});
  for (int i = 0; i < 5; ++i) Frame({ACT_DOWN});
  Frame({ACT_DECIDE});
  ASSERT_EQ(gPauseSubMode, PAUSE_SYS_TITLE + 1);
  EXPECT_EQ(gPauseSubCursor, 1);  // starts on no
  Frame({ACT_LEFT});
  gScene = SCENE_STAGE;
  gBlockLoaded = 1;
  Frame({ACT_DECIDE});
  EXPECT_EQ(gScene, SCENE_TITLE);
  EXPECT_EQ(gTitleState, TITLE_MOVIE);
  EXPECT_EQ(gPauseOpen, PAUSE_OPEN_CLOSED);
  EXPECT_EQ(gBlockLoaded, 0);

  // Next game: the Syega tab answers its keys, the system tab its rows.
  OpenMenu();
  gPauseTab = PAUSE_SYEGA;
  Frame({ACT_DECIDE});
  Frame({ACT_DOWN});
  EXPECT_EQ(gPauseCursor, 1);
  Frame({ACT_CANCEL});
  gPauseTab = PAUSE_SYSTEM;
  Frame({ACT_DECIDE});
  EXPECT_EQ(gPauseOpen, PAUSE_SYSTEM + 2);
  EXPECT_EQ(gPauseSubMode, 0);
}

TEST_F(PauseTest, StatusLifeBarShowsTheRightEndOfItsPicture) {
  gStatusUiLife[0] = Solid(333, 21, 0x00FF00);
  gObjects[0].hp = 25;
  OpenMenu();
  Clear(0xFFFFFF);
  Frame();
  // A quarter of life: the bar's last 83 px, drawn from x 173.
  EXPECT_NE(At(172, 250), 0x00FF00u);
  EXPECT_EQ(At(173, 250), 0x00FF00u);
  EXPECT_EQ(At(255, 250), 0x00FF00u);
  EXPECT_NE(At(256, 250), 0x00FF00u);
}

}  // namespace
