// Scenery of the stage: the parallax background of each region, the block's
// decoration pieces in three layers, and the collider outlines of the block
// viewer.
#include <cstdio>

#include "stage/blocks.h"

namespace {

// Program-lifetime state of the backgrounds.
int32_t gRegionCounters[REGION_COUNT];
// Screen x of the region-0 cloud copies; DrawRegion0 restarts them on stage frame 0 and moves them
// every frame it draws.
int32_t gCloudA, gCloudB, gCloudC0, gCloudC1;
// Written after the region-5 layers are drawn, so each frame draws with the value taken from the
// previous frame's camera.
float gRegion5Scroll;

// Image handle in slot i of the loaded region's backgrounds; i is not range-checked here.
int Bg(int i) { return gRegionBackgrounds[i]; }

// A copy that left the screen on the left comes back in at the right.
int Wrap(int x, int below, int width) {
  // Wraps at most once, measuring the overshoot back from 1279. Example: x -500, below -405, width
  // 1685 gives 94 % 1685 = 94, so x becomes 1185.
  if (x < below) x = 1279 - ((below - 1 - x) % width);
  return x;
}

// Stretches the image over the whole 1280x720 screen.
void DrawFullScreen(int image, int transparent) { GfxDrawImageStretched(0, 0, 1280, 720, image, transparent); }

void DrawRegion0() {
  float z = gZoom;
  // On the first frame of a stage the four clouds restart at the same spots, so every entry begins
  // with the same sky.
  if (gStageFrame == 0) {
    gCloudA = 1280;
    gCloudB = 280;
    gCloudC0 = 1080;
    gCloudC1 = 380;
  }
  // Clouds A and B move one pixel a frame and return to 1280 once past -820; the C pair below
  // moves one pixel every other frame and returns once past -601.
  gCloudA -= 1;
  if (gCloudA < -820) gCloudA = 1280;
  gCloudB -= 1;
  if (gCloudB < -820) gCloudB = 1280;
  if (gStageFrame % 2 == 0) {
    gCloudC0 -= 1;
    if (gCloudC0 < -601) gCloudC0 = 1280;
    gCloudC1 -= 1;
    if (gCloudC1 < -601) gCloudC1 = 1280;
  }
  DrawFullScreen(Bg(0), 1);
  // Scaling by z about the zoom centre moves that centre by (z - 1) * centre, and subtracting it
  // keeps the centre in place. Example: z 1.5 and centre x 640 give a shift of 320; z 1 gives
  // none.
  float shiftX = (z - 1.0f) * gZoomCenterX;
  float shiftY = (z - 1.0f) * gZoomCenterY;
  // Only the C0 copy follows the zoom: its 601x278 size is scaled by z. The other clouds are drawn
  // unscaled.
  GfxDrawImageStretched(static_cast<int>(gCloudC0 - shiftX), static_cast<int>(-shiftY),
                        static_cast<int>(601.0f * z + gCloudC0 - shiftX), static_cast<int>(278.0f * z - shiftY),
                        Bg(2), 1);
  GfxDrawImage(gCloudC1, 80, Bg(2), 1);
  GfxDrawImage(gCloudA, -100, Bg(1), 1);
  GfxDrawImage(gCloudB, -40, Bg(1), 1);
  // Dividing by 1.5 moves these layers at two thirds of the camera's speed.
  const double cx = gCameraX;
  static const int kBg3Y[3] = {200, 170, 140};
  for (int k = 0; k < 3; ++k) {
    // Example: k 0, camera x 900 puts the copy at -600, below -405, so Wrap moves it to 1279 - 194
    // = 1085.
    GfxDrawImage(Wrap(static_cast<int>(400 * k - cx / 1.5), -405, 1685), kBg3Y[k], Bg(3), 1);
  }
  for (int k = 0; k < 2; ++k) {
    GfxDrawImage(Wrap(static_cast<int>(600 * k - cx / 1.5), -349, 1629), 450, Bg(4), 1);
  }
  for (int k = 0; k < 4; ++k) {
    GfxDrawImage(Wrap(static_cast<int>(300 * k - cx / 1.5 + 200), -382, 1662), 450, Bg(5), 1);
  }
}

// Rows of copies of one layer drawn rotated about their centres, which lets
// them follow the view zoom.
void DrawRegion1Row(int image, int copies, float spacing, float divisor, float below, float raise) {
  // The image size centres the rotated draw so that p is the copy's left edge.
  int w = 0, h = 0;
  GfxGetImageSize(image, &w, &h);
  for (int k = 0; k < copies; ++k) {
    // Unlike Wrap, the loop adds the period as often as needed. Example for Bg(2): camera x 3000
    // gives p -1000 for k 0, and one step of 1709 brings it to 709.
    float p = spacing * k - gCameraX / divisor;
    while (p < below) p += raise;
    GfxDrawImageRotated(w / 2 + static_cast<int>(p), h / 2 - 180, gZoom, 0.0, image, 1, 0);
  }
}

void DrawRegion1() {
  // The darkness tint lowers red and green while blue stays full, and applies only while gRegion
  // is 1; brightness is reset after both rows are drawn.
  if (gRegion == 1) GfxSetBrightness(gDarkness, gDarkness, 255);
  DrawFullScreen(Bg(0), 1);
  GfxSetBlend(BLEND_NONE, 0);
  DrawRegion1Row(Bg(2), 4, 400.0f, 3.0f, -429.0f, 1709.0f);
  DrawRegion1Row(Bg(3), 2, 800.0f, 2.0f, -572.0f, 1852.0f);
  GfxSetBrightness(255, 255, 255);
}

void DrawRegion2() {
  GfxDrawImage(0, 0, Bg(0), 0);
  // Example: camera y 900 lifts both layers 60 pixels.
  int y = static_cast<int>(gCameraY) / -15;  // the layers rise a little as the view goes down
  // Eleven copies of Bg(1), 130 apart, are added at strength 32 while moving at a third of camera
  // speed; each one below -136 wraps forward by 1416.
  GfxSetBlend(BLEND_ADD, 32);
  for (int k = 0; k < 11; ++k) {
    float p = 130.0f * k - gCameraX / 3;
    while (p < -136.0f) p += 1416.0f;
    GfxDrawImage(static_cast<int>(p), y, Bg(1), 1);
  }
  GfxSetBlend(BLEND_NONE, 0);
  for (int k = 0; k < 2; ++k) {
    // Bg(2) is drawn opaque at half camera speed, two copies 600 apart, wrapping by 1440.
    float p = 600.0f * k - gCameraX / 2;
    while (p < -160.0f) p += 1440.0f;
    GfxDrawImage(static_cast<int>(p), y, Bg(2), 1);
  }
}

// Regions 3 and 7: a row of clouds drifting left one pixel every four frames.
void DrawCloudRegion(int32_t t, bool withBg4) {
  DrawFullScreen(Bg(0), 1);
  // t advances once per call, so t / 4 drifts the copies left one pixel every four calls; they are
  // spaced one screen width apart.
  for (int k = 0; k < 10; ++k) GfxDrawImage(1280 * k - t / 4, 100, Bg(1), 1);
  // Bg(4) moves at a twentieth of camera speed and is drawn only when the caller asks for it.
  if (withBg4) GfxDrawImage(static_cast<int>(200 - gCameraX / 20), -200, Bg(4), 1);
  // Bg(2) covers the whole scene at half alpha.
  GfxSetBlend(BLEND_ALPHA, 128);
  GfxDrawImage(0, 0, Bg(2), 1);
  GfxSetBlend(BLEND_NONE, 0);
}

void DrawRegion4(int32_t t) {
  // The sine index advances every second count, so one cycle takes 720 counts; a table value of 0
  // gives brightness 96, and values from -1 to 1 give 32 to 160.
  int b = 32 + static_cast<int>(64 * (gSinTable[(t / 2) % 360] + 1));
  GfxSetBrightness(b, b, b);
  float z = gZoom;
  // Scales the backdrop about the screen centre. Example: z 1.2 spans -128..1408 by -72..792.
  GfxDrawImageStretched(640 - static_cast<int>(640 * z), 360 - static_cast<int>(360 * z),
                        640 + static_cast<int>(640 * z), 360 + static_cast<int>(360 * z), Bg(0), 1);
  GfxSetBrightness(255, 255, 255);
}

void DrawRegion5() {
  DrawFullScreen(Bg(0), 0);
  GfxDrawImage(0, 0, Bg(1), 1);
  GfxDrawImage(-100, 300, Bg(3), 1);
  // Two copies 1399 apart; C++ % keeps the sign of the left side. Example: camera x 3000 gives
  // scroll -100, so the copies sit at -100 and 1299.
  GfxDrawImage(static_cast<int>(gRegion5Scroll) % 2798, 400, Bg(4), 1);
  GfxDrawImage(static_cast<int>(gRegion5Scroll + 1399) % 2798, 400, Bg(4), 1);
  gRegion5Scroll = -gCameraX / 30;
  // A dark ground strip covers y 570..720 over the layers.
  GfxDrawRect(0, 570, 1280, 720, GfxMakeColor(34, 30, 15), 1);
}

void DrawRegion6() {
  int32_t f = gStageFrame;
  DrawFullScreen(Bg(0), 0);
  // Half alpha on two of every four frames.
  if (f % 4 < 2) GfxSetBlend(BLEND_ALPHA, 128);  // a flicker
  // Bg(1) is tiled twice, 1280 apart, at a thirtieth of camera speed.
  GfxDrawImage(static_cast<int>(-gCameraX / 30), 70, Bg(1), 1);
  GfxDrawImage(static_cast<int>(1280 - gCameraX / 30), 70, Bg(1), 1);
  GfxSetBlend(BLEND_NONE, 0);
  // Each star moves left 1, 2 or 3 pixels a frame and jumps back to 1300 when its value passes a
  // multiple of 1300. Example: frame 100 puts the first star at x 1200.
  const int32_t stars[8][2] = {
      {f, 100},      {f + 80, 200},       {f + 500, 300},      {2 * f, 170},
      {2 * f + 1600, 400}, {2 * f + 1000, 50}, {3 * f + 2700, 150}, {3 * f + 750, 290},
  };
  for (const auto& star : stars) GfxDrawPoint(1300 - star[0] % 1300, star[1], gColorWhite);
}

}  // namespace

