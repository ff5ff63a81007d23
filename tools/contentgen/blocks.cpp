// The 32 blocks' Pos, Col and Ene tables, laid out from the block scripts'
// entry points, camera bands and exits. Floors are rows of stair tiles
// (COL_STEP) whose height follows the camera bands, so every rise can be
// walked and the camera keeps the heroine in view; arenas stand on solid
// blocks with arena walls between the exits and the fight; the pit blocks
// cross their pit on a bridge of platforms.
#include <algorithm>
#include <string>
#include <vector>

#include "tools/contentgen/block_layouts.h"
#include "tools/contentgen/catalog.h"
#include "tools/contentgen/files.h"
#include "tools/contentgen/modules.h"

namespace content {

namespace {

enum { COL_BLOCK = 0, COL_PILLAR = 1, COL_STEP = 2, COL_PLATFORM = 3, COL_ARENA_WALL = 4 };
constexpr int kTile = 32;       // stair tile pitch (tiles are 33 wide)
constexpr int kMaxRise = 16;    // height change between neighbouring tiles
constexpr int kFloorMargin = 512;
// The one group of placements: in the first view of block 22's left end,
// where a continue from its save point starts.
constexpr int kGroupBlock = 22;
constexpr int kGroupX = 1300;

struct Collider { int left, top, type; };
struct Piece { int x, y, anime; };
struct Placement { int x, y, type, group, respawn; };

struct Layout {
  int left, right;            // floor extent
  std::vector<int> floorTop;  // per stair tile from `left`
  std::vector<Collider> colliders;
  std::vector<Piece> pieces;
  std::vector<Placement> placements;
  int FloorAt(int x) const {
    int i = std::clamp((x - left) / kTile, 0, static_cast<int>(floorTop.size()) - 1);
    return floorTop[i];
  }
  // Highest floor under a box spanning [x, x + w].
  int FloorUnder(int x, int w) const {
    int top = 1 << 30;
    for (int i = (x - left) / kTile; i <= (x + w - left) / kTile; ++i)
      top = std::min(top, floorTop[std::clamp(i, 0, static_cast<int>(floorTop.size()) - 1)]);
    return top;
  }
};

int BlockWidth(const BlockLayout& s) {
  int w = std::max(s.player0X, s.player1X) + 512;
  w = std::max(w, s.maxX + 1280 + 128);
  if (s.rightExit) w = std::max(w, s.rightExit + 512);
  return w;
}

const CameraBand& BandAt(const BlockLayout& s, int cameraX) {
  for (const CameraBand& b : s.bands)
    if (cameraX < b.below) return b;
  return s.bands.back();
}

// The camera's vertical target for the heroine at x: the entry cameras at the
// two spawns, the fixed bands in between, straight lines across the rest,
// kept inside the band the camera is in there.
std::vector<int> CameraTargets(const BlockLayout& s, const Layout& l) {
  struct Key { int x, y; };
  bool swapped = s.player1X < s.player0X;
  Key a{swapped ? s.player1X : s.player0X, swapped ? s.camera1Y : s.camera0Y};
  Key b{swapped ? s.player0X : s.player1X, swapped ? s.camera0Y : s.camera1Y};
  std::vector<Key> keys{a};
  int prevBelow = -kNoLimit;
  for (const CameraBand& band : s.bands) {
    if (band.minY == band.maxY) {
      int x0 = prevBelow == -kNoLimit ? a.x : prevBelow + 640 + 64;
      int x1 = band.below == kNoLimit ? b.x : band.below + 640 - 64;
      x0 = std::max(x0, a.x);
      x1 = std::min(x1, b.x);
      if (x0 < x1) {
        keys.push_back({x0, band.minY});
        keys.push_back({x1, band.minY});
      }
    }
    prevBelow = band.below;
  }
  keys.push_back(b);
  std::sort(keys.begin(), keys.end(), [](const Key& p, const Key& q) { return p.x < q.x; });
  std::vector<int> out(l.floorTop.size());
  for (size_t i = 0; i < out.size(); ++i) {
    int x = l.left + static_cast<int>(i) * kTile + kTile / 2;
    int y;
    if (x <= keys.front().x) {
      y = keys.front().y;
    } else if (x >= keys.back().x) {
      y = keys.back().y;
    } else {
      size_t k = 1;
      while (keys[k].x < x) ++k;
      const Key& p = keys[k - 1];
      const Key& q = keys[k];
      y = q.x == p.x ? q.y : p.y + static_cast<int>(static_cast<long long>(q.y - p.y) * (x - p.x) / (q.x - p.x));
    }
    int cameraX = std::clamp(x - 640, s.minX, s.maxX);
    const CameraBand& band = BandAt(s, cameraX);
    if (band.minY <= band.maxY) y = std::clamp(y, band.minY, band.maxY);
    out[i] = y;
  }
  return out;
}

void LayFloor(const BlockLayout& s, Layout* l) {
  l->left = -kFloorMargin;
  l->right = BlockWidth(s);
  l->floorTop.assign((l->right - l->left) / kTile + 1, 0);
  int leftX = std::min(s.player0X, s.player1X), rightX = std::max(s.player0X, s.player1X);
  bool swapped = s.player1X < s.player0X;
  int leftFloor = (swapped ? s.player1Y : s.player0Y) + kPlayerBoxH / 2;
  int rightFloor = (swapped ? s.player0Y : s.player1Y) + kPlayerBoxH / 2;
  int leftOffset = swapped ? s.player1Y - s.camera1Y : s.player0Y - s.camera0Y;
  int rightOffset = swapped ? s.player0Y - s.camera0Y : s.player1Y - s.camera1Y;
  std::vector<int> target = CameraTargets(s, *l);
  int n = static_cast<int>(l->floorTop.size());
  std::vector<bool> pinned(n, false);
  for (int i = 0; i < n; ++i) {
    int x = l->left + i * kTile;
    if (x + kTile <= leftX + 256) {
      l->floorTop[i] = leftFloor;
      pinned[i] = true;
    } else if (x >= rightX - 256 - kTile) {
      l->floorTop[i] = rightFloor;
      pinned[i] = true;
    } else {
      int offset = leftOffset + (rightOffset - leftOffset) * (x - leftX) / std::max(1, rightX - leftX);
      l->floorTop[i] = (target[i] + offset + kPlayerBoxH / 2 + 8) / 16 * 16;
    }
  }
  // Spread every change evenly around where it is due: the mean of a ramp
  // limited from the left and one limited from the right, so a walk in
  // either direction meets half the change in each camera band.
  std::vector<int> fromLeft = l->floorTop, fromRight = l->floorTop;
  for (int i = 1; i < n; ++i)
    if (!pinned[i]) fromLeft[i] = std::clamp(fromLeft[i], fromLeft[i - 1] - kMaxRise, fromLeft[i - 1] + kMaxRise);
  for (int i = n - 2; i >= 0; --i)
    if (!pinned[i]) fromRight[i] = std::clamp(fromRight[i], fromRight[i + 1] - kMaxRise, fromRight[i + 1] + kMaxRise);
  for (int i = 0; i < n; ++i)
    if (!pinned[i]) l->floorTop[i] = (fromLeft[i] + fromRight[i]) / 2;
  // Then limit the rise between neighbouring tiles, pulling free tiles
  // towards the pinned stretches at the spawns.
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 1; i < n; ++i)
      if (!pinned[i]) l->floorTop[i] = std::clamp(l->floorTop[i], l->floorTop[i - 1] - kMaxRise, l->floorTop[i - 1] + kMaxRise);
    for (int i = n - 2; i >= 0; --i)
      if (!pinned[i]) l->floorTop[i] = std::clamp(l->floorTop[i], l->floorTop[i + 1] - kMaxRise, l->floorTop[i + 1] + kMaxRise);
  }
}

