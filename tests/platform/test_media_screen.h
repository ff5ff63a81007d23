// Test fixture for the text and movie tests: a headless platform and reads
// of its drawing surface.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/gfx.h"
#include "platform/internal.h"
#include "platform/sys.h"

struct HeadlessScreenTest : ::testing::Test {
  void SetUp() override {
    PlatformSetHeadless(true);
    ASSERT_EQ(SysInit(), 0);
    ASSERT_EQ(GfxSetRenderTarget(SCREEN_BACK), 0);
    ASSERT_EQ(GfxClearScreen(), 0);
  }
  void TearDown() override { SysShutdown(); }

  std::vector<uint32_t> Screen() {
    std::vector<uint32_t> pixels;
    EXPECT_TRUE(VidReadScreen(pixels));
    return pixels;
  }
  static uint32_t At(const std::vector<uint32_t>& screen, int x, int y) {
    return screen[size_t(y) * 1280 + size_t(x)] & 0xFFFFFF;
  }
};
