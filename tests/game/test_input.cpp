// Keyboard and pads to the 18 action counters.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/game.h"

namespace {

// Pad bits for the current frame; RunFrames copies each Frame's pads here before polling, and slot
// 0 is never reported by ReadFakePad.
int gPads[4];
// Only pads 1..3 report buttons; any other index reads 0, so a pad index outside that range sees
// no input.
int ReadFakePad(int pad) { return pad >= 1 && pad <= 3 ? gPads[pad] : 0; }

// One poll's input together with the three action counters expected after it. A counter is the
// number of consecutive frames the action has been held, and 0 means it is not held.
struct Frame {
  std::vector<int> keys;  // key codes held
  int pads[4];            // bits of pads 1..3 (index 0 unused)
  int lockBefore;         // LockCommands(n) before the poll when > 0
  int attack;             // expected ACT_ATTACK counter
  int decide;             // expected ACT_DECIDE counter
  int left;               // expected ACT_LEFT counter
};

// Clears the key table, both binding tables, the held counters and the locks, and sets gPadIndex
// to -1 before the default bindings are rebuilt. Each scenario therefore starts with keyboard-only
// input and nothing held.
void Reset() {
  std::memset(gKeyHeld, 0, sizeof gKeyHeld);
  std::memset(gPadBindings, 0, sizeof gPadBindings);
  std::memset(gKeyBindings, 0, sizeof gKeyBindings);
  std::memset(gActionHeld, 0, sizeof gActionHeld);
  std::memset(gCommandLock, 0, sizeof gCommandLock);
  gPadIndex = -1;
  SetDefaultButtonConfig();
}

// For each frame, builds a 256-entry held-key table, installs the pad bits, applies any lock, and
// then polls the keyboard before the pads. Failure messages name the scenario and its zero-based
// frame.
void RunFrames(const char* name, const std::vector<Frame>& frames) {
  Reset();
  int n = 0;
  for (const Frame& f : frames) {
    unsigned char keys[256] = {};
    for (int k : f.keys) keys[k] = 1;
    std::memcpy(gPads, f.pads, sizeof gPads);
    // The lock is set before both polls, so it affects this frame's counters.
    if (f.lockBefore > 0) LockCommands(f.lockBefore);
    PollKeyboardFrom(keys);
    PollInputFrom(ReadFakePad);
    EXPECT_EQ(gActionHeld[ACT_ATTACK], f.attack) << name << " frame " << n;
    EXPECT_EQ(gActionHeld[ACT_DECIDE], f.decide) << name << " frame " << n;
    EXPECT_EQ(gActionHeld[ACT_LEFT], f.left) << name << " frame " << n;
    ++n;
  }
}

constexpr int Z = 0x2C;
constexpr int LeftArrow = 0xCB;
constexpr int Button3 = 1 << 7;  // attack and assist
constexpr int Button1 = 1 << 5;  // release and decide

TEST(Input, KeysPadsAndLocks) {
  // By default Z raises both attack and decide: three held frames count 1, 2 and 3 on both, and a
  // frame without Z drops both to 0.
  RunFrames("one key raises two actions", {
      {{Z}, {}, 0, 1, 1, 0},
      {{Z}, {}, 0, 2, 2, 0},
      {{Z}, {}, 0, 3, 3, 0},
      {{}, {}, 0, 0, 0, 0},
  });
  // While pad 1 reports Button1, attack and left read 0 and decide counts the pad from 1. Once the
  // pad is idle, the keyboard counters show 4, so the hidden key holds kept counting.
  RunFrames("a pad in use hides the keyboard", {
      {{Z, LeftArrow}, {}, 0, 1, 1, 1},
      {{Z, LeftArrow}, {0, Button1}, 0, 0, 1, 0},
      {{Z, LeftArrow}, {0, Button1}, 0, 0, 2, 0},
      {{Z, LeftArrow}, {}, 0, 4, 4, 4},
  });
  RunFrames("a second pad switches the source but counts nothing", {
      {{}, {0, Button3}, 0, 1, 0, 0},
      {{Z}, {0, 0, Button3}, 0, 0, 0, 0},
      {{Z}, {}, 0, 2, 2, 0},
  });
  // A one-frame lock restarts the held pad's attack count from 2 to 1, while the held Z goes on
  // from 1 to 2.
  RunFrames("a lock restarts a held pad button but not a held key", {
      {{}, {0, Button3 | PAD_DOWN}, 0, 1, 0, 0},
      {{}, {0, Button3 | PAD_DOWN}, 0, 2, 0, 0},
      {{}, {0, Button3 | PAD_DOWN}, 1, 1, 0, 0},
      {{Z}, {}, 0, 1, 1, 0},
      {{Z}, {}, 1, 2, 2, 0},
  });
}

TEST(Input, LockoutCountsDownAtTheEndOfEachFrame) {
  Reset();
  LockCommands(10);
  unsigned char keys[256] = {};
  int refused = 0;
  for (int frame = 1; frame <= 10; ++frame) {
    // Checked before the polls, so frame 1 sees the lock set above and frame 10 sees the 1 left
    // after nine countdowns.
    if (gCommandLock[7] > 0) ++refused;
    PollKeyboardFrom(keys);
    PollInputFrom(ReadFakePad);
  }
  EXPECT_EQ(refused, 10);  // frames N..N+9 with the lock set in frame N
  EXPECT_EQ(gCommandLock[7], 0);
  EXPECT_EQ(gCommandLock[0], 0);
}

TEST(Input, PadDownIsNotClearedByALockAndHighBitsReadZero) {
  Reset();
  gPadBindings[ACT_GUARD].code = 14;
  gPads[1] = PAD_DOWN | (1 << 14);
  unsigned char keys[256] = {};
  PollKeyboardFrom(keys);
  PollInputFrom(ReadFakePad);
  PollInputFrom(ReadFakePad);
  LockCommands(1);
  PollInputFrom(ReadFakePad);
  // Three polls count 3 even with a lock before the last, unlike Button3 above; guard, bound to
  // the set bit 14, stays 0.
  EXPECT_EQ(gActionHeld[ACT_DOWN], 3);
  EXPECT_EQ(gActionHeld[ACT_GUARD], 0);
}

}  // namespace
