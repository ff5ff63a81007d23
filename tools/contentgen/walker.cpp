// A heroine who only walks: the terrain probes, gravity, falling and the
// camera follow of the game, enough to prove a block can be crossed without
// jumping while she stays in view and out of the pits.
#include <algorithm>
#include <string>

#include "tools/contentgen/block_layouts.h"
#include "tools/contentgen/catalog.h"
#include "tools/contentgen/checks.h"

namespace content {

namespace {

// Collider kinds as Probe treats them: walking into a step lifts her onto it, a platform can be
// passed from below and sideways, an arena wall is ignored, and only block, pillar and ice stop
// sideways movement.
enum { COL_BLOCK = 0, COL_PILLAR = 1, COL_STEP = 2, COL_PLATFORM = 3, COL_ARENA_WALL = 4, COL_ICE = 5 };
constexpr float kWalkSpeed = 8.0f;  // a new game's speed 15

// The box edges (left, top, right, bottom) and the centre (posX, posY) are always moved together.
// airborne holds 0 or 1. floorType is the kind of the last floor she landed on.
struct Walker {
  const std::vector<ColliderBox>* colliders;
  float left, top, right, bottom, posX, posY;
  float velX = 0, velY = 0, airborne = 0;
  int floorType = COL_BLOCK;
  float cameraX, cameraY;
  int minX, maxX, minY, maxY;

  // Tests the point (px + dx, py + dy) and acts only on the first collider that holds it,
  // shortening dx or dy through the references. The early break assumes the colliders are sorted
  // by left edge.
  void Probe(float& dx, float px, float py, float& dy) {
    float x = px + dx, y = py + dy;
    const ColliderBox* hit = nullptr;
    for (const ColliderBox& c : *colliders) {
      if (c.left > x + 128) break;
      if (c.type == COL_ARENA_WALL) continue;  // no boss phase while walking through
      if (c.left <= x && x <= c.right && c.top <= y && y <= c.bottom) {
        hit = &c;
        break;
      }
    }
    if (!hit) return;
    // Moving sideways into a step raises the whole box so its bottom meets the step's top. For
    // example, bottom 600 against a step top of 584 lifts her by 16.
    if (dx != 0 && hit->type == COL_STEP) {
      float lift = bottom - hit->top;
      top -= lift;
      bottom -= lift;
      posY = (top + bottom) * 0.5f;
      dy = 0;
      return;
    }
    // When falling, dy is clipped to the gap down to the floor. If she has already sunk into a
    // platform, for example bottom 500 against top 496 so d is -4, she is raised by 4. Either way,
    // landing clears airborne.
    if (dy > 0) {
      floorType = hit->type;
      float d = hit->top - bottom;
      if (d >= 0) {
        dy = d;
      } else {
        if (hit->type == COL_PLATFORM) {
          top += d;
          bottom += d;
          posY += d;
        }
        dy = 0;
      }
      airborne = 0;
      return;
    }
    // When rising, a platform lets her pass through. Anything else puts her top just below the
    // collider and stops the climb.
    if (dy < 0) {
      if (hit->type != COL_PLATFORM) {
        top = hit->bottom + 1;
        bottom = top + kPlayerBoxH + 1;
        posY = (top + bottom) * 0.5f;
        dy = 0;
      }
      return;
    }
    // dx becomes the distance to the struck face, so she stops flush against it. For example,
    // moving right with right 300 toward a block at left 304 leaves dx 4.
    if (hit->type == COL_BLOCK || hit->type == COL_PILLAR || hit->type == COL_ICE) {
      dx = dx > 0 ? hit->left - right : hit->right - left;
    }
  }

  // Vertical probes come first, at both top corners or both bottom corners inset by 1 px.
  // Horizontal probes follow, at the leading edge's top and bottom. zero is reset before each call
  // because Probe may write to it.
  void Collide() {
    float zero = 0;
    if (velY < 0) {
      Probe(zero = 0, left + 1, top + 1, velY);
      Probe(zero = 0, right - 1, top + 1, velY);
    } else if (velY > 0) {
      Probe(zero = 0, left + 1, bottom, velY);
      Probe(zero = 0, right - 1, bottom, velY);
    }
    if (velX < 0) {
      Probe(velX, left + 1, top + 1, zero = 0);
      Probe(velX, left + 1, bottom - 1, zero = 0);
    } else if (velX > 0) {
      Probe(velX, right - 1, top + 1, zero = 0);
      Probe(velX, right - 1, bottom - 1, zero = 0);
    }
  }

