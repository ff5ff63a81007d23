// The 32 blocks as their scripts place the camera and the heroine: entry
// points, camera limits by band, exits, arenas, pits and save points. The
// generator lays the blocks out from this and the checker walks them with it.
#pragma once

#include <vector>

namespace content {

constexpr int kBlockCount = 32;

// Vertical camera limits while the camera's x is below `below`.
struct CameraBand {
  int below;
  int minY;
  int maxY;
};

struct BlockLayout {
  int region;
  int camera0X, camera0Y, player0X, player0Y;  // entry side 0
  int camera1X, camera1Y, player1X, player1Y;  // entry side 1
  int minX, maxX;                              // horizontal camera limits
  std::vector<CameraBand> bands;               // ascending; the last has below = kNoLimit
  int leftExit;   // the heroine leaves left when x < this; 0 = no left exit
  int rightExit;  // leaves right when x > this; 0 = no right exit
  bool arena;     // a boss waits; side 0 also places her at x 456 before it is beaten
  bool pit;
  bool savePoint;
};

constexpr int kNoLimit = 1 << 30;
// The arena's boss box: top-left at (camera x + 1080, 794).
constexpr int kArenaBossX = 256 + 1080;
constexpr int kArenaBossY = 794;
constexpr int kArenaUnbeatenX = 456;
// Where the heroine enters an arena from its right end (block 21's side 1 lies
// far beyond, where no exit leads).
constexpr int kArenaRightX = 1436;

const BlockLayout& GetBlockLayout(int block);

// Top of an arena's floor: under the heroine standing at her entry point.
int ArenaFloorTop(const BlockLayout& s);

// Pit lines: below the damage line the fall hurts, below the restart line the
// block restarts. The lines of blocks 26 and 27 follow the camera.
int PitDamageLine(int block, int x, int cameraY);
int PitRestartLine(int block, int x, int cameraY);

// Blocks where a save-point placer may stand (the restart table knows them).
bool IsSaveBlock(int block);

}  // namespace content
