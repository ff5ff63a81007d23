// The camera: the view's top-left corner, its limits, and the follow that
// scrolls it by the player's own velocity outside a dead zone.
#include "core/game.h"

float gCameraX;
float gCameraY;
float gPrevCameraX;
float gPrevCameraY;
int32_t gCameraMinX;
int32_t gCameraMaxX;
int32_t gCameraMinY;
int32_t gCameraMaxY;
int32_t gCameraShake;

void FollowCamera(float dx, float dy) {
  const GameObject& p = gObjects[0];
  if (dx > 0.0f) {
    if (!(p.posX - gCameraX < 630.0f)) {
      gCameraX = gCameraX + dx;
      if (gCameraX > static_cast<float>(gCameraMaxX)) gCameraX = static_cast<float>(gCameraMaxX);
    }
  } else if (dx < 0.0f) {
    if (!(p.posX - gCameraX > 650.0f)) {
      gCameraX = gCameraX + dx;
      if (gCameraX < static_cast<float>(gCameraMinX)) gCameraX = static_cast<float>(gCameraMinX);
    }
  }
  // Vertically the view stops short of a limit instead of being clamped to it.
  if (dy > 0.0f) {
    if (!(p.posY - gCameraY < 350.0f) && gCameraY + dy < static_cast<float>(gCameraMaxY)) gCameraY += dy;
  } else if (dy < 0.0f) {
    if (!(p.posY - gCameraY > 370.0f) && gCameraY + dy > static_cast<float>(gCameraMinY)) gCameraY += dy;
  }
}
