// A started headless platform and helpers to read the surface back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/internal.h"
#include "platform/platform.h"
#include "platform/video_internal.h"

struct Rgb {
  int r, g, b;
};

// Takes bits 16 to 23 as red, 8 to 15 as green and 0 to 7 as blue, ignoring the top byte;
// 0xFF102030 gives {16, 32, 48}.
inline Rgb ToRgb(uint32_t p) { return Rgb{int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF)}; }

class HeadlessVideo : public ::testing::Test {
 protected:
  // Headless mode is set before SysInit so the init runs headless; the back screen is the target
  // and is cleared, so every test starts from the same pixels.
  void SetUp() override {
    PlatformSetHeadless(true);
    ASSERT_EQ(SysInit(), 0);
    ASSERT_EQ(GfxSetRenderTarget(SCREEN_BACK), 0);
    ASSERT_EQ(GfxClearScreen(), 0);
  }
  // Blend, brightness and clip go back to their defaults, and debug drawing is cleared, before the
  // shutdown.
  void TearDown() override {
    GfxSetBlend(BLEND_NONE, 0);
    GfxSetBrightness(255, 255, 255);
    GfxResetClipRect();
    GfxDebugClear();
    SysShutdown();
  }
  Rgb At(int x, int y) {
    std::vector<uint32_t> px;
    EXPECT_TRUE(VidReadScreen(px));
    // The read is row-major with 1280 pixels a row, so (10, 2) is index 2570; a failed read gives
    // {-1, -1, -1}, which no real channel can match.
    return px.empty() ? Rgb{-1, -1, -1} : ToRgb(px[size_t(y) * 1280 + x]);
  }
  std::vector<uint32_t> Screen() {
    std::vector<uint32_t> px;
    EXPECT_TRUE(VidReadScreen(px));
    return px;
  }
  // An image from rows of 0xAARRGGBB pixels.
  int Image(int w, int h, std::vector<uint32_t> pixels) {
    int image = VidCreateImage(w, h);
    EXPECT_GT(image, 0);
    EXPECT_EQ(VidUploadImage(image, pixels.data(), w), 0);
    return image;
  }
  void Fill(int r, int g, int b) {
    // Blending is switched off first so the rectangle replaces every pixel of the 1280 by 720
    // screen.
    GfxSetBlend(BLEND_NONE, 0);
    GfxDrawRect(0, 0, 1280, 720, GfxMakeColor(r, g, b), 1);
  }
};

#define EXPECT_RGB_NEAR(actual, R, G, B, tol)              \
  do {                                                      \
    Rgb a_ = (actual);                                      \
    EXPECT_NEAR(a_.r, (R), (tol)) << "red";                 \
    EXPECT_NEAR(a_.g, (G), (tol)) << "green";               \
    EXPECT_NEAR(a_.b, (B), (tol)) << "blue";                \
  } while (0)
