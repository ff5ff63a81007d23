// SDL's ARGB8888 blit arithmetic, specialised per mode and modulation. SDL
// runs a modulated or added blit through a generic loop that tests the copy
// flags for every pixel, and an unmodulated blend through a pixel-at-a-time
// loop; large dimmed or mostly clear backgrounds made them most of a frame.
// Unmodulated copies keep SDL's (a row copy already).
#include "platform/video_blend.h"

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// x * y / 255, rounded down, as SDL computes it for bytes.
inline uint32_t Mul255(uint32_t x, uint32_t y) {
  uint32_t v = x * y + 1;
  return (v + (v >> 8)) >> 8;
}

template <SDL_BlendMode kMode, bool kColour, bool kAlpha>
void BlendRows(const uint8_t* src, int srcPitch, uint8_t* dst, int dstPitch, int w, int h, const BlendMods& m) {
  for (int y = 0; y < h; ++y, src += srcPitch, dst += dstPitch) {
    const auto* in = reinterpret_cast<const uint32_t*>(src);
    auto* out = reinterpret_cast<uint32_t*>(dst);
    for (int x = 0; x < w; ++x) {
      uint32_t s = in[x];
      uint32_t sa = s >> 24;
      if (kAlpha) sa = Mul255(sa, m.a);
      // A transparent texel leaves a blend or an add as it was.
      if (kMode != SDL_BLENDMODE_NONE && sa == 0) continue;
      uint32_t sr = (s >> 16) & 0xFF, sg = (s >> 8) & 0xFF, sb = s & 0xFF;
      if (kColour) sr = Mul255(sr, m.r), sg = Mul255(sg, m.g), sb = Mul255(sb, m.b);
      if (kMode == SDL_BLENDMODE_NONE) {
        out[x] = sa << 24 | sr << 16 | sg << 8 | sb;
        continue;
      }
      if (sa < 255) sr = Mul255(sr, sa), sg = Mul255(sg, sa), sb = Mul255(sb, sa);
      uint32_t d = out[x];
      uint32_t da = d >> 24, dr = (d >> 16) & 0xFF, dg = (d >> 8) & 0xFF, db = d & 0xFF;
      if (kMode == SDL_BLENDMODE_BLEND) {
        uint32_t keep = 255 - sa;
        dr = sr + Mul255(keep, dr), dg = sg + Mul255(keep, dg), db = sb + Mul255(keep, db);
        da = sa + Mul255(keep, da);
      } else {
        dr += sr, dg += sg, db += sb;
        if (dr > 255) dr = 255;
        if (dg > 255) dg = 255;
        if (db > 255) db = 255;
      }
      out[x] = da << 24 | dr << 16 | dg << 8 | db;
    }
  }
}

// SDL's unmodulated blend, as its x86-64 build computes it (the MMX path,
// whose rounding differs from the generic loop's): a clear texel changes
// nothing, an opaque one is copied, anything between is mixed by a / 256.
void BlendRowsPlain(const uint8_t* src, int srcPitch, uint8_t* dst, int dstPitch, int w, int h, const BlendMods&) {
  for (int y = 0; y < h; ++y, src += srcPitch, dst += dstPitch) {
    const auto* in = reinterpret_cast<const uint32_t*>(src);
    auto* out = reinterpret_cast<uint32_t*>(dst);
    int x = 0;
#if defined(__SSE2__)
    // Four texels at a time, each channel widened to 16 bits for the
    // products; runs of clear or opaque texels cost one test.
    const __m128i zero = _mm_setzero_si128(), alphaMask = _mm_set1_epi32(int(0xFF000000u));
    const __m128i full = _mm_set1_epi16(255);
    for (; x + 4 <= w; x += 4) {
      __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x));
      __m128i a32 = _mm_and_si128(s, alphaMask);
      __m128i clear = _mm_cmpeq_epi32(a32, zero), opaque = _mm_cmpeq_epi32(a32, alphaMask);
      if (_mm_movemask_epi8(clear) == 0xFFFF) continue;
      if (_mm_movemask_epi8(opaque) == 0xFFFF) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), s);
        continue;
      }
      __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + x));
      __m128i a = _mm_srli_epi32(s, 24);
      a = _mm_or_si128(a, _mm_slli_epi32(a, 16));  // a in both halves of its texel
      // The alpha channel mixes as a channel whose source value is 255.
      __m128i s255 = _mm_or_si128(s, alphaMask);
      auto mix = [&](__m128i sc, __m128i dc, __m128i ac) {
        __m128i from = _mm_srli_epi16(_mm_mullo_epi16(sc, ac), 8);
        __m128i kept = _mm_srli_epi16(_mm_mullo_epi16(dc, _mm_sub_epi16(full, ac)), 8);
        return _mm_add_epi16(from, kept);
      };
      __m128i low = mix(_mm_unpacklo_epi8(s255, zero), _mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi32(a, a));
      __m128i high = mix(_mm_unpackhi_epi8(s255, zero), _mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi32(a, a));
      __m128i mixed = _mm_packus_epi16(low, high);
      mixed = _mm_or_si128(_mm_and_si128(opaque, s), _mm_andnot_si128(opaque, mixed));
      mixed = _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, mixed));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), mixed);
    }
