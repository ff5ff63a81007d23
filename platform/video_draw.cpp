// The draw operations: images (whole, mirrored, stretched, part, rotated),
// rectangles, circles and points, with the blend mode and value, the
// brightness and the clip rectangle in force.
//
// Subtractive blending uses a custom blend mode where the renderer has one.
// On the headless surface, images are subtracted directly (video_soft.cpp);
// anything else without a custom mode (primitives there, a windowed software
// renderer) is drawn as invert, add, invert over the touched region:
// 255 - min(255, (255 - d) + s) equals max(0, d - s), the saturating
// subtraction itself.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/gfx.h"
#include "platform/video_soft.h"
#include "platform/video_state.h"

namespace {

uint8_t Clamp255(int v) { return uint8_t(v < 0 ? 0 : v > 255 ? 255 : v); }

bool CanDraw() {
  const VidState& v = Vid();
  if (!v.started || v.draw.clipEmpty) return false;
  // A zero opacity or scale factor draws nothing; BLEND_NONE ignores the value.
  return v.draw.blendMode == BLEND_NONE || v.draw.blendValue > 0;
}

SDL_Rect Bounds() {
  const VidDrawState& d = Vid().draw;
  return d.clipOn ? d.clip : SDL_Rect{0, 0, kScreenWidth, kScreenHeight};
}

// The region a draw can touch, inside the clip; empty when nothing.
SDL_Rect Touched(float minX, float minY, float maxX, float maxY) {
  // Far beyond the surface is as good as its edge, and keeps the ints sound.
  auto limit = [](float v) { return std::clamp(v, -100000.0f, 100000.0f); };
  minX = limit(minX), minY = limit(minY), maxX = limit(maxX), maxY = limit(maxY);
  SDL_Rect box{int(std::floor(minX)) - 1, int(std::floor(minY)) - 1, 0, 0};
  box.w = int(std::ceil(maxX)) + 1 - box.x;
  box.h = int(std::ceil(maxY)) + 1 - box.y;
  SDL_Rect bounds = Bounds(), out{0, 0, 0, 0};
  if (!SDL_IntersectRect(&box, &bounds, &out)) return SDL_Rect{0, 0, 0, 0};
  return out;
}

void InvertRegion(const SDL_Rect& box) {
  VidState& v = Vid();
  SDL_Renderer* r = v.renderer.get();
  static std::vector<uint32_t> buffer;
  buffer.resize(size_t(box.w) * box.h);
  if (SDL_RenderReadPixels(r, &box, SDL_PIXELFORMAT_ARGB8888, buffer.data(), box.w * 4) != 0) return;
  for (uint32_t& p : buffer) p = (p ^ 0x00FFFFFFu) | 0xFF000000u;
  SDL_UpdateTexture(v.scratch.get(), &box, buffer.data(), box.w * 4);
  SDL_SetTextureBlendMode(v.scratch.get(), SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(v.scratch.get(), 255, 255, 255);
  SDL_SetTextureAlphaMod(v.scratch.get(), 255);
  SDL_RenderCopy(r, v.scratch.get(), &box, &box);
}

// Runs draw with the SDL blend mode of the current mode. For the inverting
// form of subtraction, draw is run additively between two inversions of box.
template <typename Draw>
void WithBlend(const SDL_Rect& box, Draw draw) {
  VidState& v = Vid();
  switch (v.draw.blendMode) {
    case BLEND_ALPHA: draw(SDL_BLENDMODE_BLEND); return;
    case BLEND_ADD: draw(SDL_BLENDMODE_ADD); return;
    case BLEND_SUB:
      if (v.subtractMode != SDL_BLENDMODE_INVALID) {
        draw(v.subtractMode);
      } else if (box.w > 0 && box.h > 0 && v.scratch) {
        InvertRegion(box);
        draw(SDL_BLENDMODE_ADD);
        InvertRegion(box);
      }
      return;
    default: draw(SDL_BLENDMODE_NONE); return;
  }
}

// The image's colours with its alpha left out, over an opaque target.
SDL_BlendMode ColoursOnly() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ZERO,
                                    SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
                                    SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
}

// The texture of a windowed draw. A blended non-transparent draw needs the
// image with its alpha forced to 255, made on first need and kept.
SDL_Texture* TextureFor(int handle, VidImage& image, bool solid) {
  if (image.source) image.source->Refresh(handle);
  if (!solid) return image.texture.get();
  if (image.opaque && !image.opaqueStale) return image.opaque.get();
  VidState& v = Vid();
  SDL_Renderer* r = v.renderer.get();
  if (image.pixels) {
    if (!image.opaque) {
      image.opaque.reset(SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                           image.width, image.height));
    }
    if (!image.opaque) return nullptr;
    std::vector<uint32_t> solidPixels(image.pixels.get(),
                                      image.pixels.get() + size_t(image.width) * image.height);
    for (uint32_t& p : solidPixels) p |= 0xFF000000u;
    SDL_UpdateTexture(image.opaque.get(), nullptr, solidPixels.data(), image.width * 4);
  } else {
    // Drawn by the renderer from the texture onto opaque black.
    if (!image.opaque) {
      image.opaque.reset(SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                           image.width, image.height));
    }
    if (!image.opaque || SDL_SetRenderTarget(r, image.opaque.get()) != 0) return nullptr;
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_SetTextureColorMod(image.texture.get(), 255, 255, 255);
    SDL_SetTextureAlphaMod(image.texture.get(), 255);
    SDL_SetTextureBlendMode(image.texture.get(), ColoursOnly());
    SDL_RenderCopy(r, image.texture.get(), nullptr, nullptr);
    SDL_SetRenderTarget(r, v.canvas.get());
    VidApplyClip();
  }
  image.opaqueStale = false;
  return image.opaque.get();
}

