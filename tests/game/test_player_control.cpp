// The controller: jumps and their react costs, the guard's refusal latch and
// break, techniques by direction, the combo's steps and time-out, react
// regeneration, sword release and the finisher, the walk.
#include "combat_fixture.h"

using namespace combat_test;

namespace {

class PlayerControl : public ::testing::Test {
 protected:
  void SetUp() override { ResetCombatWorld(); }
};

void Press(int32_t action) { gActionHeld[action] = 1; }

}  // namespace

TEST_F(PlayerControl, AirJumpsCostTheirOrdinalAndAreRefusedWithoutReact) {
  struct Row {
    int32_t jumps, react;
    int32_t airborneAfter, reactAfter, blinks;
  };
  const Row table[] = {
      {2, 3, 2, 0, 0},  // 1 unit, then 2 units for the air jump
      {2, 2, 1, 1, 2},  // the air jump needs react above 1: refused, two units blink
      {1, 3, 1, 2, 1},  // one jump per flight
      {0, 3, 0, 3, 0},  // no jump skill: the refusal sound only
  };
  for (const Row& row : table) {
    ResetCombatWorld();
    CurrentSlot().skillLevel[0] = row.jumps;
    CurrentSlot().reactUnits = 3;
    gReact = row.react;
    Press(ACT_JUMP);
    PlayerFrame();
    Release(ACT_JUMP);
    PlayerFrame();
    int32_t blinksBefore = CountKind(FX_REACT_LACK_BLINK);
    Press(ACT_JUMP);
    PlayerFrame();
    SCOPED_TRACE(row.jumps * 10 + row.react);
    EXPECT_EQ(gObjects[0].airborne, row.airborneAfter);
    EXPECT_EQ(gReact, row.reactAfter);
    if (row.jumps > 0) { EXPECT_EQ(CountKind(FX_REACT_LACK_BLINK) - blinksBefore, row.blinks); }
  }
  EXPECT_EQ(CountKind(FX_JUMP_RING), 0);  // the last row never jumped
}

TEST_F(PlayerControl, ARefusedGuardWaitsForTheButtonToBeLetGo) {
  CurrentSlot().skillLevel[1] = 1;
  gReact = 0;
  Press(ACT_GUARD);
  PlayerFrame();
  EXPECT_EQ(CountKind(FX_REACT_LACK_BLINK), 3);
  for (int32_t i = 0; i < 5; ++i) {
    Hold(ACT_GUARD);
    PlayerFrame();
  }
  EXPECT_EQ(gObjects[0].state, PS_STAND);
  EXPECT_EQ(gGuardFrames, 0);
  EXPECT_EQ(CountKind(FX_REACT_LACK_BLINK), 3);  // the refusal played once
  gReact = 2;
  Hold(ACT_GUARD);
  PlayerFrame();
  EXPECT_EQ(gObjects[0].state, PS_STAND);  // still latched
  Release(ACT_GUARD);
  PlayerFrame();
  Press(ACT_GUARD);
  PlayerFrame();
  EXPECT_EQ(gObjects[0].state, PS_GUARD);
  EXPECT_EQ(gReact, 1);
  EXPECT_EQ(gGuardFrames, 1);
}

TEST_F(PlayerControl, HoldingTheGuardForThreeHundredAndOneFramesBreaksIt) {
  CurrentSlot().skillLevel[1] = 1;
  Press(ACT_GUARD);
  for (int32_t i = 0; i < 300; ++i) {
    PlayerFrame();
    Hold(ACT_GUARD);
  }
  EXPECT_EQ(gGuardFrames, 300);
  EXPECT_EQ(gObjects[0].state, PS_GUARD);
  EXPECT_EQ(CountKind(FX_HIT_BURST), 0);
  PlayerFrame();
  EXPECT_EQ(gGuardFrames, 0);
  EXPECT_EQ(CountKind(FX_HIT_BURST), 1);
  EXPECT_EQ(CountKind(FX_HIT_ORB), 10);
  EXPECT_EQ(gObjects[0].velY, -10);
  EXPECT_EQ(gObjects[0].hp, 100);
  // The break hurts for 0 while the guard still counted, so no knock.
  EXPECT_NE(gObjects[0].state, PS_KNOCKED);
  EXPECT_EQ(gCommandLock[LOCK_GUARD], 39);
  // Guard time recovers one frame per frame once let go.
  ResetCombatWorld();
  gGuardFrames = 10;
  PlayerFrame();
  EXPECT_EQ(gGuardFrames, 9);
}

