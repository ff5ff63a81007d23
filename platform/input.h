// Keyboard and joypads.
#pragma once

enum { PAD_DOWN = 0x1, PAD_LEFT = 0x2, PAD_RIGHT = 0x4, PAD_UP = 0x8, PAD_BUTTON_SHIFT = 4 };

// 256 bytes, 1 for each key held, indexed by keyboard scan code
// (0x01 Esc, 0x2C Z, 0xC8 up arrow, 0x9C numpad Enter ...).
int InpReadKeyboard(unsigned char* state);
// Pads 1..3: directions in bits 0..3, button n at bit 4 + n. 0 for a pad
// that is not attached and for any other number.
int InpReadPad(int pad);
