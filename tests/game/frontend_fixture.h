// A started headless platform, a temporary save folder and the title, stage
// and trophy state reset, for the front-end and stage tests.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "core_fixture.h"
#include "frontend/title.h"
#include "frontend/trophies.h"
#include "platform/internal.h"
#include "platform/video_internal.h"
#include "stage/stage.h"

// Each test starts a headless platform with its own save folder. TearDown puts blend, brightness
// and clip back to plain drawing before the platform shuts down, so later drawing starts from
// those defaults.
class FrontendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlatformSetHeadless(true);
    ASSERT_EQ(SysInit(), 0);
    ASSERT_EQ(GfxSetRenderTarget(SCREEN_BACK), 0);
    // gLocalAppData points into data_'s temporary folder, so InitSavePaths builds SaveDir() there
    // and not under the user's real data folder. data_ is a member, so it exists before SetUp
    // runs.
    std::snprintf(gLocalAppData, sizeof gLocalAppData, "%s", data_.path().c_str());
    InitSavePaths();
    std::filesystem::create_directories(SaveDir());
    std::memset(gActionHeld, 0, sizeof gActionHeld);
    std::memset(gSaveSlots, 0, sizeof gSaveSlots);
    std::memset(gObjects, 0, sizeof gObjects);
    std::memset(gTrophyWon, 0, sizeof gTrophyWon);
    std::memset(gTrophyJustWon, 0, sizeof gTrophyJustWon);
    std::memset(gTrophyQueue, 0, sizeof gTrophyQueue);
    gTrophyBannerFrame = 0;
    gTitleMenuScreen = gStartMenuScreen = gOptionsScreen = gManualScreen = gDifficultyScreen = {};
    gDataSelectScreen = {};
    gTrophyListScreen = {};
    gCurrentSlot = 0;
    gScene = SCENE_TITLE;
    gTitleState = TITLE_MOVIE;
    gQuit = 0;
    gFadeState = FADE_NONE;
    gGameOver = 0;
    gGameOverFrame = 0;
    gStageFrame = 0;
    gBlock = 0;
    gCameraX = gCameraY = 0.0f;
    gMaxSyegaLevel = 79;
    ComputeSinCosTables();
    GfxDebugClear();
  }
  void TearDown() override {
    GfxSetBlend(BLEND_NONE, 0);
    GfxSetBrightness(255, 255, 255);
    GfxResetClipRect();
    SysShutdown();
  }
  std::filesystem::path SaveDir() const { return data_.path() / "MOSSGATE_LABS" / "ORVEL" / "SaveData"; }

  // A solid image of one colour (0xRRGGBB).
  int Solid(int w, int h, uint32_t rgb) {
    // Each pixel is made opaque by setting the top byte. For example, rgb 0x00FF00 becomes
    // 0xFF00FF00. The upload uses w as its row length.
    std::vector<uint32_t> px(size_t(w) * h, 0xFF000000u | rgb);
    int image = VidCreateImage(w, h);
    EXPECT_GT(image, 0);
    EXPECT_EQ(VidUploadImage(image, px.data(), w), 0);
    return image;
  }
  void Clear(uint32_t rgb = 0xFFFFFF) {
    GfxSetBlend(BLEND_NONE, 0);
    // BLEND_NONE makes the rectangle replace the 1280 x 720 screen instead of mixing with what was
    // drawn before.
    GfxDrawRect(0, 0, 1280, 720, GfxMakeColor(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF), 1);
  }
  uint32_t At(int x, int y) {
    std::vector<uint32_t> px;
    EXPECT_TRUE(VidReadScreen(px));
    // Each call reads back the whole screen and masks away the alpha byte. x must be in 0..1279
    // and y in 0..719. A failed read is reported by the EXPECT and gives 0xDEAD.
    return px.empty() ? 0xDEAD : px[size_t(y) * 1280 + x] & 0xFFFFFF;
  }
  // The x of the first pixel of colour rgb on row y, or -1.
  int FirstX(int y, uint32_t rgb) {
    std::vector<uint32_t> px;
    EXPECT_TRUE(VidReadScreen(px));
    for (int x = 0; x < 1280; ++x) {
      if ((px[size_t(y) * 1280 + x] & 0xFFFFFF) == rgb) return x;
    }
    return -1;
  }
  int CountOnRow(int y, uint32_t rgb) {
    std::vector<uint32_t> px;
    EXPECT_TRUE(VidReadScreen(px));
    int n = 0;
    for (int x = 0; x < 1280; ++x) n += (px[size_t(y) * 1280 + x] & 0xFFFFFF) == rgb;
    return n;
  }
  // Press sets a held count of 1, which is a fresh press. ReleaseAll zeroes every action.
  void Press(int32_t action) { gActionHeld[action] = 1; }
  void ReleaseAll() { std::memset(gActionHeld, 0, sizeof gActionHeld); }

  core_test::TempDir data_;
};