// One textured quad: src of the image onto dst, turned by angle degrees
// clockwise about dst's centre after flipping.
int DrawQuad(int handle, SDL_Rect src, SDL_FRect dst, double angle, int flip, int transparent) {
  VidImage* image = VidLookup(handle);
  if (!image || !CanDraw() || dst.w <= 0 || dst.h <= 0) return image ? 0 : -1;
  VidState& v = Vid();
  const VidDrawState& d = v.draw;

  float cx = dst.x + dst.w / 2, cy = dst.y + dst.h / 2;
  float rx = dst.w / 2, ry = dst.h / 2;
  if (angle != 0) {
    double rad = angle * M_PI / 180.0;
    float c = float(std::fabs(std::cos(rad))), s = float(std::fabs(std::sin(rad)));
    float ex = rx * c + ry * s, ey = rx * s + ry * c;
    rx = ex;
    ry = ey;
  }
  SDL_Rect box = Touched(cx - rx, cy - ry, cx + rx, cy + ry);
  if (box.w <= 0 || box.h <= 0) return 0;
  // Images are drawn onto the headless surface directly, after what the
  // renderer holds queued.
  if (v.screen) {
    if (image->source) image->source->Refresh(handle);
    SDL_RenderFlush(v.renderer.get());
    if (angle != 0 || d.blendMode == BLEND_SUB) {
      SoftDrawQuad(v.screen.get(), Bounds(), *image, src, dst, angle, flip, transparent != 0, d);
    } else {
      SoftBlitQuad(v.screen.get(), Bounds(), *image, src, dst, flip, transparent != 0, d);
    }
    return 0;
  }
  // A non-transparent draw without blending copies the colours whatever
  // the alpha: the canvas's alpha is never shown.
  SDL_Texture* texture = TextureFor(handle, *image, !transparent && d.blendMode != BLEND_NONE);
  if (!texture) return -1;
  SDL_SetTextureColorMod(texture, d.brightR, d.brightG, d.brightB);
  SDL_SetTextureAlphaMod(texture, Uint8(d.blendMode == BLEND_NONE ? 255 : d.blendValue));
  WithBlend(box, [&](SDL_BlendMode mode) {
    // A non-transparent draw with no blending copies the pixels as they are.
    SDL_SetTextureBlendMode(texture, (mode == SDL_BLENDMODE_NONE && transparent)
                                         ? SDL_BLENDMODE_BLEND
                                         : mode);
    SDL_RenderCopyExF(v.renderer.get(), texture, &src, &dst, angle, nullptr,
                      SDL_RendererFlip(flip));
  });
  return 0;
}

