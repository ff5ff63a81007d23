// Same-size blits of ARGB8888 pixels with colour and alpha modulation, the
// bytes SDL's blitters give, without their generic per-pixel loop. Internal.
#pragma once

#include <SDL.h>

struct BlendMods {
  Uint8 r = 255, g = 255, b = 255, a = 255;
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
};

// What SDL_BlitSurface(from, &src, target, &dst) does with `from` carrying
// these mods: src is cut to from's bounds and the target's clip rectangle,
// dst.w and dst.h are ignored. Both surfaces are ARGB8888.
void BlitSameSize(SDL_Surface* from, SDL_Rect src, SDL_Surface* target, SDL_Rect dst, const BlendMods& m);
