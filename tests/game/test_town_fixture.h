// The front-end fixture with the town's, the map's and the ending's state
// reset, a fresh new-game slot and helpers that run scene frames with the
// fade the main loop would run after them.
#pragma once

#include "combat/boss.h"
#include "frontend/boss_talk.h"
#include "frontend/ending.h"
#include "frontend/town.h"
#include "frontend/world_map.h"
#include "frontend_fixture.h"

class TownTest : public FrontendTest {
 protected:
  void SetUp() override {
    FrontendTest::SetUp();
    ResetSaveSlot(0);
    CurrentSlot().inUse = 1;
    gTownScene = gTownFrame = 0;
    gShopState = gKeeperPage = gKeeperPageFrames = gDevelopFrames = gDevelopItem = 0;
    gShopCursor = gShopScreenState = gShopConfirmCursor = gShowcaseFrame = 0;
    gDialogueTopic = 0;
    gTipsFrame = gTipsFlag = gTipsPage = 0;
    gHomePage = gHomeFrames = gHomeEventSeen = 0;
    gDialoguePage = gDialogueTurnFrames = gDialogueEnded = gBossPortrait = 0;
    gTalkHeroineOffset[0] = gTalkHeroineOffset[1] = gTalkOpponentOffset[0] = gTalkOpponentOffset[1] = 0;
    gMapMoveFrames = gMapEntered = 0;
    gEndingState = gEndingFrame = gEndingPage = gResultsFrame = 0;
    gItemUseFrame = gItemUseId = 0;
    std::memset(gBuffActive, 0, sizeof gBuffActive);
    std::memset(gBuffTimers, 0, sizeof gBuffTimers);
    gBossPhase = BOSS_PHASE_NONE;
    gFinalBattleStage = 0;
    // The boss suites leave a boss slot and boss records behind.
    gBossSlot = 0;
    gIntroCutInFrame = 0;
    for (auto& type : gAnimFrames[CAT_BOSS]) std::memset(type, 0, sizeof type);
    gFadeState = FADE_NONE;
    gFadeAlpha = 0;
    gFadeCount = 0;
    gFreeze = 0;
    gLiveBound = 0;
    gObjectCapacity = OBJECT_CAPACITY;
    gBgmEnabled = 1;
    BuildItemCatalog();
  }

 public:
  // One frame of `scene` with the given actions down for the first time, then
  // the fade as the main loop runs it.
  template <typename Scene>
  void Frame(Scene scene, std::initializer_list<int32_t> pressed = {}) {
    ReleaseAll();
    for (int32_t a : pressed) gActionHeld[a] = 1;
    scene();
    UpdateFade();
  }
  template <typename Scene>
  void Frames(int n, Scene scene) {
    for (int i = 0; i < n; ++i) Frame(scene);
  }
  // Frames until the fade-out holds at full cover (at most 20).
  template <typename Scene>
  void RunFadeOut(Scene scene) {
    for (int i = 0; i < 20 && !(gFadeState == FADE_OUT && gFadeAlpha == 255); ++i) Frame(scene);
  }

  // The heroine standing in slot 0.
  void PlacePlayer(int32_t hp = 100) {
    GameObject& p = gObjects[0];
    p.category = CAT_PLAYER;
    p.hp = hp;
    p.posX = 400.0f;
    p.posY = 600.0f;
    gLiveBound = 1;
  }

  int CountEffects(int32_t kind) {
    int n = 0;
    for (const GameObject& o : gObjects) n += o.hp > 0 && o.category == CAT_EFFECT && o.type == kind;
    return n;
  }
};
