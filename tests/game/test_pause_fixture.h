// The pause menu, options, battle and block-viewer tests: the front-end
// fixture with the pause state, the object pool's capacity and a slot that
// owns nothing yet.
#pragma once

#include "frontend_fixture.h"

#include "frontend/pause.h"

class PauseTest : public FrontendTest {
 protected:
  void SetUp() override {
    FrontendTest::SetUp();
    gObjectCapacity = OBJECT_CAPACITY;
    InitColors();
    gLiveBound = 0;
    gBlockColliderCount = 0;
    gBlockPieceCount = 0;
    gPauseOpen = gPauseTab = gPauseCursor = gPauseSubCursor = gPauseSubMode = 0;
    gPauseOpenFrames = gPauseSlideDir = gSkillRow = gTechniqueDir = gSyegaListScroll = 0;
    gMonsterPage = gMonsterAnimFrame = gMonsterAnimTimer = gDifficultyConfirmStep = 0;
    gItemUseFrame = 0;
    std::memset(gKeyHeld, 0, sizeof gKeyHeld);
    SaveSlot& slot = CurrentSlot();
    for (int i = 0; i < 256; ++i) slot.syegaLevel[i] = -1;
    slot.maxLife = 100;
    slot.life = 100;
    gVolume = {50, 50};
  }
  // Opens the menu as the pause button does and lets its first two frames
  // (which ignore buttons) pass.
  void OpenMenu() {
    gPauseOpen = PAUSE_OPEN_TABS;
    gPauseTab = gPauseCursor = gPauseSubCursor = 0;
    Frame();
    Frame();
  }
  // One menu frame with the given actions down for their first frame.
  void Frame(std::initializer_list<int32_t> pressed = {}) {
    ReleaseAll();
    for (int32_t a : pressed) Press(a);
    UpdatePauseMenu();
  }
};
