// The drawing contract: invalid handles, blend and brightness clamping, the
// four blend modes, clipping, mirrored, stretched, part and rotated draws,
// primitives, PNG images and the text overlay.
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "video_fixture.h"

namespace {

// Colours are ARGB with alpha in the top byte. All three are fully opaque.
constexpr uint32_t kRed = 0xFFFF0000u, kBlue = 0xFF0000FFu, kWhite = 0xFFFFFFFFu;

TEST_F(HeadlessVideo, InvalidHandlesAreSilentNoOps) {
  Fill(10, 20, 30);
  std::vector<uint32_t> before = Screen();
  // A handle that was valid and then deleted must act like one that never existed.
  int deleted = Image(2, 2, {kWhite, kWhite, kWhite, kWhite});
  ASSERT_EQ(GfxDeleteImage(deleted), 0);
  for (int h : {0, -1, 4711, deleted}) {
    GfxDrawImage(0, 0, h, 1);
    GfxDrawImageMirrored(0, 0, h, 1);
    GfxDrawImageStretched(0, 0, 100, 100, h, 0);
    GfxDrawImagePart(0, 0, 0, 0, 10, 10, h, 1, 1);
    GfxDrawImageRotated(50, 50, 2.0, 1.0, h, 1, 0);
    EXPECT_EQ(GfxDeleteImage(h), -1) << h;
    EXPECT_EQ(GfxPlayImageMovie(h), -1) << h;
    // w and hh start at 7, so the checks prove that GfxGetImageSize writes 0 for a bad handle
    // instead of leaving them alone.
    int w = 7, hh = 7;
    GfxGetImageSize(h, &w, &hh);
    EXPECT_EQ(w, 0) << h;
    EXPECT_EQ(hh, 0) << h;
  }
  EXPECT_EQ(Screen(), before);
  EXPECT_EQ(GfxLoadImage("no/such/file.png"), -1);
}

TEST_F(HeadlessVideo, BlendValueAndBrightnessAreClamped) {
  int white = Image(4, 4, std::vector<uint32_t>(16, kWhite));
  struct Case {
    int alpha;
    int expected;
  } cases[] = {{-28, 0}, {0, 0}, {128, 128}, {255, 255}, {300, 255}};
  for (const Case& c : cases) {
    Fill(0, 0, 0);
    GfxSetBlend(BLEND_ALPHA, c.alpha);
    GfxDrawImage(10, 10, white, 1);
    // Each case also checks the rectangle path, which must clamp the same way as the image path.
    GfxDrawRect(20, 10, 24, 14, GfxMakeColor(255, 255, 255), 1);
    {
      SCOPED_TRACE(::testing::Message() << "image, alpha " << c.alpha);
      EXPECT_RGB_NEAR(At(11, 11), c.expected, c.expected, c.expected, 1);
    }
    {
      SCOPED_TRACE(::testing::Message() << "rect, alpha " << c.alpha);
      EXPECT_RGB_NEAR(At(21, 11), c.expected, c.expected, c.expected, 1);
    }
  }
  Fill(0, 0, 0);
  // Each brightness channel is clamped to 0..255, so white modulated by (300, -5, 128) becomes
  // (255, 0, 128). Points are modulated too.
  GfxSetBrightness(300, -5, 128);
  GfxDrawImage(10, 10, white, 1);
  GfxDrawPoint(30, 30, GfxMakeColor(255, 255, 255));
  EXPECT_RGB_NEAR(At(11, 11), 255, 0, 128, 1);
  EXPECT_RGB_NEAR(At(30, 30), 255, 0, 128, 1);
  // GfxMakeColor clamps its channels as well and returns 0xRRGGBB with no alpha: 300 gives FF, -1
  // gives 00, 0x12 stays.
  EXPECT_EQ(GfxMakeColor(300, -1, 0x12), 0xFF0012u);
}

TEST_F(HeadlessVideo, AdditiveAndSubtractiveBlending) {
  // Traced against the (200, 100, 50) fill. ADD 255: 200+50, 100+120, 50+20. ADD 128 scales the
  // source to about (25, 60, 10): 225, 160, 60. SUB 255: 150, 100-120 clamped to 0, 30. SUB 128:
  // 175, 40, 40. -3 clamps to 0 and leaves the fill unchanged.
  int image = Image(4, 4, std::vector<uint32_t>(16, 0xFF327814u));  // (50, 120, 20)
  struct Case {
    int mode, value;
    Rgb expected;
  } cases[] = {
      {BLEND_ADD, 255, {250, 220, 70}},
      {BLEND_ADD, 128, {225, 160, 60}},
      {BLEND_SUB, 255, {150, 0, 30}},
      {BLEND_SUB, 128, {175, 40, 40}},
      {BLEND_SUB, -3, {200, 100, 50}},
  };
  for (const Case& c : cases) {
    Fill(200, 100, 50);
    GfxSetBlend(c.mode, c.value);
    GfxDrawImage(100, 100, image, 1);
    GfxDrawRect(200, 100, 204, 104, GfxMakeColor(50, 120, 20), 1);
    // The rotated draw is centred on (302, 102), so the probe at x 302 hits it whatever the angle.
    // All three draw paths must blend alike.
    GfxDrawImageRotated(302, 102, 1.0, 0.5, image, 1, 0);
    for (int x : {101, 201, 302}) {
      {
      SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " value " << c.value << " x " << x);
      EXPECT_RGB_NEAR(At(x, 102), c.expected.r, c.expected.g, c.expected.b, 1);
    }
    }
    // Outside the drawn shapes the picture is untouched.
    EXPECT_RGB_NEAR(At(99, 99), 200, 100, 50, 0);
    // (150, 102) lies between the image and the rectangle.
    EXPECT_RGB_NEAR(At(150, 102), 200, 100, 50, 0);
  }
}

