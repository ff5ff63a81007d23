// Unturned image draws onto the headless surface, in the steps SDL's
// software renderer takes for a texture (SDL scales, video_blend.cpp blits
// what stays the same size, byte for byte as SDL would), but straight from
// the image's own pixels: the renderer would want a copy of every image.
#include <algorithm>

#include "platform/gfx.h"
#include "platform/video_blend.h"
#include "platform/video_soft.h"

namespace {

SdlSurface NewSurface(int width, int height) {
  return SdlSurface(
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
}

void SetMods(SDL_Surface* surface, const BlendMods& m) {
  SDL_SetSurfaceColorMod(surface, m.r, m.g, m.b);
  SDL_SetSurfaceAlphaMod(surface, m.a);
  SDL_SetSurfaceBlendMode(surface, m.mode);
}

// src of from onto target at dst, nearest-texel scaled when the sizes differ.
void Copy(SDL_Surface* target, SDL_Surface* from, SDL_Rect src, SDL_Rect dst, const BlendMods& m) {
  if (src.w == dst.w && src.h == dst.h) {
    BlitSameSize(from, src, target, dst, m);
  } else if (dst.x < 0 || dst.y < 0 || dst.x + dst.w > target->w || dst.y + dst.h > target->h) {
    // Scaled whole first where the edge would crop it, so the crop keeps
    // the scale's proportions.
    SdlSurface scaled = NewSurface(dst.w, dst.h);
    if (!scaled) return;
    SetMods(from, BlendMods{});
    SDL_Rect all{0, 0, dst.w, dst.h};
    SDL_BlitScaled(from, &src, scaled.get(), &all);
    BlitSameSize(scaled.get(), all, target, dst, m);
  } else {
    SetMods(from, m);
    SDL_BlitScaled(from, &src, target, &dst);
  }
}

// A mirrored draw: the part scaled to its drawn size, flipped, then blitted.
void CopyFlipped(SDL_Surface* target, SDL_Surface* from, SDL_Rect src, SDL_Rect dst, int flip,
                 const BlendMods& m) {
  SdlSurface scaled;
  SDL_Surface* part = from;
  if (src.x != 0 || src.y != 0 || src.w != from->w || src.h != from->h || src.w != dst.w ||
      src.h != dst.h) {
    scaled = NewSurface(dst.w, dst.h);
    if (!scaled) return;
    SetMods(from, BlendMods{});
    SDL_Rect all{0, 0, dst.w, dst.h};
    SDL_BlitScaled(from, &src, scaled.get(), &all);
    part = scaled.get();
  }
  SdlSurface flipped = NewSurface(part->w, part->h);
  if (!flipped) return;
  for (int y = 0; y < part->h; ++y) {
    int fromY = (flip & SDL_FLIP_VERTICAL) ? part->h - 1 - y : y;
    auto* in = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(part->pixels) +
                                                 size_t(fromY) * part->pitch);
    auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(flipped->pixels) +
                                            size_t(y) * flipped->pitch);
    if (flip & SDL_FLIP_HORIZONTAL) std::reverse_copy(in, in + part->w, out);
    else std::copy(in, in + part->w, out);
  }
  BlitSameSize(flipped.get(), SDL_Rect{0, 0, part->w, part->h}, target, dst, m);
}

}  // namespace

void SoftBlitQuad(SDL_Surface* target, const SDL_Rect& clip, VidImage& image, SDL_Rect src,
                  const SDL_FRect& dst, int flip, bool transparent, const VidDrawState& d) {
  BlendMods m;
  m.r = d.brightR, m.g = d.brightG, m.b = d.brightB;
  m.a = Uint8(d.blendMode == BLEND_NONE ? 255 : d.blendValue);
  m.mode = d.blendMode == BLEND_ADD     ? SDL_BLENDMODE_ADD
           : d.blendMode == BLEND_ALPHA ? SDL_BLENDMODE_BLEND
           : transparent                ? SDL_BLENDMODE_BLEND
                                        : SDL_BLENDMODE_NONE;
  SDL_Surface* from = image.surface.get();
  // A blended non-transparent draw needs the part with its alpha forced to
  // 255, made here for this draw only. An unblended one copies the colours
  // as they are, whatever the alpha.
  SdlSurface solid;
  if (!transparent && m.mode != SDL_BLENDMODE_NONE) {
    solid = NewSurface(src.w, src.h);
    if (!solid) return;
    for (int y = 0; y < src.h; ++y) {
      const uint32_t* in = &image.pixels[size_t(src.y + y) * image.width + src.x];
      auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(solid->pixels) +
                                              size_t(y) * solid->pitch);
      for (int x = 0; x < src.w; ++x) out[x] = in[x] | 0xFF000000u;
    }
    from = solid.get();
    src = SDL_Rect{0, 0, src.w, src.h};
  }
  // Positions and sizes are cut to whole pixels, as the renderer does.
  SDL_Rect to{int(dst.x), int(dst.y), int(dst.w), int(dst.h)};
  if (to.w <= 0 || to.h <= 0) return;
  SDL_SetClipRect(target, &clip);
  if (flip == SDL_FLIP_NONE) Copy(target, from, src, to, m);
  else CopyFlipped(target, from, src, to, flip, m);
}
