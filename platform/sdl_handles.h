// RAII owners of the SDL handles the platform keeps.
#pragma once

#include <SDL.h>

#include <memory>

// Each deleter passes its pointer to the SDL call that releases that kind of handle;
// std::unique_ptr invokes a deleter only for a non-null pointer, so an empty or reset handle never
// reaches SDL.
struct SdlWindowDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct SdlRendererDeleter {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct SdlTextureDeleter {
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
// Surfaces are freed, not destroyed: SDL_FreeSurface is SDL 2's release call for them.
struct SdlSurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct SdlJoystickDeleter {
  void operator()(SDL_Joystick* j) const { SDL_JoystickClose(j); }
};

using SdlWindow = std::unique_ptr<SDL_Window, SdlWindowDeleter>;
using SdlRenderer = std::unique_ptr<SDL_Renderer, SdlRendererDeleter>;
using SdlTexture = std::unique_ptr<SDL_Texture, SdlTextureDeleter>;
using SdlSurface = std::unique_ptr<SDL_Surface, SdlSurfaceDeleter>;
using SdlJoystick = std::unique_ptr<SDL_Joystick, SdlJoystickDeleter>;
