// The question window: SDL shows the picture and reports the mouse and the
// keys; the picture is drawn again whenever the focus moves.
#include "platform/ask_window.h"

#include <SDL.h>

#include <memory>

#include "platform/internal.h"
#include "platform/sdl_handles.h"
#include "platform/text_render.h"

namespace {

bool Show(SDL_Window* window, AskPicture& picture) {
  SDL_Surface* target = SDL_GetWindowSurface(window);  // owned by the window
  SdlSurface source(SDL_CreateRGBSurfaceWithFormatFrom(picture.pixels.data(), picture.width, picture.height, 32,
                                                       picture.width * 4, SDL_PIXELFORMAT_ARGB8888));
  return target && source && SDL_BlitSurface(source.get(), nullptr, target, nullptr) == 0 &&
         SDL_UpdateWindowSurface(window) == 0;
}

}  // namespace

AskAnswer AskInWindow(const AskText& japanese, const AskText& plain) {
  std::string error;
  FontFile file = FindJapaneseFont("", &error);
  TextFaceOptions options;
  options.size = kAskTextSize;
  std::unique_ptr<TextFace> face = file.path.empty() ? nullptr : TextFace::Open(file, options);
  const AskText& text = face ? japanese : plain;

  // On the video start its caller holds: starting one here, and stopping it
  // after, would drop the display's connection between question and game.
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return AskAnswer::kUnavailable;
  int focus = ASK_YES;
  AskPicture picture = DrawAskPicture(text, face.get(), focus);
  // Hidden until its surface exists: SDL may back the surface with a
  // renderer and re-create the window for it, and a window shown before that
  // would vanish under whoever has just found it.
  SdlWindow window(SDL_CreateWindow(text.caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    picture.width, picture.height, SDL_WINDOW_HIDDEN));
  WatchDisplayConnection(window.get());
  if (!window || !SDL_GetWindowSurface(window.get())) return AskAnswer::kUnavailable;
  SDL_ShowWindow(window.get());
  SDL_RaiseWindow(window.get());
  if (!Show(window.get(), picture)) return AskAnswer::kUnavailable;

  int pressed = -1;  // the button the mouse went down on
  SDL_Event e;
  while (SDL_WaitEvent(&e)) {
    int moved = focus;
    switch (e.type) {
      case SDL_QUIT:
        return AskAnswer::kClosed;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) return AskAnswer::kClosed;
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED) Show(window.get(), picture);
        break;
      case SDL_KEYDOWN:
        switch (e.key.keysym.sym) {
          case SDLK_LEFT: moved = ASK_YES; break;
          case SDLK_RIGHT: moved = ASK_NO; break;
          case SDLK_TAB: moved = 1 - focus; break;
          case SDLK_RETURN:
          case SDLK_KP_ENTER:
          case SDLK_SPACE:
            return focus == ASK_YES ? AskAnswer::kYes : AskAnswer::kNo;
          default: break;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (e.button.button != SDL_BUTTON_LEFT) break;
        int over = -1;
        for (int b = ASK_YES; b <= ASK_NO; ++b) {
          if (picture.buttons[b].Contains(e.button.x, e.button.y)) over = b;
        }
        if (e.type == SDL_MOUSEBUTTONDOWN) {
          pressed = over;
          if (over >= 0) moved = over;
        } else if (over >= 0 && over == pressed) {
          return over == ASK_YES ? AskAnswer::kYes : AskAnswer::kNo;
        }
        break;
      }
      default:
        break;
    }
    if (moved != focus) {
      focus = moved;
      picture = DrawAskPicture(text, face.get(), focus);
      Show(window.get(), picture);
    }
  }
  return AskAnswer::kUnavailable;
}
