// The stage scenery on the headless screen: a block's pieces (layers,
// culling, the duration-0 animation, opacity, region tints, zoom), the region
// backgrounds, and a whole block loaded from a small content folder and drawn
// with its backgrounds and pieces.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "core_fixture.h"
#include "engine_fixture.h"
#include "platform/video_fixture.h"

namespace {

constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr uint32_t kBlue = 0xFF0000FFu;

class Scenery : public HeadlessVideo {
 protected:
  void SetUp() override {
    HeadlessVideo::SetUp();
    engine_test::ResetEngine();
    std::memset(gBlockAnimes, 0, sizeof gBlockAnimes);
    gRegion = 2;
    Fill(255, 255, 255);
  }
  int Solid(uint32_t colour, int w = 20, int h = 20) {
    return Image(w, h, std::vector<uint32_t>(size_t(w) * h, colour));
  }
  // Animation a: one frame per image, each of the given duration.
  void Anime(int a, std::initializer_list<int> images, int duration = 0, int layer = 0) {
    int f = 0;
    for (int image : images) {
      BlockAnimeFrame& frame = gBlockAnimes[a][f++];
      frame.image = image;
      frame.duration = duration;
      GfxGetImageSize(image, &frame.width, &frame.height);
    }
    gBlockAnimes[a][0].frameCount = f;
    gBlockAnimes[a][0].layer = layer;
  }
  BlockPiece& Piece(float x, float y, int anime) {
    BlockPiece& p = gBlockPieces[gBlockPieceCount++];
    p = BlockPiece{x, y, anime, 255, 0, 0};
    return p;
  }
};

TEST_F(Scenery, PiecesDrawByLayerAtTheirWorldPosition) {
  Anime(1, {Solid(kRed)}, 0, 0);
  Anime(2, {Solid(kBlue)}, 0, 2);
  Piece(1100, 600, 1);
  Piece(1200, 600, 2);
  Piece(1000, 600, 300);  // no such animation: skipped
  DrawBlockPieces(1000, 500, 0);
  EXPECT_RGB_NEAR(At(105, 105), 255, 0, 0, 0);
  EXPECT_RGB_NEAR(At(205, 105), 255, 255, 255, 0);
  DrawBlockPieces(1000, 500, 2);
  EXPECT_RGB_NEAR(At(205, 105), 0, 0, 255, 0);
  EXPECT_RGB_NEAR(At(5, 105), 255, 255, 255, 0);
}

TEST_F(Scenery, OnlyDurationZeroFramesMoveOn) {
  Anime(1, {Solid(kRed), Solid(kBlue)}, 0);
  Anime(2, {Solid(kRed), Solid(kBlue)}, 5);
  BlockPiece& alternating = Piece(100, 100, 1);
  BlockPiece& still = Piece(300, 100, 2);
  const int kFrames[] = {1, 0, 1, 0};
  for (int call : {0, 1, 2, 3}) {
    DrawBlockPieces(0, 0, 0);
    EXPECT_EQ(alternating.animFrame, kFrames[call]) << call;
    EXPECT_EQ(still.animFrame, 0) << call;
  }
  alternating.animFrame = 99;  // out of the table: back to 0 before use
  DrawBlockPieces(0, 0, 0);
  EXPECT_LT(alternating.animFrame, 16);
}

TEST_F(Scenery, CullingMarginsAroundTheView) {
  Anime(1, {Solid(kRed, 20, 20)});
  struct Case {
    float x, y;
    bool drawn;
  } cases[] = {
      {-116, 100, false}, {-115, 100, true}, {1375, 100, true}, {1376, 100, false},
      {100, -20, true},   {100, -21, false}, {100, 720, true},  {100, 721, false},
  };
  for (const Case& c : cases) {
    gBlockPieceCount = 0;
    Piece(c.x, c.y, 1);
    // Drawing or culling, every piece is followed by blend off and white.
    GfxSetBlend(BLEND_ALPHA, 10);
    DrawBlockPieces(0, 0, 0);
    EXPECT_EQ(gBlockPieces[0].animFrame, 0);
    if (c.drawn && c.x >= 0 && c.x < 1270 && c.y >= 0 && c.y < 710) {
      SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
      EXPECT_RGB_NEAR(At(int(c.x) + 5, int(c.y) + 5), 255, 0, 0, 0);
    }
  }
  // The platform records what was drawn only as pixels; a piece straddling
  // the left margin shows its right part.
  Fill(255, 255, 255);
  gBlockPieceCount = 0;
  Piece(-15, 300, 1);
  DrawBlockPieces(0, 0, 0);
  EXPECT_RGB_NEAR(At(2, 305), 255, 0, 0, 0);
}

TEST_F(Scenery, OpacityTintsAndZoom) {
  Anime(12, {Solid(0xFFFFFFFFu)});
  Anime(20, {Solid(0xFFFFFFFFu)});
  Fill(0, 0, 0);
  gRegion = 1;
  gDarkness = 64;
  Piece(100, 100, 12);  // a tinted animation in region 1: half red and green
  Piece(200, 100, 20);  // others untinted
  BlockPiece& faint = Piece(300, 100, 20);
  faint.opacity = 128;
  DrawBlockPieces(0, 0, 0);
  EXPECT_RGB_NEAR(At(105, 105), 128, 128, 255, 1);
  EXPECT_RGB_NEAR(At(205, 105), 255, 255, 255, 0);
  EXPECT_RGB_NEAR(At(305, 105), 128, 128, 128, 2);
  gRegion = 6;
  DrawBlockPieces(0, 0, 0);
  EXPECT_RGB_NEAR(At(205, 105), 128, 192, 255, 1);

  // Zoom 2 about (0, 0): the piece at 100..120 covers 200..240.
  Fill(0, 0, 0);
  gRegion = 2;
  gZoom = 2.0f;
  gBlockPieceCount = 0;
  Piece(100, 100, 20);
  DrawBlockPieces(0, 0, 0);
  EXPECT_RGB_NEAR(At(235, 235), 255, 255, 255, 0);
  EXPECT_RGB_NEAR(At(195, 195), 0, 0, 0, 0);
}

TEST_F(Scenery, RegionBackgroundsAtKnownPlaces) {
  for (int i = 0; i < 8; ++i) gRegionBackgrounds[i] = -1;
  gRegionBackgrounds[0] = Solid(kRed, 64, 36);
  gRegionBackgrounds[1] = Solid(kGreen, 100, 50);
  gRegionBackgrounds[2] = Solid(kBlue, 100, 50);
  gRegionBackgrounds[3] = Solid(kGreen, 100, 50);
  gRegionBackgrounds[4] = Solid(kBlue, 100, 50);

  gCameraY = 0;
  DrawStageBackground(5);  // region 5: bg0 full screen and the ground band
  EXPECT_RGB_NEAR(At(640, 100), 255, 0, 0, 0);
  EXPECT_RGB_NEAR(At(640, 700), 34, 30, 15, 0);

  gCameraX = 300;  // region 2: bg2 copies at 600k - cx / 2, lifted below -160
  DrawStageBackground(2);
  EXPECT_RGB_NEAR(At(455, 10), 0, 0, 255, 0);  // k = 1: x 450
  EXPECT_RGB_NEAR(At(445, 10), 255, 32, 0, 0);  // bg0 under an additive bg1 copy

  // Region 0 on stage frame 0: the clouds restart (bg2 stretched from x
  // 1079 and plain at (379, 80), bg1 at (279, -40)); bg3 rows at y 200, 170,
  // 140 and bg4 at y 450 scroll with the camera.
  gStageFrame = 0;
  gCameraX = 0;
  DrawStageBackground(0);
  EXPECT_RGB_NEAR(At(1100, 100), 0, 0, 255, 0);
  EXPECT_RGB_NEAR(At(1100, 300), 255, 0, 0, 0);
  EXPECT_RGB_NEAR(At(400, 100), 0, 0, 255, 0);
  EXPECT_RGB_NEAR(At(300, 5), 0, 255, 0, 0);
  EXPECT_RGB_NEAR(At(50, 245), 0, 255, 0, 0);
  EXPECT_RGB_NEAR(At(650, 460), 0, 0, 255, 0);
  EXPECT_RGB_NEAR(At(640, 400), 255, 0, 0, 0);
  gCameraX = 150;  // bg3 at x -100 (k = 0) and bg4 wraps only below -349
  gStageFrame = 1;
  DrawStageBackground(0);
  EXPECT_RGB_NEAR(At(50, 245), 255, 0, 0, 0);
  EXPECT_RGB_NEAR(At(310, 215), 0, 255, 0, 0);  // bg3 k = 1 at (300, 170)

  DrawStageBackground(8);  // no such region: nothing
  DrawStageBackground(-1);
  for (int& image : gRegionBackgrounds) image = -1;
}

// A block read from a small content folder: tables, background and pieces.
TEST_F(Scenery, ABlockFromContentFilesIsDrawnWithItsScenery) {
  core_test::TempDir dir;
  const std::string sky = core_test::MakePng(32, 32, 0x3060C0FFu);   // blue sky
  const std::string rock = core_test::MakePng(64, 32, 0x806040FFu);  // brown piece
  const std::string leaf = core_test::MakePng(16, 16, 0x20A020FFu);  // green, in front
  for (int i = 0; i < 8; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "img/bg/bg05_%02d.png", i);
    dir.Write(name, sky);
  }
  dir.Write("img/block/BlockAnime.csv", "h\nh\n0,0,0,0,0\n/\n0,0,0,0,2\n");
  dir.Write("img/block/Block00_00.png", rock);
  dir.Write("img/block/Block01_00.png", leaf);
  dir.Write("img/script_block/Block28Pos.csv", "h\nh\nh\n400,1200,0\n600,1200,1\n9000,1200,0\n");
  dir.Write("img/script_block/Block28Col.csv", "h\nh\nh\n0,1600,0\n");
  dir.Write("img/script_block/Block28Ene.csv", "h\nh\nh\n");
  core_test::ScopedChdir in(dir.path());

