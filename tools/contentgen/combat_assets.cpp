// What the heroine's moves and the hit effects need of the demo content:
// effect graphics long enough for the frame a behaviour waits for.
#include "tools/contentgen/catalog.h"

namespace content {

namespace {

struct FrameNeed {
  int graphics;
  int frames;
};

// The slash sprites end on frame 3 (graphics 4, 8, 51), above 3 (88) and
// above 2 (89); the impact flash ends above frame 8.
const FrameNeed kCombatFrameNeeds[] = {{4, 4}, {8, 4}, {51, 4}, {88, 5}, {89, 4}, {13, 10}};

}  // namespace

int EffectMinFrames(int graphics) {
  for (const FrameNeed& n : kCombatFrameNeeds) {
    if (n.graphics == graphics) return n.frames;
  }
  return 0;
}

int EffectFrameCount(int graphics) {
  int need = EffectMinFrames(graphics);
  return need > kEffectFrames ? need : kEffectFrames;
}

}  // namespace content
