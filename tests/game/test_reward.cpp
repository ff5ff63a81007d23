// Syega rewards: the tracks by rule, the special levels, captions, the
// rebuild, and one level-up applied.
#include <climits>

#include "frontend_fixture.h"

#include "combat/rewards.h"

namespace {

using RewardTest = FrontendTest;

TEST_F(RewardTest, TracksAndCaptions) {
  BuildSyegaRewardTables();
  struct Case {
    int syega, level, kind, amount;
    const char* caption;
  };
  const Case cases[] = {
      {1, 0, REWARD_LIFE, 20, "ライフ +20"},
      {1, 1, REWARD_ATTACK, 4, "攻撃力 +4"},
      {1, 2, REWARD_REACT_UNITS, 1, "リアクトゲージ +1"},
      {1, 4, REWARD_SKILL, 0, "ジャンプスキル獲得"},
      {1, 8, REWARD_RELEASE_ABILITY, 0, "魔剣「攻撃上昇」獲得"},
      {1, 18, REWARD_RELEASE_ABILITY, 5, "魔剣「異常回復」獲得"},
      {1, 25, REWARD_LIFE, 120, "ライフ +120"},
      {1, 71, REWARD_ATTACK, 32, "攻撃力 +32"},
      {1, 78, REWARD_RELEASE_ABILITY, 7, "魔剣「ﾄﾚｰｽｱｯﾌﾟ」獲得"},
      {1, 79, REWARD_LIFE, 0, ""},
      {2, 2, REWARD_SPEED, 1, "素早さ +1"},
      {2, 16, REWARD_RELEASE_ABILITY, 5, "魔剣「異常回復」獲得"},
      {2, 39, REWARD_SWORD_LEVEL, 0, "ルクシンベル獲得"},
      {2, 56, REWARD_RELEASE_ABILITY, 4, "魔剣「ﾘｱｸﾄｷｰﾌﾟ」獲得"},
      {3, 9, REWARD_COMBO, 3, "昇龍斬獲得"},
      {3, 13, REWARD_SPEED, 4, "素早さ +4"},
      {3, 21, REWARD_CHARM, 6, "魅力 +6"},
      {4, 14, REWARD_SWORD_LEVEL, 0, "ルクシンベル獲得"},
      {4, 49, REWARD_SWORD_LEVEL, 0, "ルクシンベル獲得"},
      {4, 70, REWARD_SPEED, 16, "素早さ +16"},
      {4, 74, REWARD_TECHNIQUE, 2, "一文字斬り獲得"},
      {5, 10, REWARD_LIFE, 0, ""},
      {0, 4, REWARD_LIFE, 0, "-------------"},
  };
  for (const Case& c : cases) {
    const SyegaReward& r = gSyegaRewards[c.syega][c.level];
    EXPECT_EQ(r.kind, c.kind) << c.syega << ":" << c.level;
    EXPECT_EQ(r.amount, c.amount) << c.syega << ":" << c.level;
    EXPECT_STREQ(gSyegaRewardCaptions[c.syega][c.level], c.caption) << c.syega << ":" << c.level;
  }
  EXPECT_EQ(gRingTable[3][79], 999999999);
  EXPECT_EQ(gRingTable[0][0], 999999999);
}

TEST_F(RewardTest, BuildingTwiceGivesTheSameTables) {
  BuildSyegaRewardTables();
  std::vector<char> rewards(sizeof gSyegaRewards), captions(sizeof gSyegaRewardCaptions);
  std::memcpy(rewards.data(), gSyegaRewards, rewards.size());
  std::memcpy(captions.data(), gSyegaRewardCaptions, captions.size());
  BuildSyegaRewardTables();
  EXPECT_EQ(std::memcmp(rewards.data(), gSyegaRewards, rewards.size()), 0);
  EXPECT_EQ(std::memcmp(captions.data(), gSyegaRewardCaptions, captions.size()), 0);
}

TEST_F(RewardTest, LevelUpAppliesTheRewardAndTheLastLevelWinsTheTrophyOnce) {
  BuildSyegaRewardTables();
  SaveSlot& slot = gSaveSlots[0];
  ResetSaveSlot(0);
  slot.equippedSyega = 1;
  slot.syegaLevel[1] = 0;
  gObjects[0].hp = 60;
  ApplySyegaLevelUp();  // life +20: the current life rises too
  EXPECT_EQ(slot.maxLife, 120);
  EXPECT_EQ(slot.life, 120);
  EXPECT_EQ(gObjects[0].hp, 80);
  EXPECT_EQ(slot.syegaLevel[1], 1);
  EXPECT_EQ(gSyegaLevelUpRequest, 1);

  slot.equippedSyega = 4;
  slot.syegaLevel[4] = 78;
  ApplySyegaLevelUp();
  EXPECT_EQ(slot.syegaLevel[4], 79);
  EXPECT_EQ(gTrophyWon[TROPHY_SYEGA_MAX], 1);
  EXPECT_EQ(gTrophyJustWon[TROPHY_SYEGA_MAX], 1);
  gTrophyJustWon[TROPHY_SYEGA_MAX] = 0;
  slot.syegaLevel[4] = 78;
  ApplySyegaLevelUp();
  EXPECT_EQ(gTrophyJustWon[TROPHY_SYEGA_MAX], 0);

  slot.equippedSyega = 42;  // out of range: nothing is read or raised
  ApplySyegaLevelUp();
  EXPECT_EQ(slot.syegaLevel[42], -1);
}

// The top level is the last: a level-up asked for there (experience at the
// slot check's bound, a crafted ring row) changes nothing, one below still
// levels once.
TEST_F(RewardTest, NoLevelUpPastTheTopLevel) {
  BuildSyegaRewardTables();
  SaveSlot& slot = gSaveSlots[0];
  struct Case {
    int32_t syega, level, after;
  };
  const Case cases[] = {{4, 79, 79}, {4, 78, 79}, {1, 79, 79}, {1, 90, 90}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.syega << " at " << c.level);
    ResetSaveSlot(0);
    slot.equippedSyega = c.syega;
    slot.syegaLevel[c.syega] = c.level;
    slot.syegaExp[c.syega] = 2000000000;
    const SaveSlot before = slot;
    gSyegaLevelUpRequest = 0;
    ApplySyegaLevelUp();
    ApplySyegaLevelUp();
    EXPECT_EQ(slot.syegaLevel[c.syega], c.after);
    EXPECT_EQ(gSyegaLevelUpRequest, c.level < 79 ? 1 : 0);
    if (c.level >= 79) {
      EXPECT_EQ(std::memcmp(&slot, &before, sizeof slot), 0);
    }
  }
}

