// The drawing surface and the image table: window and renderer set-up,
// images (PNG, blank, uploaded, movie-backed), clear, present and the text
// overlay. The draw operations are in video_draw.cpp.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/gfx.h"
#include "platform/image_loader.h"
#include "platform/internal.h"
#include "platform/sys.h"
#include "platform/video_state.h"

namespace {

VidState gVid;

constexpr size_t kOverlayBytes = 1024;
char gOverlay[kOverlayBytes];
size_t gOverlayLength = 0;
OverlayDrawer gOverlayDrawer = nullptr;

// Textures beyond this are refused rather than left to fail in the driver.
constexpr int kMaxImageSide = 8192;

SDL_BlendMode SubtractiveMode() {
  // dst = dst - src x srcAlpha; the screen's alpha stays as it is.
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ONE,
                                    SDL_BLENDOPERATION_REV_SUBTRACT, SDL_BLENDFACTOR_ZERO,
                                    SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
}

// Custom blend modes exist only on some renderers (never the software one).
SDL_BlendMode ProbeSubtractive(SDL_Renderer* renderer) {
  SDL_BlendMode mode = SubtractiveMode();
  SdlTexture probe(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STATIC, 1, 1));
  if (!probe || SDL_SetTextureBlendMode(probe.get(), mode) != 0) return SDL_BLENDMODE_INVALID;
  if (SDL_SetRenderDrawBlendMode(renderer, mode) != 0) return SDL_BLENDMODE_INVALID;
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  return mode;
}

// The window icon: a small lantern drawn in code, as there are no resources.
SdlSurface MakeIcon() {
  SdlSurface icon(SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!icon) return icon;
  auto* px = static_cast<uint32_t*>(icon->pixels);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      uint32_t c = 0;
      int dx = x - 16, dy = y - 17;
      if (y >= 3 && y <= 5 && x >= 12 && x < 20) c = 0xFF3A2A1A;         // cap
      else if (y >= 27 && y <= 29 && x >= 11 && x < 21) c = 0xFF3A2A1A;  // base
      else if (dx * dx * 2 + dy * dy < 150) c = (dx * dx + dy * dy < 30) ? 0xFFFFF2B0 : 0xFFF0A030;
      px[y * icon->pitch / 4 + x] = c;
    }
  }
  return icon;
}

// A start that cannot draw says what could not be made and why, and lets go
// of whatever it made (textures before their renderer, the window last).
int VidStartFailed(const char* what) {
  SysLogError("lanterns: %s could not be made: %s\n", what, SDL_GetError());
  VidStop();
  return -1;
}

}  // namespace

VidState& Vid() { return gVid; }

VidImage* VidLookup(int image) {
  if (image < 1 || size_t(image) > gVid.images.size()) return nullptr;
  return gVid.images[image - 1].get();
}

bool VidKeepsPixels() {
  // Headless the pixels are the image. In a window they serve only to make
  // the opaque variant where the renderer cannot make it from the texture.
  return gVid.screen || gVid.subtractMode == SDL_BLENDMODE_INVALID;
}

void VidRefreshTextures(VidImage& image, const uint32_t* pixels, int pitchPixels) {
  if (image.texture) SDL_UpdateTexture(image.texture.get(), nullptr, pixels, pitchPixels * 4);
  image.opaqueStale = true;
}

void VidApplyClip() {
  if (!gVid.renderer) return;
  const VidDrawState& d = gVid.draw;
  if (d.clipOn && !d.clipEmpty) SDL_RenderSetClipRect(gVid.renderer.get(), &d.clip);
  else SDL_RenderSetClipRect(gVid.renderer.get(), nullptr);
}

// ---- settings made before SysInit ----

int SysSetWindowScale(double x, double y) {
  if (!(x > 0)) return -1;
  gVid.scaleX = x;
  gVid.scaleY = y > 0 ? y : x;
  if (gVid.window) {
    SDL_SetWindowSize(gVid.window.get(), int(kScreenWidth * gVid.scaleX + 0.5),
                      int(kScreenHeight * gVid.scaleY + 0.5));
  }
  return 0;
}

int SysSetWindowTitle(const char* text) {
  if (!text) return -1;
  // The game's strings are code page 932; SDL wants UTF-8.
  char* utf8 = SDL_iconv_string("UTF-8", "CP932", text, strlen(text) + 1);
  gVid.title = utf8 ? utf8 : text;
  SDL_free(utf8);
  if (gVid.window) SDL_SetWindowTitle(gVid.window.get(), gVid.title.c_str());
  return 0;
}

int SysSetWindowIcon(int resourceId) {
  gVid.iconWanted = true;
  return 0;
}

int SysSetRunInBackground(int flag) {
  gVid.runInBackground = flag != 0;
  return 0;
}

int ChangeWindowMode(int windowed) {
  gVid.windowed = windowed != 0;
  return 0;
}

