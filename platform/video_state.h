// The video module's shared state: the drawing surface, the image table and
// the draw settings. Internal to video*.cpp.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl_handles.h"
#include "platform/video_internal.h"

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 720;

// Each image is held once. Headless, its CPU pixels are the only copy and
// `surface` draws them without copying. In a window the texture is the copy;
// CPU pixels are kept only where the opaque variant cannot be made from the
// texture (a renderer without custom blend modes), see VidKeepsPixels.
struct VidImage {
  int width = 0;
  int height = 0;
  std::unique_ptr<uint32_t[]> pixels;  // 0xAARRGGBB, straight alpha, pitch = width
  SdlSurface surface;                  // headless: wraps pixels
  SdlTexture texture;                  // windowed: drawn when the transparent flag is set
  SdlTexture opaque;                   // windowed: alpha forced to 255, made on first need
  bool opaqueStale = true;
  std::unique_ptr<ImageSource> source;
};

struct VidDrawState {
  int blendMode = 0;
  int blendValue = 255;
  uint8_t brightR = 255, brightG = 255, brightB = 255;
  bool clipOn = false;
  bool clipEmpty = false;
  SDL_Rect clip{0, 0, kScreenWidth, kScreenHeight};
};

struct VidState {
  // Window settings, made before SysInit.
  double scaleX = 1.0, scaleY = 1.0;
  std::string title = "lanterns";  // UTF-8
  bool windowed = true;
  bool iconWanted = false;
  bool runInBackground = false;

  bool started = false;
  SdlWindow window;         // windowed only
  SdlSurface screen;        // headless: the surface the software renderer draws on
  SdlRenderer renderer;
  SdlTexture canvas;        // windowed: the 1280 x 720 target, scaled to the window
  SdlTexture scratch;       // subtractive drawing without custom blend modes
  SDL_BlendMode subtractMode = SDL_BLENDMODE_INVALID;  // when the renderer has one

  std::vector<std::unique_ptr<VidImage>> images;  // slot i is handle i + 1
  VidDrawState draw;
};

VidState& Vid();
// Whether images keep CPU pixels: always headless; in a window only when the
// renderer has no custom blend modes to make an opaque variant with.
bool VidKeepsPixels();
// Adds an image holding these pixels (ownership passes); a handle or -1.
int VidAddImage(int width, int height, std::unique_ptr<uint32_t[]> pixels);
// The image of a handle, or nullptr for 0, -1 and anything not loaded.
VidImage* VidLookup(int image);
// After the pixels changed: the texture takes them, the opaque variant is stale.
void VidRefreshTextures(VidImage& image, const uint32_t* pixels, int pitchPixels);
// Applies the clip state to the renderer (after the overlay or a target change).
void VidApplyClip();
