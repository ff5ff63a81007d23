// The camera: its position, last frame's position, its limits in the block,
// and the shake that moves the picture without moving the camera.
#pragma once

#include <cstdint>

extern float gCameraX;
extern float gCameraY;
extern float gPrevCameraX;
extern float gPrevCameraY;
extern int32_t gCameraMinX;
extern int32_t gCameraMaxX;
extern int32_t gCameraMinY;
extern int32_t gCameraMaxY;
extern int32_t gCameraShake;

void FollowCamera(float dx, float dy);
