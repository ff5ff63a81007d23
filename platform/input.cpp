// Keyboard and joypads: SDL's keyboard state through the scan-code table,
// joysticks in pad slots 1..3, and the runner's scripted input on top.
#include <SDL.h>

#include <array>
#include <cstring>

#include "platform/input.h"
#include "platform/internal.h"
#include "platform/keymap.h"
#include "platform/pad_bits.h"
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


// An empty slot reads 0. The stick is taken from axes 0 and 1 only when the pad has at least two
// axes, and the direction from hat 0.
int ReadDevicePad(const PadSlot& slot) {
  SDL_Joystick* j = slot.joystick.get();
  if (!j) return 0;
  PadState state;
  if (SDL_JoystickNumAxes(j) >= 2) {
    state.hasStick = true;
    state.stickX = SDL_JoystickGetAxis(j, 0);
    state.stickY = SDL_JoystickGetAxis(j, 1);
  }
  if (SDL_JoystickNumHats(j) >= 1) state.hat = SDL_JoystickGetHat(j, 0);
  int buttons = SDL_JoystickNumButtons(j);
  // Only the first 32 buttons fit the 32-bit mask. PadBitsOf keeps just 28 of them.
  for (int n = 0; n < buttons && n < 32; ++n) {
    if (SDL_JoystickGetButton(j, n)) state.buttons |= 1u << n;
  }
  return PadBitsOf(state);
}

}  // namespace

// Stick deflection beyond this share of the range counts as a direction.
constexpr int kDeadZone = 32767 * 35 / 100;
// Button n lands at bit 4 + n, so buttons 28..31 are dropped. The dead zone above is 32767 * 35 /
// 100 = 11468: a stick at 12000 counts as a direction, one at 11000 does not.
constexpr int kMaxButtons = 28;  // bits 4..31

// Stick and hat are OR-ed together, so either can give a direction. For example, button 2 becomes
// 1 << 6 = 0x40.
int PadBitsOf(const PadState& s) {
  int bits = 0;
  if (s.hasStick) {
    if (s.stickY > kDeadZone) bits |= PAD_DOWN;
    if (s.stickX < -kDeadZone) bits |= PAD_LEFT;
    if (s.stickX > kDeadZone) bits |= PAD_RIGHT;
    if (s.stickY < -kDeadZone) bits |= PAD_UP;
  }
  if (s.hat & SDL_HAT_DOWN) bits |= PAD_DOWN;
  if (s.hat & SDL_HAT_LEFT) bits |= PAD_LEFT;
  if (s.hat & SDL_HAT_RIGHT) bits |= PAD_RIGHT;
  if (s.hat & SDL_HAT_UP) bits |= PAD_UP;
  for (int n = 0; n < kMaxButtons; ++n) {
    if (s.buttons & (1u << n)) bits |= int(1u << (PAD_BUTTON_SHIFT + n));
  }
  return bits;
}

// Headless runs open no joysticks. Otherwise each joystick already attached takes a free slot in
// order.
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

// A joystick that is already open is skipped. With all three slots taken, a fourth is not opened,
// and if the open fails the slot stays free.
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

// Only the removed pad's slot is freed; the other pads keep their numbers.
void InputDeviceRemoved(int instanceId) {
  for (PadSlot& slot : gPads) {
    if (slot.joystick && slot.id == instanceId) {
      slot.joystick.reset();
      slot.id = -1;
    }
  }
}

// state must hold 256 bytes. It is cleared first, so released keys read 0, and scripted keys are
// added even when headless.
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

// Pad n reads gPads[n - 1], with the runner's scripted bits OR-ed on top.
int InpReadPad(int pad) {
  if (pad < 1 || pad > 3) return 0;
  int bits = gDevices ? ReadDevicePad(gPads[pad - 1]) : 0;
  return bits | RunnerScriptedPad(PlatformCurrentFrame(), pad);
}