  // The camera moves by her own step, but only once she is past screen x 630 going right or within
  // 650 going left. X is clamped to minX..maxX, and y moves only while it stays strictly inside
  // minY..maxY.
  void Follow(float dx, float dy) {
    if (dx > 0 && posX - cameraX >= 630) cameraX = std::min(cameraX + dx, static_cast<float>(maxX));
    if (dx < 0 && posX - cameraX <= 650) cameraX = std::max(cameraX + dx, static_cast<float>(minX));
    if (dy > 0 && posY - cameraY >= 350 && cameraY + dy < maxY) cameraY += dy;
    if (dy < 0 && posY - cameraY <= 370 && cameraY + dy > minY) cameraY += dy;
  }
};

}  // namespace

// Simulates up to 20000 ticks from the chosen side's start toward targetX. It reports the first
// failure: leaving the view, a pit line, falling out, stalling, or never arriving.
void WalkBlock(int block, const std::vector<ColliderBox>& colliders, int side, int targetX, float speed, CheckReport* report) {
  const BlockLayout& s = GetBlockLayout(block);
  Walker w;
  w.colliders = &colliders;
  w.posX = static_cast<float>(side == 0 ? s.player0X : s.player1X);
  w.posY = static_cast<float>(side == 0 ? s.player0Y : s.player1Y);
  w.cameraX = static_cast<float>(side == 0 ? s.camera0X : s.camera1X);
  w.cameraY = static_cast<float>(side == 0 ? s.camera0Y : s.camera1Y);
  w.left = w.posX - kPlayerBoxW / 2;
  w.right = w.left + kPlayerBoxW;
  w.top = w.posY - kPlayerBoxH / 2;
  w.bottom = w.top + kPlayerBoxH;
  w.minX = s.minX;
  w.maxX = s.maxX;
  float direction = targetX > w.posX ? 1.0f : -1.0f;
  std::string name = "block " + std::to_string(block) + " side " + std::to_string(side) + " at " + std::to_string(static_cast<int>(speed)) + " px a frame";
  float best = w.posX;
  int sinceProgress = 0;
  for (int tick = 0; tick < 20000; ++tick) {
    // The vertical camera limits come from the first band whose below lies past cameraX, or from
    // the last band if none does.
    const CameraBand* band = &s.bands.back();
    for (const CameraBand& b : s.bands)
      if (w.cameraX < b.below) {
        band = &b;
        break;
      }
    w.minY = band->minY;
    w.maxY = band->maxY;
    // When standing on a step, the camera eases toward keeping her between screen y 350 and 370.
    // It moves up 4 or down 2 per tick.
    if (w.floorType == COL_STEP && w.airborne == 0) {
      if (w.posY - w.cameraY < 350) w.Follow(0, -4);
      if (w.posY - w.cameraY > 370) w.Follow(0, 2);
    }
    if ((direction > 0 && w.posX > targetX) || (direction < 0 && w.posX < targetX)) return;
    // Walking holds the speed on the ground; in the air she keeps it too.
    w.velX = speed * direction;
    // Collisions are resolved before the move, so the velocities applied below are already
    // clipped.
    w.Collide();
    w.left += w.velX;
    w.right += w.velX;
    w.posX += w.velX;
    w.top += w.velY;
    w.bottom += w.velY;
    w.posY += w.velY;
    w.Follow(w.velX, w.velY);
    // She counts as airborne once she is falling faster than 2 px per tick and is not on a step.
    // Gravity of 0.6 is added after the move.
    if (w.velY > 2.0f && w.floorType != COL_STEP && w.airborne == 0) w.airborne = 1;
    w.velY += 0.6f;

    // The view is 1280 px wide. Vertically, she must stay between screen y 40 and 680 while she is
    // horizontally in view.
    bool inViewX = w.posX - w.cameraX >= 0 && w.posX - w.cameraX <= 1280;
    float screenY = w.posY - w.cameraY;
    if (inViewX && (screenY < 40 || screenY > 680)) {
      report->Fail(name + ": the heroine leaves the view at x " + std::to_string(static_cast<int>(w.posX)) + " (screen y " +
                   std::to_string(static_cast<int>(screenY)) + ")");
      return;
    }
    if (w.posY > PitDamageLine(block, static_cast<int>(w.posX), static_cast<int>(w.cameraY))) {
      report->Fail(name + ": the walk crosses the pit's damage line at x " + std::to_string(static_cast<int>(w.posX)));
      return;
    }
    int restart = PitRestartLine(block, static_cast<int>(w.posX), static_cast<int>(w.cameraY));
    if (w.posY > restart || w.posY > 6000) {
      report->Fail(name + ": the heroine falls out of the block at x " + std::to_string(static_cast<int>(w.posX)));
      return;
    }
    // best is the furthest x reached in the walk's direction. She must gain more than 0.5 px
    // beyond it within 120 ticks, or the walk counts as stuck.
    if ((w.posX - best) * direction > 0.5f) {
      best = w.posX;
      sinceProgress = 0;
    } else if (++sinceProgress > 120) {
      report->Fail(name + ": walking stops at x " + std::to_string(static_cast<int>(w.posX)) + " before x " + std::to_string(targetX));
      return;
    }
  }
  report->Fail(name + ": the walk does not reach x " + std::to_string(targetX));
}

}  // namespace content
