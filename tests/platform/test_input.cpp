// Input: the scan-code table and the pads' "nothing attached" answers.
#include <gtest/gtest.h>

#include <set>

#include "platform/internal.h"
#include "platform/keymap.h"
#include "platform/pad_bits.h"
#include "platform/platform.h"

namespace {

// SDL scancodes are the USB keyboard usage numbers.
TEST(KeyMap, MapsScancodesToSetOneScanCodes) {
  struct Case {
    int scancode;
    int code;
  } cases[] = {
      {41, 0x01},   // Escape
      {30, 0x02},   // 1
      {32, 0x04},   // 3
      {42, 0x0E},   // BackSpace
      {29, 0x2C},   // Z
      {27, 0x2D},   // X
      {40, 0x1C},   // Return
      {44, 0x39},   // Space
      {82, 0xC8},   // Up
      {81, 0xD0},   // Down
      {80, 0xCB},   // Left
      {79, 0xCD},   // Right
      {88, 0x9C},   // numpad Enter
      {85, 0x37},   // numpad *
      {229, 0x36},  // right Shift
      {135, 0x73},  // ro
      {137, 0x7D},  // yen
      {138, 0x79},  // conversion
      {139, 0x7B},  // no conversion
      {136, 0x70},  // kana
      {148, 0x94},  // half/full width
      {0, 0},       // unknown
      {9999, 0},    // out of range
  };
  for (const auto& c : cases) EXPECT_EQ(KeyCodeOfScancode(c.scancode), c.code) << c.scancode;
}

TEST(KeyMap, NamesAreUniqueAndRoundTrip) {
  std::set<std::string> names;
  std::set<int> scancodes;
  for (int i = 0; i < kKeyMapSize; ++i) {
    const KeyMapEntry& e = kKeyMap[i];
    EXPECT_TRUE(scancodes.insert(e.sdlScancode).second) << "scancode twice: " << e.sdlScancode;
    EXPECT_EQ(KeyCodeOfScancode(e.sdlScancode), e.code);
    if (!e.name) continue;
    EXPECT_TRUE(names.insert(e.name).second) << e.name;
    EXPECT_EQ(KeyCodeOfName(e.name), e.code) << e.name;
  }
  EXPECT_EQ(KeyCodeOfName("numpadenter"), 0x9C);
  EXPECT_EQ(KeyCodeOfName("NOPE"), -1);
}

TEST(Pads, AbsentOrInvalidPadsGiveZero) {
  PlatformSetHeadless(true);
  ASSERT_EQ(SysInit(), 0);
  for (int pad : {-1, 0, 1, 2, 3, 4, 100}) EXPECT_EQ(InpReadPad(pad), 0) << pad;
  unsigned char keys[256];
  memset(keys, 0xAA, sizeof keys);
  EXPECT_EQ(InpReadKeyboard(keys), 0);
  for (int k = 0; k < 256; ++k) ASSERT_EQ(keys[k], 0) << k;
  SysShutdown();
}

}  // namespace

namespace {

TEST(PadBits, DirectionsFromHatOrStickAndButtonsFromBitFour) {
  struct Case {
    PadState state;
    int bits;
  } cases[] = {
      {{}, 0},
      {{true, 0, 0, 0, 0}, 0},
      {{true, 11468, -11468, 0, 0}, 0},  // inside the dead zone
      {{true, 20000, 0, 0, 0}, PAD_RIGHT},
      {{true, -20000, 20000, 0, 0}, PAD_LEFT | PAD_DOWN},
      {{true, 0, -32768, 0, 0}, PAD_UP},
      {{false, 32767, 32767, 0, 0}, 0},  // no stick: axes are not read
      {{false, 0, 0, 1, 0}, PAD_UP},
      {{false, 0, 0, 2 | 4, 0}, PAD_RIGHT | PAD_DOWN},
      {{false, 0, 0, 8, 0}, PAD_LEFT},
      {{true, -20000, 0, 8, 0}, PAD_LEFT},  // both agree: one bit
      {{false, 0, 0, 0, 1u}, 0x10},
      {{false, 0, 0, 0, 1u << 3}, 0x80},
      {{false, 0, 0, 0, 1u << 27}, int(1u << 31)},
      {{false, 0, 0, 0, 1u << 28}, 0},  // beyond the 32 bits
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PadBitsOf(c.state), c.bits)
        << c.state.stickX << "," << c.state.stickY << " hat " << c.state.hat << " buttons "
        << c.state.buttons;
  }
}

}  // namespace
