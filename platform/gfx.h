// Drawing: the 1280 x 720 surface, images, primitives, blending, clipping
// and the on-screen text overlay.
//
// Handles are numbered from 1; 0 and -1 are never valid and every operation
// on them is a silent no-op (the game passes 0 for "not loaded").
#pragma once

constexpr int SCREEN_BACK = -2;

enum { BLEND_NONE = 0, BLEND_ALPHA = 1, BLEND_ADD = 2, BLEND_SUB = 3 };

// Window and screen settings, made before SysInit.
int ChangeWindowMode(int windowed);
int GfxSetScreenMode(int width, int height, int bitsPerPixel, int refreshRate);

int GfxSetRenderTarget(int target);
int GfxClearScreen();  // non-zero on failure
int GfxPresent();      // draws the text overlay first while it holds text

// The on-screen text overlay: appended to a 1,024-byte buffer, shown at every
// present until cleared.
int GfxDebugPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
int GfxDebugClear();
// The overlay's current text (for tests and the state dump).
const char* GfxDebugText();

// Images. PNG, or a movie (.wmv) that plays into the image once started.
int GfxLoadImage(const char* path);  // -1 when missing or undecodable
// Tells that GfxLoadImage(path) follows soon, so the platform may read and
// decode it ahead. Announce a series in the order it is loaded; loading
// anything not announced forgets what was. Changes no result or handle.
int GfxAnnounceImage(const char* path);
int GfxDeleteImage(int image, int keepLogical = 0);
int GfxCreateBlankImage(int width, int height);
int GfxGetImageSize(int image, int* width, int* height);  // 0 x 0 for an invalid handle
int GfxPlayImageMovie(int image, int playType = 1, int unused = 0);

int GfxDrawImage(int x, int y, int image, int transparent);
int GfxDrawImageMirrored(int x, int y, int image, int transparent);
// Reversed corners mirror the image on that axis.
int GfxDrawImageStretched(int x1, int y1, int x2, int y2, int image, int transparent);
// Nothing for a width or height of 0 or less; mirrored flips the chosen part.
int GfxDrawImagePart(int x, int y, int srcX, int srcY, int width, int height, int image,
                     int transparent, int mirrored);
// The image's centre at (x, y); a positive angle (radians) turns clockwise on
// screen; mirroring flips the image before it is turned.
int GfxDrawImageRotated(int x, int y, double scale, double angle, int image, int transparent,
                        int mirrored);

// A colour code 0x00RRGGBB, each channel clamped to 0..255.
unsigned int GfxMakeColor(int r, int g, int b);
int GfxDrawRect(int x1, int y1, int x2, int y2, unsigned int color, int filled);
int GfxDrawCircle(int cx, int cy, int radius, unsigned int color, int filled);
int GfxDrawPoint(int x, int y, unsigned int color);

// Mode and value hold for every following draw; values are clamped to 0..255.
int GfxSetBlend(int mode, int value);
// Per-channel multiply colour of the following draws; clamped to 0..255.
int GfxSetBrightness(int r, int g, int b);
// Corners in either order; an empty rectangle makes every draw a no-op.
int GfxSetClipRect(int x1, int y1, int x2, int y2);
int GfxResetClipRect();
