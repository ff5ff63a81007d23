// The keyboard and pads as the game's logical actions: the held counters,
// the bindings and the command locks.
#pragma once

#include <cstdint>

enum {
  ACT_UP = 0,
  ACT_DOWN = 1,
  ACT_LEFT = 2,
  ACT_RIGHT = 3,
  ACT_ATTACK = 4,
  ACT_JUMP = 5,
  ACT_RELEASE = 6,
  ACT_GUARD = 7,
  ACT_TRIGGER = 8,
  ACT_PAUSE = 9,
  ACT_DECIDE = 10,
  ACT_CANCEL = 11,
  ACT_ASSIST = 12,
  ACT_MENU = 13,
  ACT_EXTRA14 = 14,
  ACT_EXTRA15 = 15,
  ACT_EXTRA16 = 16,
  ACT_EXTRA17 = 17,
  ACT_COUNT = 18,
};

struct InputBinding {
  int32_t code;
  int32_t held;
};

extern int32_t gKeyHeld[256];
extern InputBinding gPadBindings[256];
extern InputBinding gKeyBindings[256];
extern int32_t gPadIndex;
extern int32_t gActionHeld[ACT_COUNT];
extern int32_t gCommandLock[32];

// A button acts on the frame its counter reads exactly 1.
inline bool Pressed(int32_t action) { return gActionHeld[action] == 1; }

void PollKeyboard();
void PollInput();
// The same steps over a given keyboard state and pad reader.
void PollKeyboardFrom(const unsigned char* state);
void PollInputFrom(int (*readPad)(int pad));
void SetDefaultButtonConfig();
void LockCommands(int32_t n);
// The default binding of an action (0 for entries 18..31).
int32_t DefaultPadBit(int32_t action);
int32_t DefaultKeyCode(int32_t action);
