// Unturned draws onto the headless surface come out as SDL's software
// renderer draws the same textures: the surface-level blits must take the
// renderer's steps exactly, screenshots depend on it.
#include <SDL.h>

#include <random>

#include "video_fixture.h"

namespace {

struct Reference {
  SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(screen);
  ~Reference() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(screen);
  }
  SDL_Texture* Texture(int w, int h, const std::vector<uint32_t>& pixels) {
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    SDL_UpdateTexture(t, nullptr, pixels.data(), w * 4);
    return t;
  }
};

TEST_F(HeadlessVideo, UnturnedDrawsMatchTheSoftwareRenderer) {
  std::mt19937 random(7);
  auto pick = [&random](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  Reference ref;
  ASSERT_NE(ref.renderer, nullptr);
  struct Pictures {
    int w, h, handle;
    SDL_Texture *texture, *opaque;
  };
  std::vector<Pictures> pictures;
  for (auto [w, h] : {std::pair{1, 1}, {37, 23}, {64, 64}, {300, 180}}) {
    std::vector<uint32_t> px(size_t(w) * h), solid(px.size());
    for (size_t i = 0; i < px.size(); ++i) {
      uint32_t alpha = std::array<uint32_t, 4>{0, 255, 128, uint32_t(pick(0, 255))}[pick(0, 3)];
      px[i] = alpha << 24 | (random() & 0xFFFFFF);
      solid[i] = px[i] | 0xFF000000u;
    }
    pictures.push_back({w, h, Image(w, h, px), ref.Texture(w, h, px), ref.Texture(w, h, solid)});
  }
  for (int draw = 0; draw < 600; ++draw) {
    const Pictures& p = pictures[pick(0, 3)];
    int mode = std::array{BLEND_NONE, BLEND_ALPHA, BLEND_ADD}[pick(0, 2)];
    int value = pick(0, 1) ? 255 : pick(1, 254);
    Uint8 r = 255, g = 255, b = 255;
    if (pick(0, 2) == 0) r = Uint8(pick(0, 255)), g = Uint8(pick(0, 255)), b = Uint8(pick(0, 255));
    int transparent = pick(0, 1);
    SDL_Rect clip{pick(-50, 900), pick(-50, 500), pick(1, 800), pick(1, 500)};
    bool clipped = pick(0, 1);
    GfxSetBlend(mode, value);
    GfxSetBrightness(r, g, b);
    if (clipped) GfxSetClipRect(clip.x, clip.y, clip.x + clip.w, clip.y + clip.h);
    else GfxResetClipRect();

    SDL_Rect src{0, 0, p.w, p.h};
    SDL_FRect dst;
    int flip = 0;
    if (pick(0, 1)) {  // stretched, either corner order, partly off the surface at times
      int x1 = pick(-400, 1400), y1 = pick(-300, 800), x2 = pick(-400, 1400), y2 = pick(-300, 800);
      if (pick(0, 1)) x2 = x1 + (x2 < x1 ? -p.w : p.w), y2 = y1 + (y2 < y1 ? -p.h : p.h);
      if (x1 == x2 || y1 == y2) continue;
      GfxDrawImageStretched(x1, y1, x2, y2, p.handle, transparent);
      flip = (x2 < x1 ? SDL_FLIP_HORIZONTAL : 0) | (y2 < y1 ? SDL_FLIP_VERTICAL : 0);
      dst = SDL_FRect{float(std::min(x1, x2)), float(std::min(y1, y2)), float(std::abs(x2 - x1)),
                      float(std::abs(y2 - y1))};
    } else {  // a part inside the image, mirrored or not
      src.x = pick(0, p.w - 1), src.y = pick(0, p.h - 1);
      src.w = pick(1, p.w - src.x), src.h = pick(1, p.h - src.y);
      int x = pick(-100, 1300), y = pick(-100, 750);
      flip = pick(0, 1) ? SDL_FLIP_HORIZONTAL : 0;
      GfxDrawImagePart(x, y, src.x, src.y, src.w, src.h, p.handle, transparent, flip != 0);
      dst = SDL_FRect{float(x), float(y), float(src.w), float(src.h)};
    }
    SDL_Texture* t = transparent ? p.texture : p.opaque;
    SDL_RenderSetClipRect(ref.renderer, clipped ? &clip : nullptr);
    SDL_SetTextureColorMod(t, r, g, b);
    SDL_SetTextureAlphaMod(t, Uint8(mode == BLEND_NONE ? 255 : value));
    SDL_SetTextureBlendMode(t, mode == BLEND_ADD     ? SDL_BLENDMODE_ADD
                               : mode == BLEND_ALPHA ? SDL_BLENDMODE_BLEND
                               : transparent         ? SDL_BLENDMODE_BLEND
                                                     : SDL_BLENDMODE_NONE);
    SDL_RenderCopyExF(ref.renderer, t, &src, &dst, 0, nullptr, SDL_RendererFlip(flip));
    if (draw % 25 != 24) continue;
    SDL_RenderFlush(ref.renderer);
    std::vector<uint32_t> ours = Screen();
    ASSERT_EQ(ours.size(), 1280u * 720u);
    int differing = 0;
    for (int i = 0; i < 1280 * 720; ++i) {
      uint32_t theirs = static_cast<const uint32_t*>(ref.screen->pixels)[i];
      differing += (ours[size_t(i)] & 0xFFFFFF) != (theirs & 0xFFFFFF);
    }
    ASSERT_EQ(differing, 0) << "after draw " << draw;
  }
  for (Pictures& p : pictures) {
    SDL_DestroyTexture(p.texture);
    SDL_DestroyTexture(p.opaque);
  }
}

}  // namespace
