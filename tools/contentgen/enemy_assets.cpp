// What the enemy behaviours need of the demo content: shots and thrown
// objects with small boxes, so that a ball thrown from a standing snowman's
// centre does not already touch the floor it stands on.
#include "tools/contentgen/catalog.h"

namespace content {

namespace {

constexpr int kProjectileBoxSide = 16;

}  // namespace

int EnemyBoxSide(int type) {
  switch (type) {
    case 10: case 17: case 18: case 19: case 21: case 23: case 29:
    case 30: case 31: case 32: case 33: case 41: case 42:
      return kProjectileBoxSide;
    default:
      return kEnemyBoxW;
  }
}

}  // namespace content