TEST_F(HeadlessVideo, SubtractionStaysInsideTheClip) {
  int image = Image(40, 40, std::vector<uint32_t>(1600, 0xFF646464u));
  Fill(200, 200, 200);
  GfxSetClipRect(10, 10, 30, 30);
  GfxSetBlend(BLEND_SUB, 255);
  // The 40 x 40 image covers (35, 35), so the last probe fails only if the subtraction ignores the
  // clip. Inside: 200 - 100 = 100.
  GfxDrawImage(0, 0, image, 1);
  EXPECT_RGB_NEAR(At(15, 15), 100, 100, 100, 1);
  EXPECT_RGB_NEAR(At(5, 5), 200, 200, 200, 0);
  EXPECT_RGB_NEAR(At(35, 35), 200, 200, 200, 0);
}

TEST_F(HeadlessVideo, ClipCornersInEitherOrderAndTheEmptyClip) {
  struct Case {
    int x1, y1, x2, y2;
    bool drawsInside;
  } cases[] = {
      {10, 10, 20, 20, true},
      {20, 20, 10, 10, true},
      {20, 10, 10, 20, true},
      {10, 10, 10, 20, false},  // no width
      {10, 20, 20, 20, false},  // no height
      {1300, 10, 1400, 20, false},  // off the surface
  };
  int image = Image(1, 1, {kWhite});
  for (const Case& c : cases) {
    Fill(0, 0, 0);
    GfxSetClipRect(c.x1, c.y1, c.x2, c.y2);
    GfxDrawRect(0, 0, 1280, 720, GfxMakeColor(255, 255, 255), 1);
    GfxDrawCircle(15, 15, 3, GfxMakeColor(255, 255, 255), 0);
    GfxDrawImageStretched(0, 0, 1280, 720, image, 0);
    // The clip is reset before the probes, and the point at (600, 600) then checks that the reset
    // took effect.
    GfxResetClipRect();
    int inside = c.drawsInside ? 255 : 0;
    EXPECT_EQ(At(15, 15).r, inside) << c.x1 << "," << c.y1 << "," << c.x2 << "," << c.y2;
    EXPECT_EQ(At(10, 10).r, inside);
    EXPECT_EQ(At(19, 19).r, inside);
    EXPECT_EQ(At(20, 20).r, 0);
    EXPECT_EQ(At(9, 15).r, 0);
  }
  GfxDrawPoint(600, 600, GfxMakeColor(255, 255, 255));
  EXPECT_EQ(At(600, 600).r, 255);  // reset clears the clip
}

