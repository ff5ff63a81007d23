// The enter, camera and exit hooks of the 32 blocks: one table of values read
// by three hooks, plus the special cases (arenas, pits, block 12's darkness,
// block 17's shaft view, the step follow of blocks 23 and 25..27).
#include <climits>

#include "stage/blocks.h"

// 1 while block 17's shaft view is held; reset whenever camera x is below 1000.
int32_t gShaftView;

namespace {

constexpr int32_t KEEP = INT_MIN;  // a limit the hook leaves as it is
constexpr int32_t FROM = INT_MAX;  // the last band: from its threshold on

// EXIT_NONE makes CheckExitsBlock skip that side.
enum { EXIT_NONE, EXIT_BLOCK, EXIT_MAP, EXIT_ENDING };
// DARK_BOTH starts at darkness 64 from either side; DARK_SIDE1 does so only when entering from the
// right.
enum { DARK_NONE, DARK_BOTH, DARK_SIDE1 };
// PIT_BY_X uses fixed lines chosen by player x; PIT_BY_CAMERA places the lines below the camera.
enum { PIT_NONE, PIT_BY_X, PIT_BY_CAMERA };

// Camera and player start for one entry side.
struct Placement {
  float cameraX, cameraY, playerX, playerY;
};

// Vertical limits while gCameraX < below (tested in ascending order).
struct Band {
  // Example, block 3: camera x 3000 fails 1560 but passes 6400, so y is limited to 208..592.
  int32_t below, minY, maxY;
};

// The left exit fires below its threshold while moving left; the right one fires above it while
// moving right.
struct Exit {
  int32_t kind;
  float threshold;
  int32_t block;
  int32_t region;  // -1 = the target region keeps its value
  int32_t music;   // -1 = none
};

struct BlockScript {
  Placement side0, side1;
  float side0PlayerXBeaten;  // arenas: side-0 player x once the boss is beaten
  int32_t darkness;
  int32_t motes;
  int32_t enterMinX, enterMaxX, enterMinY, enterMaxY;  // limits set once on entry
  // When 0, SetCameraLimitsBlock changes nothing; block 0 is the only such row.
  int32_t hasCameraHook;
  // X limits applied on every frame by SetCameraLimitsBlock; KEEP leaves them as they are.
  int32_t minX, maxX;
  Band bands[8];
  float stepFollowFrom, stepFollowTo;  // the block's own step follow (from > to = none)
  Exit left, right;
  // Pit kind tested by CheckExitsBlock; PIT_NONE skips the test.
  int32_t pit;
  int32_t pitRegion;  // the region of the restart
};

// An exit that never fires.
constexpr Exit kNoExit{EXIT_NONE, 0, 0, -1, -1};
// An exit to another block past threshold t (left or right by its column).
constexpr Exit To(float t, int32_t block, int32_t region, int32_t music = -1) {
  return {EXIT_BLOCK, t, block, region, music};
}
constexpr Exit ToMap(float t) { return {EXIT_MAP, t, 0, -1, -1}; }
constexpr Exit ToEnding(float t) { return {EXIT_ENDING, t, 0, -1, -1}; }

// Because from is greater than to, the step-follow range test always fails.
constexpr float NO_STEP_FROM = 1.0f, NO_STEP_TO = 0.0f;
// Extends a block's step follow to its right end.
constexpr float ANY_X = 1e30f;

// The camera hook of every arena: one fixed view.
#define ARENA_CAMERA 1, 256, 256, {{FROM, 336, 336}}, NO_STEP_FROM, NO_STEP_TO

// Indexed by block number. Each row holds the side-0 and side-1 placements, the beaten side-0
// player x, darkness, motes, the four entry limits, the hook flag, the frame x limits, bands, step
// follow range, left and right exits, and the pit kind and restart region.
const BlockScript kBlocks[BLOCK_COUNT] = {
    // 0: the town street; side 0 is its world-map end.
    {{6430, 1904, 7610, 2268}, {1174, 1904, 1814, 2396}, 7610, DARK_NONE, 0, 900, 6430, 1904, 1904,
     0, KEEP, KEEP, {}, NO_STEP_FROM, NO_STEP_TO, kNoExit, ToMap(7742), PIT_NONE, 0},
    // 1
    {{256, 336, 356, 829}, {9216, 464, 10396, 956}, 356, DARK_NONE, 1, 256, KEEP, 336, KEEP,
     1, KEEP, 9216, {{8846, KEEP, 336}, {FROM, KEEP, 464}}, NO_STEP_FROM, NO_STEP_TO,
     ToMap(225), To(10540, 4, 1), PIT_NONE, 0},
    // 2
    {{256, 352, 356, 829}, {6592, 608, 7772, 1082}, 356, DARK_NONE, 0, 256, KEEP, KEEP, KEEP,
     1, KEEP, 6592, {{3969, 224, 352}, {FROM, 224, 608}}, NO_STEP_FROM, NO_STEP_TO,
     ToMap(255), To(7908, 14, 2), PIT_NONE, 0},
    // 3
    {{256, 720, 356, 1084}, {9856, 208, 11036, 572}, 356, DARK_NONE, 1, 256, KEEP, KEEP, KEEP,
     1, KEEP, 9856, {{1560, 720, 720}, {6400, 208, 592}, {FROM, 208, 208}}, NO_STEP_FROM, NO_STEP_TO,
     To(225, 4, 1), To(11172, 5, 1), PIT_NONE, 0},
    // 4
    {{256, 336, 356, 829}, {7936, 336, 9116, 700}, 356, DARK_NONE, 1, 256, KEEP, KEEP, KEEP,
     1, KEEP, 7936, {{FROM, 336, 336}}, NO_STEP_FROM, NO_STEP_TO,
     To(225, 1, -1), To(9261, 3, 1), PIT_NONE, 0},
    // 5: arena
    {{256, 336, 456, 829}, {256, 336, 1436, 829}, 356, DARK_NONE, 1, KEEP, KEEP, KEEP, KEEP,
     ARENA_CAMERA, To(225, 3, -1, 0), To(1556, 12, 1, 0), PIT_NONE, 0},
    // 6: arena
    {{256, 336, 456, 829}, {256, 336, 1436, 829}, 356, DARK_NONE, 0, KEEP, KEEP, KEEP, KEEP,
     ARENA_CAMERA, To(225, 13, -1, 2), To(1556, 15, 4, 2), PIT_NONE, 0},
    // 7
    {{256, 480, 356, 955}, {9720, 0, 10900, 187}, 356, DARK_NONE, 0, KEEP, KEEP, KEEP, KEEP,
     1, 256, 9720, {{2608, 480, 480}, {5900, 224, 480}, {9000, 0, 224}, {FROM, 3000, -200}},
     NO_STEP_FROM, NO_STEP_TO, ToMap(225), To(11044, 23, 3), PIT_NONE, 0},
    // 8: arena
    {{256, 336, 456, 829}, {256, 336, 1436, 829}, 356, DARK_NONE, 0, KEEP, KEEP, KEEP, KEEP,
     ARENA_CAMERA, To(225, 17, -1, 2), kNoExit, PIT_NONE, 0},
    // 9: arena
    {{256, 336, 456, 829}, {256, 336, 1436, 829}, 356, DARK_NONE, 0, KEEP, KEEP, KEEP, KEEP,
     ARENA_CAMERA, To(225, 24, 3, 5), To(1556, 25, 7, 5), PIT_NONE, 0},
    // 10: arena
    {{256, 336, 456, 829}, {256, 336, 1436, 829}, 356, DARK_NONE, 0, KEEP, KEEP, KEEP, KEEP,
     ARENA_CAMERA, To(225, 27, -1, 5), kNoExit, PIT_NONE, 0},
    // 11: arena
    {{256, 336, 456, 829}, {256, 336, 1436, 829}, 356, DARK_BOTH, 1, KEEP, KEEP, KEEP, KEEP,
     ARENA_CAMERA, To(225, 22, -1, 0), kNoExit, PIT_NONE, 0},
    // 12: darkens and brightens as she walks (SetCameraLimitsBlock)
    {{256, 864, 356, 1340}, {9696, 483, 10876, 828}, 356, DARK_SIDE1, 1, KEEP, KEEP, KEEP, KEEP,
     1, 256, 9696, {{FROM, 479, 864}}, NO_STEP_FROM, NO_STEP_TO,
     To(225, 5, -1), To(11004, 20, 1), PIT_NONE, 0},
    // 13
    {{256, 64, 356, 507}, {6368, 528, 7548, 1021}, 356, DARK_NONE, 0, KEEP, KEEP, KEEP, KEEP,
     1, KEEP, 6368,
     {{333, 64, 64}, {1265, 64, 192}, {2210, 64, 320}, {2900, 64, 448}, {4600, 64, 528}, {FROM, 528, 528}},
     NO_STEP_FROM, NO_STEP_TO, To(255, 14, 2), To(7686, 6, 2), PIT_NONE, 0},
    // 14
    {{256, 352, 356, 829}, {6592, 768, 7772, 1212}, 356, DARK_NONE, 0, KEEP, KEEP, KEEP, KEEP,
     1, KEEP, 6592, {{2216, 352, 352}, {4289, 352, 480}, {5600, 352, 768}, {FROM, 768, 768}},
     NO_STEP_FROM, NO_STEP_TO, To(255, 2, 2), To(7908, 13, 2), PIT_NONE, 0},
    // 15
    {{256, 736, 356, 1212}, {8608, 864, 9788, 1340}, 356, DARK_NONE, 0, KEEP, KEEP, KEEP, KEEP,
     1, KEEP, 8608,
     {{1264, 736, 736}, {1702, 608, 736}, {3416, 608, 608}, {5584, 608, 736}, {6440, 736, 864}, {FROM, 864, 864}},
     NO_STEP_FROM, NO_STEP_TO, To(255, 6, 2), To(9924, 16, 4), PIT_NONE, 0},
    // 16
    {{256, 1088, 356, 1532}, {9024, 928, 10204, 1404}, 356, DARK_NONE, 0, KEEP, KEEP, KEEP, KEEP,
     1, 256, 9024,
     {{1792, 1056, 1056}, {2640, 864, 1056}, {4082, 864, 864}, {4860, 576, 864}, {7720, 576, 576},
      {8798, 576, 928}, {FROM, 928, 928}},
     NO_STEP_FROM, NO_STEP_TO, To(255, 15, 4), To(10343, 17, 4), PIT_NONE, 0},
    // 17: the shaft view (SetCameraLimitsBlock)
    {{256, 576, 356, 1052}, {11952, 1216, 13132, 1692}, 356, DARK_NONE, 0, KEEP, KEEP, KEEP, KEEP,
     1, 256, 11952,
     {{3450, 576, 576}, {4200, 576, 704}, {6400, 704, 704}, {7050, 704, 832}, {8200, 704, 960},
      {11120, 832, 1216}, {FROM, 1216, 1216}},
     NO_STEP_FROM, NO_STEP_TO, To(255, 16, 4), To(13268, 8, 4), PIT_NONE, 0},
    // 18
    {{256, 1056, 356, 1532}, {8695, 1056, 9875, 1532}, 356, DARK_NONE, 0, KEEP, KEEP, KEEP, KEEP,
     1, 256, 8695, {{FROM, 1056, 1056}}, NO_STEP_FROM, NO_STEP_TO, ToMap(225), To(10000, 28, 5),
     PIT_NONE, 0},
    // 19
    {{256, 1056, 356, 1532}, {10240, 320, 11420, 764}, 356, DARK_NONE, 0, KEEP, KEEP, KEEP, KEEP,
     1, 256, 10240,
     {{1520, 1056, 1056}, {2330, 832, 1056}, {6150, 832, 832}, {8100, 608, 832}, {9560, 320, 608},
      {FROM, 320, 320}},
     NO_STEP_FROM, NO_STEP_TO, To(255, 29, 5), To(11564, 30, 6), PIT_NONE, 0},
    // 20
    {{256, 896, 356, 1340}, {9208, 1408, 10388, 1852}, 356, DARK_BOTH, 1, KEEP, KEEP, KEEP, KEEP,
     1, 256, 9208,
     {{1353, 896, 896}, {1600, 896, 1024}, {2830, 896, 1152}, {4500, 896, 1280}, {5100, 896, 1408},
      {FROM, 1408, 1408}},
     NO_STEP_FROM, NO_STEP_TO, To(225, 12, 1), To(10532, 22, 1), PIT_NONE, 0},
    // 21: the final arena
    {{256, 336, 456, 829}, {5616, 336, 6796, 1532}, 356, DARK_NONE, 0, KEEP, KEEP, KEEP, KEEP,
     ARENA_CAMERA, To(225, 31, -1), ToEnding(1556), PIT_NONE, 0},
    // 22
    {{256, 896, 356, 1340}, {8960, 896, 10140, 1340}, 356, DARK_BOTH, 1, KEEP, KEEP, KEEP, KEEP,
     1, 256, 8960, {{FROM, 896, 896}}, NO_STEP_FROM, NO_STEP_TO, To(225, 20, 1), To(10270, 11, 1),
     PIT_NONE, 0},
    // 23
    {{256, 480, 356, 955}, {10744, -130, 11924, 315}, 356, DARK_NONE, 0, KEEP, KEEP, KEEP, KEEP,
     1, 256, 10744,
     {{4200, 480, 480}, {6600, 640, 640}, {8500, 384, 384}, {10744, -128, 384}, {FROM, -128, -128}},
     9474, 11523, To(225, 7, 3), To(12068, 24, 3), PIT_NONE, 0},
    // 24
    {{256, 480, 356, 955}, {10712, -130, 11892, 315}, 356, DARK_NONE, 0, KEEP, KEEP, KEEP, KEEP,
     1, 256, 10712,
     {{4624, 480, 480}, {6200, 320, 480}, {8100, 320, 320}, {9850, -128, 320}, {FROM, -128, -128}},
     NO_STEP_FROM, NO_STEP_TO, To(225, 23, 3), To(12044, 9, 3), PIT_BY_X, 3},
    // 25
    {{256, 480, 356, 955}, {9208, 202, 10388, 572}, 356, DARK_NONE, 0, KEEP, KEEP, KEEP, KEEP,
     1, 256, 9208, {{8280, 480, 480}, {FROM, 320, 320}}, 9180, ANY_X,
     To(225, 9, 3), To(10524, 26, 7), PIT_NONE, 0},
    // 26
    {{256, 480, 356, 955}, {10976, 202, 12156, 572}, 356, DARK_NONE, 0, KEEP, KEEP, KEEP, KEEP,
     1, 256, 10976, {{4200, 480, 480}, {FROM, 320, 320}}, 9180, ANY_X,
     To(225, 25, 7), To(12300, 27, 7), PIT_BY_CAMERA, 7},
    // 27
    {{256, 480, 356, 955}, {11223, -192, 12403, 251}, 356, DARK_NONE, 0, KEEP, KEEP, KEEP, KEEP,
     1, 256, 11223,
     {{2582, 480, 480}, {3358, 320, 480}, {5000, 320, 320}, {5800, 0, 160}, {9500, -192, 160},
      {FROM, -192, -192}},
     9180, ANY_X, To(225, 26, 7), To(12543, 10, 7), PIT_BY_CAMERA, 7},
    // 28
    {{256, 1056, 356, 1532}, {7681, 831, 8861, 1276}, 356, DARK_NONE, 0, KEEP, KEEP, KEEP, KEEP,
     1, 256, 7681, {{1114, 1056, 1056}, {4447, 832, 1056}, {FROM, 832, 832}}, NO_STEP_FROM, NO_STEP_TO,
     To(225, 18, 5), To(9010, 29, 5), PIT_NONE, 0},
    // 29
    {{256, 1056, 356, 1532}, {7169, 512, 8349, 892}, 356, DARK_NONE, 0, KEEP, KEEP, KEEP, KEEP,
     1, 256, 7169, {{1114, 1056, 1056}, {5400, 512, 1056}, {FROM, 512, 512}}, NO_STEP_FROM, NO_STEP_TO,
     To(225, 28, 5), To(8510, 19, 6), PIT_NONE, 0},
    // 30
    {{256, 1056, 356, 1532}, {11263, 927, 12443, 1276}, 356, DARK_NONE, 0, KEEP, KEEP, KEEP, KEEP,
     1, 256, 11263, {{FROM, 992, 1056}}, NO_STEP_FROM, NO_STEP_TO, To(255, 19, 6), To(12580, 31, 6),
     PIT_NONE, 0},
    // 31
    {{256, 1056, 356, 1532}, {5115, 1056, 6295, 1532}, 356, DARK_NONE, 0, KEEP, KEEP, KEEP, KEEP,
     1, 256, 5115, {{FROM, 1056, 1056}}, NO_STEP_FROM, NO_STEP_TO, To(255, 30, 6), To(6430, 21, 6),
     PIT_NONE, 0},
};

#undef ARENA_CAMERA

// KEEP leaves the limit unchanged, so a row can set only some limits.
void SetLimit(int32_t& limit, int32_t value) {
  if (value != KEEP) limit = value;
}

// Motes are spread over a 1200x700 area offset from the camera, using SysRandom(1200) and
// SysRandom(700).
void SpawnMotes(int32_t n) {
  for (int32_t i = 0; i < n; ++i) {
    float x = gCameraX + SysRandom(1200);
    float y = gCameraY + SysRandom(700);
    SpawnObject(1, x, y, CAT_EFFECT, FX_AMBIENT_MOTE, 0, 0, -1, 0);
  }
}

// The side passed is the side to enter the target block by. Map and ending exits drop the block
// and side and keep the target region.
void TakeExit(const Exit& e, int32_t side) {
  switch (e.kind) {
    case EXIT_BLOCK: RequestBlockExit(TRANSITION_BLOCK, e.block, side, e.region, e.music); break;
    case EXIT_MAP: RequestBlockExit(TRANSITION_MAP, 0, 0, -1, e.music); break;
    case EXIT_ENDING: RequestBlockExit(TRANSITION_ENDING, 0, 0, -1, e.music); break;
    default: break;
  }
}

// A pit: a tenth of the maximum life once below the damage line, and the
// block restarted at its left end below the restart line.
void CheckPit(int32_t block, int32_t kind, int32_t region) {
  const GameObject& p = gObjects[0];
  float damageLine, restartLine;
  // For x below 7200 the lines are 1200 and 2000, otherwise 1360 and 2160. The camera kind uses
  // 780 and 1580, so the two lines are always 800 apart.
  if (kind == PIT_BY_X) {
    damageLine = p.posX < 7200.0f ? 1200.0f : 1360.0f;
    restartLine = p.posX < 7200.0f ? 2000.0f : 2160.0f;
  } else {
    damageLine = gCameraY + 780.0f;
    restartLine = gCameraY + 1580.0f;
  }
  // Tested every frame, so damage repeats while all four conditions hold. Example: max life 250
  // costs 25 a time; the integer tenth is 0 for a max life under 10.
  if (p.posY > damageLine && p.category == CAT_PLAYER && p.hp > 0 && p.anim != 5) {
    DamagePlayer(CurrentSlot().maxLife / 10, 0, 0);
    gObjects[0].velX = 0.0f;
    // Commands and input stay locked until LoadBlock resets them on the restart.
    LockCommands(9999);
    gInputLock = 1;
  }
  // RequestBlockExit sets gExitLock, so CheckBlockExits stops calling this until the transition
  // clears the lock.
  if (gObjects[0].posY > restartLine) {
    RequestBlockExit(TRANSITION_BLOCK, block, ENTRY_LEFT, region, -1);
  }
}

// Walking left through x 336..1900 of the view brightens block 12, walking
// right darkens it.
void UpdateBlock12Darkness() {
  // Only acts while camera x is in 336..1899.
  if (gCameraX < 336.0f || gCameraX >= 1900.0f) return;
  float vx = gObjects[0].velX;
  // One step a frame. The bound is tested before the step, so gDarkness settles between 63 and
  // 256.
  if (vx < 0.0f && gDarkness <= 255) {
    gDarkness += 1;
  } else if (vx > 0.0f && gDarkness >= 64) {
    gDarkness -= 1;
  }
}

// Block 17: falling into a shaft lets the view follow her down.
void UpdateBlock17Shaft() {
  const GameObject& p = gObjects[0];
  if (gCameraX < 1000.0f) gShaftView = 0;
  bool override = false;
  // Only a falling player is tested against the shafts.
  if (p.velY > 0.0f) {
    struct Shaft {
      float left, right, below;
    };
    static const Shaft kShafts[] = {
        {10563, 11224, 1744}, {7200, 7440, 1351}, {6750, 6974, 1216}, {4288, 4510, 1216}, {2500, 2720, 1085},
    };
    bool inShaft = false;
    for (const Shaft& s : kShafts) {
      if (s.left < p.posX && p.posX < s.right && p.posY > s.below) inShaft = true;
    }
    // While falling, the view holds inside a shaft or below y 1700 and is dropped otherwise; while
    // not falling, it keeps its last state.
    gShaftView = 1;
    if (inShaft) {
      override = true;
    } else if (p.posY <= 1700.0f) {
      gShaftView = 0;
    } else {
      override = true;
    }
  } else {
    override = gShaftView == 1;
  }
  // Widens y to 576..1824 over the band limits set earlier in SetCameraLimitsBlock.
  if (override) {
    gCameraMinY = 576;
    gCameraMaxY = 1824;
  }
  // X limits are set to the same values as the table row.
  gCameraMinX = 256;
  gCameraMaxX = 11952;
}

}  // namespace

