// Direct drawing onto the headless surface (video_soft.cpp). Internal.
#pragma once

#include "platform/video_state.h"

// src of image onto dst turned by angleDeg clockwise about dst's centre,
// after flipping; only pixels inside clip change. The surface is ARGB8888.
void SoftDrawQuad(SDL_Surface* target, const SDL_Rect& clip, const VidImage& image,
                  const SDL_Rect& src, const SDL_FRect& dst, double angleDeg, int flip,
                  bool transparent, const VidDrawState& d);