// The experience to the next level is the ring row's sum up to the level,
// less the experience, held inside the int range whatever the row holds.
TEST_F(RewardTest, ExperienceToTheNextLevelNeverWraps) {
  SaveSlot& slot = gSaveSlots[0];
  ResetSaveSlot(0);
  struct Case {
    int32_t entry, level, exp, next;
  };
  const Case cases[] = {
      {INT_MIN, 0, 1, INT_MIN},       {INT_MIN, 1, 0, INT_MIN},       {INT_MIN, 2, -5, INT_MIN},
      {INT_MIN, 78, 0, INT_MIN},      {INT_MAX, 1, 0, INT_MAX},       {INT_MAX, 0, -1, INT_MAX},
      {INT_MAX, 0, 0, INT_MAX},       {INT_MAX, 0, INT_MAX, 0},       {1000000000, 2, 500000000, 2147483647},
      {1000000000, 1, 0, 2000000000}, {-1000000000, 1, 100, -2000000100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.entry << " level " << c.level << " exp " << c.exp);
    for (int32_t level = 0; level < RING_LEVELS; ++level) gRingTable[2][level] = c.entry;
    slot.syegaLevel[2] = c.level;
    slot.syegaExp[2] = c.exp;
    EXPECT_EQ(GetSyegaExpToNext(2), c.next);
  }
}

}  // namespace
