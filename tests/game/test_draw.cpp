// Object drawing on the headless screen: mirroring of the left-facing art,
// layer and slot order, the invulnerable blink, tints, the afterimage ring,
// and the animation step; plus the digit split and the angle conversions.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine_fixture.h"
#include "platform/video_fixture.h"

using engine_test::SetAnim;

namespace {

constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kBlue = 0xFF0000FFu;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

class Draw : public HeadlessVideo {
 protected:
  void SetUp() override {
    HeadlessVideo::SetUp();
    engine_test::ResetEngine();
    std::fill(std::begin(gAfterimages), std::end(gAfterimages), AfterimagePose{});
    Fill(255, 255, 255);
  }
  // 20 x 10: red in the left half, blue in the right.
  int HalfAndHalf() {
    std::vector<uint32_t> px(200);
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 20; ++x) px[y * 20 + x] = x < 10 ? kRed : kBlue;
    return Image(20, 10, px);
  }
  int Solid(uint32_t colour, int w = 20, int h = 10) { return Image(w, h, std::vector<uint32_t>(w * h, colour)); }
  // An enemy in the slot (type 3 + slot, so each has its own art), drawn
  // from animation 0.
  GameObject& Put(int slot, float x, float y, int image, int layer = 0) {
    int type = 3 + slot;
    SetAnim(CAT_ENEMY, type, 0, 20, 10, 5, 0, layer);
    engine_test::Anim(CAT_ENEMY, type, 0).image = image;
    GameObject& o = gObjects[slot];
    o.category = CAT_ENEMY;
    o.type = type;
    o.hp = 5;
    o.layer = layer;
    o.posX = x, o.posY = y;
    o.scale = 1.0;
    o.alpha = 255;
    o.blendMode = BLEND_ALPHA;
    o.brightR = o.brightG = o.brightB = 255;
    if (slot + 1 > gLiveBound) gLiveBound = slot + 1;
    return o;
  }
};

TEST_F(Draw, LeftFacingArtIsMirroredWhenFacingRight) {
  GameObject& o = Put(1, 100, 100, HalfAndHalf());
  engine_test::Anim(CAT_ENEMY, 4, 0).offsetX = 30;
  DrawObject(100, 100, 1);  // facing left: as drawn, offset to the right
  EXPECT_RGB_NEAR(At(125, 100), 255, 0, 0, 0);
  EXPECT_RGB_NEAR(At(135, 100), 0, 0, 255, 0);
  Fill(255, 255, 255);
  o.facing = 1;  // mirrored, offset to the left
  DrawObject(100, 100, 1);
  EXPECT_RGB_NEAR(At(65, 100), 0, 0, 255, 0);
  EXPECT_RGB_NEAR(At(75, 100), 255, 0, 0, 0);
  EXPECT_RGB_NEAR(At(125, 100), 255, 255, 255, 0);
}

// Offsets a crafted table may hold put a frame beyond the int range, far off
// the screen: it is not drawn, and its position is never converted there.
TEST_F(Draw, FramesOffsetBeyondTheIntRangeAreNotDrawn) {
  struct Case {
    int offsetX, offsetY, facing;
  };
  const Case cases[] = {{INT_MAX, 0, 0}, {INT_MIN, 0, 1}, {0, INT_MAX, 0}, {0, INT_MAX, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.offsetX << "," << c.offsetY << " facing " << c.facing);
    GameObject& o = Put(1, 100, 100, Solid(kRed));
    engine_test::Anim(CAT_ENEMY, 4, 0).offsetX = c.offsetX;
    engine_test::Anim(CAT_ENEMY, 4, 0).offsetY = c.offsetY;
    o.facing = c.facing;
    DrawObject(100, 100, 1);
    EXPECT_RGB_NEAR(At(100, 100), 255, 255, 255, 0);
  }
}

TEST_F(Draw, AfterimagesOffsetBeyondTheIntRangeAreNotDrawn) {
  SetAnim(CAT_PLAYER, 0, 0, 20, 10);
  engine_test::Anim(CAT_PLAYER, 0, 0).image = Solid(kRed);
  engine_test::Anim(CAT_PLAYER, 0, 0).offsetX = INT_MIN;
  GameObject& p = gObjects[0];
  p.category = CAT_PLAYER;
  p.hp = 10;
  p.facing = 1;
  p.posX = 400, p.posY = 300;
  gLiveBound = 1;
  gSwordRelease = 1;
  for (int pass = 0; pass < 16; ++pass) DrawObjectLayer(5);
  EXPECT_RGB_NEAR(At(400, 300), 255, 255, 255, 0);
}

