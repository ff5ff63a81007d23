// Text through the font handles: widths counted in Shift-JIS bytes, edged
// Japanese text on the screen, the overlay in real text.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/text.h"
#include "test_media_screen.h"

namespace {

// "あい" and "漢字" in Shift-JIS.
const char kAi[] = "\x82\xa0\x82\xa2";
const char kKanji[] = "\x8a\xbf\x8e\x9a";

struct TextTest : HeadlessScreenTest {
  void SetUp() override {
    HeadlessScreenTest::SetUp();
    font = CreateFontToHandle(nullptr, 32, 8, FONT_TYPE_ANTIALIAS_EDGE, -1, 2, 0);
    ASSERT_GT(font, 0);
  }
  int font = -1;
};

TEST_F(TextTest, WidthsCountShiftJisBytes) {
  int two = GfxMeasureText(kAi, 4, font);
  EXPECT_GT(two, 40);
  EXPECT_EQ(GfxMeasureText(kAi, 4, font), two);
  int one = GfxMeasureText(kAi, 2, font);
  EXPECT_GT(one, 10);
  EXPECT_LT(one, two);
  // Half a character counts for nothing; a length past the end stops there.
  EXPECT_EQ(GfxMeasureText(kAi, 3, font), one);
  EXPECT_EQ(GfxMeasureText(kAi, 400, font), two);
  EXPECT_EQ(GfxMeasureText(kAi, 0, font), 0);
  // Single-byte text: one byte per character.
  EXPECT_LT(GfxMeasureText("abc", 2, font), GfxMeasureText("abc", 3, font));
  // A plain font of the same size is narrower by the edge on each side.
  int plain = CreateFontToHandle(nullptr, 32, 8, FONT_TYPE_ANTIALIAS, -1, -1, 0);
  ASSERT_GT(plain, 0);
  EXPECT_EQ(GfxMeasureText(kAi, 4, plain), two - 4);
}

TEST_F(TextTest, JapaneseTextIsDrawnWithItsEdgeInsideItsBox) {
  const unsigned white = GfxMakeColor(255, 255, 255), red = GfxMakeColor(255, 0, 0);
  ASSERT_EQ(GfxDrawText(100, 200, kKanji, white, font, red), 0);
  std::vector<uint32_t> screen = Screen();
  int width = GfxMeasureText(kKanji, 4, font);
  int inWhite = 0, inRed = 0, outside = 0;
  for (int y = 150; y < 300; ++y) {
    for (int x = 50; x < 300; ++x) {
      uint32_t p = At(screen, x, y);
      bool inBox = x >= 100 && x < 100 + width && y >= 200 && y < 200 + 60;
      if (!inBox) outside += p != 0;
      else inWhite += p == 0xFFFFFF, inRed += p == 0xFF0000;
    }
  }
  EXPECT_GT(inWhite, 100);
  EXPECT_GT(inRed, 100);
  EXPECT_EQ(outside, 0);

  // Drawn again from the cache: the same pixels.
  GfxClearScreen();
  ASSERT_EQ(GfxDrawText(100, 200, kKanji, white, font, red), 0);
  EXPECT_EQ(Screen(), screen);
  // Another colour is another rendering, not the cached one.
  GfxClearScreen();
  GfxDrawText(100, 200, kKanji, GfxMakeColor(0, 0, 255), font, red);
  std::vector<uint32_t> blue = Screen();
  auto count = [&](uint32_t rgb) {
    return std::count_if(blue.begin(), blue.end(), [rgb](uint32_t p) { return (p & 0xFFFFFF) == rgb; });
  };
  EXPECT_GT(count(0x0000FF), 100);
  EXPECT_EQ(count(0xFFFFFF), 0);
}

TEST_F(TextTest, HandlesAreCheckedAndSurviveAPlatformRestart) {
  EXPECT_EQ(GfxDrawText(0, 0, kAi, 0xFFFFFF, 0, 0), -1);
  EXPECT_EQ(GfxDrawText(0, 0, kAi, 0xFFFFFF, -1, 0), -1);
  EXPECT_EQ(GfxDrawText(0, 0, nullptr, 0xFFFFFF, font, 0), -1);
  EXPECT_EQ(GfxMeasureText(kAi, 4, 999), -1);
  EXPECT_EQ(CreateFontToHandle(nullptr, 16, 1, 7, -1, -1, 0), -1);

  int other = CreateFontToHandle(nullptr, 20, 2, FONT_TYPE_ANTIALIAS, -1, -1, 0);
  ASSERT_GT(other, font);
  ASSERT_EQ(GfxDeleteFont(other), 0);
  EXPECT_EQ(GfxDeleteFont(other), -1);
  EXPECT_EQ(GfxDrawText(0, 0, kAi, 0xFFFFFF, other, 0), -1);

  // Fonts end with the platform; a new run's fonts draw as before.
  ASSERT_EQ(GfxDrawText(10, 10, kAi, 0xFFFFFF, font, 0), 0);
  SysShutdown();
  ASSERT_EQ(SysInit(), 0);
  EXPECT_EQ(GfxDrawText(10, 10, kAi, 0xFFFFFF, font, 0), -1);
  font = CreateFontToHandle(nullptr, 24, 1, FONT_TYPE_ANTIALIAS, -1, -1, 0);
  ASSERT_GT(font, 0);
  GfxClearScreen();
  ASSERT_EQ(GfxDrawText(10, 10, kAi, 0xFFFFFF, font, 0), 0);
  std::vector<uint32_t> screen = Screen();
  EXPECT_GT(std::count_if(screen.begin(), screen.end(), [](uint32_t p) { return (p & 0xFFFFFF) == 0xFFFFFF; }), 50);
}

TEST_F(TextTest, OverlayIsDrawnInAntialiasedText) {
  GfxDebugClear();
  GfxDebugPrintf("%s\n", kKanji);
  GfxClearScreen();
  ASSERT_EQ(GfxPresent(), 0);
  std::vector<uint32_t> screen = Screen();
  int white = 0, grey = 0;
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 60; ++x) {
      uint32_t p = At(screen, x, y);
      uint32_t r = p >> 16, g = (p >> 8) & 255, b = p & 255;
      white += p == 0xFFFFFF;
      grey += r == g && g == b && r > 0 && r < 255;
    }
  }
  EXPECT_GT(white, 20);
  EXPECT_GT(grey, 5);  // anti-aliased edges: not the bitmap font
  GfxDebugClear();
}

}  // namespace
