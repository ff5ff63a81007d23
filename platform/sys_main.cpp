// Platform start and stop, the message pump, waits and the yes/no question.
#include <SDL.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <utility>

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

// The display: SDL's video subsystem, started once (by the display check,
// or by whatever needs a window first) and held to the end of the run. Each
// stop would drop the X connection, and an X server that resets when its
// last client leaves can then still be resetting at the next start: SDL
// would settle on a driver that shows nothing.
enum class Display { kUntried, kHeld, kMissing };
Display gDisplay = Display::kUntried;

// The offscreen and dummy drivers show nothing; "evdev" is the dummy driver
// reading the console's keyboard.
bool DriverShows(const char* driver) {
  return driver && strcmp(driver, "offscreen") != 0 && strcmp(driver, "dummy") != 0 &&
         strcmp(driver, "evdev") != 0;
}

bool IsSet(const char* name) {
  const char* value = getenv(name);
  return value && *value;
}

// Whether libwayland can look for a compositor without failing aloud: it
// takes the socket WAYLAND_SOCKET numbers, or WAYLAND_DISPLAY as a path when
// absolute; any other name (wayland-0 when unset) lies in XDG_RUNTIME_DIR,
// and without an absolute one it prints an error line before failing.
bool WaylandReachable() {
  const char* socket = getenv("WAYLAND_SOCKET");
  if (socket && *socket && strspn(socket, "0123456789") == strlen(socket)) return true;
  const char* name = getenv("WAYLAND_DISPLAY");
  const char* runtime = getenv("XDG_RUNTIME_DIR");
  return (name && name[0] == '/') || (runtime && runtime[0] == '/');
}

// SDL's drivers in its own order, kept to those that show a window and can
// reach their display: left to itself SDL would fall back on one that shows
// nothing. Empty when none can.
std::string WindowDrivers() {
  std::string list;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const char* driver = SDL_GetVideoDriver(i);
    if (!DriverShows(driver)) continue;
    if (strcmp(driver, "x11") == 0 && !IsSet("DISPLAY")) continue;
    if (strcmp(driver, "wayland") == 0 && !WaylandReachable()) continue;
    if (!list.empty()) list += ',';
    list += driver;
  }
  return list;
}

// The displays that the environment names for the drivers of the
// comma-separated list `drivers`, as "DISPLAY=:1" or
// "WAYLAND_DISPLAY=wayland-0" (both, joined by " and ", when both are named);
// empty when none is.
std::string NamedDisplays(const std::string& drivers) {
  const std::string list = "," + drivers + ",";
  const std::pair<const char*, const char*> kNamers[] = {{",x11,", "DISPLAY"}, {",wayland,", "WAYLAND_DISPLAY"}};
  std::string named;
  for (const auto& [driver, variable] : kNamers) {
    if (list.find(driver) == std::string::npos || !IsSet(variable)) continue;
    named += (named.empty() ? "" : " and ") + std::string(variable) + "=" + getenv(variable);
  }
  return named;
}

// Starts the display once and holds it; true while it shows windows. A start
// that finds none says so, once, and holds nothing.
bool HoldDisplay() {
  if (gDisplay != Display::kUntried) return gDisplay == Display::kHeld;
  bool shows = false;
  const char* chosen = SDL_GetHint(SDL_HINT_VIDEODRIVER);  // the user's choice stands
  bool userChose = chosen && *chosen;
  std::string drivers = userChose ? chosen : WindowDrivers();
  if (!userChose && !drivers.empty()) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), SDL_HINT_OVERRIDE);
  }
  WatchForDisplayLoss();
  bool started = !drivers.empty() && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  if (started) {
    WatchForDisplayLoss();  // over any handler the driver's start set
    shows = DriverShows(SDL_GetCurrentVideoDriver());
    if (!shows) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  gDisplay = shows ? Display::kHeld : Display::kMissing;
  if (shows) return true;
  // Named only when the drivers failed to open it, not when one was chosen
  // that shows nothing.
  std::string named = started ? std::string() : NamedDisplays(drivers);
  if (named.empty()) {
    SysLogError("lanterns: no display to open the window on: --headless runs without one\n");
  } else {
    // A stale name (a session that ended) or a server that went away: the
    // hint to run without a display would mislead.
    SysLogError("lanterns: the display %s could not be opened: %s\n", named.c_str(), SDL_GetError());
  }
  return false;
}

void ReleaseDisplay() {
  StopWatchingDisplay();
  if (gDisplay == Display::kHeld) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  gDisplay = Display::kUntried;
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
  // The window is made on the display the check holds, never on another.
  if (!PlatformIsHeadless() && !HoldDisplay()) return -1;
  gSdlSystems = PlatformIsHeadless() ? 0 : (SDL_INIT_VIDEO | SDL_INIT_JOYSTICK);
  if (SDL_InitSubSystem(gSdlSystems) != 0) {
    SysLogError("lanterns: the display and the pads could not be started: %s\n", SDL_GetError());
    return -1;
  }
  if (VidStart() != 0) {
    SDL_QuitSubSystem(gSdlSystems);
    return -1;
  }
  if (FileStartStreamModule() != 0) {
    SysLogError("lanterns: the asset archive reader could not be started\n");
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
  return HoldDisplay() ? -1 : 2;
}

bool SysDisplayMissing() { return gDisplay == Display::kMissing; }

int SysShutdown() {
  if (!gStarted) {
    ReleaseDisplay();
    return 0;
  }
  FileCloseAll();
  FileEndStreamModule();
  InputStop();
  SndShutdown();
  TextShutdown();
  VidStop();
  SDL_QuitSubSystem(gSdlSystems);
  ReleaseDisplay();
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
  if (!HoldDisplay()) return SYS_ASK_FAILED;  // SysDisplayMissing() tells why
  // The question names its buttons, so they carry those words (UTF-8 here).
  const AskText japanese{ToUtf8(caption), ToUtf8(text), "はい", "いいえ"};
  const AskText plain{plainCaption, plainText, "Yes", "No"};
  AskAnswer answer = AskInWindow(japanese, plain);
  // The display stays up for the game: what the question's window left in
  // the queue (its focus loss, the answering key's release) is not the game's.
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  switch (answer) {
    case AskAnswer::kYes: return SYS_ASK_YES;
    case AskAnswer::kNo: return SYS_ASK_NO;
    case AskAnswer::kClosed: return SYS_ASK_CLOSED;
    case AskAnswer::kUnavailable: break;
  }
  return SYS_ASK_FAILED;
}