TEST_F(Draw, LayersAndSlotOrder) {
  Put(1, 100, 100, Solid(kRed));
  Put(2, 105, 100, Solid(kBlue));
  GameObject& other = Put(3, 300, 300, Solid(kRed));
  other.layer = 1;
  gCameraX = 50, gCameraY = 50;
  DrawObjectLayer(0);
  EXPECT_RGB_NEAR(At(53, 50), 0, 0, 255, 0);  // the later slot covers the earlier
  EXPECT_RGB_NEAR(At(42, 50), 255, 0, 0, 0);
  EXPECT_RGB_NEAR(At(250, 250), 255, 255, 255, 0);  // another layer
  gObjects[2].hp = 0;  // dead objects are not drawn
  Fill(255, 255, 255);
  DrawObjectLayer(0);
  EXPECT_RGB_NEAR(At(53, 50), 255, 0, 0, 0);
}

TEST_F(Draw, InvulnerableObjectsBlinkAtHalfOpacity) {
  struct Case {
    int alpha, lifeFrames, invulnerable;
    int green;  // red art over white: green falls with the opacity
  } cases[] = {{255, 1, 1, 0}, {255, 2, 1, 128}, {255, 3, 1, 128}, {255, 4, 1, 0},
               {255, 2, 0, 0}, {100, 2, 1, 255}, {100, 1, 1, 155}};
  for (const Case& c : cases) {
    Fill(255, 255, 255);
    GameObject& o = Put(1, 100, 100, Solid(kRed));
    o.alpha = c.alpha;
    o.lifeFrames = c.lifeFrames;
    o.invulnerable = c.invulnerable;
    DrawObject(100, 100, 1);
    EXPECT_NEAR(At(100, 100).g, c.green, 2) << c.alpha << " at " << c.lifeFrames;
  }
}

TEST_F(Draw, PlayerTintsByStatusAndTheReleasePulse) {
  SetAnim(CAT_PLAYER, 0, 0, 20, 10);
  engine_test::Anim(CAT_PLAYER, 0, 0).image = Solid(kWhite);
  GameObject& p = gObjects[0];
  p.category = CAT_PLAYER;
  p.hp = 10;
  p.scale = 1.0;
  p.alpha = 255;
  p.blendMode = BLEND_ALPHA;
  p.brightR = 10, p.brightG = 20, p.brightB = 30;
  p.statusTimer[STATUS_PARALYSIS] = 5;
  p.statusTimer[STATUS_POISON] = 5;
  DrawObject(100, 100, 0);
  EXPECT_EQ(p.brightR, 10);  // paralysis wins: only blue goes
  EXPECT_EQ(p.brightG, 20);
  EXPECT_EQ(p.brightB, 0);
  EXPECT_RGB_NEAR(At(100, 100), 10, 20, 0, 1);
  p.statusTimer[STATUS_PARALYSIS] = 0;
  p.statusTimer[STATUS_POISON] = 0;
  p.statusTimer[STATUS_LOWERED] = 5;
  DrawObject(100, 100, 0);
  EXPECT_RGB_NEAR(At(100, 100), 64, 128, 255, 1);
  gSwordRelease = 1;  // the pulse replaces the tint; sin 0 at stage frame 0
  gStageFrame = 0;
  DrawObject(100, 100, 0);
  EXPECT_RGB_NEAR(At(100, 100), 192, 64, 255, 1);
  gPlayerGlow = 1;
  DrawObject(100, 100, 0);
  EXPECT_EQ(gPlayerGlow, 0);
}

TEST_F(Draw, FramesMoveOnAtTheirDurationAndWrapAtTheCount) {
  GameObject& o = Put(1, 100, 100, Solid(kRed));
  AnimFrame* f = gAnimFrames[CAT_ENEMY][4][0];
  f[0].frameCount = 2;
  f[0].duration = 2;
  f[1].duration = 1;
  const int kFrames[] = {0, 0, 1, 0, 0, 1};
  for (int step = 0; step < 6; ++step) {
    DrawObject(100, 100, 1);
    EXPECT_EQ(o.frame, kFrames[step]) << step;
    o.frameTimer += 1;  // the tick's count
  }
  // A frame count of 0 still wraps instead of running out of the table.
  f[0].frameCount = 0;
  f[0].duration = 0;
  o.frame = 0;
  o.frameTimer = 0;
  for (int step = 0; step < 40; ++step) {
    DrawObject(100, 100, 1);
    EXPECT_GE(o.frame, 0);
    EXPECT_LT(o.frame, ANIM_FRAMES);
    o.frameTimer = 0;
  }
  // Past its duration a frame stalls until the animation is set again, and
  // a frame of duration 0 stalls once the tick has counted past 0.
  f[0].frameCount = 2;
  f[0].duration = 2;
  o.frame = 0;
  o.frameTimer = 5;
  DrawObject(100, 100, 1);
  o.frameTimer += 1;
  DrawObject(100, 100, 1);
  EXPECT_EQ(o.frame, 0);
  f[1].duration = 0;
  o.frame = 1;
  o.frameTimer = 1;
  DrawObject(100, 100, 1);
  EXPECT_EQ(o.frame, 1);
}