  ReadBlockAnimeCsv();
  for (int a = 0; a < 2; ++a) {
    char name[64];
    std::snprintf(name, sizeof name, "img/block/Block%02d_00.png", a);
    BlockAnimeFrame& f = gBlockAnimes[a][0];
    f.image = GfxLoadImage(name);
    GfxGetImageSize(f.image, &f.width, &f.height);
  }
  gLoadedRegion = -999;
  gBlock = 28;
  gRegion = 5;
  LoadBlock(ENTRY_LEFT);
  ASSERT_GT(gRegionBackgrounds[0], 0);
  EXPECT_EQ(gLoadedRegion, 5);
  EXPECT_EQ(gBlockPieceCount, 3);
  EXPECT_EQ(gBlockColliderCount, 1);
  EXPECT_EQ(gCameraX, 256.0f);
  EXPECT_EQ(gCameraY, 1056.0f);

  gStageFrame = 1;
  int cx = static_cast<int>(gCameraX), cy = static_cast<int>(gCameraY);
  DrawStageBackground(gRegion);
  DrawBlockPieces(cx, cy, 0);
  DrawBlockPieces(cx, cy, 1);
  DrawObjectLayer(0);
  DrawBlockPieces(cx, cy, 2);
  EXPECT_RGB_NEAR(At(10, 10), 0x30, 0x60, 0xC0, 0);     // the sky
  EXPECT_RGB_NEAR(At(10, 600), 34, 30, 15, 0);          // the ground band
  EXPECT_RGB_NEAR(At(144 + 60, 144 + 20), 0x80, 0x60, 0x40, 0);  // the rock at (400 - 256, 1200 - 1056)
  EXPECT_RGB_NEAR(At(344 + 8, 144 + 8), 0x20, 0xA0, 0x20, 0);   // the leaf, in front
  for (int& image : gRegionBackgrounds) image = -1;
  gLoadedRegion = -999;
}

}  // namespace