void EnterBlock(int32_t block, int32_t side) {
  if (block < 0 || block >= BLOCK_COUNT) return;
  const BlockScript& b = kBlocks[block];
  const ArenaInfo* arena = FindArena(block);
  // An arena counts as beaten once its story flag is set.
  bool beaten = arena != nullptr && CurrentSlot().eventFlags[arena->storyFlag] != 0;

  if (b.darkness == DARK_BOTH || (b.darkness == DARK_SIDE1 && side == ENTRY_RIGHT)) gDarkness = 64;
  const Placement& at = side == ENTRY_LEFT ? b.side0 : b.side1;
  // Example: arena 5 starts the player at x 456 from side 0, or 356 once beaten.
  float playerX = side == ENTRY_LEFT && beaten ? b.side0PlayerXBeaten : at.playerX;
  gCameraX = at.cameraX;
  gCameraY = at.cameraY;
  SpawnObject(0, playerX, at.playerY, CAT_PLAYER, 0, 0, 0, -1, 1);
  // Side 0 faces right and side 1 left; the town street the other way round.
  int32_t facing = side == ENTRY_LEFT ? 1 : 0;
  if (block == 0) facing = 1 - facing;
  gObjects[0].facing = facing;

  // Blocks with motes set get eight ambient motes on entry.
  if (b.motes != 0) SpawnMotes(8);
  // Rows with KEEP leave the previous block's limits until the first SetCameraLimitsBlock call
  // replaces them.
  SetLimit(gCameraMinX, b.enterMinX);
  SetLimit(gCameraMaxX, b.enterMaxX);
  SetLimit(gCameraMinY, b.enterMinY);
  SetLimit(gCameraMaxY, b.enterMaxY);
  // The arena hook runs after the player spawns and limits are set; a won arena only clears the
  // boss phase.
  if (arena != nullptr) EnterArena(*arena);
}