#endif
    for (; x < w; ++x) {
      uint32_t s = in[x];
      uint32_t a = s >> 24;
      if (a == 0) continue;
      if (a == 255) {
        out[x] = s;
        continue;
      }
      uint32_t d = out[x], keep = 255 - a;
      auto mix = [a, keep](uint32_t sc, uint32_t dc) { return ((sc * a) >> 8) + ((dc * keep) >> 8); };
      out[x] = mix(255, d >> 24) << 24 | mix((s >> 16) & 0xFF, (d >> 16) & 0xFF) << 16 |
               mix((s >> 8) & 0xFF, (d >> 8) & 0xFF) << 8 | mix(s & 0xFF, d & 0xFF);
    }
  }
}

using RowBlender = void (*)(const uint8_t*, int, uint8_t*, int, int, int, const BlendMods&);

template <SDL_BlendMode kMode>
RowBlender PickForMode(bool colour, bool alpha) {
  if (colour) return alpha ? BlendRows<kMode, true, true> : BlendRows<kMode, true, false>;
  return alpha ? BlendRows<kMode, false, true> : BlendRows<kMode, false, false>;
}

}  // namespace

void BlitSameSize(SDL_Surface* from, SDL_Rect src, SDL_Surface* target, SDL_Rect dst, const BlendMods& m) {
  bool colour = m.r != 255 || m.g != 255 || m.b != 255;
  bool alpha = m.a != 255;
#if defined(__x86_64__)
  constexpr bool kPlainBlendKnown = true;
#else
  constexpr bool kPlainBlendKnown = false;  // SDL's rounding there is not the one above
#endif
  bool plain = !colour && !alpha;
  bool ours = m.mode == SDL_BLENDMODE_ADD || (m.mode == SDL_BLENDMODE_NONE && !plain) ||
              (m.mode == SDL_BLENDMODE_BLEND && (!plain || kPlainBlendKnown));
  if (!ours) {
    SDL_SetSurfaceColorMod(from, m.r, m.g, m.b);
    SDL_SetSurfaceAlphaMod(from, m.a);
    SDL_SetSurfaceBlendMode(from, m.mode);
    SDL_BlitSurface(from, &src, target, &dst);
    return;
  }
  // The cut SDL_BlitSurface makes: to the source's bounds, then the clip.
  int w = src.w, h = src.h;
  if (src.x < 0) w += src.x, dst.x -= src.x, src.x = 0;
  if (src.y < 0) h += src.y, dst.y -= src.y, src.y = 0;
  if (w > from->w - src.x) w = from->w - src.x;
  if (h > from->h - src.y) h = from->h - src.y;
  const SDL_Rect& clip = target->clip_rect;
  if (int cut = clip.x - dst.x; cut > 0) w -= cut, dst.x += cut, src.x += cut;
  if (int cut = dst.x + w - clip.x - clip.w; cut > 0) w -= cut;
  if (int cut = clip.y - dst.y; cut > 0) h -= cut, dst.y += cut, src.y += cut;
  if (int cut = dst.y + h - clip.y - clip.h; cut > 0) h -= cut;
  if (w <= 0 || h <= 0) return;

  RowBlender blend;
  if (m.mode == SDL_BLENDMODE_NONE) blend = PickForMode<SDL_BLENDMODE_NONE>(colour, alpha);
  else if (m.mode == SDL_BLENDMODE_ADD) blend = PickForMode<SDL_BLENDMODE_ADD>(colour, alpha);
  else blend = plain ? BlendRowsPlain : PickForMode<SDL_BLENDMODE_BLEND>(colour, alpha);
  const auto* in = static_cast<const uint8_t*>(from->pixels) + size_t(src.y) * from->pitch + size_t(src.x) * 4;
  auto* out = static_cast<uint8_t*>(target->pixels) + size_t(dst.y) * target->pitch + size_t(dst.x) * 4;
  blend(in, from->pitch, out, target->pitch, w, h, m);
}
