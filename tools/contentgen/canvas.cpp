/*
 * Draws placeholder pictures into an in-memory RGBA canvas and writes them out as PNG files. A
 * Canvas holds width times height pixels in row-major order, starting fully transparent; its fill,
 * frame, ellipse and label helpers write through Blend, which clips to the canvas and mixes by
 * alpha. MakeLabelledPicture picks a colour from the kind and number, lays a gradient, a solid
 * fill or an ellipse, then adds a frame and a centred label. EncodePng compresses the pixels with
 * libpng into a byte vector that WritePng hands to the file writer.
 */
#include "tools/contentgen/canvas.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "tools/contentgen/files.h"

namespace content {

namespace {

// 3 x 5 glyphs, one row per 3 bits, top row first.
const char* Glyph(char c) {
  // Each glyph string has 15 characters, five rows of three; any character not listed draws as a
  // blank.
  switch (c) {
    case '0': return "111101101101111";
    case '1': return "010110010010111";
    case '2': return "111001111100111";
    case '3': return "111001111001111";
    case '4': return "101101111001001";
    case '5': return "111100111001111";
    case '6': return "111100111101111";
    case '7': return "111001010010010";
    case '8': return "111101111101111";
    case '9': return "111101111001111";
    case '/': return "001001010100100";
    case '-': return "000000111000000";
    case ':': return "000010000010000";
    case '_': return "000000000000111";
    default: return "000000000000000";
  }
}

}  // namespace

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, Rgba{0, 0, 0, 0}) {}

void Canvas::Fill(Rgba colour) { std::fill(pixels_.begin(), pixels_.end(), colour); }

// Pixels outside the canvas are ignored. An opaque source or a transparent destination is replaced
// outright; otherwise the colour is mixed by source alpha and the alpha becomes the larger of the
// two: (255,0,0,128) over (0,0,255,255) gives (128,0,127,255).
void Canvas::Blend(int x, int y, Rgba c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  Rgba& d = pixels_[static_cast<size_t>(y) * width_ + x];
  if (c.a == 255 || d.a == 0) {
    d = c;
    return;
  }
  int a = c.a;
  d.r = static_cast<uint8_t>((c.r * a + d.r * (255 - a)) / 255);
  d.g = static_cast<uint8_t>((c.g * a + d.g * (255 - a)) / 255);
  d.b = static_cast<uint8_t>((c.b * a + d.b * (255 - a)) / 255);
  d.a = static_cast<uint8_t>(std::max<int>(d.a, a));
}

// Clips the rectangle to the canvas first; a zero or negative width or height leaves the loops
// empty.
void Canvas::FillRect(int x, int y, int w, int h, Rgba colour) {
  int x0 = std::max(x, 0), y0 = std::max(y, 0);
  int x1 = std::min(x + w, width_), y1 = std::min(y + h, height_);
  for (int yy = y0; yy < y1; ++yy)
    for (int xx = x0; xx < x1; ++xx) Blend(xx, yy, colour);
}

// The side bars start below the top bar and stop above the bottom one, so translucent corners are
// not blended twice.
void Canvas::FrameRect(int x, int y, int w, int h, int t, Rgba colour) {
  FillRect(x, y, w, t, colour);
  FillRect(x, y + h - t, w, t, colour);
  FillRect(x, y + t, t, h - 2 * t, colour);
  FillRect(x + w - t, y + t, t, h - 2 * t, colour);
}

// Works in doubled coordinates so each pixel's centre is tested: for w = 4, dx runs -3, -1, 1, 3.
// The ellipse test is multiplied through by w²h², and 64-bit integers keep terms such as 1280⁴
// from overflowing.
void Canvas::FillEllipse(int x, int y, int w, int h, Rgba colour) {
  // Integer arithmetic keeps the output identical everywhere.
  int64_t rx = w, ry = h;
  for (int yy = 0; yy < h; ++yy) {
    int64_t dy = 2 * yy + 1 - ry;
    for (int xx = 0; xx < w; ++xx) {
      int64_t dx = 2 * xx + 1 - rx;
      if (dx * dx * ry * ry + dy * dy * rx * rx <= rx * rx * ry * ry) Blend(x + xx, y + yy, colour);
    }
  }
}

// Overwrites rather than blends; t runs from 0 on the top row to 255 on the bottom, and a one-row
// canvas gets the top colour.
void Canvas::Gradient(Rgba top, Rgba bottom) {
  for (int y = 0; y < height_; ++y) {
    int t = height_ > 1 ? y * 255 / (height_ - 1) : 0;
    Rgba c{static_cast<uint8_t>((top.r * (255 - t) + bottom.r * t) / 255),
           static_cast<uint8_t>((top.g * (255 - t) + bottom.g * t) / 255),
           static_cast<uint8_t>((top.b * (255 - t) + bottom.b * t) / 255),
           static_cast<uint8_t>((top.a * (255 - t) + bottom.a * t) / 255)};
    for (int x = 0; x < width_; ++x) pixels_[static_cast<size_t>(y) * width_ + x] = c;
  }
}