void SetCameraLimitsBlock(int32_t block) {
  if (block < 0 || block >= BLOCK_COUNT) return;
  const BlockScript& b = kBlocks[block];
  if (b.hasCameraHook == 0) return;
  SetLimit(gCameraMinX, b.minX);
  SetLimit(gCameraMaxX, b.maxX);
  // Takes the first band whose bound exceeds camera x; FROM always matches, so later zero-filled
  // bands are never read. Example, block 13 at camera x 1000: y 64..192.
  for (const Band& band : b.bands) {
    if (band.below == FROM || gCameraX < static_cast<float>(band.below)) {
      SetLimit(gCameraMinY, band.minY);
      SetLimit(gCameraMaxY, band.maxY);
      break;
    }
  }
  const GameObject& p = gObjects[0];
  // Inside its x range this follow adds to UpdateBlockCamera's own step follow, which runs right
  // after this call.
  if (b.stepFollowFrom <= b.stepFollowTo && p.floorType == static_cast<float>(COL_STEP) &&
      b.stepFollowFrom < p.posX && p.posX < b.stepFollowTo) {
    if (p.posY - gCameraY < 350.0f) FollowCamera(0.0f, -2.0f);
    if (p.posY - gCameraY > 370.0f) FollowCamera(0.0f, 2.0f);
  }
  // The block 12 and block 17 hooks run after the table limits so their values win.
  if (block == 12) UpdateBlock12Darkness();
  if (block == 17) UpdateBlock17Shaft();
}