void DrawStageBackground(int32_t region) {
  // An out-of-range region draws nothing and also keeps gRegionCounters in bounds.
  if (region < 0 || region >= REGION_COUNT) return;
  // Counters advance only while their region is drawn, so those animations pause while another
  // region is shown.
  if (region == 2 || region == 3 || region == 4 || region == 7) gRegionCounters[region] += 1;
  switch (region) {
    case 0: DrawRegion0(); break;
    case 1: DrawRegion1(); break;
    case 2: DrawRegion2(); break;
    case 3: DrawCloudRegion(gRegionCounters[3], true); break;
    case 4: DrawRegion4(gRegionCounters[4]); break;
    case 5: DrawRegion5(); break;
    case 6: DrawRegion6(); break;
    case 7: DrawCloudRegion(gRegionCounters[7], false); break;
    default: break;
  }
}

void DrawBlockPieces(int32_t cameraX, int32_t cameraY, int32_t layer) {
  // A count above the capacity is clamped so the loop stays inside gBlockPieces.
  int32_t count = gBlockPieceCount < BLOCK_PIECE_CAPACITY ? gBlockPieceCount : BLOCK_PIECE_CAPACITY;
  for (int32_t i = 0; i < count; ++i) {
    BlockPiece& piece = gBlockPieces[i];
    // A piece naming no animation of the table is not drawn.
    if (piece.anime < 0 || piece.anime >= 256) continue;
    // Frame 0 of an animation carries the layer, frame count, width and height used for every
    // frame.
    const BlockAnimeFrame* frames = gBlockAnimes[piece.anime];
    // The caller draws the three layers with separate calls; each call skips pieces of the other
    // layers.
    if (frames[0].layer != layer) continue;
    if (piece.opacity < 255) GfxSetBlend(BLEND_ALPHA, piece.opacity);
    float sx = piece.posX - cameraX;
    float sy = piece.posY - cameraY;
    // Only frames of duration 0 move on: the timer is never advanced.
    if (piece.animFrame < 0 || piece.animFrame >= 16) piece.animFrame = 0;
    // Example: an animation of two duration-0 frames with the timer at 0 alternates between frames
    // 0 and 1 on every call.
    if (piece.animTimer == frames[piece.animFrame].duration) {
      piece.animFrame += 1;
      piece.animTimer = 0;
    }
    // Wraps past the animation's own frame count or the 16-frame limit of the table.
    if (piece.animFrame >= frames[0].frameCount || piece.animFrame >= 16) piece.animFrame = 0;
    // Example: gDarkness 64 draws these region-1 pieces at 128, 128, 255. Region 6 tints every
    // piece blue.
    if (gRegion == 1 && ((piece.anime >= 10 && piece.anime <= 18) || (piece.anime >= 34 && piece.anime <= 37))) {
      GfxSetBrightness(2 * gDarkness, 2 * gDarkness, 255);
    } else if (gRegion == 6) {
      GfxSetBrightness(128, 192, 255);
    }
    const BlockAnimeFrame& f = frames[piece.animFrame];
    int32_t w = frames[0].width, h = frames[0].height;
    // Culls in unzoomed screen space with 96 pixels of margin left and right, so the test ignores
    // the zoom.
    if (sx - f.offsetX + w > -96.0f && sx - f.offsetX < 1376.0f && sy - f.offsetY + h >= 0.0f &&
        sy - f.offsetY <= 720.0f) {
      float z = gZoom;
      // Exactly 1 takes the unscaled path; any other zoom stretches about the zoom centre, as in
      // DrawRegion0.
      if (z == 1.0f) {
        GfxDrawImage(static_cast<int>(sx) - f.offsetX, static_cast<int>(sy) - f.offsetY, f.image, 1);
      } else {
        int shiftX = static_cast<int>((z - 1.0f) * gZoomCenterX);
        int shiftY = static_cast<int>((z - 1.0f) * gZoomCenterY);
        GfxDrawImageStretched(static_cast<int>(z * (sx - f.offsetX)) - shiftX,
                              static_cast<int>(z * (sy - f.offsetY)) - shiftY,
                              static_cast<int>(z * (sx - f.offsetX) + z * w) - shiftX,
                              static_cast<int>(z * (sy - f.offsetY) + z * h) - shiftY, f.image, 1);
      }
    }
    // Blend and brightness are reset after every piece, so the next piece starts with neither
    // alpha nor tint.
    GfxSetBlend(BLEND_NONE, 0);
    GfxSetBrightness(255, 255, 255);
  }
}

void DrawColliderDebug() {
  // Clamped to the table's capacity, like the piece count.
  int32_t count = gBlockColliderCount < BLOCK_COLLIDER_CAPACITY ? gBlockColliderCount : BLOCK_COLLIDER_CAPACITY;
  for (int32_t i = 0; i < count; ++i) {
    const BlockCollider& c = gBlockColliders[i];
    float left = c.left - gCameraX, top = c.top - gCameraY;
    float right = c.right - gCameraX, bottom = c.bottom - gCameraY;
    // Only colliders that overlap the 1280x720 screen are outlined.
    if (!(left < 1280.0f && right >= 0.0f && top < 720.0f && bottom >= 0.0f)) continue;
    GfxDrawRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right), static_cast<int>(bottom),
                gColorGreen, 0);
    char text[16];
    // Each outline is labelled with its index in the table, which after ReadBlockColCsv's
    // filtering follows the kept order.
    std::snprintf(text, sizeof text, "%d", i);
    GfxDrawText(static_cast<int>(left + 2), static_cast<int>(top), text, gColorGreen, gFonts[1]);
  }
}
