// Keyboard and joypads: SDL's keyboard state through the scan-code table,
// joysticks in pad slots 1..3, and the runner's scripted input on top.
#include <SDL.h>

#include <array>
#include <cstring>

#include "platform/input.h"
#include "platform/internal.h"
#include "platform/keymap.h"
#include "platform/runner.h"
#include "platform/sdl_handles.h"

namespace {

// A pad keeps its slot while it stays attached.
struct PadSlot {
  SdlJoystick joystick;
  SDL_JoystickID id = -1;
};
std::array<PadSlot, 3> gPads;
bool gDevices = false;  // real devices are read (not headless)

// Stick deflection beyond this share of the range counts as a direction.
constexpr int kDeadZone = 32767 * 35 / 100;
constexpr int kMaxButtons = 28;  // bits 4..31

int ReadDevicePad(const PadSlot& slot) {
  SDL_Joystick* j = slot.joystick.get();
  if (!j) return 0;
  int bits = 0;
  if (SDL_JoystickNumAxes(j) >= 2) {
    int x = SDL_JoystickGetAxis(j, 0), y = SDL_JoystickGetAxis(j, 1);
    if (y > kDeadZone) bits |= PAD_DOWN;
    if (x < -kDeadZone) bits |= PAD_LEFT;
    if (x > kDeadZone) bits |= PAD_RIGHT;
    if (y < -kDeadZone) bits |= PAD_UP;
  }
  if (SDL_JoystickNumHats(j) >= 1) {
    Uint8 hat = SDL_JoystickGetHat(j, 0);
    if (hat & SDL_HAT_DOWN) bits |= PAD_DOWN;
    if (hat & SDL_HAT_LEFT) bits |= PAD_LEFT;
    if (hat & SDL_HAT_RIGHT) bits |= PAD_RIGHT;
    if (hat & SDL_HAT_UP) bits |= PAD_UP;
  }
  int buttons = SDL_JoystickNumButtons(j);
  if (buttons > kMaxButtons) buttons = kMaxButtons;
  for (int n = 0; n < buttons; ++n) {
    if (SDL_JoystickGetButton(j, n)) bits |= 1 << (PAD_BUTTON_SHIFT + n);
  }
  return bits;
}

}  // namespace

void InputStart() {
  gDevices = !PlatformIsHeadless();
  if (!gDevices) return;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) InputDeviceAdded(i);
}

void InputStop() {
  for (PadSlot& slot : gPads) {
    slot.joystick.reset();
    slot.id = -1;
  }
  gDevices = false;
}

void InputDeviceAdded(int deviceIndex) {
  if (!gDevices) return;
  SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  for (const PadSlot& slot : gPads) {
    if (slot.joystick && slot.id == id) return;  // already open
  }
  for (PadSlot& slot : gPads) {
    if (slot.joystick) continue;
    slot.joystick.reset(SDL_JoystickOpen(deviceIndex));
    if (slot.joystick) slot.id = SDL_JoystickInstanceID(slot.joystick.get());
    return;
  }
}

void InputDeviceRemoved(int instanceId) {
  for (PadSlot& slot : gPads) {
    if (slot.joystick && slot.id == instanceId) {
      slot.joystick.reset();
      slot.id = -1;
    }
  }
}

int InpReadKeyboard(unsigned char* state) {
  if (!state) return -1;
  memset(state, 0, 256);
  if (gDevices) {
    int count = 0;
    const Uint8* keys = SDL_GetKeyboardState(&count);
    for (int sc = 0; sc < count; ++sc) {
      if (!keys[sc]) continue;
      unsigned char code = KeyCodeOfScancode(sc);
      if (code) state[code] = 1;
    }
  }
  RunnerScriptedKeys(PlatformCurrentFrame(), state);
  return 0;
}

int InpReadPad(int pad) {
  if (pad < 1 || pad > 3) return 0;
  int bits = gDevices ? ReadDevicePad(gPads[pad - 1]) : 0;
  return bits | RunnerScriptedPad(PlatformCurrentFrame(), pad);
}