void AddStairColliders(const BlockLayout& s, int block, Layout* l, int skipFrom, int skipTo) {
  int anime = s.region == 1 ? BA_DARK_GROUND : BA_STEP;
  for (size_t i = 0; i < l->floorTop.size(); ++i) {
    int x = l->left + static_cast<int>(i) * kTile;
    if (x >= skipFrom && x < skipTo) continue;
    l->colliders.push_back({x, l->floorTop[i], COL_STEP});
    l->pieces.push_back({x, l->floorTop[i], anime == BA_DARK_GROUND && (i % 4) ? -1 : anime});
    l->pieces.push_back({x, l->floorTop[i] + 64, BA_STEP});
  }
  // Dark-region pieces are 128 wide: one every fourth tile.
  l->pieces.erase(std::remove_if(l->pieces.begin(), l->pieces.end(), [](const Piece& p) { return p.anime < 0; }), l->pieces.end());
  (void)block;
}

void AddArena(const BlockLayout& s, Layout* l) {
  const int floor = ArenaFloorTop(s);
  // Solid floor (the ice fairy turns COL_BLOCK into ice) over the fight.
  for (int x = l->left; x < 1792; x += 128) {
    l->colliders.push_back({x, floor, COL_BLOCK});
    l->pieces.push_back({x, floor, BA_GROUND});
    l->pieces.push_back({x, floor + 128, BA_FILL});
  }
  // Walls between each exit and the fight, standing only while a boss phase
  // runs; eight high so no jump clears them.
  for (int k = 1; k <= 8; ++k) {
    l->colliders.push_back({260, floor - 64 * k, COL_ARENA_WALL});
    l->colliders.push_back({1480, floor - 64 * k, COL_ARENA_WALL});
    l->pieces.push_back({260, floor - 64 * k, BA_WALL});
    l->pieces.push_back({1480, floor - 64 * k, BA_WALL});
  }
  if (!s.rightExit) {
    for (int k = 1; k <= 4; ++k) {
      l->colliders.push_back({1545, floor - 256 * k, COL_PILLAR});
      l->pieces.push_back({1545, floor - 256 * k, BA_PILLAR});
    }
  }
}