void CheckExitsBlock(int32_t block) {
  if (block < 0 || block >= BLOCK_COUNT) return;
  const BlockScript& b = kBlocks[block];
  const GameObject& p = gObjects[0];
  // Requiring motion toward the edge stops a standing player from triggering the exit.
  if (b.left.kind != EXIT_NONE && p.posX < b.left.threshold && p.velX < 0.0f) {
    TakeExit(b.left, ENTRY_RIGHT);
  }
  if (b.right.kind != EXIT_NONE && p.posX > b.right.threshold && p.velX > 0.0f) {
    TakeExit(b.right, ENTRY_LEFT);
  }
  // A treasure left lying in a won arena comes back on the next visit.
  const ArenaInfo* arena = FindArena(block);
  // LoadBlock zeroes gStageFrame, so stage frame 1 limits this to once per visit, spawning only
  // when the treasure's syegaLevel entry is -1.
  if (arena != nullptr && arena->treasureKind != 0 && gStageFrame == 1 &&
      CurrentSlot().eventFlags[arena->storyFlag] != 0 && CurrentSlot().syegaLevel[arena->treasureSyega] == -1) {
    SpawnEffect(1, 0, gCameraX + 640, gCameraY + 400, arena->treasureKind, 0, 0, -1, 1, 0);
  }
  // The pit test follows the exits, so a pit restart can be requested on the same frame as an
  // exit.
  if (b.pit != PIT_NONE) CheckPit(block, b.pit, b.pitRegion);
}
