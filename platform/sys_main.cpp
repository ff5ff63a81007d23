// Platform start and stop, the message pump, waits and the yes/no question.
#include <SDL.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "platform/ask_window.h"
#include "platform/internal.h"
#include "platform/runner.h"
#include "platform/sound_internal.h"
#include "platform/text_internal.h"
#include "platform/sys.h"

namespace {

bool gStarted = false;
Uint32 gSdlSystems = 0;
bool gClosed = false;
bool gFocused = true;
int gPumpCalls = 0;  // the first call comes before the first pass

// Handles what the window and the devices report; no frame is counted.
void PumpEvents() {
  if (PlatformIsHeadless() || !gStarted) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        gClosed = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) gClosed = true;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) gFocused = true;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) gFocused = false;
        break;
      case SDL_JOYDEVICEADDED:
        InputDeviceAdded(e.jdevice.which);
        break;
      case SDL_JOYDEVICEREMOVED:
        InputDeviceRemoved(e.jdevice.which);
        break;
      default:
        break;
    }
  }
}

std::string ToUtf8(const char* cp932) {
  char* s = SDL_iconv_string("UTF-8", "CP932", cp932, strlen(cp932) + 1);
  std::string out = s ? s : cp932;
  SDL_free(s);
  return out;
}

}  // namespace

int PlatformCurrentFrame() { return gPumpCalls; }

int SysInit() {
  if (gStarted) return 0;
#if defined(__GLIBC__)
  // Images, sounds and movie frames come from the heap, not one mapping
  // each: the start-up load makes thousands of them on several threads, and
  // every mapping made or removed stalls the others' page faults; freeing
  // them at the end took a tenth of a second. The heap keeps up to 64 MB
  // freed at its top: a frame's temporary surfaces (mirrored and scaled
  // draws) would otherwise be given back and faulted in again every frame.
  mallopt(M_MMAP_THRESHOLD, 256 << 20);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
  gSdlSystems = PlatformIsHeadless() ? 0 : (SDL_INIT_VIDEO | SDL_INIT_JOYSTICK);
  if (SDL_InitSubSystem(gSdlSystems) != 0) {
    SysLogError("SDL: %s\n", SDL_GetError());
    return -1;
  }
  if (VidStart() != 0) {
    SDL_QuitSubSystem(gSdlSystems);
    return -1;
  }
  if (FileStartStreamModule() != 0) {
    VidStop();
    SDL_QuitSubSystem(gSdlSystems);
    return -1;
  }
  InputStart();
  uint32_t seed = 0;
  if (!RunnerSeed(&seed)) seed = PlatformIsHeadless() ? 0u : uint32_t(time(nullptr)) ^ SysGetTickMs();
  SysSeedRandom(seed);
  gClosed = false;
  gFocused = true;
  gPumpCalls = 0;
  gStarted = true;
  return 0;
}

int SysCheckDisplay() {
  if (PlatformIsHeadless()) return -1;
  bool shows = false;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
    const char* driver = SDL_GetCurrentVideoDriver();
    // "evdev" is the dummy driver reading the console's keyboard.
    shows = driver && strcmp(driver, "offscreen") != 0 && strcmp(driver, "dummy") != 0 &&
            strcmp(driver, "evdev") != 0;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  if (shows) return -1;
  SysLogError("lanterns: no display to open the window on: --headless runs without one\n");
  return 2;
}

int SysShutdown() {
  if (!gStarted) return 0;
  FileCloseAll();
  FileEndStreamModule();
  InputStop();
  SndShutdown();
  TextShutdown();
  VidStop();
  SDL_QuitSubSystem(gSdlSystems);
  gStarted = false;
  if (RunnerOutputFailed()) {
    // A requested screenshot or dump is missing: the run must not look good.
    SysLogError("lanterns: a requested output could not be written\n");
    exit(2);
  }
  return 0;
}

int SysPumpMessages() {
  PumpEvents();
  // Inactive and not meant to run in the background: wait for the focus.
  while (gStarted && !PlatformIsHeadless() && !PlatformRunsInBackground() && !gFocused &&
         !gClosed) {
    SDL_WaitEventTimeout(nullptr, 50);
    PumpEvents();
  }
  int ended = gPumpCalls++;
  if (ended > 0) RunnerFrameEnded(ended);
  if (RunnerFramesDone(ended)) gClosed = true;
  return gClosed ? 1 : 0;
}

int SysWaitMs(int ms) {
  if (PlatformIsHeadless() || !gStarted) {
    SysSleep(ms);
    return 0;
  }
  uint32_t start = SysGetTickMs();
  for (;;) {
    PumpEvents();
    int left = ms - int(SysGetTickMs() - start);
    if (left <= 0) break;
    SysSleep(left < 5 ? left : 5);
  }
  return 0;
}

int SysAskYesNo(const char* caption, const char* text, const char* plainCaption, const char* plainText) {
  if (PlatformIsHeadless()) return SYS_ASK_YES;  // never block on a dialog
  if (!caption || !text || !plainCaption || !plainText) return SYS_ASK_FAILED;
  // The question names its buttons, so they carry those words (UTF-8 here).
  const AskText japanese{ToUtf8(caption), ToUtf8(text), "はい", "いいえ"};
  const AskText plain{plainCaption, plainText, "Yes", "No"};
  switch (AskInWindow(japanese, plain)) {
    case AskAnswer::kYes: return SYS_ASK_YES;
    case AskAnswer::kNo: return SYS_ASK_NO;
    case AskAnswer::kClosed: return SYS_ASK_CLOSED;
    case AskAnswer::kUnavailable: break;
  }
  return SYS_ASK_FAILED;
}
