// The keyboard table: SDL scancodes to the PC keyboard's set-1 scan codes,
// with the names the runner's input scripts use. Internal to the platform.
#pragma once

struct KeyMapEntry {
  int sdlScancode;
  unsigned char code;  // 0x01 Esc, 0x2C Z, 0xC8 up arrow, 0x9C numpad Enter ...
  const char* name;
};

extern const KeyMapEntry kKeyMap[];
extern const int kKeyMapSize;

// The code of a scancode, 0 for a key without one.
unsigned char KeyCodeOfScancode(int sdlScancode);
// The code of a name (ASCII case ignored), -1 when unknown.
int KeyCodeOfName(const char* name);
