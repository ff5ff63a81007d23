/*
 * Builds the table of every block's entry points, camera limits, exits and flags once, on the
 * first call to GetBlockLayout, and answers per-block questions about arena floors, pit lines and
 * save points. MakeLayouts assigns each of the kBlockCount slots; the arena slots start as copies
 * of the shared kArena template and change only their region and, where asked, their exit. The pit
 * and save functions key on block numbers directly, so they must agree with the pit and savePoint
 * flags in the table.
 */
#include "tools/contentgen/block_layouts.h"

#include "tools/contentgen/catalog.h"

namespace content {

namespace {

// A band applies while the camera's x is below `below`; Last uses kNoLimit so the final band
// catches every remaining x.
CameraBand B(int below, int minY, int maxY) { return {below, minY, maxY}; }
CameraBand Last(int minY, int maxY) { return {kNoLimit, minY, maxY}; }

// Arena template: side 0 camera at (256, 336) with the heroine at (356, 829), side 1 with her at
// (1436, 829); minX and maxX are both 256, so the camera cannot scroll sideways, and the single
// band pins its y at 336.
const BlockLayout kArena = {0, 256, 336, 356, 829, 256, 336, 1436, 829, 256, 256, {Last(336, 336)}, 225, 1556, true, false, false};

BlockLayout Arena(int region, bool rightExit) {
  BlockLayout s = kArena;
  s.region = region;
  // A zero rightExit means the arena has no right exit.
  if (!rightExit) s.rightExit = 0;
  return s;
}

std::vector<BlockLayout> MakeLayouts() {
  // Default-constructed slots are all overwritten below, one assignment for each index from 0 to
  // 31.
  std::vector<BlockLayout> s(kBlockCount);
  // region, side 0 camera and player, side 1 camera and player, x limits, y bands, exits.
  s[0] = {0, 6430, 1904, 7610, 2268, 1174, 1904, 1814, 2396, 900, 6430, {Last(1904, 1904)}, 0, 7742, false, false, true};
  // With these bands the camera's y is held at 336 while its x is below 8846, and may range from
  // 336 to 464 after that.
  s[1] = {1, 256, 336, 356, 829, 9216, 464, 10396, 956, 256, 9216, {B(8846, 336, 336), Last(336, 464)}, 225, 10540, false, false, false};
  s[2] = {2, 256, 352, 356, 829, 6592, 608, 7772, 1082, 256, 6592, {B(3969, 224, 352), Last(224, 608)}, 255, 7908, false, false, false};
  s[3] = {1, 256, 720, 356, 1084, 9856, 208, 11036, 572, 256, 9856, {B(1560, 720, 720), B(6400, 208, 592), Last(208, 208)}, 225, 11172, false, false, true};
  s[4] = {1, 256, 336, 356, 829, 7936, 336, 9116, 700, 256, 7936, {Last(336, 336)}, 225, 9261, false, false, false};
  s[5] = Arena(1, true);
  s[6] = Arena(2, true);
  s[7] = {3, 256, 480, 356, 955, 9720, 0, 10900, 187, 256, 9720,
          {B(2608, 480, 480), B(5900, 224, 480), B(9000, 0, 224), Last(3000, -200)}, 225, 11044, false, false, false};
  s[8] = Arena(4, false);
  s[9] = Arena(3, true);
  s[10] = Arena(7, false);
  s[11] = Arena(1, false);
  s[12] = {1, 256, 864, 356, 1340, 9696, 483, 10876, 828, 256, 9696, {Last(479, 864)}, 225, 11004, false, false, false};
  s[13] = {2, 256, 64, 356, 507, 6368, 528, 7548, 1021, 256, 6368,
           {B(333, 64, 64), B(1265, 64, 192), B(2210, 64, 320), B(2900, 64, 448), B(4600, 64, 528), Last(528, 528)}, 255, 7686, false, false, true};
  s[14] = {2, 256, 352, 356, 829, 6592, 768, 7772, 1212, 256, 6592,
           {B(2216, 352, 352), B(4289, 352, 480), B(5600, 352, 768), Last(768, 768)}, 255, 7908, false, false, false};
  s[15] = {4, 256, 736, 356, 1212, 8608, 864, 9788, 1340, 256, 8608,
           {B(1264, 736, 736), B(1702, 608, 736), B(3416, 608, 608), B(5584, 608, 736), B(6440, 736, 864), Last(864, 864)}, 255, 9924, false, false, false};
  s[16] = {4, 256, 1088, 356, 1532, 9024, 928, 10204, 1404, 256, 9024,
           {B(1792, 1056, 1056), B(2640, 864, 1056), B(4082, 864, 864), B(4860, 576, 864), B(7720, 576, 576), B(8798, 576, 928), Last(928, 928)},
           255, 10343, false, false, false};
  s[17] = {4, 256, 576, 356, 1052, 11952, 1216, 13132, 1692, 256, 11952,
           {B(3450, 576, 576), B(4200, 576, 704), B(6400, 704, 704), B(7050, 704, 832), B(8200, 704, 960), B(11120, 832, 1216), Last(1216, 1216)},
           255, 13268, false, false, true};
  s[18] = {5, 256, 1056, 356, 1532, 8695, 1056, 9875, 1532, 256, 8695, {Last(1056, 1056)}, 225, 10000, false, false, false};
  s[19] = {6, 256, 1056, 356, 1532, 10240, 320, 11420, 764, 256, 10240,
           {B(1520, 1056, 1056), B(2330, 832, 1056), B(6150, 832, 832), B(8100, 608, 832), B(9560, 320, 608), Last(320, 320)}, 255, 11564, false, false, false};
  s[20] = {1, 256, 896, 356, 1340, 9208, 1408, 10388, 1852, 256, 9208,
           {B(1353, 896, 896), B(1600, 896, 1024), B(2830, 896, 1152), B(4500, 896, 1280), B(5100, 896, 1408), Last(1408, 1408)}, 225, 10532, false, false, false};
  // Block 21 is an arena whose side-1 entry sits far to the right, at camera x 5616 with the
  // heroine 1180 further on, at x 6796.
  s[21] = Arena(6, true);
  s[21].camera1X = 5616;
  s[21].player1X = 6796;
  s[21].player1Y = 1532;
  s[22] = {1, 256, 896, 356, 1340, 8960, 896, 10140, 1340, 256, 8960, {Last(896, 896)}, 225, 10270, false, false, true};
  s[23] = {3, 256, 480, 356, 955, 10744, -130, 11924, 315, 256, 10744,
           {B(4200, 480, 480), B(6600, 640, 640), B(8500, 384, 384), B(10744, -128, 384), Last(-128, -128)}, 225, 12068, false, false, false};
  s[24] = {3, 256, 480, 356, 955, 10712, -130, 11892, 315, 256, 10712,
           {B(4624, 480, 480), B(6200, 320, 480), B(8100, 320, 320), B(9850, -128, 320), Last(-128, -128)}, 225, 12044, false, true, true};
  s[25] = {7, 256, 480, 356, 955, 9208, 202, 10388, 572, 256, 9208, {B(8280, 480, 480), Last(320, 320)}, 225, 10524, false, false, false};
  s[26] = {7, 256, 480, 356, 955, 10976, 202, 12156, 572, 256, 10976, {B(4200, 480, 480), Last(320, 320)}, 225, 12300, false, true, false};
  s[27] = {7, 256, 480, 356, 955, 11223, -192, 12403, 251, 256, 11223,
           {B(2582, 480, 480), B(3358, 320, 480), B(5000, 320, 320), B(5800, 0, 160), B(9500, -192, 160), Last(-192, -192)}, 225, 12543, false, true, true};
  s[28] = {5, 256, 1056, 356, 1532, 7681, 831, 8861, 1276, 256, 7681, {B(1114, 1056, 1056), B(4447, 832, 1056), Last(832, 832)}, 225, 9010, false, false, false};
  s[29] = {5, 256, 1056, 356, 1532, 7169, 512, 8349, 892, 256, 7169, {B(1114, 1056, 1056), B(5400, 512, 1056), Last(512, 512)}, 225, 8510, false, false, false};
  s[30] = {6, 256, 1056, 356, 1532, 11263, 927, 12443, 1276, 256, 11263, {Last(992, 1056)}, 255, 12580, false, false, false};
  s[31] = {6, 256, 1056, 356, 1532, 5115, 1056, 6295, 1532, 256, 5115, {Last(1056, 1056)}, 255, 6430, false, false, true};
  return s;
}

}  // namespace

const BlockLayout& GetBlockLayout(int block) {
  static const std::vector<BlockLayout> layouts = MakeLayouts();
  return layouts[block];
}

// Uses only the side-0 entry, so block 21's moved side 1 does not change its floor; for the arena
// template this gives 829 plus half of kPlayerBoxH.
int ArenaFloorTop(const BlockLayout& s) { return s.player0Y + kPlayerBoxH / 2; }

// Blocks 24, 26 and 27 are the blocks whose pit flag is set. Block 24 uses fixed lines that step
// down at x 7200, while 26 and 27 measure from the camera: with a camera y of 320 the damage line
// is 1100. Every other block returns kNoLimit.
int PitDamageLine(int block, int x, int cameraY) {
  if (block == 24) return x < 7200 ? 1200 : 1360;
  if (block == 26 || block == 27) return cameraY + 780;
  return kNoLimit;
}

// Each restart line lies 800 below its damage line, for example 2000 against 1200 in block 24 left
// of x 7200, and camera y plus 1580 against plus 780.
int PitRestartLine(int block, int x, int cameraY) {
  if (block == 24) return x < 7200 ? 2000 : 2160;
  if (block == 26 || block == 27) return cameraY + 1580;
  return kNoLimit;
}

// These cases repeat the savePoint flags in MakeLayouts; a change to one must be made to the other
// as well.
bool IsSaveBlock(int block) {
  switch (block) {
    case 0: case 3: case 13: case 17: case 22: case 24: case 27: case 31:
      return true;
    default:
      return false;
  }
}

}  // namespace content