SDL_Rect WholeImage(int handle) {
  VidImage* image = VidLookup(handle);
  return image ? SDL_Rect{0, 0, image->width, image->height} : SDL_Rect{0, 0, 0, 0};
}

void SetDrawColor(unsigned int color) {
  VidState& v = Vid();
  const VidDrawState& d = v.draw;
  Uint8 r = Uint8(((color >> 16) & 0xFF) * d.brightR / 255);
  Uint8 g = Uint8(((color >> 8) & 0xFF) * d.brightG / 255);
  Uint8 b = Uint8((color & 0xFF) * d.brightB / 255);
  SDL_SetRenderDrawColor(v.renderer.get(), r, g, b,
                         Uint8(d.blendMode == BLEND_NONE ? 255 : d.blendValue));
}

template <typename Draw>
void DrawPrimitive(unsigned int color, const SDL_Rect& box, Draw draw) {
  if (box.w <= 0 || box.h <= 0) return;
  SDL_Renderer* r = Vid().renderer.get();
  SetDrawColor(color);
  WithBlend(box, [&](SDL_BlendMode mode) {
    SDL_SetRenderDrawBlendMode(r, mode);
    draw(r);
  });
}

}  // namespace

int GfxDrawImage(int x, int y, int image, int transparent) {
  SDL_Rect src = WholeImage(image);
  return DrawQuad(image, src, SDL_FRect{float(x), float(y), float(src.w), float(src.h)}, 0,
                  SDL_FLIP_NONE, transparent);
}

int GfxDrawImageMirrored(int x, int y, int image, int transparent) {
  SDL_Rect src = WholeImage(image);
  return DrawQuad(image, src, SDL_FRect{float(x), float(y), float(src.w), float(src.h)}, 0,
                  SDL_FLIP_HORIZONTAL, transparent);
}

int GfxDrawImageStretched(int x1, int y1, int x2, int y2, int image, int transparent) {
  int flip = (x2 < x1 ? SDL_FLIP_HORIZONTAL : 0) | (y2 < y1 ? SDL_FLIP_VERTICAL : 0);
  SDL_FRect dst{float(std::min(x1, x2)), float(std::min(y1, y2)), float(std::abs(x2 - x1)),
                float(std::abs(y2 - y1))};
  return DrawQuad(image, WholeImage(image), dst, 0, flip, transparent);
}

int GfxDrawImagePart(int x, int y, int srcX, int srcY, int width, int height, int image,
                     int transparent, int mirrored) {
  VidImage* img = VidLookup(image);
  if (!img) return -1;
  if (width <= 0 || height <= 0) return 0;
  // Only the part inside the image is drawn, where it would have stood.
  SDL_Rect want{srcX, srcY, width, height}, whole{0, 0, img->width, img->height}, src;
  if (!SDL_IntersectRect(&want, &whole, &src)) return 0;
  int left = src.x - want.x, right = (want.x + want.w) - (src.x + src.w);
  int dx = mirrored ? right : left;
  SDL_FRect dst{float(x + dx), float(y + (src.y - want.y)), float(src.w), float(src.h)};
  return DrawQuad(image, src, dst, 0, mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE,
                  transparent);
}

int GfxDrawImageRotated(int x, int y, double scale, double angle, int image, int transparent,
                        int mirrored) {
  SDL_Rect src = WholeImage(image);
  if (!VidLookup(image)) return -1;
  if (scale == 0 || !std::isfinite(scale) || !std::isfinite(angle)) return 0;
  if (scale < 0) {  // a negative scale turns the picture over both axes
    scale = -scale;
    angle += M_PI;
  }
  float w = float(src.w * scale), h = float(src.h * scale);
  SDL_FRect dst{float(x) - w / 2, float(y) - h / 2, w, h};
  return DrawQuad(image, src, dst, angle * 180.0 / M_PI,
                  mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE, transparent);
}

