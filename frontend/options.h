// The volume screen, the button configuration and the binding capture of the
// title's options, and the volume step the pause menu's volume page shares.
#pragma once

#include "frontend/title.h"

struct VolumeScreenState : MenuScreenState {
  int32_t adjusting;  // 0 choosing a row, 1 BGM, 2 SE
};

struct ButtonConfigScreenState : MenuScreenState {
  int32_t resetMessageFrames;
};

// `cursor` is the step: the number of codes captured so far.
struct CaptureScreenState {
  int32_t entered;
  int32_t cursor;
  int32_t frames;
  int32_t stepDelay;
};

enum { CONFIGURABLE_ACTIONS = 14 };

extern VolumeScreenState gVolumeScreen;
extern ButtonConfigScreenState gButtonConfigScreen;
extern CaptureScreenState gCaptureScreen;
extern int32_t gCaptureDevice;  // 0 joypad, 1 keyboard
extern int32_t gCaptureCodes[CONFIGURABLE_ACTIONS];

void DrawButtonBindings();

// One step of the BGM (kind 0) or SE (kind 1) volume within 0..100, applied
// at once to every handle of that kind, with sound effect 2 at the new level.
void StepVolume(int32_t kind, int32_t delta);
// A value row repeats: it acts on the press and every frame after 30.
inline bool RepeatsValue(int32_t counter) { return counter == 1 || counter > 30; }
// The slider of a volume row: bar from (x, y) 400 wide and `height` high, its
// knob of radius 10 at 4 px per step.
void DrawVolumeSlider(int32_t x, int32_t y, int32_t height, int32_t volume);
