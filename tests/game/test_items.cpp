// Items: catalogue values, the use sequence frame by frame, each item's
// effect and the buffs it leaves.
#include "stage/stage.h"
#include "test_town_fixture.h"

namespace {

using ItemTest = TownTest;

// For each case, checks the price at that level and the development requirements as (type, count)
// pairs.
TEST_F(ItemTest, CatalogueLevelsPricesAndRequirements) {
  struct Case {
    int item, level, price;
    std::vector<std::pair<int, int>> needs;  // to develop from this level
  };
  const Case cases[] = {
      {ITEM_HEAL, 0, 0, {{6, 10}, {7, 10}}},
      {ITEM_HEAL, 1, 50, {{6, 20}, {7, 20}, {8, 10}}},
      {ITEM_HEAL, 2, 300, {{9, 15}, {13, 15}}},
      {ITEM_HEAL, 7, 2000, {}},
      {ITEM_WARP, 0, 0, {{6, 25}, {8, 15}}},
      {ITEM_WARP, 1, 10, {}},
      {ITEM_MULTI_HIT, 6, 2000, {{25, 200}, {40, 200}}},
      {ITEM_CURE, 3, 300, {{39, 30}}},
      {ITEM_TRACE_BOOST, 2, 700, {{14, 30}, {39, 30}, {40, 30}}},
      {ITEM_GAUGE_BOOST, 6, 3000, {{27, 300}, {28, 300}}},
      {ITEM_IMMUNITY, 4, 2000, {}},
      {ITEM_REVIVE, 3, 6000, {{16, 800}, {28, 800}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(gItemCatalog.price[c.item][c.level], c.price) << c.item << " " << c.level;
    std::vector<std::pair<int, int>> needs;
    // The list stops at the first zero count or after 8 entries, so a level with no requirements,
    // such as heal 7 or warp 1, gives an empty vector.
    for (int k = 0; k < 8 && gItemCatalog.requirementCount[c.item][c.level][k] != 0; ++k) {
      needs.push_back({gItemCatalog.requirementType[c.item][c.level][k],
                       gItemCatalog.requirementCount[c.item][c.level][k]});
    }
    EXPECT_EQ(needs, c.needs) << c.item << " " << c.level;
  }
  // Maximum levels in item-id order; warp is the only item with a single level.
  const int maxLevels[ITEM_COUNT] = {7, 1, 7, 4, 4, 7, 4, 4};
  for (int i = 0; i < ITEM_COUNT; ++i) {
    EXPECT_EQ(gItemCatalog.maxLevel[i], maxLevels[i]);
    // Every level below the maximum can be developed, the maximum cannot.
    for (int level = 0; level < maxLevels[i]; ++level) EXPECT_GT(gItemCatalog.requirementCount[i][level][0], 0);
    // At the maximum level the first count is 0, so nothing further is listed. Level 0 has no
    // effect text, while the maximum level does.
    EXPECT_EQ(gItemCatalog.requirementCount[i][maxLevels[i]][0], 0);
    EXPECT_EQ(gItemCatalog.effectText[i][0][0], '\0');
    EXPECT_NE(gItemCatalog.effectText[i][maxLevels[i]][0], '\0');
  }
  EXPECT_STREQ(gItemCatalog.name[ITEM_HEAL], "治療効果");
  EXPECT_STREQ(gItemCatalog.effectText[ITEM_HEAL][3], "体力を300回復します");
  EXPECT_EQ(gItemCatalog.maxLevel[8], 0);  // nothing beyond the eight items
}

// Runs the use of `item` until the sequence ends (or `limit` calls).
int UseItem(int32_t item, int limit = 200) {
  // Starts a use at frame 1 and updates until the frame returns to 0 or `limit` calls are made. A
  // result of 119 means the sequence ended on its 119th update, and a result equal to `limit`
  // means it had not ended.
  gItemUseId = item;
  gItemUseFrame = 1;
  int calls = 0;
  while (gItemUseFrame != 0 && calls < limit) {
    UpdateItemUse();
    ++calls;
  }
  return calls;
}

// A single update moves the frame from 1 to 2, turns the player from facing 1 to 0, sets anim 15
// and freezes the world and the enemy. Every live effect object it leaves is exempt from the
// freeze and placed at y 630.
TEST_F(ItemTest, FirstFrameTurnsLeftFreezesTheWorldAndPoses) {
  PlacePlayer();
  gObjects[0].facing = 1;
  gObjects[1].category = CAT_ENEMY;
  gObjects[1].hp = 10;
  gItemUseId = ITEM_MULTI_HIT;
  gItemUseFrame = 1;
  UpdateItemUse();
  EXPECT_EQ(gItemUseFrame, 2);
  EXPECT_EQ(gObjects[0].facing, 0);
  EXPECT_EQ(gObjects[0].anim, 15);
  EXPECT_EQ(gFreeze, 1);
  EXPECT_EQ(gObjects[1].frozen, 1);
  ASSERT_EQ(CountEffects(91), 1);  // the pose's picture keeps running
  for (const GameObject& o : gObjects) {
    if (o.hp > 0 && o.category == CAT_EFFECT) {
      EXPECT_EQ(o.frozen, 0);
      EXPECT_EQ(o.freezeExempt, 1);
      EXPECT_FLOAT_EQ(o.posY, 630.0f);
    }
  }
}

// Level 3 heals 5 × 3 = 15 a frame. From 50 that gives 65 on the first raised call and 50 + 15 × 9
// = 185 by index 96. It reaches the 200 maximum at index 97 and stays there through index 108,
// with the player object's hp matching.
TEST_F(ItemTest, HealAddsFivePerLevelForTwentyFramesUpToTheMaximum) {
  PlacePlayer(50);
  SaveSlot& slot = CurrentSlot();
  slot.life = 50;
  slot.maxLife = 200;
  slot.itemLevel[ITEM_HEAL] = 3;
  gItemUseId = ITEM_HEAL;
  gItemUseFrame = 1;
  std::vector<int> lives;
  for (int call = 0; call < 110; ++call) {
    UpdateItemUse();
    lives.push_back(slot.life);
  }
  // Raised frames 90.. are calls 89..; 15 a frame until the cap.
  EXPECT_EQ(lives[87], 50);
  EXPECT_EQ(lives[88], 65);
  EXPECT_EQ(lives[96], 185);
  EXPECT_EQ(lives[97], 200);
  EXPECT_EQ(lives[108], 200);
  EXPECT_EQ(gObjects[0].hp, 200);
  // It ends on the effect frame like every other item.
  for (int call = 110; call < 119; ++call) UpdateItemUse();
  EXPECT_EQ(gItemUseFrame, 0);
  EXPECT_EQ(gFreeze, 0);
}

// Cure at level 2 zeroes the paralysis and poison timers and leaves seal and lowered at 100.
TEST_F(ItemTest, EachItemActsOnTheEffectFrame) {
  PlacePlayer();
  SaveSlot& slot = CurrentSlot();
  slot.itemLevel[ITEM_CURE] = 2;
  for (int s = 0; s < 4; ++s) gObjects[0].statusTimer[s] = 100;
  EXPECT_EQ(UseItem(ITEM_CURE), 119);
  EXPECT_EQ(gObjects[0].statusTimer[STATUS_PARALYSIS], 0);
  EXPECT_EQ(gObjects[0].statusTimer[STATUS_POISON], 0);
  EXPECT_EQ(gObjects[0].statusTimer[STATUS_SEAL], 100);
  EXPECT_EQ(gObjects[0].statusTimer[STATUS_LOWERED], 100);

  gBuffActive[ITEM_MULTI_HIT] = 1;
  gBuffTimers[ITEM_MULTI_HIT] = 100;
  EXPECT_EQ(UseItem(ITEM_MULTI_HIT), 119);
  EXPECT_EQ(gBuffActive[ITEM_MULTI_HIT], 1);
  EXPECT_EQ(gBuffTimers[ITEM_MULTI_HIT], 600);  // reset, not added

  slot.itemLevel[ITEM_TRACE_BOOST] = 3;
  EXPECT_EQ(UseItem(ITEM_TRACE_BOOST), 119);
  EXPECT_EQ(gBuffActive[ITEM_TRACE_BOOST], 1);
  // Trace boost at level 3 sets its buff active with a timer of 3600.
  EXPECT_EQ(gBuffTimers[ITEM_TRACE_BOOST], 3600);

  for (int32_t item : {ITEM_GAUGE_BOOST, ITEM_IMMUNITY, ITEM_REVIVE}) EXPECT_EQ(UseItem(item), 119) << item;
}

// While airborne is 1.0 the player's state 2 and timer 40 are left alone; on the ground the use
// ends with PS_STAND and timer -1.
TEST_F(ItemTest, OnlyAGroundedPlayerIsPutBackToStanding) {
  PlacePlayer();
  gObjects[0].state = 2;
  gObjects[0].stateTimer = 40;
  gObjects[0].airborne = 1.0f;
  UseItem(ITEM_GAUGE_BOOST);
  EXPECT_EQ(gObjects[0].state, 2);
  EXPECT_EQ(gObjects[0].stateTimer, 40);
  gObjects[0].airborne = 0.0f;
  UseItem(ITEM_GAUGE_BOOST);
  EXPECT_EQ(gObjects[0].state, PS_STAND);
  EXPECT_EQ(gObjects[0].stateTimer, -1);
}

// Warp never sets its frame back to 0, so the 150-call limit stops it with the frame at 151. By
// then the freeze is released and a fade out at speed 30, with no automatic fade in, targets block
// 0 from side 0.
TEST_F(ItemTest, WarpFadesToTheTownStreetAndHoldsThePose) {
  PlacePlayer();
  gBlock = 3;
  EXPECT_EQ(UseItem(ITEM_WARP, 150), 150);  // it runs on until the block load
  EXPECT_EQ(gItemUseFrame, 151);
  EXPECT_EQ(gFreeze, 0);
  EXPECT_EQ(gFadeState, FADE_OUT);
  EXPECT_EQ(gFadeSpeed, 30);
  EXPECT_EQ(gFadeAutoIn, 0);
  EXPECT_EQ(gBuffActive[ITEM_WARP], 1);
  EXPECT_EQ(gTransitionKind, TRANSITION_BLOCK);
  EXPECT_EQ(gTargetBlock, 0);
  EXPECT_EQ(gEntrySide, 0);
  EXPECT_EQ(gBgmBannerIndex, 1);
  EXPECT_EQ(gObjects[0].anim, 15);
}

// Ids below 0 or at or above ITEM_COUNT end on the first update, before any freeze or pose effect
// is started.
TEST_F(ItemTest, AnIdOutsideTheCatalogueEndsAtOnceWithoutFreezing) {
  PlacePlayer();
  for (int32_t id : {-1, static_cast<int>(ITEM_COUNT), 1000}) {
    EXPECT_EQ(UseItem(id), 1) << id;
    EXPECT_EQ(gItemUseFrame, 0);
    EXPECT_EQ(gFreeze, 0);
    EXPECT_EQ(CountEffects(91), 0);
  }
}

}  // namespace