// The pit: a stretch of floor replaced by a bridge of platforms with nothing
// below it; the route crosses on the bridge.
void AddPitBridge(Layout* l, int from, int to) {
  int top = l->FloorAt(from);
  for (int x = from; x < to; x += 128) {
    l->colliders.push_back({x, top, COL_PLATFORM});
    l->pieces.push_back({x, top, BA_PLATFORM});
  }
  for (int i = 0; i < static_cast<int>(l->floorTop.size()); ++i) {
    int x = l->left + i * kTile;
    if (x >= from && x < to) l->floorTop[i] = top;
  }
}

// A flat stretch of at least `width` near the middle of the block.
int FindFlatStretch(const Layout& l, int width) {
  int n = static_cast<int>(l.floorTop.size());
  int need = width / kTile + 2;
  int best = -1, bestDistance = 1 << 30;
  int middle = n / 2;
  for (int i = 0; i + need < n; ++i) {
    bool flat = true;
    for (int k = 1; k < need && flat; ++k) flat = l.floorTop[i + k] == l.floorTop[i];
    if (flat && std::abs(i - middle) < bestDistance) {
      best = i;
      bestDistance = std::abs(i - middle);
    }
  }
  return best < 0 ? -1 : l.left + (best + 1) * kTile;
}

const std::vector<int>& RegionMonsters(int region) {
  static const std::vector<std::vector<int>> monsters = {
      {},
      {6, 7, 8, 9, 35, 36},
      {13, 14, 15, 16, 37},
      {24, 25, 26, 38},
      {13, 15, 16, 39, 37},
      {27, 28, 40},
      {28, 38, 39, 40, 27},
      {24, 25, 26, 36},
  };
  return monsters[region];
}

void PlaceEnemy(Layout* l, int x, int type, int lift, int group = 0, int respawn = 0) {
  int top = l->FloorUnder(x, kEnemyBoxW);
  l->placements.push_back({x, top - kEnemyBoxH - lift, type, group, respawn});
}

void PlaceEnemies(const BlockLayout& s, int block, Layout* l, int pitFrom, int pitTo) {
  if (block == 0) {
    // The six townsfolk stand at placements 0..5 of the street.
    for (int t = 0; t < 6; ++t) PlaceEnemy(l, 2300 + 600 * t, t, 0);
    PlaceEnemy(l, 2200, 34, 0);     // save point by the home
    PlaceEnemy(l, 5900, 43, 300);   // the street clock's hand
    return;
  }
  if (s.savePoint) PlaceEnemy(l, std::min(s.player0X, s.player1X) + 420, 34, 0);
  if (s.arena) return;
  const std::vector<int>& types = RegionMonsters(s.region);
  int lo = std::min(s.player0X, s.player1X) + 800;
  int hi = std::max(s.player0X, s.player1X) - 600;
  int k = block;  // vary the first type per block
  for (int x = lo; x < hi; x += 900) {
    if (x + kEnemyBoxW >= pitFrom - 200 && x <= pitTo + 200) continue;
    int type = types[k++ % types.size()];
    bool flyer = type == 9 || type == 39;
    PlaceEnemy(l, x, type, flyer ? 220 : 0);
  }
  if (block == 14 || block == 16) PlaceEnemy(l, (lo + hi) / 2 + 450, 20, 0);
  if (block == kGroupBlock) {
    // The route's one group, listed last (saved placement indices keep
    // their rows): a defeat of its first member brings the whole group back
    // once that placement re-enters the spawn ring. The flyer listed after
    // it is not spawned on the first frame, whose scan the group ends.
    PlaceEnemy(l, kGroupX, 6, 0, 1, 1);        // charger, comes back
    PlaceEnemy(l, kGroupX + 80, 7, 0, 1, 0);   // stalker
    PlaceEnemy(l, kGroupX + 160, 8, 0, 1, 0);  // hopper
    PlaceEnemy(l, kGroupX, 9, 220);            // flyer
  }
}