TEST_F(HeadlessVideo, MirroredStretchedAndPartDraws) {
  int redBlue = Image(2, 1, {kRed, kBlue});
  int redOverBlue = Image(1, 2, {kRed, kBlue});
  struct Case {
    const char* what;
    int x1, y1, x2, y2, image;
    Rgb first;  // pixel at the top-left of the drawn area
    int probeX, probeY;
  } cases[] = {
      {"plain", 0, 0, 40, 20, redBlue, {255, 0, 0}, 5, 5},
      {"reversed x", 40, 0, 0, 20, redBlue, {0, 0, 255}, 5, 5},
      {"plain vertical", 0, 0, 20, 40, redOverBlue, {255, 0, 0}, 5, 5},
      {"reversed y", 0, 40, 20, 0, redOverBlue, {0, 0, 255}, 5, 5},
  };
  for (const Case& c : cases) {
    Fill(0, 0, 0);
    GfxDrawImageStretched(c.x1, c.y1, c.x2, c.y2, c.image, 1);
    {
      SCOPED_TRACE(::testing::Message() << c.what);
      EXPECT_RGB_NEAR(At(c.probeX, c.probeY), c.first.r, c.first.g, c.first.b, 0);
    }
  }
  Fill(0, 0, 0);
  GfxDrawImageStretched(0, 0, 0, 40, redBlue, 1);  // no width: nothing
  EXPECT_RGB_NEAR(At(0, 5), 0, 0, 0, 0);

  Fill(0, 0, 0);
  GfxDrawImage(10, 10, redBlue, 1);
  GfxDrawImageMirrored(10, 20, redBlue, 1);
  EXPECT_RGB_NEAR(At(10, 10), 255, 0, 0, 0);
  EXPECT_RGB_NEAR(At(11, 10), 0, 0, 255, 0);
  EXPECT_RGB_NEAR(At(10, 20), 0, 0, 255, 0);
  // The mirrored draw swaps the two pixels of the row.
  EXPECT_RGB_NEAR(At(11, 20), 255, 0, 0, 0);

  // Parts: 0 or less draws nothing; mirrored flips the chosen part only.
  int strip = Image(4, 1, {kRed, kBlue, kWhite, 0xFF00FF00u});
  Fill(0, 0, 0);
  std::vector<uint32_t> blank = Screen();
  for (int w : {0, -2}) {
    GfxDrawImagePart(50, 50, 0, 0, w, 1, strip, 1, 0);
    GfxDrawImagePart(50, 50, 0, 0, 1, w, strip, 1, 0);
  }
  EXPECT_EQ(Screen(), blank);
  // The part starting at source x 1 with width 2 is blue then white. Mirrored, the second row
  // reads white then blue. x 52 stays black because only two pixels are drawn.
  GfxDrawImagePart(50, 50, 1, 0, 2, 1, strip, 1, 0);
  GfxDrawImagePart(50, 51, 1, 0, 2, 1, strip, 1, 1);
  EXPECT_RGB_NEAR(At(50, 50), 0, 0, 255, 0);
  EXPECT_RGB_NEAR(At(51, 50), 255, 255, 255, 0);
  EXPECT_RGB_NEAR(At(52, 50), 0, 0, 0, 0);
  EXPECT_RGB_NEAR(At(50, 51), 255, 255, 255, 0);
  EXPECT_RGB_NEAR(At(51, 51), 0, 0, 255, 0);
  // A part reaching past the image draws the part inside it, in place.
  Fill(0, 0, 0);
  // The source from x 2 with width 4 passes the 4-pixel image. Only white and green are drawn,
  // unstretched, at 60 and 61.
  GfxDrawImagePart(60, 60, 2, 0, 4, 1, strip, 1, 0);
  EXPECT_RGB_NEAR(At(60, 60), 255, 255, 255, 0);
  EXPECT_RGB_NEAR(At(61, 60), 0, 255, 0, 0);
  EXPECT_RGB_NEAR(At(62, 60), 0, 0, 0, 0);
}

