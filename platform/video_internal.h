// What the platform's own modules (text, movie) need of the video module.
// Not part of the game's interface.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/internal.h"

// A blank image of the given size, every pixel transparent; a handle or -1.
int VidCreateImage(int width, int height);
// Replaces an image's pixels: 0xAARRGGBB, straight alpha, pitch in pixels.
int VidUploadImage(int image, const uint32_t* pixels, int pitchPixels);

// Something that refreshes an image's pixels before it is drawn (a movie).
class ImageSource {
 public:
  virtual ~ImageSource() = default;
  virtual void Start() = 0;               // GfxPlayImageMovie
  virtual void Refresh(int image) = 0;    // called before each draw of the image
};
// The image takes ownership; GfxDeleteImage destroys the source.
int VidAttachImageSource(int image, std::unique_ptr<ImageSource> source);

// Opens a movie (.wmv) into a new image through the stream functions; -1 when
// it is missing or cannot be decoded. Implemented by the movie module.
int MovieLoadImage(const char* path);

// The overlay's text drawing: draws the overlay buffer at the top-left of the
// surface, called by GfxPresent with blending, brightness and clipping reset.
// The built-in bitmap font (OverlayDrawBitmapText) draws it until the text
// module installs its own drawer with VidSetOverlayDrawer (from a static
// initializer in text.cpp, say); nullptr restores the built-in one. A pointer
// rather than a weak symbol, so the two never collide at link time.
using OverlayDrawer = void (*)(const char* text);
void VidSetOverlayDrawer(OverlayDrawer drawer);
void OverlayDrawBitmapText(const char* text);
