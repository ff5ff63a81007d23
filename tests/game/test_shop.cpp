// The shop building: the keeper's topics, item development, buying, leaving
// and the shelf's puffs.
#include "stage/stage.h"
#include "test_town_fixture.h"

namespace {

// Every test runs inside the town scene's shop; Shop() runs one frame of UpdateTownScene with the
// given actions held.
class ShopTest : public TownTest {
 protected:
  void SetUp() override {
    TownTest::SetUp();
    gScene = SCENE_TOWN;
    gTownScene = TOWN_SHOP;
  }
  void Shop(std::initializer_list<int32_t> pressed = {}) { Frame(UpdateTownScene, pressed); }
  // The shop screen past its first frame.
  void OpenScreen() {
    // The browse screen's first frame reads no input, so one empty frame is spent here before
    // tests press anything.
    gShopState = SHOP_BROWSE;
    Shop();
    ASSERT_EQ(gShopScreenState, SHOP_SCREEN_BROWSE);
  }
};

// Defeat counts 6, 7 and 8 are set per case. Heal level 0 needs 10 and 10, so 9 of either fails;
// heal level 1 also needs 10 of count 8, so 9 fails; the cure is refused even at 99. The check
// after each case shows testing a requirement never lowers a count.
TEST_F(ShopTest, RequirementsAreComparedInOrderAndNeverSpent) {
  SaveSlot& slot = CurrentSlot();
  struct Case {
    int spikeKids, mushrooms, haniwa, item, level, expected;
  };
  const Case cases[] = {
      {10, 10, 0, ITEM_HEAL, 0, 1},  {9, 10, 0, ITEM_HEAL, 0, 0},   {10, 9, 0, ITEM_HEAL, 0, 0},
      {20, 20, 9, ITEM_HEAL, 1, 0},  {20, 20, 10, ITEM_HEAL, 1, 1}, {25, 0, 15, ITEM_WARP, 0, 1},
      {99, 99, 99, ITEM_CURE, 0, 0},
  };
  for (const Case& c : cases) {
    slot.defeatCount[6] = c.spikeKids;
    slot.defeatCount[7] = c.mushrooms;
    slot.defeatCount[8] = c.haniwa;
    EXPECT_EQ(CanDevelopItem(c.item, c.level), c.expected) << c.item << " " << c.level << " " << c.spikeKids;
    EXPECT_EQ(slot.defeatCount[6], c.spikeKids);
  }
}

TEST_F(ShopTest, FirstVisitTalksSixPagesThenLaterVisitsGreetBriefly) {
  SaveSlot& slot = CurrentSlot();
  Shop();
  EXPECT_EQ(gDialogueTopic, 0);
  int presses = 0;
  // The first visit plays topic 0, each decide turning a page with no wait; 6 presses end it, set
  // event flag 6 and zero the page and frame counters. The cap of 20 stops a talk that never ends.
  while (gShopState == SHOP_TALK && presses < 20) {
    Shop({ACT_DECIDE});  // no wait between pages
    ++presses;
  }
  EXPECT_EQ(presses, 6);
  EXPECT_EQ(slot.eventFlags[6], 1);
  EXPECT_EQ(gKeeperPage, 0);
  EXPECT_EQ(gKeeperPageFrames, 0);

  bool seen[3] = {};
  // Each seed gives one later visit, which must pick topic 1 or 2 and end after one page; across
  // the 16 seeds both topics must appear.
  for (uint32_t seed = 1; seed <= 16; ++seed) {
    SysSeedRandom(seed);
    gShopState = SHOP_TALK;
    Shop();
    ASSERT_TRUE(gDialogueTopic == 1 || gDialogueTopic == 2) << gDialogueTopic;
    seen[gDialogueTopic] = true;
    Shop({ACT_DECIDE});  // one page each
    EXPECT_EQ(gShopState, SHOP_DEVELOP);
  }
  EXPECT_TRUE(seen[1] && seen[2]);
  // The second greeting calls the heroine by her given name.
  LoadShopKeeperLines();
  EXPECT_EQ(std::strncmp(KeeperTalkTable[2][0][0], "ユイちゃん", std::strlen("ユイちゃん")), 0);
}

TEST_F(ShopTest, DueDevelopmentsFollowOneAnotherThenTheScreenOpens) {
  SaveSlot& slot = CurrentSlot();
  // Heal is due from level 0 and from level 1; the warp lacks one haniwa.
  slot.defeatCount[6] = 25;
  slot.defeatCount[7] = 20;
  slot.defeatCount[8] = 14;
  gShopState = SHOP_DEVELOP;
  Shop({ACT_DECIDE});
  EXPECT_EQ(gDevelopItem, ITEM_HEAL);
  // Decides on the nine frames after the notice appears are ignored; the tenth frame's decide
  // raises heal to level 1.
  for (int f = 1; f < 10; ++f) Shop({ACT_DECIDE});  // too early: the notice still grows
  EXPECT_EQ(slot.itemLevel[ITEM_HEAL], 0);
  Shop({ACT_DECIDE});
  EXPECT_EQ(slot.itemLevel[ITEM_HEAL], 1);
  Frames(11, [] { UpdateTownScene(); });
  Shop({ACT_DECIDE});
  EXPECT_EQ(slot.itemLevel[ITEM_HEAL], 2);
  Shop();
  EXPECT_EQ(gShopState, SHOP_BROWSE);
  // Developing spends nothing: count 6 is still 25.
  EXPECT_EQ(slot.defeatCount[6], 25);

  // An item at its maximum is never announced again.
  slot.itemLevel[ITEM_WARP] = 1;
  slot.defeatCount[8] = 100;
  gShopState = SHOP_DEVELOP;
  gDevelopFrames = 0;
  Shop();
  EXPECT_EQ(gShopState, SHOP_BROWSE);
}

// With 50 syega, buying the heal leaves 0, so its price is 50. Later checks refuse a second heal
// while one is in stock, an undeveloped item at cursor 4, and the warp at 9 of its 10; cancelling
// the warp's confirm charges nothing.
TEST_F(ShopTest, BuyingTakesThePriceOnceAndRefusesTheRest) {
  SaveSlot& slot = CurrentSlot();
  slot.itemLevel[ITEM_HEAL] = 1;
  slot.itemLevel[ITEM_WARP] = 1;
  slot.syega = 50;
  gShopState = SHOP_BROWSE;
  Shop({ACT_DECIDE});  // the screen's first frame reads nothing
  EXPECT_EQ(gShopScreenState, SHOP_SCREEN_BROWSE);

  Shop({ACT_DECIDE});
  ASSERT_EQ(gShopScreenState, SHOP_SCREEN_CONFIRM);
  EXPECT_EQ(gShopConfirmCursor, 1);  // opens on no
  // The confirm cursor clamps at both ends: right from 1 stays 1, and two lefts from 1 stop at 0.
  Shop({ACT_RIGHT});
  EXPECT_EQ(gShopConfirmCursor, 1);
  Shop({ACT_LEFT});
  Shop({ACT_LEFT});
  EXPECT_EQ(gShopConfirmCursor, 0);
  Shop({ACT_DECIDE});
  EXPECT_EQ(gShopScreenState, SHOP_SCREEN_BROWSE);
  EXPECT_EQ(slot.syega, 0);
  EXPECT_EQ(slot.itemStock[ITEM_HEAL], 1);

  slot.syega = 5000;
  Shop({ACT_DECIDE});  // already in stock
  EXPECT_EQ(gShopScreenState, SHOP_SCREEN_BROWSE);
  // Six downs stop at cursor 4, and six ups stop at 0.
  for (int i = 0; i < 6; ++i) Shop({ACT_DOWN});
  EXPECT_EQ(gShopCursor, 4);
  Shop({ACT_DECIDE});  // not developed
  EXPECT_EQ(gShopScreenState, SHOP_SCREEN_BROWSE);
  for (int i = 0; i < 6; ++i) Shop({ACT_UP});
  EXPECT_EQ(gShopCursor, 0);
  Shop({ACT_DOWN});
  slot.syega = 9;
  Shop({ACT_DECIDE});  // the warp costs 10
  EXPECT_EQ(gShopScreenState, SHOP_SCREEN_BROWSE);
  slot.syega = 10;
  Shop({ACT_DECIDE});
  Shop({ACT_CANCEL});
  EXPECT_EQ(gShopScreenState, SHOP_SCREEN_BROWSE);
  EXPECT_EQ(slot.syega, 10);
  EXPECT_EQ(slot.itemStock[ITEM_WARP], 0);
}

TEST_F(ShopTest, CancelChecksTheTrophyOnceAndFadesBackToTheStage) {
  SaveSlot& slot = CurrentSlot();
  // These are each item's maximum level, which earns the development trophy on leaving.
  const int32_t maxLevels[4] = {7, 1, 7, 4};
  for (int i = 0; i < 4; ++i) slot.itemLevel[i] = maxLevels[i];
  OpenScreen();
  Shop({ACT_DOWN});
  Shop({ACT_CANCEL});
  EXPECT_EQ(gShopCursor, 0);
  EXPECT_EQ(gTrophyWon[TROPHY_DEVELOP_MAX], 1);
  EXPECT_EQ(gFadeState, FADE_OUT);
  // While the fade runs, the shop ignores input, so the cursor stays at 0.
  Shop({ACT_DOWN});  // no input while the fade runs
  EXPECT_EQ(gShopCursor, 0);
  RunFadeOut([] { UpdateTownScene(); });
  Shop();
  EXPECT_EQ(gScene, SCENE_STAGE);
  EXPECT_EQ(gFadeState, FADE_IN);
  // Leaving resets the shop to its talk state for the next visit and restarts the stage at frame
  // 0.
  EXPECT_EQ(gShopState, SHOP_TALK);
  EXPECT_EQ(gStageFrame, 0);
}

TEST_F(ShopTest, RequirementBarShowsTheShareOfDefeats) {
  gEventImages[5] = Solid(180, 40, 0xFF0000);
  // Five of the ten needed defeats fill half the bar: red pixels reach x 575 but not 577.
  CurrentSlot().defeatCount[6] = 5;  // of the 10 spike kids the heal needs
  Clear();
  OpenScreen();
  EXPECT_EQ(At(500, 180), 0xFF0000u);
  EXPECT_EQ(At(575, 180), 0xFF0000u);
  EXPECT_NE(At(577, 180), 0xFF0000u);
  EXPECT_EQ(At(486, 166), 0x000000u);  // the outline
  // The image handle is set back to 0 so the red bar is not drawn in later tests.
  gEventImages[5] = 0;
}

TEST_F(ShopTest, DevelopedTopRowItemsPuffTwiceEvery240Frames) {
  SaveSlot& slot = CurrentSlot();
  slot.itemLevel[0] = 1;
  slot.itemLevel[2] = 1;
  // Only items 0 and 2 are in the top row, so only they puff.
  slot.itemLevel[5] = 1;  // second row: shown, no puffs
  std::vector<int> frames;
  for (int f = 0; f < 480; ++f) {
    int before = CountEffects(FX_PUFF);
    DrawShopShowcase();
    if (CountEffects(FX_PUFF) > before) frames.push_back(gShowcaseFrame % 240);
  }
  // Two top-row items puffing twice each give four puffs per 240 frames, at counter values 2, 6, 8
  // and 0 modulo 240, repeated over the 480 frames.
  EXPECT_EQ(frames, (std::vector<int>{2, 6, 8, 0, 2, 6, 8, 0}));  // the counter starts at 1
}

}  // namespace