TEST_F(PlayerControl, TechniquesAreChosenByDirection) {
  struct Row {
    int32_t up, right, down, left, airborne;
    int32_t state, react;
  };
  const Row table[] = {
      {0, 0, 0, 0, 0, PS_THRUST, 7},      // neutral: slot 0, thrust, 3 units
      {1, 0, 0, 0, 0, PS_DASH_SLASH, 6},  // up: slot 1, dash slash, 4 units
      {0, 1, 0, 0, 0, PS_SPIN_JUMP, 8},   // right: slot 2, spin jump, 2 units
      {0, 0, 1, 0, 0, PS_STAND, 7},       // down: technique 4, 3 units, no move
      {1, 0, 0, 1, 0, PS_STAND, 10},      // left overrides up: technique 5, free
      {0, 1, 0, 0, 1, PS_SPIN_JUMP, 8},   // in the air only the spin jump
      {0, 0, 0, 0, 1, PS_FALL, 10},       // the thrust in the air does nothing
  };
  for (const Row& row : table) {
    ResetCombatWorld();
    SaveSlot& slot = CurrentSlot();
    for (int32_t i = 0; i < 5; ++i) slot.techniqueSlot[i] = i + 1;
    slot.reactUnits = 10;
    gReact = 10;
    gObjects[0].airborne = static_cast<float>(row.airborne);
    if (row.airborne) EnterPlayerState(PS_FALL);
    gActionHeld[ACT_UP] = row.up;
    gActionHeld[ACT_RIGHT] = row.right;
    gActionHeld[ACT_DOWN] = row.down;
    gActionHeld[ACT_LEFT] = row.left;
    gActionHeld[ACT_TRIGGER] = 3;
    gCommandLock[LOCK_WALK_LEFT] = gCommandLock[LOCK_WALK_RIGHT] = 5;
    Press(ACT_ATTACK);
    UpdatePlayerControl();
    SCOPED_TRACE(&row - table);
    EXPECT_EQ(gObjects[0].state, row.state);
    EXPECT_EQ(gReact, row.react);
    EXPECT_EQ(gCommandLock[1], row.state == PS_FALL ? 0 : 60);  // every accepted technique locks
  }
}

TEST_F(PlayerControl, ATechniqueBeyondTheReactIsRefused) {
  CurrentSlot().techniqueSlot[0] = SKILL_TECH_DASH_SLASH;
  gReact = 3;
  gActionHeld[ACT_TRIGGER] = 2;
  Press(ACT_ATTACK);
  UpdatePlayerControl();
  EXPECT_EQ(gObjects[0].state, PS_STAND);
  EXPECT_EQ(gReact, 3);
  EXPECT_EQ(CountKind(FX_REACT_LACK_BLINK), 0);  // 3 of 3: nothing missing to blink
  EXPECT_EQ(gCommandLock[1], 0);
}

TEST_F(PlayerControl, AComboHasFourStepsAndTimesOut) {
  CurrentSlot().reactUnits = 10;
  gReact = 10;
  const int32_t states[4] = {PS_SLASH_1, PS_SLASH_2, PS_SLASH_1, PS_SLASH_2};
  for (int32_t step = 0; step < 4; ++step) {
    Press(ACT_ATTACK);
    PlayerFrame();
    EXPECT_EQ(gObjects[0].state, states[step]);
    EXPECT_EQ(gComboStep, step + 1);
    Release(ACT_ATTACK);
    for (int32_t i = 0; i < 12; ++i) PlayerFrame();
  }
  EXPECT_EQ(gReact, 6);
  Press(ACT_ATTACK);
  PlayerFrame();
  EXPECT_EQ(gComboStep, 4);
  EXPECT_EQ(gComboSkill, 0);
  EXPECT_EQ(gObjects[0].stateTimer, 13);  // nothing new started
  // 120 controller frames after the last skill the combo still stands ...
  Release(ACT_ATTACK);
  while (gComboFrames < 120) PlayerFrame();
  EXPECT_EQ(gComboStep, 4);
  EXPECT_EQ(gObjects[0].state, PS_SLASH_2);
  // ... and on the 121st it is over.
  PlayerFrame();
  EXPECT_EQ(gComboStep, 0);
  EXPECT_EQ(gObjects[0].state, PS_STAND);
}