// The first pass draws the outline for the whole text, so no outline can cover a fill drawn
// earlier; each character advances four cells, three columns plus a one-column gap.
void Canvas::DrawLabel(int x, int y, const std::string& text, int scale, Rgba colour) {
  const Rgba outline{16, 16, 16, 255};
  for (int pass = 0; pass < 2; ++pass) {
    int cx = x;
    for (char ch : text) {
      const char* g = Glyph(ch);
      for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 3; ++col) {
          if (g[row * 3 + col] != '1') continue;
          if (pass == 0)
            FillRect(cx + col * scale - 1, y + row * scale - 1, scale + 2, scale + 2, outline);
          else
            FillRect(cx + col * scale, y + row * scale, scale, scale, colour);
        }
      cx += 4 * scale;
    }
  }
}

// Examples: a 1280×720 canvas with a two-character label gives min(144, 72), clamped to 12; a
// 100×40 canvas gives min(11, 4) = 4. The width leaves out the gap after the last character.
void Canvas::DrawCentredLabel(const std::string& text, Rgba colour) {
  int n = static_cast<int>(text.size());
  if (n == 0) return;
  // Largest scale that fits 90 % of the width and half the height.
  int scale = std::min((width_ * 9 / 10) / (4 * n), (height_ / 2) / 5);
  scale = std::clamp(scale, 1, 12);
  int w = (4 * n - 1) * scale, h = 5 * scale;
  DrawLabel((width_ - w) / 2, (height_ - h) / 2, text, scale, colour);
}

// Any libpng error jumps back to the setjmp and ends the process. The write callback appends the
// bytes to `out`, and rows are passed straight from pixels_, so Rgba must be four bytes in r, g,
// b, a order.
std::vector<uint8_t> Canvas::EncodePng() const {
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    std::fprintf(stderr, "PNG encoding failed\n");
    std::exit(1);
  }
  png_set_write_fn(
      png, &out,
      [](png_structp p, png_bytep data, png_size_t length) {
        auto* v = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
        v->insert(v->end(), data, data + length);
      },
      nullptr);
  png_set_compression_level(png, 6);
  png_set_IHDR(png, info, width_, height_, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height_; ++y)
    png_write_row(png, reinterpret_cast<png_const_bytep>(&pixels_[static_cast<size_t>(y) * width_]));
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

// Hidden gives a fully transparent colour; the return after the switch covers values outside the
// enum.
Rgba KindColour(Kind kind) {
  switch (kind) {
    case Kind::Player: return {60, 120, 230, 255};
    case Kind::Enemy: return {220, 60, 50, 255};
    case Kind::Boss: return {150, 50, 200, 255};
    case Kind::Effect: return {250, 200, 40, 255};
    case Kind::Ui: return {40, 180, 90, 255};
    case Kind::Background: return {110, 150, 190, 255};
    case Kind::Title: return {30, 160, 170, 255};
    case Kind::Event: return {230, 120, 170, 255};
    case Kind::Block: return {140, 100, 60, 255};
    case Kind::Hidden: return {0, 0, 0, 0};
  }
  return {255, 255, 255, 255};
}

// For non-negative numbers k lies from -32 to 31: number 1 gives k = 5 (r +5, g -2, b +2), and
// number 2 gives k = -22 (r -22, g +11, b -11). Alpha is kept.
Rgba Shade(Rgba base, int number) {
  int k = (number * 37) % 64 - 32;
  auto clamp = [](int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); };
  return {clamp(base.r + k), clamp(base.g - k / 2), clamp(base.b + k / 2), base.a};
}

// Pictures at least 1280×720 get a gradient down to a third of the base colour. On the fresh
// transparent canvas the ellipse keeps its alpha of 230, because Blend copies onto transparent
// pixels. The frame is one twenty-fourth of the shorter side thick, but at least 1: a 96×96
// picture gets 4.
Canvas MakeLabelledPicture(int width, int height, Kind kind, int number, const std::string& label) {
  Canvas c(width, height);
  Rgba base = Shade(KindColour(kind), number);
  bool screen = width >= 1280 && height >= 720;
  if (screen) {
    Rgba dark{static_cast<uint8_t>(base.r / 3), static_cast<uint8_t>(base.g / 3), static_cast<uint8_t>(base.b / 3), 255};
    c.Gradient(base, dark);
  } else if (width >= 4 * height || height >= 4 * width || width * height <= 40 * 40) {
    // Bars, strips and tiny marks fill their whole rectangle.
    c.Fill(base);
  } else {
    c.FillEllipse(0, 0, width, height, Rgba{base.r, base.g, base.b, 230});
  }
  c.FrameRect(0, 0, width, height, std::max(1, std::min(width, height) / 24), Rgba{255, 255, 255, 200});
  c.DrawCentredLabel(label, Rgba{255, 255, 255, 255});
  return c;
}

void WritePng(const std::string& path, const Canvas& canvas) {
  std::vector<uint8_t> bytes = canvas.EncodePng();
  WriteFileBytes(path, bytes.data(), bytes.size());
}

}  // namespace content
