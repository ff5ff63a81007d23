// Keyboard and joypads turned into the hold counters of the 18 actions.
#include "core/game.h"

int32_t gKeyHeld[256];
InputBinding gPadBindings[256];
InputBinding gKeyBindings[256];
int32_t gPadIndex = -1;
int32_t gActionHeld[ACT_COUNT];
int32_t gCommandLock[32];

namespace {

// Default pad bit and key of each action, in action order.
const int32_t kDefaultPadBit[ACT_COUNT] = {3, 0, 1, 2, 7, 6, 5, 11, 10, 4, 5, 6, 7, 4, 10, 11, 8, 9};
const int32_t kDefaultKeyCode[ACT_COUNT] = {0xC8, 0xD0, 0xCB, 0xCD, 0x2C, 0x2D, 0x2E, 0x2F, 0x30,
                                            0x31, 0x2C, 0x2D, 0x2E, 0x2F, 0x34, 0x35, 0x36, 0x37};

// Pad bits that have a hold counter.
constexpr int kCountedPadBits = 14;
// Pad bits whose bound actions are written in pad mode; 14 and 15 read 0.
constexpr int kMappedPadBits = 16;

}  // namespace

int32_t DefaultPadBit(int32_t action) {
  return action >= 0 && action < ACT_COUNT ? kDefaultPadBit[action] : 0;
}

int32_t DefaultKeyCode(int32_t action) {
  return action >= 0 && action < ACT_COUNT ? kDefaultKeyCode[action] : 0;
}

void PollKeyboard() {
  unsigned char state[256] = {};
  InpReadKeyboard(state);
  PollKeyboardFrom(state);
}

void PollKeyboardFrom(const unsigned char* state) {
  for (int k = 0; k < 256; ++k) {
    gKeyHeld[k] = state[k] == 1 ? gKeyHeld[k] + 1 : 0;
  }
}

void PollInput() { PollInputFrom(InpReadPad); }

void PollInputFrom(int (*readPad)(int pad)) {
  if (gPadIndex == -1) {
    for (int pad = 1; pad <= 3; ++pad) {
      if (readPad(pad) != 0) gPadIndex = pad;
    }
  }
  if (gPadIndex >= 1 && gPadIndex <= 3) {
    for (int j = 0; j < kCountedPadBits; ++j) {
      int bits = readPad(gPadIndex);
      gPadBindings[j].held = (bits >> j) & 1 ? gPadBindings[j].held + 1 : 0;
    }
  }
  for (int k = 0; k < 256; ++k) gKeyBindings[k].held = gKeyHeld[k];

  bool padSource = readPad(1) != 0 || readPad(2) != 0 || readPad(3) != 0;
  // An action bound to nothing that matches keeps its counter; bindings are
  // looked up by code, so a code outside the counted range is never read.
  for (int a = 0; a < ACT_COUNT; ++a) {
    if (padSource) {
      int32_t j = gPadBindings[a].code;
      if (j < 0 || j >= kMappedPadBits) continue;
      gActionHeld[a] = j < kCountedPadBits ? gPadBindings[j].held : 0;
    } else {
      int32_t k = gKeyBindings[a].code;
      if (k < 0 || k > 255) continue;
      gActionHeld[a] = gKeyBindings[k].held;
    }
  }
  for (int32_t& lock : gCommandLock) {
    if (lock > 0) lock -= 1;
    if (lock < 0) lock = 0;
  }
}

void SetDefaultButtonConfig() {
  for (int a = 0; a < ACT_COUNT; ++a) {
    gButtonConfig.padBit[a] = kDefaultPadBit[a];
    gButtonConfig.keyCode[a] = kDefaultKeyCode[a];
  }
  for (int a = 0; a < 32; ++a) {
    gPadBindings[a].code = gButtonConfig.padBit[a];
    gKeyBindings[a].code = gButtonConfig.keyCode[a];
  }
}

void LockCommands(int32_t n) {
  for (int i = 1; i < 32; ++i) {
    gCommandLock[i] = n;
    gPadBindings[i].held = 0;
    gKeyBindings[i].held = 0;
  }
}