TEST_F(Draw, EffectsAndDebrisDrawFromTheirOwnRows) {
  SetAnim(CAT_EFFECT, 40, 0, 8, 8);  // graphics 40: a number past 31 is fine here
  engine_test::Anim(CAT_EFFECT, 40, 0).image = Solid(kBlue);
  SpawnEffect(1, 40, 100, 100, 9, 8, 0, -1, 1, 0);
  CountLiveObjects();
  DrawObjectLayer(0);
  EXPECT_RGB_NEAR(At(100, 100), 0, 0, 255, 0);
  // An enemy whose animation number runs past the table draws nothing.
  GameObject& o = Put(2, 300, 300, Solid(kRed));
  o.anim = -1;
  DrawObject(300, 300, 2);
  o.anim = 32;
  DrawObject(300, 300, 2);
  EXPECT_RGB_NEAR(At(300, 300), 255, 255, 255, 0);
}

TEST_F(Draw, TheAfterimageRingFollowsTheReleaseAndThePause) {
  SetAnim(CAT_PLAYER, 0, 0, 20, 10);
  engine_test::Anim(CAT_PLAYER, 0, 0).image = Solid(kWhite);
  GameObject& p = gObjects[0];
  p.category = CAT_PLAYER;
  p.hp = 10;
  p.posX = 400, p.posY = 300;
  gLiveBound = 1;
  DrawObjectLayer(5);  // release off: the ring is emptied
  for (const AfterimagePose& pose : gAfterimages) EXPECT_EQ(pose.x, -1.0f);
  gSwordRelease = 1;
  for (int pass = 0; pass < 4; ++pass) {
    p.posX = 400.0f + pass;
    DrawObjectLayer(5);
  }
  EXPECT_EQ(gAfterimages[0].x, 403.0f);
  EXPECT_EQ(gAfterimages[3].x, 400.0f);
  EXPECT_EQ(gAfterimages[4].x, -1.0f);
  gPauseOpen = 1;
  DrawObjectLayer(5);
  EXPECT_EQ(gAfterimages[0].x, 403.0f);
  EXPECT_EQ(gAfterimages[4].x, -1.0f);
  gPauseOpen = 0;
  gFinisherSequence = 1;  // the finisher draws no ghosts and keeps the ring
  DrawObjectLayer(5);
  EXPECT_EQ(gAfterimages[4].x, -1.0f);
  gFinisherSequence = 0;
  for (int pass = 0; pass < 16; ++pass) DrawObjectLayer(5);
  // Eight ghosts over one another, up to nearly opaque, in the pulse colour.
  Rgb ghost = At(403, 300);
  EXPECT_NEAR(ghost.r, 192, 12);
  EXPECT_NEAR(ghost.g, 64, 30);
  EXPECT_EQ(ghost.b, 255);
  gScene = SCENE_TITLE;  // other scenes draw no ghosts
  gSwordRelease = 0;
  DrawObjectLayer(5);
  EXPECT_EQ(gAfterimages[0].x, 403.0f);
}

TEST(DrawMath, DigitsOfANumber) {
  EXPECT_EQ(GetTopDigitIndex(4070), 3);
  EXPECT_EQ(GetTopDigitIndex(7), 0);
  EXPECT_EQ(GetTopDigitIndex(0), 0);
  EXPECT_EQ(GetTopDigitIndex(99999999), 7);
  const int kDigits[] = {0, 7, 0, 4, 16, 16, 16, 16};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(GetDigit(4070, i), kDigits[i]) << i;
  EXPECT_EQ(gDigits[8], 3);
  // Numbers no digit set can show are clamped: no digit outside 0..9 or 16.
  for (int n : {-5, -123456, 2000000000}) {
    for (int i = 0; i < 8; ++i) {
      int d = GetDigit(n, i);
      EXPECT_TRUE((d >= 0 && d <= 9) || d == 16) << n << " digit " << i;
    }
  }
  EXPECT_EQ(GetDigit(-5, 0), 0);
}

TEST(DrawMath, AngleConversionsUseTheFloatPi) {
  const double pi = 3.141592653589793;
  EXPECT_EQ(RadiansToDegrees(-0.5), 331);
  EXPECT_EQ(RadiansToDegrees(-pi / 2), 270);
  EXPECT_EQ(RadiansToDegrees(pi), 179);
  EXPECT_EQ(RadiansToDegrees(pi / 2), 89);
  EXPECT_EQ(RadiansToDegrees(0.0), 0);
  EXPECT_NEAR(DegreesToDrawAngle(0), pi, 1e-6);
  EXPECT_NEAR(DegreesToDrawAngle(180), 0.0, 1e-6);
  EXPECT_NEAR(DegreesToDrawAngle(-90), 1.5 * pi, 1e-6);
  EXPECT_NEAR(DegreesToDrawAngle(450), pi / 2, 1e-6);
  for (int d = -720; d <= 720; d += 45) {
    double a = DegreesToDrawAngle(d);
    EXPECT_GE(a, 0.0) << d;
    EXPECT_LT(a, 6.2831854820251465) << d;
  }
}

}  // namespace
