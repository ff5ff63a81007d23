// The overlay's built-in text: a 5 x 7 bitmap font of printable ASCII drawn
// at twice its size, white on a dark edge so it reads over any picture.
// Other bytes (Shift-JIS text) show as boxes, one per character. The text
// module replaces this drawer once fonts exist.
#include <cstdint>
#include <vector>

#include "platform/bitmap_font.h"
#include "platform/gfx.h"
#include "platform/video_internal.h"

namespace {

constexpr int kCell = 6;  // glyph width plus a gap
constexpr int kScale = 2;
constexpr int kLineHeight = 18;
constexpr int kGlyphCount = 96;  // 95 characters and a box

// The font image, drawn at kScale in advance: glyph g at x = 12g.
int gFontImage = -1;

int FontImage() {
  int w = 0, h = 0;
  if (gFontImage > 0 && GfxGetImageSize(gFontImage, &w, &h) == 0) return gFontImage;
  const int width = kCell * kScale * kGlyphCount, height = 8 * kScale;
  gFontImage = VidCreateImage(width, height);
  if (gFontImage < 0) return -1;
  std::vector<uint32_t> px(size_t(width) * height, 0);
  for (int g = 0; g < kGlyphCount; ++g) {
    for (int col = 0; col < 5; ++col) {
      uint8_t bits = BitmapGlyph(g < 95 ? char(0x20 + g) : '\x7F')[col];
      for (int row = 0; row < 7; ++row) {
        if (!(bits & (1 << row))) continue;
        for (int sy = 0; sy < kScale; ++sy) {
          for (int sx = 0; sx < kScale; ++sx) {
            px[size_t(row * kScale + sy) * width + (g * kCell + col) * kScale + sx] = 0xFFFFFFFFu;
          }
        }
      }
    }
  }
  VidUploadImage(gFontImage, px.data(), width);
  return gFontImage;
}

void DrawGlyph(int image, int glyph, int x, int y) {
  GfxDrawImagePart(x, y, glyph * kCell * kScale, 0, 5 * kScale, 7 * kScale, image, 1, 0);
}

}  // namespace

void OverlayDrawBitmapText(const char* text) {
  int image = FontImage();
  if (image < 0 || !text) return;
  int x0 = 4, x = x0, y = 4;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    if (*p == '\n') {
      x = x0;
      y += kLineHeight;
      continue;
    }
    int glyph = 95;  // a box for anything that is not printable ASCII
    if (*p >= 0x20 && *p < 0x7F) glyph = *p - 0x20;
    else if (((*p >= 0x81 && *p <= 0x9F) || (*p >= 0xE0 && *p <= 0xFC)) && p[1]) ++p;  // one box a character
    if (x + kCell * kScale > 1280) {
      x = x0;
      y += kLineHeight;
    }
    // A dark edge first, then the glyph in white.
    static const int kEdge[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
    GfxSetBrightness(0, 0, 0);
    for (const auto& e : kEdge) {
      DrawGlyph(image, glyph, x + e[0] * kScale / 2, y + e[1] * kScale / 2);
    }
    GfxSetBrightness(255, 255, 255);
    DrawGlyph(image, glyph, x, y);
    x += kCell * kScale;
  }
  GfxSetBrightness(255, 255, 255);
}
