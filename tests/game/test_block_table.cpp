// The 32 blocks' hooks checked against a second, independent transcription
// of their values: entry placements and facing, camera limits on both sides
// of every band edge, and every exit's threshold, target, side, region and
// music.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <iterator>
#include <string>

#include "core_fixture.h"
#include "engine_fixture.h"
#include "platform/internal.h"

using engine_test::Engine;
using engine_test::SetAnim;

namespace {

// Marks a limit the hook must leave alone; Expected turns it into kUnset, the value UnsetLimits
// wrote before the call.
constexpr int KEEP = INT_MIN;
// Marks the last band of a row, which holds from the previous edge onwards and has no upper edge
// of its own.
constexpr int FROM = INT_MAX;
enum { EXIT_NONE, EXIT_BLOCK, EXIT_MAP, EXIT_ENDING };

// One camera y band: it applies while lower <= camera x < below, where lower is the previous
// band's below and starts at -100000 for the first band.
struct Band {
  int below, minY, maxY;
};
struct ExitRow {
  // A region of -1 means the exit leaves gTargetRegion as it was; music is the banner index the
  // exit is expected to leave behind.
  int kind, threshold, block, region, music;
};
struct BlockRow {
  int block;
  // side-0 camera x, y; side-0 player x unbeaten, beaten, y; side-1 camera x, y; player x, y
  int enter[9];
  // hasHook 0 skips the row in the band test; minX and maxX are the x limits expected at every
  // camera x.
  int hasHook, minX, maxX;
  // Unused trailing entries are zero-filled, and the first all-zero band ends the list.
  Band bands[8];
  ExitRow left, right;
};

// Row i describes block i. For arena rows, enter[2] and enter[3] differ (356 against 456 in blocks
// 5, 6, 8–11 and 21); every other row repeats the same value.
const BlockRow kRows[32] = {
    {0, {6430, 1904, 7610, 7610, 2268, 1174, 1904, 1814, 2396}, 0, KEEP, KEEP, {}, {EXIT_NONE, 0, 0, -1, -1}, {EXIT_MAP, 7742, 0, -1, -1}},
    {1, {256, 336, 356, 356, 829, 9216, 464, 10396, 956}, 1, KEEP, 9216, {{8846, KEEP, 336}, {FROM, KEEP, 464}}, {EXIT_MAP, 225, 0, -1, -1}, {EXIT_BLOCK, 10540, 4, 1, -1}},
    {2, {256, 352, 356, 356, 829, 6592, 608, 7772, 1082}, 1, KEEP, 6592, {{3969, 224, 352}, {FROM, 224, 608}}, {EXIT_MAP, 255, 0, -1, -1}, {EXIT_BLOCK, 7908, 14, 2, -1}},
    {3, {256, 720, 356, 356, 1084, 9856, 208, 11036, 572}, 1, KEEP, 9856, {{1560, 720, 720}, {6400, 208, 592}, {FROM, 208, 208}}, {EXIT_BLOCK, 225, 4, 1, -1}, {EXIT_BLOCK, 11172, 5, 1, -1}},
    {4, {256, 336, 356, 356, 829, 7936, 336, 9116, 700}, 1, KEEP, 7936, {{FROM, 336, 336}}, {EXIT_BLOCK, 225, 1, -1, -1}, {EXIT_BLOCK, 9261, 3, 1, -1}},
    {5, {256, 336, 456, 356, 829, 256, 336, 1436, 829}, 1, 256, 256, {{FROM, 336, 336}}, {EXIT_BLOCK, 225, 3, -1, 0}, {EXIT_BLOCK, 1556, 12, 1, 0}},
    {6, {256, 336, 456, 356, 829, 256, 336, 1436, 829}, 1, 256, 256, {{FROM, 336, 336}}, {EXIT_BLOCK, 225, 13, -1, 2}, {EXIT_BLOCK, 1556, 15, 4, 2}},
    {7, {256, 480, 356, 356, 955, 9720, 0, 10900, 187}, 1, 256, 9720, {{2608, 480, 480}, {5900, 224, 480}, {9000, 0, 224}, {FROM, 3000, -200}}, {EXIT_MAP, 225, 0, -1, -1}, {EXIT_BLOCK, 11044, 23, 3, -1}},
    {8, {256, 336, 456, 356, 829, 256, 336, 1436, 829}, 1, 256, 256, {{FROM, 336, 336}}, {EXIT_BLOCK, 225, 17, -1, 2}, {EXIT_NONE, 0, 0, -1, -1}},
    {9, {256, 336, 456, 356, 829, 256, 336, 1436, 829}, 1, 256, 256, {{FROM, 336, 336}}, {EXIT_BLOCK, 225, 24, 3, 5}, {EXIT_BLOCK, 1556, 25, 7, 5}},
    {10, {256, 336, 456, 356, 829, 256, 336, 1436, 829}, 1, 256, 256, {{FROM, 336, 336}}, {EXIT_BLOCK, 225, 27, -1, 5}, {EXIT_NONE, 0, 0, -1, -1}},
    {11, {256, 336, 456, 356, 829, 256, 336, 1436, 829}, 1, 256, 256, {{FROM, 336, 336}}, {EXIT_BLOCK, 225, 22, -1, 0}, {EXIT_NONE, 0, 0, -1, -1}},
    {12, {256, 864, 356, 356, 1340, 9696, 483, 10876, 828}, 1, 256, 9696, {{FROM, 479, 864}}, {EXIT_BLOCK, 225, 5, -1, -1}, {EXIT_BLOCK, 11004, 20, 1, -1}},
    {13, {256, 64, 356, 356, 507, 6368, 528, 7548, 1021}, 1, KEEP, 6368, {{333, 64, 64}, {1265, 64, 192}, {2210, 64, 320}, {2900, 64, 448}, {4600, 64, 528}, {FROM, 528, 528}}, {EXIT_BLOCK, 255, 14, 2, -1}, {EXIT_BLOCK, 7686, 6, 2, -1}},
    {14, {256, 352, 356, 356, 829, 6592, 768, 7772, 1212}, 1, KEEP, 6592, {{2216, 352, 352}, {4289, 352, 480}, {5600, 352, 768}, {FROM, 768, 768}}, {EXIT_BLOCK, 255, 2, 2, -1}, {EXIT_BLOCK, 7908, 13, 2, -1}},
    {15, {256, 736, 356, 356, 1212, 8608, 864, 9788, 1340}, 1, KEEP, 8608, {{1264, 736, 736}, {1702, 608, 736}, {3416, 608, 608}, {5584, 608, 736}, {6440, 736, 864}, {FROM, 864, 864}}, {EXIT_BLOCK, 255, 6, 2, -1}, {EXIT_BLOCK, 9924, 16, 4, -1}},
    {16, {256, 1088, 356, 356, 1532, 9024, 928, 10204, 1404}, 1, 256, 9024, {{1792, 1056, 1056}, {2640, 864, 1056}, {4082, 864, 864}, {4860, 576, 864}, {7720, 576, 576}, {8798, 576, 928}, {FROM, 928, 928}}, {EXIT_BLOCK, 255, 15, 4, -1}, {EXIT_BLOCK, 10343, 17, 4, -1}},
    {17, {256, 576, 356, 356, 1052, 11952, 1216, 13132, 1692}, 1, 256, 11952, {{3450, 576, 576}, {4200, 576, 704}, {6400, 704, 704}, {7050, 704, 832}, {8200, 704, 960}, {11120, 832, 1216}, {FROM, 1216, 1216}}, {EXIT_BLOCK, 255, 16, 4, -1}, {EXIT_BLOCK, 13268, 8, 4, -1}},
    {18, {256, 1056, 356, 356, 1532, 8695, 1056, 9875, 1532}, 1, 256, 8695, {{FROM, 1056, 1056}}, {EXIT_MAP, 225, 0, -1, -1}, {EXIT_BLOCK, 10000, 28, 5, -1}},
    {19, {256, 1056, 356, 356, 1532, 10240, 320, 11420, 764}, 1, 256, 10240, {{1520, 1056, 1056}, {2330, 832, 1056}, {6150, 832, 832}, {8100, 608, 832}, {9560, 320, 608}, {FROM, 320, 320}}, {EXIT_BLOCK, 255, 29, 5, -1}, {EXIT_BLOCK, 11564, 30, 6, -1}},
    {20, {256, 896, 356, 356, 1340, 9208, 1408, 10388, 1852}, 1, 256, 9208, {{1353, 896, 896}, {1600, 896, 1024}, {2830, 896, 1152}, {4500, 896, 1280}, {5100, 896, 1408}, {FROM, 1408, 1408}}, {EXIT_BLOCK, 225, 12, 1, -1}, {EXIT_BLOCK, 10532, 22, 1, -1}},
    {21, {256, 336, 456, 356, 829, 5616, 336, 6796, 1532}, 1, 256, 256, {{FROM, 336, 336}}, {EXIT_BLOCK, 225, 31, -1, -1}, {EXIT_ENDING, 1556, 0, -1, -1}},
    {22, {256, 896, 356, 356, 1340, 8960, 896, 10140, 1340}, 1, 256, 8960, {{FROM, 896, 896}}, {EXIT_BLOCK, 225, 20, 1, -1}, {EXIT_BLOCK, 10270, 11, 1, -1}},
    {23, {256, 480, 356, 356, 955, 10744, -130, 11924, 315}, 1, 256, 10744, {{4200, 480, 480}, {6600, 640, 640}, {8500, 384, 384}, {10744, -128, 384}, {FROM, -128, -128}}, {EXIT_BLOCK, 225, 7, 3, -1}, {EXIT_BLOCK, 12068, 24, 3, -1}},
    {24, {256, 480, 356, 356, 955, 10712, -130, 11892, 315}, 1, 256, 10712, {{4624, 480, 480}, {6200, 320, 480}, {8100, 320, 320}, {9850, -128, 320}, {FROM, -128, -128}}, {EXIT_BLOCK, 225, 23, 3, -1}, {EXIT_BLOCK, 12044, 9, 3, -1}},
    {25, {256, 480, 356, 356, 955, 9208, 202, 10388, 572}, 1, 256, 9208, {{8280, 480, 480}, {FROM, 320, 320}}, {EXIT_BLOCK, 225, 9, 3, -1}, {EXIT_BLOCK, 10524, 26, 7, -1}},
    {26, {256, 480, 356, 356, 955, 10976, 202, 12156, 572}, 1, 256, 10976, {{4200, 480, 480}, {FROM, 320, 320}}, {EXIT_BLOCK, 225, 25, 7, -1}, {EXIT_BLOCK, 12300, 27, 7, -1}},
    {27, {256, 480, 356, 356, 955, 11223, -192, 12403, 251}, 1, 256, 11223, {{2582, 480, 480}, {3358, 320, 480}, {5000, 320, 320}, {5800, 0, 160}, {9500, -192, 160}, {FROM, -192, -192}}, {EXIT_BLOCK, 225, 26, 7, -1}, {EXIT_BLOCK, 12543, 10, 7, -1}},
    {28, {256, 1056, 356, 356, 1532, 7681, 831, 8861, 1276}, 1, 256, 7681, {{1114, 1056, 1056}, {4447, 832, 1056}, {FROM, 832, 832}}, {EXIT_BLOCK, 225, 18, 5, -1}, {EXIT_BLOCK, 9010, 29, 5, -1}},
    {29, {256, 1056, 356, 356, 1532, 7169, 512, 8349, 892}, 1, 256, 7169, {{1114, 1056, 1056}, {5400, 512, 1056}, {FROM, 512, 512}}, {EXIT_BLOCK, 225, 28, 5, -1}, {EXIT_BLOCK, 8510, 19, 6, -1}},
    {30, {256, 1056, 356, 356, 1532, 11263, 927, 12443, 1276}, 1, 256, 11263, {{FROM, 992, 1056}}, {EXIT_BLOCK, 255, 19, 6, -1}, {EXIT_BLOCK, 12580, 31, 6, -1}},
    {31, {256, 1056, 356, 356, 1532, 5115, 1056, 6295, 1532}, 1, 256, 5115, {{FROM, 1056, 1056}}, {EXIT_BLOCK, 255, 30, 6, -1}, {EXIT_BLOCK, 6430, 21, 6, -1}},
};

// Written into all four limits before a call, so a limit the code never touches still reads -7777
// afterwards.
constexpr int kUnset = -7777;

class BlockTable : public Engine {
 protected:
  void SetUp() override {
    Engine::SetUp();
    // Registers animation 0 for each of the eight boss types, so entering an arena has an
    // animation ready for whichever boss it spawns.
    for (int type = 0; type < 8; ++type) SetAnim(CAT_BOSS, type, 0, 100, 100, 500);
    gLoadedRegion = 0;
  }
  static void UnsetLimits() { gCameraMinX = gCameraMaxX = gCameraMinY = gCameraMaxY = kUnset; }
  static int Expected(int value) { return value == KEEP ? kUnset : value; }
};

// Non-null only for blocks that hold a boss arena; this decides between the arena expectations and
// the plain-stage ones.
const ArenaInfo* ArenaOf(int block) { return FindArena(block); }

TEST_F(BlockTable, EntryPlacesCameraAndHeroineFacingInward) {
  for (const BlockRow& row : kRows) {
    for (int side : {ENTRY_LEFT, ENTRY_RIGHT}) {
      // ResetEngine wipes state, so SetUp runs again to restore the boss animations and loaded
      // region before each entry.
      engine_test::ResetEngine();
      SetUp();
      UnsetLimits();
      // Starts in the stage scene so that an arena's switch to the town scene can be seen, and a
      // plain block is shown to leave it unchanged.
      gScene = SCENE_STAGE;
      EnterBlock(row.block, side);
      const int* e = row.enter;
      // Side 0 reads enter[0..4] and side 1 reads enter[5..8]; the beaten x in enter[3] is checked
      // only by the next test.
      float camX = side == 0 ? e[0] : e[5], camY = side == 0 ? e[1] : e[6];
      float x = side == 0 ? e[2] : e[7], y = side == 0 ? e[4] : e[8];
      // Facing is 1 when entering on side 0 and 0 on side 1, inverted for block 0. For example,
      // block 3 on side 0 gives 1, and block 0 on side 0 gives (true != true), which is 0.
      int facing = (side == 0) != (row.block == 0) ? 1 : 0;
      EXPECT_EQ(gCameraX, camX) << row.block << " side " << side;
      EXPECT_EQ(gCameraY, camY) << row.block << " side " << side;
      EXPECT_EQ(gObjects[0].posX, x) << row.block << " side " << side;
      EXPECT_EQ(gObjects[0].posY, y) << row.block << " side " << side;
      EXPECT_EQ(gObjects[0].facing, facing) << row.block << " side " << side;
      EXPECT_EQ(gObjects[0].category, CAT_PLAYER);
      // Entering an arena starts the boss talk. The boss's left edge is the entry camera x plus
      // 1080, so block 5 on side 0 (camera 256) expects 1336.
      if (const ArenaInfo* arena = ArenaOf(row.block)) {
        EXPECT_EQ(gScene, SCENE_TOWN) << row.block;
        EXPECT_EQ(gTownScene, TOWN_BOSS_TALK);
        EXPECT_EQ(gBossPhase, BOSS_PHASE_TALK);
        const GameObject& boss = gObjects[gBossSlot];
        EXPECT_EQ(boss.category, CAT_BOSS) << row.block;
        EXPECT_EQ(boss.type, arena->bossType) << row.block;
        EXPECT_EQ(boss.left, camX + 1080) << row.block;
        EXPECT_EQ(boss.top, 794.0f) << row.block;
      } else {
        EXPECT_EQ(gScene, SCENE_STAGE) << row.block;
      }
    }
  }
}

TEST_F(BlockTable, ABeatenArenaPlacesHerFurtherLeftAndStaysQuiet) {
  for (const BlockRow& row : kRows) {
    const ArenaInfo* arena = ArenaOf(row.block);
    if (arena == nullptr) {
      // A block without an arena must not tell beaten from unbeaten, so both entry x values must
      // be equal.
      EXPECT_EQ(row.enter[2], row.enter[3]) << row.block;
      continue;
    }
    engine_test::ResetEngine();
    // Setting the arena's story flag in save slot 0 marks its boss as beaten.
    gSaveSlots[0].eventFlags[arena->storyFlag] = 1;
    // A fight phase set beforehand proves that entry resets it to NONE rather than only leaving it
    // unchanged.
    gBossPhase = BOSS_PHASE_FIGHT;
    EnterBlock(row.block, ENTRY_LEFT);
    EXPECT_EQ(gObjects[0].posX, static_cast<float>(row.enter[3])) << row.block;
    EXPECT_EQ(gScene, SCENE_STAGE) << row.block;
    EXPECT_EQ(gBossPhase, BOSS_PHASE_NONE) << row.block;
    int bosses = 0;
    // Counts only live boss objects, because cleared slots may still carry the boss category.
    for (const GameObject& o : gObjects) bosses += o.hp > 0 && o.category == CAT_BOSS;
    EXPECT_EQ(bosses, 0) << row.block;
  }
}

TEST_F(BlockTable, EntryExtrasDarknessMotesAndLimits) {
  // The blocks expected to spawn exactly eight ambient motes on entry; every other block must
  // spawn none.
  const int kMotes[] = {1, 3, 4, 5, 11, 12, 20, 22};
  for (int block = 0; block < 32; ++block) {
    for (int side : {ENTRY_LEFT, ENTRY_RIGHT}) {
      engine_test::ResetEngine();
      gSaveSlots[0].eventFlags[0] = gSaveSlots[0].eventFlags[1] = 1;  // quiet arenas 5 and 11
      UnsetLimits();
      // Starts at 255 so a block that darkens shows up as 64.
      gDarkness = 255;
      EnterBlock(block, side);
      // Block 12 darkens only when entered from the right; blocks 11, 20 and 22 darken from both
      // sides.
      bool dark = block == 11 || block == 20 || block == 22 || (block == 12 && side == ENTRY_RIGHT);
      EXPECT_EQ(gDarkness, dark ? 64 : 255) << block << " side " << side;
      int motes = 0;
      for (const GameObject& o : gObjects) motes += o.hp > 0 && o.type == FX_AMBIENT_MOTE;
      bool withMotes = std::find(std::begin(kMotes), std::end(kMotes), block) != std::end(kMotes);
      EXPECT_EQ(motes, withMotes ? 8 : 0) << block;
      // Only blocks 0–4 set limits at entry, and blocks 1–4 set only some of them. The rest must
      // still read kUnset.
      int minX = kUnset, maxX = kUnset, minY = kUnset, maxY = kUnset;
      if (block == 0) minX = 900, maxX = 6430, minY = 1904, maxY = 1904;
      if (block == 1) minX = 256, minY = 336;
      if (block == 2 || block == 3 || block == 4) minX = 256;
      EXPECT_EQ(gCameraMinX, minX) << block;
      EXPECT_EQ(gCameraMaxX, maxX) << block;
      EXPECT_EQ(gCameraMinY, minY) << block;
      EXPECT_EQ(gCameraMaxY, maxY) << block;
    }
  }
}

TEST_F(BlockTable, CameraLimitsOnBothSidesOfEveryBandEdge) {
  for (const BlockRow& row : kRows) {
    if (!row.hasHook) continue;
    // The first band is probed far to the left so that its open lower end is covered.
    int lower = -100000;
    for (const Band& band : row.bands) {
      if (band.below == 0 && band.minY == 0 && band.maxY == 0) break;
      // A FROM band has no edge, so it is probed 100000 past its start. In block 3 the probes are
      // -100000 and 1559.5 (y 720–720), then 1560 and 6399.5 (y 208–592), then 6400 and 106399.5
      // (y 208–208).
      int upper = band.below == FROM ? lower + 100000 : band.below;
      // Probing half a unit below the edge shows that the edge is exclusive: a camera x equal to
      // below already belongs to the next band.
      for (float x : {static_cast<float>(lower), static_cast<float>(upper) - 0.5f}) {
        engine_test::ResetEngine();
        UnsetLimits();
        gCameraX = x;
        SetCameraLimitsBlock(row.block);
        EXPECT_EQ(gCameraMinX, Expected(row.minX)) << row.block << " at " << x;
        EXPECT_EQ(gCameraMaxX, Expected(row.maxX)) << row.block << " at " << x;
        EXPECT_EQ(gCameraMinY, Expected(band.minY)) << row.block << " at " << x;
        EXPECT_EQ(gCameraMaxY, Expected(band.maxY)) << row.block << " at " << x;
      }
      lower = upper;
    }
  }
}

// Exits switch the music only when a track exists and is not playing, so the
// tracks are real (silent) sounds of a headless platform here.
class BlockExits : public BlockTable {
 protected:
  void SetUp() override {
    BlockTable::SetUp();
    PlatformSetHeadless(true);
    // Loading sounds needs an initialised platform; the assertion ends the test at once if it is
    // not.
    ASSERT_EQ(SysInit(), 0);
    dir_.Write("bgm.mp3", engine_test::SilentMp3());
    std::string path = (dir_.path() / "bgm.mp3").string();
    // All eight music handles share the one silent file, so any exit's track can really start and
    // be queried.
    for (int i = 0; i < 8; ++i) {
      gBgmHandles[i] = SndLoad(path.c_str());
      ASSERT_GT(gBgmHandles[i], 0);
    }
  }
  void TearDown() override {
    for (int i = 0; i < 8; ++i) gBgmHandles[i] = 0;
    SysShutdown();
  }
  // Temporary directory that holds bgm.mp3 for the loads in SetUp.
  core_test::TempDir dir_;
};

// Per edge, four tries: half a unit past the threshold moving outward fires, while exactly on the
// threshold, standing still, or moving inward do not. For block 1's right edge, x 10540.5 with
// velX 1 goes to block 4, entering from the left, in region 1.
TEST_F(BlockExits, ExitsFireOnlyPastTheirThresholdWhileWalkingOut) {
  for (const BlockRow& row : kRows) {
    for (int edge = 0; edge < 2; ++edge) {
      const ExitRow& exit = edge == 0 ? row.left : row.right;
      float outward = edge == 0 ? -1.0f : 1.0f;
      struct Try {
        float x, vx;
        bool fires;
      } tries[] = {
          {exit.threshold + outward * 0.5f, outward, exit.kind != EXIT_NONE},
          {static_cast<float>(exit.threshold), outward, false},
          {exit.threshold + outward * 0.5f, 0.0f, false},
          {exit.threshold + outward * 0.5f, -outward, false},
      };
      int tryCount = 4;
      // An edge without an exit gets a single try, far outside the block and moving outward, which
      // must still not fire.
      if (exit.kind == EXIT_NONE) {
        tries[0].x = edge == 0 ? -50000.0f : 50000.0f;
        tryCount = 1;
      }
      for (int i = 0; i < tryCount; ++i) {
        const Try& t = tries[i];
        engine_test::ResetEngine();
        gBlock = row.block;
        // The sentinels -1 and 99 reveal any field the exit leaves unwritten.
        gTransitionKind = -1;
        gTargetBlock = gEntrySide = gTargetRegion = 99;
        gObjects[0].category = CAT_PLAYER;
        gObjects[0].posX = t.x;
        gObjects[0].posY = 0;
        gObjects[0].velX = t.vx;
        CheckBlockExits();
        std::string where = std::to_string(row.block) + (edge == 0 ? " left" : " right") + " at " +
                            std::to_string(t.x) + " moving " + std::to_string(t.vx);
        if (!t.fires) {
          // A check that does not fire must leave the exit lock at 0.
          EXPECT_EQ(gExitLock, 0) << where;
          continue;
        }
        EXPECT_EQ(gExitLock, 1) << where;
        EXPECT_EQ(gFadeState, FADE_OUT) << where;
        EXPECT_EQ(gFadeSpeed, 30) << where;
        int kind = exit.kind == EXIT_BLOCK ? TRANSITION_BLOCK
                   : exit.kind == EXIT_MAP ? TRANSITION_MAP
                                           : TRANSITION_ENDING;
        EXPECT_EQ(gTransitionKind, kind) << where;
        if (exit.kind == EXIT_BLOCK) {
          EXPECT_EQ(gTargetBlock, exit.block) << where;
          // Leaving through one edge enters the target block on the opposite side.
          EXPECT_EQ(gEntrySide, edge == 0 ? ENTRY_RIGHT : ENTRY_LEFT) << where;
        }
        // An exit with region -1 leaves the sentinel 99 in place.
        EXPECT_EQ(gTargetRegion, exit.region == -1 ? 99 : exit.region) << where;
        EXPECT_EQ(gBgmBannerIndex, exit.music) << where;  // music off: only its banner
        // The lock holds every hook back until the transition is applied.
        gExitLock = 1;
        gTransitionKind = -1;
        CheckBlockExits();
        EXPECT_EQ(gTransitionKind, -1) << where;
      }
    }
  }
}

TEST_F(BlockExits, AnArenaExitStartsItsTrackUnlessItIsPlaying) {
  // With music on, this exit starts track 5 and also sets the banner to 5.
  gBgmEnabled = 1;
  gBlock = 9;
  // Block 9's left exit has threshold 225 and music 5, so x 100 while moving left fires it.
  gObjects[0].posX = 100;
  gObjects[0].velX = -1;
  CheckBlockExits();
  EXPECT_EQ(SndIsPlaying(gBgmHandles[5]), 1);
  EXPECT_EQ(gBgmBannerIndex, 5);
  // Walking out again while the track plays leaves it alone.
  gExitLock = 0;
  // The lock is cleared so the exit fires again; the banner is reset to -1 to see whether it is
  // asked for a second time.
  gBgmBannerIndex = -1;
  CheckBlockExits();
  EXPECT_EQ(gExitLock, 1);
  EXPECT_EQ(SndIsPlaying(gBgmHandles[5]), 1);
  EXPECT_EQ(gBgmBannerIndex, -1);
  // With music switched off only the banner is asked for.
  SndStop(gBgmHandles[5]);
  // With the track stopped it no longer counts as playing, so only gBgmEnabled can keep it from
  // starting.
  gBgmEnabled = 0;
  gExitLock = 0;
  CheckBlockExits();
  EXPECT_EQ(SndIsPlaying(gBgmHandles[5]), 0);
  EXPECT_EQ(gBgmBannerIndex, 5);
}

}  // namespace
