// The animated backdrop of each boss arena, drawn by the stage during a
// fight: pictures that open out, drop in and bob, and effects it spawns.
#include "stage/stage.h"

// Frames since the arena's first stage frame. It holds still while paused or frozen.
int32_t gBackdropFrame;

namespace {

int32_t Bd(int32_t i) { return gBossBackdropImages[i]; }

// Spawns wait while the world is frozen or paused, like the counter.
bool CanSpawn() { return gFreeze == 0 && gPauseOpen == 0; }

void Spawn(float x, float y, int32_t kind, int32_t param = 0, int32_t param2 = 0) {
  if (CanSpawn()) SpawnEffect(1, 0, x, y, kind, 0, param, -1, 1, param2);
}

// Both take any integer degree, negative or past 360.
float SinDeg(int32_t d) { return gSinTable[((d % 360) + 360) % 360]; }
float CosDeg(int32_t d) { return gCosTable[((d % 360) + 360) % 360]; }

// Scales in over five frames from its start, then stays whole.
double GrowScale(int32_t b, int32_t start) { return b - start < 5 ? 0.2 * (b - start) : 1.0; }

void DrawImageAndMirror(int32_t x, int32_t y, int32_t mx, int32_t image) {
  GfxDrawImage(x, y, image, 1);
  // The mirrored copy sits at mx on the same row.
  GfxDrawImageMirrored(mx, 0 + y, image, 1);
}

// The layers open in turn. Image 2 opens from the centre over frames 0..9 and image 3 over 10..19.
// Image 0 drops from -100 to rest over 20..29, and image 1 slides 100 px in from both edges over
// 30..39.
void DrawArena5(int32_t b) {
  if (b >= 20) GfxDrawImage(70, b < 30 ? 10 * b - 300 : 0, Bd(0), 1);
  if (b >= 30 && b < 40) {
    DrawImageAndMirror(10 * b - 400, 0, 1584 - 10 * b, Bd(1));
  } else if (b >= 40) {
    DrawImageAndMirror(0, 0, 1184, Bd(1));
  }
  if (b < 10) {
    // At b = 4 each half shows 200 px. The left half is placed at 547 and taken from source x 307,
    // and the mirrored half at 533.
    GfxDrawImagePart(747 - 50 * b, 0, 507 - 50 * b, 0, 50 * b, 72, Bd(2), 1, 0);
    GfxDrawImagePart(533, 0, 507 - 50 * b, 0, 50 * b, 72, Bd(2), 1, 1);
  } else {
    DrawImageAndMirror(240, 0, 533, Bd(2));
  }
  if (b >= 10 && b < 20) {
    GfxDrawImagePart(878 - 50 * b, 0, 878 - 50 * b, 0, 50 * (b - 10), 123, Bd(3), 1, 0);
    GfxDrawImagePart(902, 0, 878 - 50 * b, 0, 50 * (b - 10), 123, Bd(3), 1, 1);
  } else if (b >= 20) {
    DrawImageAndMirror(0, 0, 902, Bd(3));
  }
}

struct Ornament {
  int32_t start;
  int32_t image;  // backdrop index
  int32_t x, y;
  double angle;
  int32_t shineX;  // where its shine appears (the last one stands apart)
};
// Each ornament grows in over five frames from its start frame and spawns its shine on that first
// frame only.
const Ornament kArena6Ornaments[] = {
    {20, 2, 674, 73, -0.4, 674}, {30, 2, 410, 40, 0.0, 410},  {30, 2, 914, 40, 0.4, 914},
    {40, 2, 148, 81, 0.3, 148},  {40, 2, 1166, 55, 0.6, 1166}, {60, 3, 273, 56, 0.3, 273},
    {60, 3, 548, 55, 0.0, 548},  {60, 3, 794, 65, 1.0, 794},   {60, 3, 1037, 28, 1.5, 1097},
};

void DrawArena6(int32_t b, float cx, float cy) {
  if (b < 20) {
    // Image 1 opens from both edges at 32 px a frame. At b = 19 the gap is 608..672, and from 20
    // the whole image is drawn.
    GfxDrawImagePart(0, 0, 0, 0, 32 * b, 200, Bd(1), 1, 0);
    GfxDrawImagePart((40 - b) * 32, 0, (40 - b) * 32, 0, 32 * b, 200, Bd(1), 1, 0);
  } else {
    GfxDrawImage(0, 0, Bd(1), 1);
  }
  for (const Ornament& o : kArena6Ornaments) {
    if (b < o.start) continue;
    if (b == o.start) Spawn(cx + o.shineX, cy + o.y, FX_SHINE);
    GfxDrawImageRotated(o.x, o.y, GrowScale(b, o.start), o.angle, Bd(o.image), 1, 0);
  }
  if (b >= 70) {
    // From frame 70 the two side columns appear. Each frame after that, three puffs spawn at each
    // of x 34 and 1246, 20 px above the columns' y.
    int32_t y = b <= 99 ? 2629 - 30 * b : 0;
    GfxSetBlend(BLEND_ADD, 255);
    GfxDrawImageStretched(0, y, 68, 529, Bd(0), 1);
    GfxDrawImageStretched(1280, y, 1212, 529, Bd(0), 1);
    for (float x : {cx + 34, cx + 1246}) {
      for (int i = 0; i < 3; ++i) Spawn(x, cy + 2609 - 30 * b, FX_PUFF);
    }
    GfxSetBlend(BLEND_NONE, 0);
  }
}

// Arena 8 draws nothing itself; it only spawns effects. There are columns at 0 and 30, a scene at
// 70, then a pair moving 20 px further out on every even frame from 72 to 112, 21 pairs in all.
void SpawnArena8(int32_t b, float cx, float cy) {
  if (b == 0) {
    Spawn(cx + 32, cy + 529, FX_BACKDROP_COLUMNS_A);
    Spawn(cx + 1248, cy + 529, FX_BACKDROP_COLUMNS_A);
  }
  if (b == 30) {
    Spawn(cx, cy + 32, FX_BACKDROP_COLUMNS_B, 1);
    Spawn(cx + 1280, cy + 32, FX_BACKDROP_COLUMNS_B, 0);
  }
  if (b == 70) Spawn(cx + 640, cy - 32, FX_BACKDROP_SCENE);
  if (b >= 72 && b <= 112 && b % 2 == 0) {
    Spawn(cx + 680 + 20 * (b - 72), cy - 32, FX_BACKDROP_SCENE);
    Spawn(cx + 600 - 20 * (b - 72), cy - 32, FX_BACKDROP_SCENE);
  }
}

// One copy of the arena-9 bobbing picture: drops in, bobs, rests.
int32_t Arena9CopyY(int32_t b, int32_t start) {
  // The copy drops from -160 to -70 at 10 px a frame. For the next 20 frames it bobs up to 20 px
  // above -60, 9 degrees a frame over half a sine, then rests at -60.
  int32_t k = b - start;
  if (k < 10) return -160 + 10 * k;
  if (k < 30) return -60 - static_cast<int32_t>(20 * SinDeg(9 * (k - 10)));
  return -60;
}

void DrawArena9(int32_t b) {
  // Three rows slide in from the sides, one after the other.
  const int32_t rowY[3] = {330, 130, -70};
  for (int32_t r = 0; r < 3; ++r) {
    int32_t start = 10 * r;
    if (b < start) continue;
    if (b < start + 10) {
      // Row r starts at frame 10r. The image slides in from x 1320 to 1230 while its mirror comes
      // from -174 to -84, then they rest at 1220 and -74.
      DrawImageAndMirror(10 * (132 + start - b), rowY[r], 10 * b - 174 - 10 * start, Bd(0));
    } else {
      DrawImageAndMirror(1220, rowY[r], -74, Bd(0));
    }
  }
  int w = 0, h = 0;
  // The image's width places three copies side by side, each flanking copy overlapping the centre
  // one by 3 px. The centre copy drops in at 30 and the flanking pair at 40.
  GfxGetImageSize(Bd(1), &w, &h);
  if (b >= 30) GfxDrawImage(640 - w / 2, Arena9CopyY(b, 30), Bd(1), 1);
  if (b >= 40) {
    GfxDrawImage(643 - w / 2 - w, Arena9CopyY(b, 40), Bd(1), 1);
    GfxDrawImage(637 + w / 2, Arena9CopyY(b, 40), Bd(1), 1);
  }
}

void SpawnArena10(int32_t b, float cx, float cy) {
  // Every 8 frames a glint spawns near each top corner of the view.
  if (b % 8 != 0) return;
  Spawn(cx + 32, cy - 32, FX_BACKDROP_GLINT);
  Spawn(cx + 1250, cy - 32, FX_BACKDROP_GLINT);
}

void DrawArena11(int32_t b, float cx, float cy) {
  if (b < 60) {
    // A small copy at 0.4 scale is added every 5 frames, 128 px apart from x 64.
    for (int32_t i = 0; i < b / 5; ++i) GfxDrawImageRotated(64 + 128 * i, 80, 0.4, 0.0, Bd(0), 1, 0);
    // Large copies from the middle outwards, a pair every two frames.
    for (int32_t k = 0; k <= 5; ++k) {
      int32_t start = 40 + 2 * k;
      if (b < start) continue;
      int32_t xs[2] = {640 - 128 * k, 640 + 128 * k};
      for (int32_t j = 0; j < (k == 0 ? 1 : 2); ++j) {
        if (b == start) Spawn(cx + xs[j], cy + 50, FX_SHINE);
        GfxDrawImageRotated(xs[j], 50, GrowScale(b, start), 0.0, Bd(0), 1, 0);
      }
    }
    return;
  }
  // After frame 60 the small row flips its mirroring every 30 frames and bobs with |cos|, 30
  // frames a cycle. The large row bobs with |sin|, 60 frames a cycle, both by up to 30 px.
  int32_t mirrored = ((b - 60) / 30) % 2;
  int32_t smallY = 50 + static_cast<int32_t>(30 * std::abs(CosDeg(6 * (b - 60))));
  int32_t largeY = 50 + static_cast<int32_t>(30 * std::abs(SinDeg(3 * b - 180)));
  for (int32_t k = 0; k <= 10; ++k) GfxDrawImageRotated(64 + 128 * k, smallY, 0.4, 0.0, Bd(0), 1, mirrored);
  for (int32_t k = 0; k <= 10; ++k) GfxDrawImageRotated(128 * k, largeY, 1.0, 0.0, Bd(0), 1, 0);
  // Every 30 frames a swirl spawns at each side, within SysRandom(64) of the edge.
  if (b % 30 == 0 && CanSpawn()) {
    SpawnEffect(1, 0, cx + SysRandom(64), cy, FX_SWIRL, 0, 0, -1, 1, 0);
    SpawnEffect(1, 0, cx + 1280 - SysRandom(64), cy, FX_SWIRL, 0, 0, -1, 1, 0);
  }
}

void SpawnArena21Particle(float cx, float cy, int32_t a, int32_t r) {
  Spawn(cx + 640 + r * CosDeg(a), cy - 50 + r * SinDeg(a), FX_BACKDROP_PARTICLE_129, 0, a);
}

void DrawArena21(int32_t b, float cx, float cy) {
  // Once the final battle has moved past stage 0, only the still image 1 is drawn.
  if (gFinalBattleStage != 0) {
    GfxDrawImageRotated(640, 390, 1.0, 0.0, Bd(1), 1, 0);
    return;
  }
  // It grows in trembling, then pulses with an added copy.
  int32_t x = b <= 100 ? 638 + b % 5 : 640;
  // Up to frame 100 the scale grows 0.01 a frame while x jitters over 638..642 and y over
  // -52..-48, following b mod 5.
  int32_t y = b <= 100 ? (3 * b) % 5 - 52 : -50;
  double scale = b <= 100 ? 0.01 * b : 1.0;
  GfxDrawImageRotated(x, y, scale, 0.0, Bd(0), 1, 0);
  // The added copy's alpha swings between 128 and 256, one cycle per 360 frames.
  GfxSetBlend(BLEND_ADD, static_cast<int>(192 + 64 * SinDeg(b)));
  GfxDrawImageRotated(x, y, scale, 0.0, Bd(0), 1, 0);
  GfxSetBlend(BLEND_NONE, 0);
  if (b < 101 || !CanSpawn()) return;
  // Every 45 frames, two particles spawn 200 or more px from a point 640 px over and 50 px above
  // the view's corner. One is at 10 degrees or more and one at 170 or less, each carrying its
  // angle.
  if (b % 45 == 10) {
    int32_t r = 200 + SysRandom(30);
    int32_t a = 10 + SysRandom(40);
    SpawnArena21Particle(cx, cy, a, r);
  }
  if (b % 45 == 0) {
    int32_t r = 200 + SysRandom(30);
    int32_t a = 170 - SysRandom(40);
    SpawnArena21Particle(cx, cy, a, r);
  }
  if (b % 15 == 0) {
    // Every 15 frames a pair of particles enters from outside both sides, headed 0 and 180
    // degrees. Their height steps by 150 modulo 550: 0, 150, 300, 450, 50 and so on.
    float py = cy + (10 * b) % 550;
    Spawn(cx - 50, py, FX_BACKDROP_PARTICLE_130, 0, 0);
    Spawn(cx + 1330, py, FX_BACKDROP_PARTICLE_130, 0, 180);
  }
}

}  // namespace

void DrawBossBackdrop() {
  if (gStageFrame == 1) gBackdropFrame = 0;
  int32_t b = gBackdropFrame;
  float cx = gCameraX, cy = gCameraY;
  // Blocks without a backdrop return before the counter is advanced.
  switch (gBlock) {
    case 5: DrawArena5(b); break;
    case 6: DrawArena6(b, cx, cy); break;
    case 8: SpawnArena8(b, cx, cy); break;
    case 9: DrawArena9(b); break;
    case 10: SpawnArena10(b, cx, cy); break;
    case 11: DrawArena11(b, cx, cy); break;
    case 21: DrawArena21(b, cx, cy); break;
    default: return;
  }
  if (gPauseOpen == 0 && gFreeze == 0) gBackdropFrame += 1;
}
