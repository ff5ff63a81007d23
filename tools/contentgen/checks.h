// The content checker's rules: each reports what the game would misread or
// miss in a content tree.
#pragma once

#include <string>
#include <vector>

namespace content {

struct CheckReport {
  std::vector<std::string> failures;
  void Fail(const std::string& what) { failures.push_back(what); }
};

// Runs every rule over root/img.
void CheckContent(const std::string& root, CheckReport* report);

// Collision rectangles of a block, as the terrain code sees them.
struct ColliderBox {
  float left, top, right, bottom;
  int type;
};

// Walks the heroine across a block without jumping, at `speed` px a frame,
// with the terrain and camera rules of the game, from the given spawn to the
// given exit x; reports falls out of view, pits and dead ends.
void WalkBlock(int block, const std::vector<ColliderBox>& colliders, int side, int targetX, float speed, CheckReport* report);

// The arena backdrops where the arenas draw them; `sceneColliders` are the
// final arena's, whose floor its scene must paint.
void CheckBackdrops(const std::string& root, const std::vector<ColliderBox>& sceneColliders, CheckReport* report);

}  // namespace content
