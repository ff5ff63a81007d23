// A joypad's raw state and the bit set the game reads from it. Internal.
#pragma once

#include <cstdint>

struct PadState {
  bool hasStick = false;
  int stickX = 0, stickY = 0;  // -32768..32767, y downwards
  unsigned hat = 0;            // 1 up, 2 right, 4 down, 8 left
  uint32_t buttons = 0;        // bit n = button n
};

// Directions in bits 0..3 from the hat or the stick beyond its dead zone
// (35% of the range), button n at bit 4 + n (buttons 0..27).
int PadBitsOf(const PadState& state);
