// Direct drawing onto the headless surface. Internal.
#pragma once

#include "platform/video_state.h"

// Turned and subtractive draws (video_soft.cpp):
// src of image onto dst turned by angleDeg clockwise about dst's centre,
// after flipping; only pixels inside clip change. The surface is ARGB8888.
void SoftDrawQuad(SDL_Surface* target, const SDL_Rect& clip, const VidImage& image,
                  const SDL_Rect& src, const SDL_FRect& dst, double angleDeg, int flip,
                  bool transparent, const VidDrawState& d);

// Every other image draw (video_blit.cpp): src of image onto dst, flipped,
// giving the bytes SDL's software renderer gives for a texture.
void SoftBlitQuad(SDL_Surface* target, const SDL_Rect& clip, VidImage& image, SDL_Rect src,
                  const SDL_FRect& dst, int flip, bool transparent, const VidDrawState& d);