void AddScenery(const BlockLayout& s, int block, Layout* l) {
  for (int x = 600; x < l->right - 300; x += 700) {
    int top = l->FloorUnder(x, 160);
    l->pieces.push_back({x, top - 320, (x / 700) % 3 == 0 ? BA_ROCK : BA_TREE});
    if ((x / 700) % 2 == 0) l->pieces.push_back({x + 200, l->FloorUnder(x + 200, 128) - 24, BA_FRONT_GRASS});
  }
  for (int x = 900; x < l->right - 300; x += 1400) l->pieces.push_back({x, l->FloorUnder(x, 32) - 96, BA_LAMP});
  if (block == 0) {
    l->pieces.push_back({1813 - 48, l->FloorUnder(1765, 96) - 160, BA_DOOR});
    l->pieces.push_back({6428 - 48, l->FloorUnder(6380, 96) - 160, BA_DOOR});
  }
  if (s.rightExit) l->pieces.push_back({s.rightExit - 32, l->FloorUnder(s.rightExit - 32, 64) - 96, BA_SIGN});
}

Layout BuildBlock(int block) {
  const BlockLayout& s = GetBlockLayout(block);
  Layout l;
  LayFloor(s, &l);
  int pitFrom = 0, pitTo = 0;
  if (s.pit) {
    pitFrom = FindFlatStretch(l, 384);
    if (pitFrom >= 0) {
      pitFrom = (pitFrom + kTile - 1) / kTile * kTile;
      pitTo = pitFrom + 384;
    }
  }
  if (s.arena) {
    AddArena(s, &l);
    AddStairColliders(s, block, &l, -kNoLimit, 1792);
  } else {
    AddStairColliders(s, block, &l, pitFrom, pitTo);
    if (pitTo > pitFrom) AddPitBridge(&l, pitFrom, pitTo);
  }
  if (block == 0) {
    // The street ends left of the home: a wall where the view stops.
    int top = l.FloorAt(1000);
    for (int k = 1; k <= 3; ++k) {
      l.colliders.push_back({1000, top - 256 * k, COL_PILLAR});
      l.pieces.push_back({1000, top - 256 * k, BA_PILLAR});
    }
  }
  PlaceEnemies(s, block, &l, pitFrom, pitTo);
  AddScenery(s, block, &l);
  // The terrain probes rely on ascending left edges.
  std::stable_sort(l.colliders.begin(), l.colliders.end(), [](const Collider& a, const Collider& b) { return a.left < b.left; });
  return l;
}

void WriteLayout(const std::string& root, int block, const Layout& l) {
  std::string pos = "ブロック配置\n部品の位置とアニメ番号\nX,Y,アニメ\n";
  for (const Piece& p : l.pieces) pos += Format("%d,%d,%d\n", p.x, p.y, p.anime);
  std::string col = "ブロック当たり判定\n左端と上端と種類\n左,上,種類\n";
  for (const Collider& c : l.colliders) col += Format("%d,%d,%d\n", c.left, c.top, c.type);
  std::string ene = "敵配置\n左上の位置と種類\nX,Y,種類,予備,予備,グループ,復活,予備,予備\n";
  for (const Placement& p : l.placements) ene += Format("%d,%d,%d,0,0,", p.x, p.y, p.type) + Format("%d,%d,0,0\n", p.group, p.respawn);
  WriteFileText(root + Format("/img/script_block/Block%02dPos.csv", block), pos);
  WriteFileText(root + Format("/img/script_block/Block%02dCol.csv", block), col);
  WriteFileText(root + Format("/img/script_block/Block%02dEne.csv", block), ene);
}

}  // namespace

void WriteBlocks(const std::string& root) {
  for (int block = 0; block < kBlockCount; ++block) WriteLayout(root, block, BuildBlock(block));
}

}  // namespace content
