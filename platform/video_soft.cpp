// Turned and subtractive image draws straight onto the headless surface.
// The software renderer turns a whole copy of the image for every turned
// draw, and it has no subtractive mode at all; this samples the image once
// per covered pixel (nearest) and blends with the same arithmetic instead.
#include <algorithm>
#include <cmath>

#include "platform/gfx.h"
#include "platform/video_soft.h"

namespace {

inline uint32_t Mul255(uint32_t a, uint32_t b) { return (a * b + 127) / 255; }

// Narrows [t0, t1] to where 0 <= start + step * t < limit; false when empty.
bool Narrow(double start, double step, double limit, double* t0, double* t1) {
  if (std::fabs(step) < 1e-12) return start >= 0 && start < limit;
  double a = (0 - start) / step, b = (limit - start) / step;
  if (a > b) std::swap(a, b);
  *t0 = std::max(*t0, a);
  *t1 = std::min(*t1, b);
  return *t0 <= *t1;
}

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
  int x0 = std::max(clip.x, int(std::floor(cx - rx)));
  int x1 = std::min(clip.x + clip.w, int(std::ceil(cx + rx)));
  int y0 = std::max(clip.y, int(std::floor(cy - ry)));
  int y1 = std::min(clip.y + clip.h, int(std::ceil(cy + ry)));
  if (x0 >= x1 || y0 >= y1) return;

  // Texels per screen pixel along the image's own axes.
  const double su = src.w / double(dst.w), sv = src.h / double(dst.h);
  const bool flipX = flip & SDL_FLIP_HORIZONTAL, flipY = flip & SDL_FLIP_VERTICAL;
  const uint32_t modA = d.blendMode == BLEND_NONE ? 255 : uint32_t(d.blendValue);
  const uint32_t modR = d.brightR, modG = d.brightG, modB = d.brightB;
  int mode = d.blendMode;
  if (mode == BLEND_NONE && transparent) mode = BLEND_ALPHA;

  auto* base = static_cast<uint8_t*>(target->pixels);
  for (int y = y0; y < y1; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(base + size_t(y) * target->pitch);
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
    for (int x = from; x < to; ++x, lx += c, ly -= s) {
      if (lx < 0 || ly < 0 || lx >= dst.w || ly >= dst.h) continue;
      int u = std::min(int(lx * su), src.w - 1), v = std::min(int(ly * sv), src.h - 1);
      if (flipX) u = src.w - 1 - u;
      if (flipY) v = src.h - 1 - v;
      uint32_t p = image.pixels[size_t(src.y + v) * image.width + (src.x + u)];
      uint32_t a = transparent ? (p >> 24) : 255;
      uint32_t r = Mul255((p >> 16) & 0xFF, modR), g = Mul255((p >> 8) & 0xFF, modG),
               b = Mul255(p & 0xFF, modB);
      a = Mul255(a, modA);
      uint32_t q = row[x];
      uint32_t qr = (q >> 16) & 0xFF, qg = (q >> 8) & 0xFF, qb = q & 0xFF;
      switch (mode) {
        case BLEND_NONE:
          qr = r, qg = g, qb = b;
          break;
        case BLEND_ALPHA:
          if (a == 0) continue;
          qr = Mul255(r, a) + Mul255(qr, 255 - a);
          qg = Mul255(g, a) + Mul255(qg, 255 - a);
          qb = Mul255(b, a) + Mul255(qb, 255 - a);
          break;
        case BLEND_ADD:
          qr = std::min(255u, qr + Mul255(r, a));
          qg = std::min(255u, qg + Mul255(g, a));
          qb = std::min(255u, qb + Mul255(b, a));
          break;
        default: {  // BLEND_SUB
          uint32_t sr = Mul255(r, a), sg = Mul255(g, a), sb = Mul255(b, a);
          qr = qr > sr ? qr - sr : 0;
          qg = qg > sg ? qg - sg : 0;
          qb = qb > sb ? qb - sb : 0;
          break;
        }
      }
      row[x] = 0xFF000000u | (qr << 16) | (qg << 8) | qb;
    }
  }
}
