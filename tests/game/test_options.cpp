// Title options: the volume screen's held repeat and its ceiling, leaving it
// writes both settings files, the reset chord of the button configuration,
// and the keyboard capture's refusals, delays, undo and cancel.
#include "test_pause_fixture.h"

#include "frontend/options.h"

namespace {

class OptionsTest : public PauseTest {
 protected:
  void SetUp() override {
    PauseTest::SetUp();
    gVolumeScreen = {};
    gButtonConfigScreen = {};
    gCaptureScreen = {};
    SetDefaultButtonConfig();
  }
  // One capture frame with these keys down for their first frame.
  void CaptureFrame(std::initializer_list<int> keys = {}) {
    for (int& k : gKeyHeld) k = k > 0 ? k + 1 : 0;
    for (int k : keys) gKeyHeld[k] = 1;
    UpdateButtonCapture();
  }
  void ReleaseKeys() { std::memset(gKeyHeld, 0, sizeof gKeyHeld); }
  // Lets the capture's delay pass with no key down.
  void Idle(int frames) {
    ReleaseKeys();
    for (int i = 0; i < frames; ++i) UpdateButtonCapture();
  }
  void StartCapture(int device) {
    gCaptureDevice = device;
    gTitleState = TITLE_BUTTON_CAPTURE;
    UpdateButtonCapture();
    Idle(11);
  }
  static constexpr int kZ = 0x2C, kX = 0x2D, kEsc = 0x01, kBackSpace = 0x0E;
};

TEST_F(OptionsTest, HeldRightRepeatsAfterHalfASecondUpToTheCeiling) {
  gTitleState = TITLE_VOLUME;
  UpdateVolumeMenu();
  Press(ACT_DECIDE);
  UpdateVolumeMenu();
  ASSERT_EQ(gVolumeScreen.adjusting, 1);
  for (int held = 1; held <= 61; ++held) {
    ReleaseAll();
    gActionHeld[ACT_RIGHT] = held;
    UpdateVolumeMenu();
    if (held <= 30) {
      EXPECT_EQ(gVolume.bgmVolume, 51) << held;
    }
  }
  EXPECT_EQ(gVolume.bgmVolume, 82);
  for (int held = 62; held < 90; ++held) {
    gActionHeld[ACT_RIGHT] = held;
    UpdateVolumeMenu();
  }
  EXPECT_EQ(gVolume.bgmVolume, 100);
  EXPECT_EQ(gVolume.seVolume, 50);

  // Cancel ends the adjusting first, then leaves and writes both files.
  ReleaseAll();
  Press(ACT_CANCEL);
  UpdateVolumeMenu();
  EXPECT_EQ(gVolumeScreen.adjusting, 0);
  EXPECT_EQ(gTitleState, TITLE_VOLUME);
  ReleaseAll();
  Press(ACT_CANCEL);
  UpdateVolumeMenu();
  EXPECT_EQ(gTitleState, TITLE_OPTIONS);
  EXPECT_EQ(gVolumeScreen.entered, 0);
  std::string bytes = core_test::ReadBytes(SaveDir() / "Volume.dat");
  ASSERT_EQ(bytes.size(), 8u);
  EXPECT_EQ(bytes[0], 100);
  EXPECT_TRUE(std::filesystem::exists(SaveDir() / "ButtonConfig.dat"));
}

TEST_F(OptionsTest, ResetChordNeedsBothKeysWithinFourFramesOfTheirPress) {
  struct Case {
    int oneHeld;    // counter of key 1 when key 3 goes down
    bool resets;
  };
  const Case cases[] = {{1, true}, {3, true}, {4, true}, {5, false}};
  for (const Case& c : cases) {
    gButtonConfigScreen = {};
    gKeyBindings[ACT_ATTACK].code = 0x10;
    gTitleState = TITLE_BUTTON_CONFIG;
    ReleaseKeys();
    UpdateButtonConfig();
    gKeyHeld[0x02] = c.oneHeld;
    gKeyHeld[0x04] = 1;
    UpdateButtonConfig();
    EXPECT_EQ(gKeyBindings[ACT_ATTACK].code == DefaultKeyCode(ACT_ATTACK), c.resets) << c.oneHeld;
    EXPECT_EQ(gButtonConfigScreen.resetMessageFrames, c.resets ? 1 : 132) << c.oneHeld;
    if (c.resets) {
      EXPECT_EQ(gKeyHeld[0x02], 10);
    }
  }
  // Nothing is written until the screen is left.
  EXPECT_FALSE(std::filesystem::exists(SaveDir() / "ButtonConfig.dat"));
}

TEST_F(OptionsTest, DuplicatesAreRefusedExceptCommonActionsReusingPlayKeys) {
  StartCapture(1);
  CaptureFrame({kZ});
  ASSERT_EQ(gCaptureScreen.cursor, 1);
  EXPECT_EQ(gCaptureScreen.stepDelay, 1);
  // Three more directions and the attack key in one frame, in key order.
  Idle(11);
  CaptureFrame({0x10, 0x11, 0x12});
  ASSERT_EQ(gCaptureScreen.cursor, 4);
  Idle(11);
  CaptureFrame({kZ});  // Z is up already
  EXPECT_EQ(gCaptureScreen.cursor, 4);
  for (int key = 0x1E; key < 0x24; ++key) {  // steps 4..9
    Idle(11);
    CaptureFrame({key});
  }
  ASSERT_EQ(gCaptureScreen.cursor, 10);
  // The longer pause before the common actions.
  Idle(28);
  CaptureFrame({0x1E});
  EXPECT_EQ(gCaptureScreen.cursor, 10);
  Idle(1);
  CaptureFrame({0x1E});  // the attack key may be decide
  ASSERT_EQ(gCaptureScreen.cursor, 11);
  Idle(11);
  CaptureFrame({0x1E});  // but not cancel too
  EXPECT_EQ(gCaptureScreen.cursor, 11);
  Idle(11);
  CaptureFrame({kX, 0x9C, 0xC8});  // numpad Enter ends the scan
  EXPECT_EQ(gCaptureScreen.cursor, 12);
  Idle(11);
  CaptureFrame({0x2E, 0x2F});
  EXPECT_EQ(gTitleState, TITLE_BUTTON_CONFIG);
  const int expected[14] = {kZ, 0x10, 0x11, 0x12, 0x1E, 0x1F, 0x20, 0x21, 0x22, 0x23, 0x1E, kX, 0x2E, 0x2F};
  for (int k = 0; k < 14; ++k) EXPECT_EQ(gKeyBindings[k].code, expected[k]) << k;
  EXPECT_EQ(gPadBindings[0].code, DefaultPadBit(0));
}

TEST_F(OptionsTest, BackSpaceUndoesOrBindsAndEscKeepsTheOldBindings) {
  StartCapture(1);
  CaptureFrame({kBackSpace});  // at step 0 an ordinary key
  ASSERT_EQ(gCaptureScreen.cursor, 1);
  EXPECT_EQ(gCaptureCodes[0], kBackSpace);
  Idle(11);
  CaptureFrame({kZ});
  Idle(11);
  CaptureFrame({kBackSpace});
  EXPECT_EQ(gCaptureScreen.cursor, 1);
  Idle(11);
  CaptureFrame({kEsc});
  EXPECT_EQ(gTitleState, TITLE_BUTTON_CONFIG);
  EXPECT_EQ(gCaptureScreen.entered, 0);
  for (int k = 0; k < 14; ++k) EXPECT_EQ(gKeyBindings[k].code, DefaultKeyCode(k)) << k;
  // Keys in the first ten frames after a capture are not taken.
  StartCapture(1);
  CaptureFrame({kZ});
  Idle(9);
  CaptureFrame({kX});
  EXPECT_EQ(gCaptureScreen.cursor, 1);
}

}  // namespace