int GfxSetScreenMode(int width, int height, int bitsPerPixel, int refreshRate) {
  // The surface is always 1280 x 720 x 32 bits.
  return (width == kScreenWidth && height == kScreenHeight) ? 0 : -1;
}

bool PlatformRunsInBackground() { return gVid.runInBackground; }

// ---- start and stop ----

int VidStart() {
  if (gVid.started) return 0;
  if (PlatformIsHeadless()) {
    gVid.screen.reset(SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32,
                                                     SDL_PIXELFORMAT_ARGB8888));
    if (!gVid.screen) return VidStartFailed("the drawing surface");
    gVid.renderer.reset(SDL_CreateSoftwareRenderer(gVid.screen.get()));
    if (!gVid.renderer) return VidStartFailed("the drawing surface's renderer");
  } else {
    // Shown once its renderer exists: making the renderer can re-create the
    // window, which would otherwise flash and vanish.
    Uint32 flags = SDL_WINDOW_HIDDEN | (gVid.windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    gVid.window.reset(SDL_CreateWindow(gVid.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                       SDL_WINDOWPOS_CENTERED,
                                       int(kScreenWidth * gVid.scaleX + 0.5),
                                       int(kScreenHeight * gVid.scaleY + 0.5), flags));
    if (!gVid.window) return VidStartFailed("the game window");
    WatchDisplayConnection(gVid.window.get());
    if (gVid.iconWanted) {
      SdlSurface icon = MakeIcon();
      if (icon) SDL_SetWindowIcon(gVid.window.get(), icon.get());
    }
    // The frame rate is paced by the game, not by vertical sync.
    gVid.renderer.reset(SDL_CreateRenderer(gVid.window.get(), -1,
                                           SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE));
    if (!gVid.renderer) {
      gVid.renderer.reset(SDL_CreateRenderer(gVid.window.get(), -1,
                                             SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE));
    }
    if (!gVid.renderer) return VidStartFailed("the game window's renderer");
    gVid.canvas.reset(SDL_CreateTexture(gVid.renderer.get(), SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_TARGET, kScreenWidth, kScreenHeight));
    if (!gVid.canvas || SDL_SetRenderTarget(gVid.renderer.get(), gVid.canvas.get()) != 0) {
      return VidStartFailed("the game window's drawing surface");
    }
    // The surface is scaled into a smaller window smoothly, its alpha unused.
    SDL_SetTextureScaleMode(gVid.canvas.get(), SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(gVid.canvas.get(), SDL_BLENDMODE_NONE);
    SDL_ShowWindow(gVid.window.get());
  }
  gVid.subtractMode = ProbeSubtractive(gVid.renderer.get());
  if (gVid.subtractMode == SDL_BLENDMODE_INVALID) {
    gVid.scratch.reset(SDL_CreateTexture(gVid.renderer.get(), SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STREAMING, kScreenWidth,
                                         kScreenHeight));
  }
  gVid.draw = VidDrawState{};
  gVid.started = true;
  SDL_SetRenderDrawColor(gVid.renderer.get(), 0, 0, 0, 255);
  SDL_RenderClear(gVid.renderer.get());
  return 0;
}

void VidStop() {
  // Every texture goes before its renderer; the slots stay, so handles of
  // this run never name an image of a later one.
  ImageLoaderStop();
  for (auto& image : gVid.images) image.reset();
  gVid.scratch.reset();
  gVid.canvas.reset();
  gVid.renderer.reset();
  gVid.screen.reset();
  gVid.window.reset();
  gVid.started = false;
  GfxDebugClear();
}

bool VidReadScreen(std::vector<uint32_t>& pixels) {
  if (!gVid.started) return false;
  pixels.assign(size_t(kScreenWidth) * kScreenHeight, 0);
  if (SDL_RenderReadPixels(gVid.renderer.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                           kScreenWidth * 4) != 0) {
    return false;
  }
  for (uint32_t& p : pixels) p |= 0xFF000000u;
  return true;
}

// ---- frames ----

int GfxSetRenderTarget(int target) { return (gVid.started && target == SCREEN_BACK) ? 0 : -1; }

int GfxClearScreen() {
  if (!gVid.started) return -1;
  SDL_Renderer* r = gVid.renderer.get();
  SDL_RenderSetClipRect(r, nullptr);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  int failed = SDL_RenderClear(r);
  VidApplyClip();
  return failed ? -1 : 0;
}

int GfxPresent() {
  if (!gVid.started) return -1;
  SDL_Renderer* r = gVid.renderer.get();
  if (gOverlayLength > 0) {
    VidDrawState saved = gVid.draw;
    gVid.draw = VidDrawState{};
    VidApplyClip();
    (gOverlayDrawer ? gOverlayDrawer : OverlayDrawBitmapText)(gOverlay);
    gVid.draw = saved;
    VidApplyClip();
  }
  if (gVid.canvas) {
    SDL_SetRenderTarget(r, nullptr);
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_RenderCopy(r, gVid.canvas.get(), nullptr, nullptr);
    SDL_RenderPresent(r);
    SDL_SetRenderTarget(r, gVid.canvas.get());
    VidApplyClip();
  } else {
    SDL_RenderFlush(r);
  }
  return 0;
}

// ---- the text overlay ----

int GfxDebugPrintf(const char* format, ...) {
  if (!format) return -1;
  if (gOverlayLength + 1 >= kOverlayBytes) return -1;
  va_list args;
  va_start(args, format);
  int n = vsnprintf(gOverlay + gOverlayLength, kOverlayBytes - gOverlayLength, format, args);
  va_end(args);
  if (n < 0) {
    gOverlay[gOverlayLength] = '\0';
    return -1;
  }
  size_t before = gOverlayLength;
  gOverlayLength = strlen(gOverlay);  // text beyond the buffer is cut off
  if (before + size_t(n) > gOverlayLength) {
    // Never leave half of a double-byte character at the cut.
    size_t i = before;
    while (i < gOverlayLength) {
      i += SysIsLeadByte(static_cast<unsigned char>(gOverlay[i]), CHARSET_SHIFTJIS) ? 2 : 1;
    }
    if (i > gOverlayLength) gOverlay[--gOverlayLength] = '\0';
  }
  return 0;
}

int GfxDebugClear() {
  gOverlayLength = 0;
  gOverlay[0] = '\0';
  return 0;
}

const char* GfxDebugText() { return gOverlay; }

void VidSetOverlayDrawer(OverlayDrawer drawer) { gOverlayDrawer = drawer; }

// ---- images ----

int VidAddImage(int width, int height, std::unique_ptr<uint32_t[]> pixels) {
  if (!gVid.started || !pixels || width < 1 || height < 1 || width > kMaxImageSide ||
      height > kMaxImageSide) {
    return -1;
  }
  auto image = std::make_unique<VidImage>();
  image->width = width;
  image->height = height;
  if (gVid.screen) {
    image->surface.reset(SDL_CreateRGBSurfaceWithFormatFrom(pixels.get(), width, height, 32,
                                                            width * 4, SDL_PIXELFORMAT_ARGB8888));
    if (!image->surface) return -1;
  } else {
    image->texture.reset(SDL_CreateTexture(gVid.renderer.get(), SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STATIC, width, height));
    if (!image->texture) return -1;
    VidRefreshTextures(*image, pixels.get(), width);
  }
  if (VidKeepsPixels()) image->pixels = std::move(pixels);
  gVid.images.push_back(std::move(image));
  return int(gVid.images.size());  // handles are never reused, so a stale one stays invalid
}

int VidCreateImage(int width, int height) {
  if (width < 1 || height < 1 || width > kMaxImageSide || height > kMaxImageSide) return -1;
  // A blank image is transparent: this buffer's zeros are its pixels.
  return VidAddImage(width, height, std::make_unique<uint32_t[]>(size_t(width) * height));
}

int VidUploadImage(int image, const uint32_t* pixels, int pitchPixels) {
  VidImage* img = VidLookup(image);
  if (!img || !pixels || pitchPixels < img->width) return -1;
  if (img->pixels) {
    for (int y = 0; y < img->height; ++y) {
      memcpy(&img->pixels[size_t(y) * img->width], pixels + size_t(y) * pitchPixels,
             size_t(img->width) * 4);
    }
  }
  VidRefreshTextures(*img, pixels, pitchPixels);
  return 0;
}

int VidAttachImageSource(int image, std::unique_ptr<ImageSource> source) {
  VidImage* img = VidLookup(image);
  if (!img) return -1;
  img->source = std::move(source);
  return 0;
}

int GfxCreateBlankImage(int width, int height) { return VidCreateImage(width, height); }

int GfxLoadImage(const char* path) {
  if (!gVid.started || !path) return -1;
  size_t len = strlen(path);
  if (len >= 4 && strcasecmp(path + len - 4, ".wmv") == 0) return MovieLoadImage(path);
  DecodedImage decoded = ImageLoaderTake(path);
  if (!decoded.pixels) return -1;
  return VidAddImage(decoded.width, decoded.height, std::move(decoded.pixels));
}

int GfxDeleteImage(int image, int keepLogical) {
  if (!VidLookup(image)) return -1;
  gVid.images[image - 1].reset();
  return 0;
}

int GfxGetImageSize(int image, int* width, int* height) {
  VidImage* img = VidLookup(image);
  if (width) *width = img ? img->width : 0;
  if (height) *height = img ? img->height : 0;
  return img ? 0 : -1;
}

int GfxPlayImageMovie(int image, int playType, int unused) {
  VidImage* img = VidLookup(image);
  if (!img || !img->source) return -1;
  img->source->Start();
  return 0;
}

const char* VidRendererName() {
  SDL_RendererInfo info{};
  if (!gVid.renderer || SDL_GetRendererInfo(gVid.renderer.get(), &info) != 0) return "none";
  return info.name;
}