namespace {

// A block of the demo content (block 1 of region 1, entered from the left),
// drawn with its backgrounds and its pieces behind the objects.
class DemoBlock : public Scenery {
 protected:
  void SetUp() override {
    Scenery::SetUp();
    content_ = std::string(LANTERNS_BUILD_DIR) + "/content";
    if (!std::filesystem::exists(content_ + "/img/block/BlockAnime.csv")) GTEST_SKIP() << "no demo content built";
  }
  void LoadAndDraw(int block, int region, int side) {
    core_test::ScopedChdir in(content_);
    ReadBlockAnimeCsv();
    for (int a = 0; a < 256; ++a) {
      for (int f = 0; f < gBlockAnimes[a][0].frameCount && f < 16; ++f) {
        char name[64];
        std::snprintf(name, sizeof name, "img/block/Block%02d_%02d.png", a, f);
        BlockAnimeFrame& frame = gBlockAnimes[a][f];
        frame.image = GfxLoadImage(name);
        GfxGetImageSize(frame.image, &frame.width, &frame.height);
      }
    }
    gLoadedRegion = -999;
    gBlock = block;
    gRegion = region;
    LoadBlock(side);
    gStageFrame = 1;
    Fill(234, 234, 234);
    int cx = static_cast<int>(gCameraX), cy = static_cast<int>(gCameraY);
    DrawStageBackground(gRegion);
    DrawBlockPieces(cx, cy, 0);
    DrawBlockPieces(cx, cy, 1);
  }
  void TearDown() override {
    for (int& image : gRegionBackgrounds) image = -1;
    gLoadedRegion = -999;
    Scenery::TearDown();
  }
  std::string content_;
};

TEST_F(DemoBlock, Block1FromTheLeft) {
  LoadAndDraw(1, 1, ENTRY_LEFT);
  // Block 1's floor (grass-topped tiles) at y 893 of the world, 557 on screen.
  EXPECT_RGB_NEAR(At(60, 565), 70, 170, 60, 0);
  EXPECT_RGB_NEAR(At(1000, 565), 70, 170, 60, 0);
  // Region 1's sky: a gradient from (40, 60, 120) down to half that.
  EXPECT_RGB_NEAR(At(640, 400), 28, 43, 86, 2);
  // The tree piece: a green crown over the sky, and its trunk.
  EXPECT_RGB_NEAR(At(1120, 350), 46, 129, 61, 4);
  Rgb trunk = At(1120, 540);

  // Pieces stay put in the world: 100 px more camera moves them 100 px left.
  gCameraX += 100;
  Fill(234, 234, 234);
  DrawStageBackground(gRegion);
  DrawBlockPieces(static_cast<int>(gCameraX), static_cast<int>(gCameraY), 0);
  DrawBlockPieces(static_cast<int>(gCameraX), static_cast<int>(gCameraY), 1);
  EXPECT_RGB_NEAR(At(1020, 540), trunk.r, trunk.g, trunk.b, 0);
  EXPECT_RGB_NEAR(At(1020, 350), 46, 129, 61, 4);
}

}  // namespace
