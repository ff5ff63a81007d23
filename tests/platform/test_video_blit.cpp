// Unturned draws onto the headless surface come out as SDL's software
// renderer draws the same textures: the surface-level blits must take the
// renderer's steps exactly, screenshots depend on it.
#include <SDL.h>

#include <cstring>
#include <random>

#include "platform/sdl_handles.h"
#include "platform/video_blend.h"
#include "video_fixture.h"

namespace {

// A 1280 x 720 ARGB8888 surface with SDL's software renderer drawing into it. The destructor frees
// the renderer before the surface it draws on. Texture uploads w x h pixels with a pitch of w x 4
// bytes.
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
      // Each texel's alpha is 0, 255, 128 or a random value, so clear, opaque and mixed texels all
      // occur.
      uint32_t alpha = std::array<uint32_t, 4>{0, 255, 128, uint32_t(pick(0, 255))}[pick(0, 3)];
      px[i] = alpha << 24 | (random() & 0xFFFFFF);
      // An opaque copy of the same texels, drawn by the reference when the transparent flag is
      // off.
      solid[i] = px[i] | 0xFF000000u;
    }
    pictures.push_back({w, h, Image(w, h, px), ref.Texture(w, h, px), ref.Texture(w, h, solid)});
  }
  for (int draw = 0; draw < 600; ++draw) {
    const Pictures& p = pictures[pick(0, 3)];
    int mode = std::array{BLEND_NONE, BLEND_ALPHA, BLEND_ADD}[pick(0, 2)];
    // Half the draws use the full value 255, the rest a value from 1 to 254.
    int value = pick(0, 1) ? 255 : pick(1, 254);
    Uint8 r = 255, g = 255, b = 255;
    if (pick(0, 2) == 0) r = Uint8(pick(0, 255)), g = Uint8(pick(0, 255)), b = Uint8(pick(0, 255));
    int transparent = pick(0, 1);
    // The clip may lie partly off the surface. Its width and height are at least 1. GfxSetClipRect
    // takes two corners, so x + w and y + h are passed.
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
      // Half the stretched draws keep the image's own size in the chosen direction.
      if (pick(0, 1)) x2 = x1 + (x2 < x1 ? -p.w : p.w), y2 = y1 + (y2 < y1 ? -p.h : p.h);
      // Zero-width or zero-height targets are skipped on both sides. A draw skipped this way on a
      // comparison round also skips that round's comparison.
      if (x1 == x2 || y1 == y2) continue;
      GfxDrawImageStretched(x1, y1, x2, y2, p.handle, transparent);
      // Reversed corners become SDL flip flags and a rectangle built from the smaller corner and
      // the absolute extent.
      flip = (x2 < x1 ? SDL_FLIP_HORIZONTAL : 0) | (y2 < y1 ? SDL_FLIP_VERTICAL : 0);
      dst = SDL_FRect{float(std::min(x1, x2)), float(std::min(y1, y2)), float(std::abs(x2 - x1)),
                      float(std::abs(y2 - y1))};
    } else {  // a part inside the image, mirrored or not
      // The source part always lies inside the image and is at least 1 x 1.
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
    // BLEND_NONE ignores the blend value, so the reference uses an alpha mod of 255.
    SDL_SetTextureAlphaMod(t, Uint8(mode == BLEND_NONE ? 255 : value));
    // Without a blend mode, a transparent draw still blends by the texel alpha, so it maps to
    // SDL_BLENDMODE_BLEND.
    SDL_SetTextureBlendMode(t, mode == BLEND_ADD     ? SDL_BLENDMODE_ADD
                               : mode == BLEND_ALPHA ? SDL_BLENDMODE_BLEND
                               : transparent         ? SDL_BLENDMODE_BLEND
                                                     : SDL_BLENDMODE_NONE);
    // An angle of 0 with no centre makes this an unturned copy.
    SDL_RenderCopyExF(ref.renderer, t, &src, &dst, 0, nullptr, SDL_RendererFlip(flip));
    if (draw % 25 != 24) continue;
    // The software renderer may queue commands, so it is flushed before ref.screen is read. The
    // comparison runs every 25 draws and ignores the alpha byte.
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

// Our modulated and added blits against SDL's own, every byte, alpha
// included: every source alpha over random targets, cut by the source's
// edges and by the clip.
TEST(SameSizeBlit, GivesSdlsBytesForEveryModeAndModulation) {
  std::mt19937 random(11);
  auto Surface = [](int w, int h) {
    return SdlSurface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  };
  SdlSurface from = Surface(256, 64);
  auto* texels = static_cast<uint32_t*>(from->pixels);
  // Every alpha on even rows, runs of clear, opaque and mixed texels on odd ones.
  for (int i = 0; i < 256 * 64; ++i) {
    // run cycles every 8 texels: clear, opaque, then alpha equal to x.
    int x = i % 256, run = x / 8 % 3;
    uint32_t alpha = i / 256 % 2 == 0 ? x : run == 0 ? 0 : run == 1 ? 255 : x;
    texels[i] = alpha << 24 | (random() & 0xFFFFFF);
  }
  const struct {
    Uint8 r, g, b, a;
  } kMods[] = {{255, 255, 255, 255}, {200, 90, 0, 255}, {255, 255, 255, 1}, {255, 255, 255, 130}, {17, 255, 254, 77}};
  const SDL_BlendMode kModes[] = {SDL_BLENDMODE_NONE, SDL_BLENDMODE_BLEND, SDL_BLENDMODE_ADD};
  const SDL_Rect kClips[] = {{0, 0, 300, 100}, {13, 7, 200, 40}};
  for (SDL_BlendMode mode : kModes) {
    for (const auto& mod : kMods) {
      for (const SDL_Rect& clip : kClips) {
        SdlSurface ours = Surface(300, 100), theirs = Surface(300, 100);
        auto* a = static_cast<uint32_t*>(ours->pixels);
        for (int i = 0; i < 300 * 100; ++i) a[i] = uint32_t(random());
        // Both destinations start from the same random bytes, alpha included.
        std::memcpy(theirs->pixels, ours->pixels, 300 * 100 * 4);
        SDL_SetClipRect(ours.get(), &clip);
        SDL_SetClipRect(theirs.get(), &clip);
        // The source starts 5 left of its surface and the target 20 left of its own, so both edges
        // cut the blit. The second clip cuts it again.
        const SDL_Rect src{-5, 3, 270, 70}, at{-20, 10, 0, 0};

        // dst is a copy of at because SDL_BlitSurface writes the final clipped rectangle back into
        // it.
        SDL_Rect dst = at;
        SDL_SetSurfaceColorMod(from.get(), mod.r, mod.g, mod.b);
        SDL_SetSurfaceAlphaMod(from.get(), mod.a);
        SDL_SetSurfaceBlendMode(from.get(), mode);
        SDL_Rect cut = src;
        SDL_BlitSurface(from.get(), &cut, theirs.get(), &dst);
        BlitSameSize(from.get(), src, ours.get(), at, BlendMods{mod.r, mod.g, mod.b, mod.a, mode});

        int differing = 0;
        auto* b = static_cast<const uint32_t*>(theirs->pixels);
        // Whole 32-bit values are compared, so the alpha byte must match too.
        for (int i = 0; i < 300 * 100; ++i) differing += a[i] != b[i];
        EXPECT_EQ(differing, 0) << "mode " << mode << " mods " << int(mod.r) << "," << int(mod.g) << ","
                                << int(mod.b) << "," << int(mod.a) << " clip " << clip.x;
      }
    }
  }
}

}  // namespace