unsigned int GfxMakeColor(int r, int g, int b) {
  return (unsigned(Clamp255(r)) << 16) | (unsigned(Clamp255(g)) << 8) | Clamp255(b);
}

int GfxDrawRect(int x1, int y1, int x2, int y2, unsigned int color, int filled) {
  if (!CanDraw()) return Vid().started ? 0 : -1;
  SDL_Rect rect{std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1)};
  if (rect.w == 0 || rect.h == 0) return 0;
  SDL_Rect box = Touched(float(rect.x), float(rect.y), float(rect.x + rect.w), float(rect.y + rect.h));
  DrawPrimitive(color, box, [&](SDL_Renderer* r) {
    if (filled) SDL_RenderFillRect(r, &rect);
    else SDL_RenderDrawRect(r, &rect);
  });
  return 0;
}

int GfxDrawCircle(int cx, int cy, int radius, unsigned int color, int filled) {
  if (!CanDraw()) return Vid().started ? 0 : -1;
  if (radius < 0) return 0;
  SDL_Rect box = Touched(float(cx - radius), float(cy - radius), float(cx + radius + 1),
                         float(cy + radius + 1));
  // Row dy covers |dx| <= half(dy). One span per row when filled, so no pixel
  // is blended twice; the outline is every covered pixel with an uncovered
  // neighbour above, below or beside it.
  auto half = [radius](int dy) {
    if (dy < -radius || dy > radius) return -1;
    return int(std::sqrt(double(radius) * radius - double(dy) * dy));
  };
  std::vector<SDL_Rect> spans;
  std::vector<SDL_Point> ring;
  for (int dy = -radius; dy <= radius; ++dy) {
    int h = half(dy);
    if (filled) {
      spans.push_back(SDL_Rect{cx - h, cy + dy, 2 * h + 1, 1});
      continue;
    }
    int inner = std::clamp(std::min(half(dy - 1), half(dy + 1)) + 1, 0, h);
    for (int x = inner; x <= h; ++x) {
      ring.push_back(SDL_Point{cx - x, cy + dy});
      if (x != 0) ring.push_back(SDL_Point{cx + x, cy + dy});
    }
  }
  DrawPrimitive(color, box, [&](SDL_Renderer* r) {
    if (filled) SDL_RenderFillRects(r, spans.data(), int(spans.size()));
    else SDL_RenderDrawPoints(r, ring.data(), int(ring.size()));
  });
  return 0;
}

int GfxDrawPoint(int x, int y, unsigned int color) {
  if (!CanDraw()) return Vid().started ? 0 : -1;
  SDL_Rect box = Touched(float(x), float(y), float(x + 1), float(y + 1));
  DrawPrimitive(color, box, [&](SDL_Renderer* r) { SDL_RenderDrawPoint(r, x, y); });
  return 0;
}

int GfxSetBlend(int mode, int value) {
  if (mode < BLEND_NONE || mode > BLEND_SUB) return -1;
  Vid().draw.blendMode = mode;
  Vid().draw.blendValue = Clamp255(value);
  return 0;
}

int GfxSetBrightness(int r, int g, int b) {
  VidDrawState& d = Vid().draw;
  d.brightR = Clamp255(r);
  d.brightG = Clamp255(g);
  d.brightB = Clamp255(b);
  return 0;
}

int GfxSetClipRect(int x1, int y1, int x2, int y2) {
  VidDrawState& d = Vid().draw;
  SDL_Rect want{std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1)};
  SDL_Rect screen{0, 0, kScreenWidth, kScreenHeight};
  d.clipOn = true;
  d.clipEmpty = !SDL_IntersectRect(&want, &screen, &d.clip);
  VidApplyClip();
  return 0;
}

int GfxResetClipRect() {
  VidDrawState& d = Vid().draw;
  d.clipOn = false;
  d.clipEmpty = false;
  d.clip = SDL_Rect{0, 0, kScreenWidth, kScreenHeight};
  VidApplyClip();
  return 0;
}