TEST_F(PlayerControl, ComboSkillsCheckGroundAirAndReact) {
  SaveSlot& slot = CurrentSlot();
  slot.comboChain[0] = SKILL_DIVING_SLASH;  // air only
  Press(ACT_ATTACK);
  UpdatePlayerControl();
  EXPECT_EQ(gObjects[0].state, PS_STAND);
  EXPECT_EQ(gComboStep, 0);
  gObjects[0].airborne = 1;
  gReact = 1;  // the dive costs 2
  UpdatePlayerControl();
  EXPECT_EQ(gComboStep, 0);
  EXPECT_EQ(CountKind(FX_REACT_LACK_BLINK), 2);
  gReact = 2;
  UpdatePlayerControl();
  EXPECT_EQ(gObjects[0].state, PS_DIVING_SLASH);
  EXPECT_EQ(gComboStep, 1);
  EXPECT_EQ(gReact, 2);  // paid by the state on its first frame
}

TEST_F(PlayerControl, ReactReturnsAfterTheDelayThenEveryThirdFrame) {
  SaveSlot& slot = CurrentSlot();
  slot.reactUnits = 5;
  gReact = 2;
  gStageFrame = 0;
  std::vector<int32_t> gains;
  for (int32_t f = 0; f < 80; ++f) {
    int32_t before = gReact;
    int32_t counted = gReactRegenFrames;
    PlayerFrame();
    if (gReact > before) {
      gains.push_back(f);
      EXPECT_GT(counted, 53);
      EXPECT_EQ(f % 3, 0);
    }
  }
  // Counted frames pass 53 on frame 54, the first frame divisible by 3.
  EXPECT_EQ(gains, (std::vector<int32_t>{54, 57, 60}));
  EXPECT_EQ(gReact, 5);
  // No gain effect for the unit that fills the gauge.
  EXPECT_EQ(CountKind(FX_REACT_GAIN), 2);
  // The seal drains a unit a frame and stops the count.
  gObjects[0].statusTimer[STATUS_SEAL] = 10;
  PlayerFrame();
  PlayerFrame();
  EXPECT_EQ(gReact, 3);
  EXPECT_EQ(gReactRegenFrames, 1);
}

TEST_F(PlayerControl, ReleaseStartsAndTheFinisherTakesItsPowerFromTrace) {
  struct Row {
    int32_t trace;
    float power;
  };
  for (const Row& row : {Row{100, 0.4f}, Row{250, 1.0f}, Row{300, 1.0f}, Row{1, 0.004f}}) {
    ResetCombatWorld();
    SaveSlot& slot = CurrentSlot();
    slot.releaseAbility[RELEASE_HEAL] = 1;
    slot.swordLevel[0] = 1;
    slot.tracePoints = row.trace;
    Press(ACT_RELEASE);
    UpdatePlayerControl();
    EXPECT_EQ(gSwordRelease, 1);
    gActionHeld[ACT_TRIGGER] = 4;
    UpdatePlayerControl();
    EXPECT_EQ(gSwordRelease, 0);
    EXPECT_EQ(gFinisherSequence, 1);
    EXPECT_FLOAT_EQ(gFinisherPower, row.power);
    EXPECT_EQ(slot.tracePoints, 0);
    EXPECT_EQ(gCommandLock[0], 9999);
  }
  // Not in the town street, and not without an ability.
  ResetCombatWorld();
  CurrentSlot().tracePoints = 10;
  Press(ACT_RELEASE);
  UpdatePlayerControl();
  EXPECT_EQ(gSwordRelease, 0);
}

TEST_F(PlayerControl, WalkingSpeedFollowsTheSpeedStat) {
  struct Row {
    int32_t speed, lowered;
    float velocity;
  };
  for (const Row& row : {Row{15, 0, 8.0f}, Row{23, 0, 9.0f}, Row{46, 1, 9.0f}, Row{7, 0, 7.0f}}) {
    ResetCombatWorld();
    CurrentSlot().speed = row.speed;
    gObjects[0].statusTimer[STATUS_LOWERED] = row.lowered;
    gObjects[0].carryVelX = 1.5f;
    Hold(ACT_LEFT);
    PlayerFrame();
    EXPECT_FLOAT_EQ(gObjects[0].velX, 1.5f - row.velocity);
    EXPECT_EQ(gObjects[0].facing, 0);
    EXPECT_EQ(gObjects[0].state, PS_WALK);
    Release(ACT_LEFT);
    PlayerFrame();
    EXPECT_FLOAT_EQ(gObjects[0].velX, 1.5f);
    EXPECT_EQ(gObjects[0].state, PS_STAND);
  }
}