TEST_F(HeadlessVideo, RotationTurnsClockwiseAfterMirroring) {
  int redBlue = Image(2, 1, {kRed, kBlue});
  struct Case {
    double angle;
    int mirrored;
    Rgb top, bottom, left, right;
  } cases[] = {
      {0, 0, {0, 0, 0}, {0, 0, 0}, {255, 0, 0}, {0, 0, 255}},
      {M_PI / 2, 0, {255, 0, 0}, {0, 0, 255}, {0, 0, 0}, {0, 0, 0}},
      {M_PI / 2, 1, {0, 0, 255}, {255, 0, 0}, {0, 0, 0}, {0, 0, 0}},
      {-M_PI / 2, 0, {0, 0, 255}, {255, 0, 0}, {0, 0, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    Fill(0, 0, 0);
    // 40 x 20 after scaling, centred on (200, 200).
    GfxDrawImageRotated(200, 200, 20.0, c.angle, redBlue, 1, c.mirrored);
    SCOPED_TRACE(::testing::Message() << "angle " << c.angle << " mirrored " << c.mirrored);
    {
            EXPECT_RGB_NEAR(At(200, 185), c.top.r, c.top.g, c.top.b, 0);
    }
    {
            EXPECT_RGB_NEAR(At(200, 214), c.bottom.r, c.bottom.g, c.bottom.b, 0);
    }
    {
            EXPECT_RGB_NEAR(At(185, 200), c.left.r, c.left.g, c.left.b, 0);
    }
    {
            EXPECT_RGB_NEAR(At(214, 200), c.right.r, c.right.g, c.right.b, 0);
    }
  }
  Fill(0, 0, 0);
  std::vector<uint32_t> blank = Screen();
  // A scale of 0 draws nothing.
  GfxDrawImageRotated(200, 200, 0.0, 1.0, redBlue, 1, 0);
  EXPECT_EQ(Screen(), blank);
}

TEST_F(HeadlessVideo, TurnedDrawsStayInsideTheClipAtAnyScaleAndAngle) {
  int image = Image(3, 2, std::vector<uint32_t>(6, kWhite));
  Fill(0, 0, 0);
  GfxSetClipRect(100, 100, 300, 300);
  for (int mode : {BLEND_NONE, BLEND_ALPHA, BLEND_ADD}) {
    GfxSetBlend(mode, 255);
    // Tiny, huge and negative scales, anchored on the clip's corner and far outside it. No pixel
    // outside x and y 100..299 may be lit.
    for (double scale : {0.001, 0.7, 5.0, 300.0, 1e5, 1e12, -2.0}) {
      for (double angle = -7.0; angle < 7.0; angle += 0.37) {
        // int(angle * 10) & 1 switches mirroring on and off across the angles.
        GfxDrawImageRotated(100, 300, scale, angle, image, 1, int(angle * 10) & 1);
        GfxDrawImageRotated(-5000, 99, scale, angle, image, 1, 0);
      }
    }
  }
  GfxResetClipRect();
  std::vector<uint32_t> px = Screen();
  for (int y = 0; y < 720; ++y) {
    for (int x = 0; x < 1280; ++x) {
      bool inside = x >= 100 && x < 300 && y >= 100 && y < 300;
      if (!inside) {
        // ASSERT stops at the first stray pixel instead of reporting thousands.
        ASSERT_EQ(px[size_t(y) * 1280 + x] & 0xFFFFFF, 0u) << x << "," << y;
      }
    }
  }
  // Near the anchor at (100, 300), the large scales must have filled the corner of the clip.
  EXPECT_EQ(At(110, 290).r, 255);  // the big ones did cover the clip's corner
}

TEST_F(HeadlessVideo, TransparentFlagUsesTheAlphaChannel) {
  int image = Image(2, 1, {0x00FF0000u, 0x80FFFFFFu});
  struct Case {
    int transparent;
    Rgb first, second;
  } cases[] = {
      {1, {10, 10, 10}, {133, 133, 133}},
      {0, {255, 0, 0}, {255, 255, 255}},
  };
  for (const Case& c : cases) {
    Fill(10, 10, 10);
    GfxDrawImage(0, 0, image, c.transparent);
    {
      SCOPED_TRACE(::testing::Message() << c.transparent);
      EXPECT_RGB_NEAR(At(0, 0), c.first.r, c.first.g, c.first.b, 1);
    }
    {
      SCOPED_TRACE(::testing::Message() << c.transparent);
      EXPECT_RGB_NEAR(At(1, 0), c.second.r, c.second.g, c.second.b, 3);  // SDL's blend rounds
    }
  }
}

TEST_F(HeadlessVideo, RectanglesAndCircles) {
  Fill(0, 0, 0);
  unsigned white = GfxMakeColor(255, 255, 255);
  // A filled rectangle covers from the smaller corner up to, but not including, the larger one:
  // 10..29.
  GfxDrawRect(30, 30, 10, 10, white, 1);  // corners in either order
  EXPECT_EQ(At(10, 10).r, 255);
  EXPECT_EQ(At(29, 29).r, 255);
  EXPECT_EQ(At(30, 30).r, 0);
  // An outline rectangle marks the edges at 100 and 109 and leaves the inside at 105 empty.
  GfxDrawRect(100, 100, 110, 110, white, 0);
  EXPECT_EQ(At(100, 105).r, 255);
  EXPECT_EQ(At(109, 105).r, 255);
  EXPECT_EQ(At(105, 105).r, 0);

  GfxDrawCircle(300, 300, 10, white, 1);
  EXPECT_EQ(At(300, 300).r, 255);
  EXPECT_EQ(At(310, 300).r, 255);
  EXPECT_EQ(At(300, 290).r, 255);
  EXPECT_EQ(At(311, 300).r, 0);
  // (308, 308) lies about 11.3 from the centre, outside radius 10.
  EXPECT_EQ(At(308, 308).r, 0);
  GfxDrawCircle(500, 300, 10, white, 0);
  EXPECT_EQ(At(500, 300).r, 0);
  EXPECT_EQ(At(510, 300).r, 255);
  EXPECT_EQ(At(500, 290).r, 255);
  // A filled circle at half opacity blends every pixel once.
  Fill(0, 0, 0);
  GfxSetBlend(BLEND_ALPHA, 128);
  GfxDrawCircle(300, 300, 10, white, 1);
  // If overlapping spans were blended twice, the centre would come out near 128 + 127 x 128 / 255,
  // about 192, instead of 128.
  EXPECT_RGB_NEAR(At(300, 300), 128, 128, 128, 1);
  EXPECT_RGB_NEAR(At(305, 301), 128, 128, 128, 1);
}

TEST_F(HeadlessVideo, PngImagesLoadThroughTheFileLayer) {
  std::vector<uint32_t> pixels(64 * 32, 0xFF000000u);
  pixels[0] = 0xFF102030u;
  // Index 65 in rows of 64 is pixel (1, 1).
  pixels[65] = 0xFFFFFFFFu;
  char path[] = "/tmp/lanterns_png_XXXXXX";
  int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  ASSERT_EQ(VidWritePng(AT_FDCWD, path, pixels, 64, 32), 0);
  int image = GfxLoadImage(path);
  ASSERT_GT(image, 0);
  int w = 0, h = 0;
  EXPECT_EQ(GfxGetImageSize(image, &w, &h), 0);
  EXPECT_EQ(w, 64);
  EXPECT_EQ(h, 32);
  GfxDrawImage(0, 0, image, 0);
  EXPECT_RGB_NEAR(At(0, 0), 0x10, 0x20, 0x30, 0);
  EXPECT_RGB_NEAR(At(1, 1), 255, 255, 255, 0);
  // Not a PNG: refused.
  FILE* f = fopen(path, "wb");
  fputs("not a picture", f);
  fclose(f);
  EXPECT_EQ(GfxLoadImage(path), -1);
  unlink(path);
}

TEST_F(HeadlessVideo, OverlayAppendsUpToItsBufferAndDrawsAtPresent) {
  EXPECT_STREQ(GfxDebugText(), "");
  GfxDebugPrintf("Ring read error\n");
  GfxDebugPrintf("%d\n", 206);
  EXPECT_STREQ(GfxDebugText(), "Ring read error\n206\n");
  for (int i = 0; i < 200; ++i) GfxDebugPrintf("0123456789");
  // 200 writes of 10 bytes are cut to 1023 bytes.
  EXPECT_EQ(strlen(GfxDebugText()), 1023u);
  // A cut never splits a Shift-JIS character.
  GfxDebugClear();
  for (int i = 0; i < 1022; ++i) GfxDebugPrintf("a");
  GfxDebugPrintf("\x83\x41\x83\x41");
  // After 1022 bytes only one byte is free, too little for a two-byte Shift-JIS character, so
  // neither character is kept.
  EXPECT_EQ(strlen(GfxDebugText()), 1022u);
  GfxDebugClear();
  for (int i = 0; i < 1021; ++i) GfxDebugPrintf("a");
  GfxDebugPrintf("\x83\x41\x83\x41");
  // After 1021 bytes, two bytes are free: exactly one character fits.
  EXPECT_EQ(strlen(GfxDebugText()), 1023u);

  Fill(0, 0, 0);
  GfxSetBlend(BLEND_ALPHA, 0);  // the overlay ignores the game's draw settings
  // Alpha 0 and a 10 x 10 clip would hide any game draw, yet the overlay must still change the
  // screen at present.
  GfxSetClipRect(600, 600, 610, 610);
  std::vector<uint32_t> before = Screen();
  GfxPresent();
  EXPECT_NE(Screen(), before);
  // and leaves them as they were
  GfxSetBlend(BLEND_ALPHA, 255);
  GfxDrawPoint(5, 700, GfxMakeColor(255, 0, 0));
  // The clip at 600..610 is still set after the present, so a point at (5, 700) stays black.
  EXPECT_EQ(At(5, 700).r, 0);

  GfxDebugClear();
  EXPECT_STREQ(GfxDebugText(), "");
  GfxResetClipRect();
  Fill(0, 0, 0);
  before = Screen();
  GfxPresent();
  // With the overlay empty, present must leave the screen exactly as it was.
  EXPECT_EQ(Screen(), before);
}

}  // namespace
