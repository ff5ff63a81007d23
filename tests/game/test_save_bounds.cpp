// Save words used as counts, factors and divisors: a finished game reads
// back unchanged, damaged values come back inside their bounds.
#include "frontend_fixture.h"

#include "combat/rewards.h"

namespace {

using SaveBounds = FrontendTest;

// A game played to its end: the four reward tracks at their last level, the
// other Syega at theirs, every item fully developed, long play counted.
void MakeFinishedGame(SaveSlot& slot) {
  BuildSyegaRewardTables();
  BuildItemCatalog();
  slot.inUse = 1;
  slot.difficulty = DIFF_LUNATIC;
  for (int32_t e = 1; e <= 4; ++e) {
    slot.equippedSyega = e;
    slot.syegaLevel[e] = 0;
    while (slot.syegaLevel[e] < gMaxSyegaLevel) ApplySyegaLevelUp();
  }
  for (int32_t e = 1; e <= 8; ++e) {
    slot.syegaLevel[e] = gMaxSyegaLevel;
    slot.syegaExp[e] = 150000000;
  }
  for (int32_t i = 0; i < ITEM_COUNT; ++i) {
    slot.itemLevel[i] = gItemCatalog.maxLevel[i];
    slot.itemStock[i] = 1;
  }
  for (int32_t t = 0; t < 64; ++t) slot.defeatCount[t] = 250000;
  for (int32_t f = 0; f < 17; ++f) slot.eventFlags[f] = 1;
  slot.playFrames = 60 * 60 * 60 * 2000;  // 2,000 hours
  slot.deaths = 5000;
  slot.syega = 50000000;
  slot.syegaGained = 90000000;
  slot.itemUses = 100000;
  slot.releaseFrames = 30000000;
  slot.enemiesDefeated = 2500000;
  slot.timesDamaged = 1000000;
  slot.damageTaken = 500000000;
  slot.traceGained = 900000000;
  slot.tracePoints = slot.traceBars * 500;
  slot.saveBlock = 31;
  slot.cleared = 1;
}

TEST_F(SaveBounds, AFinishedGameReadsBackUnchanged) {
  SaveSlot& slot = gSaveSlots[0];
  ResetSaveSlot(0);
  MakeFinishedGame(slot);
  const SaveSlot played = slot;
  ASSERT_EQ(WriteSaveData(0), 0);
  std::memset(&slot, 0, sizeof slot);
  ASSERT_EQ(ReadSaveData(0), SAVE_READ_OK);
  for (int32_t w = 0; w < SAVE_WORDS; ++w) ASSERT_EQ(slot.words[w], played.words[w]) << "word " << w;
}

TEST_F(SaveBounds, DamagedCountsAndFactorsComeBackInsideTheirBounds) {
  auto block = [](int32_t b, int32_t e) { return SAVE_HEADER_WORDS + SAVE_BLOCK_WORDS * b + e; };
  struct Case {
    int32_t word;
    int32_t stored;
    int32_t read;
  };
  const Case cases[] = {
      {2, INT32_MIN, 1},                        // life: she spawns with it, and a
      {2, -111, 1},                             // heroine without hit points is swept away
      {3, 0, 1},                                // maxLife: a divisor
      {4, INT32_MAX, 2000000000},               // playFrames, counted up every frame
      {7, 2000000000, 500},                     // tracePoints: within its one bar
      {8, INT32_MAX, 1000},                     // traceBars, times 500
      {11, INT32_MAX, 9999},                    // attack
      {14, 4000000, 999},                       // charm: a defeat's pickup count
      {14, -7, 0},
      {block(1, 3), -1, 0},                     // syegaExp
      {block(2, 2), INT32_MAX, 20},             // skillLevel
      {block(3, 3), 1000000000, 20},            // releaseAbility: trace factor
      {block(4, 0), -3, 0},                     // swordLevel
      {block(6, 7), INT32_MAX, 2000000000},     // defeatCount
      {block(7, ITEM_HEAL), -20, 0},            // itemLevel: the heal's amount
      {block(7, ITEM_TRACE_BOOST), 2000000, 99},
      {block(11, 1), 5000, 20},                 // comboLevel: a damage factor
      {block(13, 2), -1, 0},                    // techniqueLevel
      {block(7, 200), 12, 12},                  // within bounds: as stored
  };
  for (const Case& c : cases) {
    ResetSaveSlot(0);
    gSaveSlots[0].words[c.word] = c.stored;
    ASSERT_EQ(WriteSaveData(0), 0);
    ReadSaveData(0);
    EXPECT_EQ(gSaveSlots[0].words[c.word], c.read) << "word " << c.word << " stored " << c.stored;
  }
}

TEST_F(SaveBounds, VolumesPlayAsStoredWhileTheirScalingFits) {
  const Volume cases[][2] = {
      {{55, 500}, {55, 500}},
      {{-3, 1000000}, {-3, 1000000}},
      {{2000000000, INT32_MIN}, {1000000, -1000000}},
  };
  for (const auto& c : cases) {
    gVolume = c[0];
    ASSERT_EQ(WriteVolume(), 0);
    ReadVolume();
    EXPECT_EQ(gVolume.bgmVolume, c[1].bgmVolume);
    EXPECT_EQ(gVolume.seVolume, c[1].seVolume);
  }
}

}  // namespace