TEST_F(PlayerControl, AParalysedAttackStunsAboutEveryOtherPress) {
  gObjects[0].statusTimer[STATUS_PARALYSIS] = 300;
  gReact = 3;
  int32_t stuns = 0;
  for (int32_t i = 0; i < 200; ++i) {
    ResetCombatWorld();
    SysSeedRandom(100 + i);
    gObjects[0].statusTimer[STATUS_PARALYSIS] = 300;
    gActionHeld[ACT_TRIGGER] = i % 2 ? 0 : 5;
    CurrentSlot().techniqueSlot[0] = 0;
    Press(ACT_ATTACK);
    UpdatePlayerControl();
    if (gObjects[0].state == PS_KNOCKED) {
      ++stuns;
      EXPECT_EQ(gObjects[0].velY, i % 2 ? -3 : -10);
      EXPECT_EQ(gCommandLock[1], 300);
    }
  }
  EXPECT_GT(stuns, 70);
  EXPECT_LT(stuns, 130);
}

TEST_F(PlayerControl, DecideBesideATownspersonInTheStreetStartsATalk) {
  gBlock = 0;
  int32_t monster = PlaceObject(4, CAT_ENEMY, 13, kPlayerX, kPlayerY);
  int32_t person = PlaceObject(9, CAT_ENEMY, 6, kPlayerX + 10, kPlayerY);
  gObjects[person].facing = 1;
  gObjects[person].velX = 2;
  CountLiveObjects();
  Press(ACT_DECIDE);
  Press(ACT_ATTACK);  // the rest of the frame is skipped
  UpdatePlayer();
  EXPECT_EQ(gTalkActive, 1);
  EXPECT_EQ(gTalkPartner, person);
  EXPECT_EQ(gObjects[person].noUpdate, 1);
  EXPECT_EQ(gObjects[person].facing, 0);  // turned to face her
  EXPECT_EQ(gObjects[person].velX, 0);
  EXPECT_EQ(gObjects[0].state, PS_STAND);
  EXPECT_EQ(gComboStep, 0);
  EXPECT_EQ(gObjects[monster].noUpdate, 0);
  // The controller waits until decide is pressed again.
  gActionHeld[ACT_DECIDE] = 5;
  UpdatePlayer();
  EXPECT_EQ(gTalkActive, 1);
  Press(ACT_DECIDE);
  UpdatePlayer();
  EXPECT_EQ(gTalkActive, 0);
  EXPECT_EQ(gObjects[person].noUpdate, 0);
  EXPECT_EQ(gObjects[person].anim, 1);
}

TEST_F(PlayerControl, UpAtADoorFadesOutToTheTown) {
  struct Row {
    float x;
    int32_t door, fades;
  };
  for (const Row& row : {Row{6400, 1, 1}, Row{1800, 4, 1}, Row{3000, -1, 0}}) {
    ResetCombatWorld();
    gBlock = 0;
    gFadeState = FADE_NONE;
    gObjects[0].posX = row.x;
    Press(ACT_UP);
    UpdatePlayerControl();
    EXPECT_EQ(gTownScene, row.door);
    EXPECT_EQ(gFadeState, row.fades ? FADE_OUT : FADE_NONE);
    if (row.fades) {
      EXPECT_EQ(gTransitionKind, TRANSITION_TOWN);
      EXPECT_EQ(gFadeSpeed, 30);
    }
  }
  gFadeState = FADE_NONE;
}

TEST_F(PlayerControl, TheBlockingWindowIsOpenInTheFirstFramesOfAWalk) {
  CurrentSlot().skillLevel[2] = 2;  // counters 1 to 3
  int32_t open = 0;
  for (int32_t f = 0; f < 6; ++f) {
    Hold(ACT_RIGHT);
    PlayerFrame();
    open += gBlockWindow;
    EXPECT_EQ(gBlockWindow, gActionHeld[ACT_RIGHT] < 4 ? 1 : 0);
  }
  EXPECT_EQ(open, 3);
}
