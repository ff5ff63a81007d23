// Turned and subtractive image draws straight onto the headless surface.
// The software renderer turns a whole copy of the image for every turned
// draw, and it has no subtractive mode at all; this samples the image once
// per covered pixel (nearest, 16.16 fixed-point steps) and blends with the
// same arithmetic instead.
#include <algorithm>
#include <cmath>

#include "platform/gfx.h"
#include "platform/video_soft.h"

namespace {

// x / 255 rounded, for x up to 255 x 255.
inline uint32_t Div255(uint32_t x) { return (x + 128 + (x >> 8)) >> 8; }
inline uint32_t Mul255(uint32_t a, uint32_t b) { return Div255(a * b); }

// Narrows [t0, t1] to where 0 <= start + step * t < limit; false when empty.
bool Narrow(double start, double step, double limit, double* t0, double* t1) {
  if (std::fabs(step) < 1e-12) return start >= 0 && start < limit;
  double a = (0 - start) / step, b = (limit - start) / step;
  if (a > b) std::swap(a, b);
  *t0 = std::max(*t0, a);
  *t1 = std::min(*t1, b);
  return *t0 <= *t1;
}

struct Span {
  uint32_t* row;
  int from, to;
  int64_t u, v, du, dv;  // texel coordinates in 16.16 within the source rectangle
};

struct Source {
  const uint32_t* texels;  // the source rectangle's first texel
  int pitch;
  uint32_t width16, height16;
  uint32_t forceAlpha;  // 0xFF000000 for a non-transparent draw
  uint32_t modR, modG, modB, modA;
};

template <int Mode, bool Tinted>
void DrawSpan(const Span& s, const Source& src) {
  int64_t u = s.u, v = s.v;
  for (int x = s.from; x < s.to; ++x, u += s.du, v += s.dv) {
    if (uint64_t(u) >= src.width16 || uint64_t(v) >= src.height16) continue;
    uint32_t p = src.texels[size_t(v >> 16) * src.pitch + size_t(u >> 16)] | src.forceAlpha;
    uint32_t a = Mul255(p >> 24, src.modA);
    if (Tinted) {
      p = (Mul255((p >> 16) & 0xFF, src.modR) << 16) | (Mul255((p >> 8) & 0xFF, src.modG) << 8) |
          Mul255(p & 0xFF, src.modB);
    }
    uint32_t q = s.row[x];
    if (Mode == BLEND_NONE) {
      s.row[x] = 0xFF000000u | p;
    } else if (Mode == BLEND_ALPHA) {
      if (a == 0) continue;
      uint32_t na = 255 - a;
      uint32_t rb = (p & 0xFF00FFu) * a + (q & 0xFF00FFu) * na;
      uint32_t g = (p & 0x00FF00u) * a + (q & 0x00FF00u) * na;
      rb = ((rb + 0x800080u + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
      g = ((g + 0x008000u + ((g >> 8) & 0x00FF00u)) >> 8) & 0x00FF00u;
      s.row[x] = 0xFF000000u | rb | g;
    } else {
      if (a == 0) continue;
      uint32_t sr = Mul255((p >> 16) & 0xFF, a), sg = Mul255((p >> 8) & 0xFF, a),
               sb = Mul255(p & 0xFF, a);
      uint32_t qr = (q >> 16) & 0xFF, qg = (q >> 8) & 0xFF, qb = q & 0xFF;
      if (Mode == BLEND_ADD) {
        qr = std::min(255u, qr + sr);
        qg = std::min(255u, qg + sg);
        qb = std::min(255u, qb + sb);
      } else {
        qr = qr > sr ? qr - sr : 0;
        qg = qg > sg ? qg - sg : 0;
        qb = qb > sb ? qb - sb : 0;
      }
      s.row[x] = 0xFF000000u | (qr << 16) | (qg << 8) | qb;
    }
  }
}

using SpanFunction = void (*)(const Span&, const Source&);

// One instance per blend mode, with or without a brightness tint, so the
// pixel loop has no mode tests in it.
const SpanFunction kSpans[4][2] = {
    {DrawSpan<BLEND_NONE, false>, DrawSpan<BLEND_NONE, true>},
    {DrawSpan<BLEND_ALPHA, false>, DrawSpan<BLEND_ALPHA, true>},
    {DrawSpan<BLEND_ADD, false>, DrawSpan<BLEND_ADD, true>},
    {DrawSpan<BLEND_SUB, false>, DrawSpan<BLEND_SUB, true>},
};

}  // namespace

void SoftDrawQuad(SDL_Surface* target, const SDL_Rect& clip, const VidImage& image,
                  const SDL_Rect& src, const SDL_FRect& dst, double angleDeg, int flip,
                  bool transparent, const VidDrawState& d) {
  if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) return;
  const double rad = angleDeg * M_PI / 180.0;
  const double c = std::cos(rad), s = std::sin(rad);
  const double cx = dst.x + dst.w / 2.0, cy = dst.y + dst.h / 2.0;
  const double rx = std::fabs(dst.w / 2.0 * c) + std::fabs(dst.h / 2.0 * s);
  const double ry = std::fabs(dst.w / 2.0 * s) + std::fabs(dst.h / 2.0 * c);
  // Clamped as doubles first: a huge scale must not overflow an int.
  int x0 = int(std::max<double>(clip.x, std::floor(cx - rx)));
  int x1 = int(std::min<double>(clip.x + clip.w, std::ceil(cx + rx)));
  int y0 = int(std::max<double>(clip.y, std::floor(cy - ry)));
  int y1 = int(std::min<double>(clip.y + clip.h, std::ceil(cy + ry)));
  if (x0 >= x1 || y0 >= y1) return;

  Source source;
  source.texels = image.pixels.get() + size_t(src.y) * image.width + src.x;
  source.pitch = image.width;
  source.width16 = uint32_t(src.w) << 16;
  source.height16 = uint32_t(src.h) << 16;
  source.forceAlpha = transparent ? 0 : 0xFF000000u;
  source.modR = d.brightR;
  source.modG = d.brightG;
  source.modB = d.brightB;
  source.modA = d.blendMode == BLEND_NONE ? 255 : uint32_t(d.blendValue);
  int mode = d.blendMode;
  if (mode == BLEND_NONE && transparent) mode = BLEND_ALPHA;
  bool tinted = source.modR != 255 || source.modG != 255 || source.modB != 255;
  SpanFunction span = kSpans[mode][tinted ? 1 : 0];

  // Texels per screen pixel along the image's own axes; a flip runs the
  // texel coordinate backwards from the far edge.
  const double su = src.w / double(dst.w), sv = src.h / double(dst.h);
  const bool flipX = flip & SDL_FLIP_HORIZONTAL, flipY = flip & SDL_FLIP_VERTICAL;
  auto fixed = [](double t) { return int64_t(std::floor(t * 65536.0)); };
  const int64_t du = fixed(c * su) * (flipX ? -1 : 1);
  const int64_t dv = fixed(-s * sv) * (flipY ? -1 : 1);

  auto* base = static_cast<uint8_t*>(target->pixels);
  for (int y = y0; y < y1; ++y) {
    // The image coordinates of this row's first pixel centre, turned back.
    double dx = x0 + 0.5 - cx, dy = y + 0.5 - cy;
    double lx = dx * c + dy * s + dst.w / 2.0;
    double ly = -dx * s + dy * c + dst.h / 2.0;
    // Only the stretch of the row where both coordinates can be inside.
    double t0 = 0, t1 = x1 - x0;
    if (!Narrow(lx, c, dst.w, &t0, &t1) || !Narrow(ly, -s, dst.h, &t0, &t1)) continue;
    int from = x0 + std::max(0, int(std::floor(t0)) - 1);
    int to = std::min(x1, x0 + int(std::ceil(t1)) + 1);
    lx += c * (from - x0);
    ly -= s * (from - x0);
    int64_t u = fixed(lx * su), v = fixed(ly * sv);
    if (flipX) u = source.width16 - 1 - u;
    if (flipY) v = source.height16 - 1 - v;
    Span row{reinterpret_cast<uint32_t*>(base + size_t(y) * target->pitch), from, to, u, v, du, dv};
    span(row, source);
  }
}
