// The heroine's action states: timings by combo step, the attack lock, the
// multi-hit slashes, air-jump use and the recovery from a knock.
#include <vector>

#include "combat_fixture.h"

using namespace combat_test;

namespace {

// One row per combo step c, all frames counted from the state's t = 0: when the thrust's slash
// appears and when it ends, then for the dash slash when animation 7 (the stop) and 21 (the lunge)
// start, the two hitbox frames and the return to standing. Thrust timings fall by 6 per step (30 -
// 6c, 91 - 6c); the dash's stop falls by 1, its lunge and end by 2, and its boxes move from 30/35
// to 25/30 at step 3.
struct StepTimings {
  int32_t c;
  int32_t thrustStrike, thrustEnd;
  int32_t dashStop, dashLunge, dashBox1, dashBox2, dashEnd;
};

class PlayerState : public ::testing::Test {
 protected:
  void SetUp() override { ResetCombatWorld(); }
};

// Runs a state from t = 0 and returns the first t at which pred holds, or -1.
template <typename Pred>
int32_t FirstFrame(int32_t limit, Pred pred) {
  // Each call steps before testing, so t counts the steps taken minus one. A second call carries
  // on from the state's current frame but counts again from 0.
  for (int32_t t = 0; t <= limit; ++t) {
    StepPlayerState();
    if (pred()) return t;
  }
  return -1;
}

}  // namespace

TEST_F(PlayerState, ThrustAndDashTimingsFollowTheComboStep) {
  const StepTimings table[] = {
      {0, 30, 91, 15, 30, 30, 35, 98}, {1, 24, 85, 14, 28, 30, 35, 96}, {2, 18, 79, 13, 26, 30, 35, 94},
      {3, 12, 73, 12, 24, 25, 30, 92}, {4, 6, 67, 11, 22, 25, 30, 90},
  };
  for (const StepTimings& row : table) {
    SCOPED_TRACE(row.c);
    ResetCombatWorld();
    gComboStep = row.c;
    EnterPlayerState(PS_THRUST);
    EXPECT_EQ(FirstFrame(200, [] { return CountKind(FX_THRUST_SLASH) > 0; }), row.thrustStrike);
    EXPECT_EQ(gObjects[0].anim, 19);
    // "Ends after 90 - 6c": the state changes on the first frame past it.
    EXPECT_EQ(FirstFrame(200, [] { return gObjects[0].state == PS_STAND; }) + row.thrustStrike + 1,
              row.thrustEnd);

    ResetCombatWorld();
    gComboStep = row.c;
    EnterPlayerState(PS_DASH_SLASH);
    std::vector<int32_t> boxes;
    int32_t stop = -1, lunge = -1, end = -1;
    // The loop stops once end is set. The hitbox count is compared before and after each step, so
    // only frames that add a box are recorded.
    for (int32_t t = 0; t <= 200 && end < 0; ++t) {
      int32_t before = CountKind(FX_PLAYER_HITBOX);
      StepPlayerState();
      if (CountKind(FX_PLAYER_HITBOX) > before) boxes.push_back(t);
      if (stop < 0 && gObjects[0].anim == 7) stop = t;
      if (lunge < 0 && gObjects[0].anim == 21) lunge = t;
      if (gObjects[0].state == PS_STAND) end = t;
    }
    EXPECT_EQ(stop, row.dashStop);
    EXPECT_EQ(lunge, row.dashLunge);
    EXPECT_EQ(boxes, (std::vector<int32_t>{row.dashBox1, row.dashBox2}));
    EXPECT_EQ(end, row.dashEnd);
    EXPECT_EQ(gObjects[FindKind(FX_PLAYER_HITBOX)].param, ATK_DASH_SLASH);
  }
}

TEST_F(PlayerState, TheAttackLockShortensWithSpeedButNeverBelowTwo) {
  struct Row {
    int32_t speed, lowered, release, releaseSpeed, lock;
  };
  // Only the expected locks are shown: speed 15 gives 8, 5 gives 10, and 48 and 90 both give 2.
  // Speed 30 while lowered gives the same 8 as 15, and speed 15 with the release ability at 9
  // gives 6.
  const Row table[] = {
      {15, 0, 0, 0, 8}, {48, 0, 0, 0, 2}, {90, 0, 0, 0, 2}, {5, 0, 0, 0, 10},
      {30, 1, 0, 0, 8},  // halved to 15 while lowered
      {15, 0, 1, 9, 6},  // the speed ability adds during release
  };
  for (const Row& row : table) {
    ResetCombatWorld();
    CurrentSlot().speed = row.speed;
    gObjects[0].statusTimer[STATUS_LOWERED] = row.lowered ? 100 : 0;
    gSwordRelease = row.release;
    CurrentSlot().releaseAbility[RELEASE_SPEED_UP] = row.releaseSpeed;
    EnterPlayerState(PS_SLASH_1);
    StepPlayerState();
    EXPECT_EQ(gCommandLock[LOCK_ATTACK], row.lock) << row.speed;
    // Unlike the attack lock, lock 1 and the react do not vary with any row.
    EXPECT_EQ(gCommandLock[1], 10);
    EXPECT_EQ(gReact, 2);
  }
}

TEST_F(PlayerState, MultiHitSlashesNeedTheBuff) {
  // Buff on first, then off, with the item level set in both runs, so only gBuffActive decides the
  // extra hits.
  for (int32_t buff : {1, 0}) {
    ResetCombatWorld();
    CurrentSlot().itemLevel[ITEM_MULTI_HIT] = 3;
    gBuffActive[ITEM_MULTI_HIT] = buff;
    EnterPlayerState(PS_SLASH_2);
    std::vector<float> xs;
    for (int32_t t = 0; t < 12; ++t) {
      int32_t before = CountKind(FX_SLASH_2);
      StepPlayerState();
      if (CountKind(FX_SLASH_2) > before) xs.push_back(static_cast<float>(t));
    }
    if (buff) {
      EXPECT_EQ(xs, (std::vector<float>{0, 2, 4, 6}));
      // Each extra sprite is spawned 20 px further forward; the last 60.
      float first = 1e9f, last = -1e9f;
      // Slot 0 is skipped and dead slots are ignored. The sprites with param 0 and param 6 bound
      // the spread that is checked.
      for (int32_t s = 1; s < gObjectCapacity; ++s) {
        if (gObjects[s].type != FX_SLASH_2 || gObjects[s].hp <= 0) continue;
        if (gObjects[s].param == 0) first = gObjects[s].left;
        if (gObjects[s].param == 6) last = gObjects[s].left;
      }
      EXPECT_FLOAT_EQ(last - first, 60);
    } else {
      EXPECT_EQ(xs, (std::vector<float>{0}));
    }
  }
}

TEST_F(PlayerState, SpinJumpInTheAirUsesUpAJump) {
  gObjects[0].airborne = 1;
  EnterPlayerState(PS_SPIN_JUMP);
  StepPlayerState();
  // The first step in the air raises airborne from 1 to 2, using up the air jump, and sets the
  // launch velocity.
  EXPECT_EQ(gObjects[0].airborne, 2);
  EXPECT_EQ(gObjects[0].velY, -15);
  EXPECT_EQ(gObjects[0].velX, 10);
  for (int32_t t = 1; t <= 10; ++t) StepPlayerState();
  EXPECT_EQ(gObjects[0].anim, 11);
  EXPECT_EQ(gObjects[0].invulnTimer, 25);
  EXPECT_EQ(CountKind(FX_PLAYER_HITBOX, ATK_SPIN_JUMP), 1);  // t = 10
  // Landing turns the spin into a slide that stops below 2 px a frame.
  gObjects[0].airborne = 0;
  StepPlayerState();
  EXPECT_EQ(gObjects[0].anim, 12);
  EXPECT_EQ(gObjects[0].angle, 0);
  int32_t frames = 0;
  // The 100-frame cap ends the loop even if the slide never stops, so a failure shows as the state
  // check below.
  while (gObjects[0].state == PS_SPIN_JUMP && frames < 100) {
    StepPlayerState();
    ++frames;
  }
  EXPECT_EQ(gObjects[0].state, PS_STAND);
  EXPECT_EQ(gObjects[0].velX, 0);
}

TEST_F(PlayerState, AKnockedHeroineRecoversOnlyWithTheSkillAndNoPitLock) {
  struct Row {
    int32_t skill, inputLock, recovers;
  };
  for (const Row& row : {Row{1, 0, 1}, Row{0, 0, 0}, Row{1, 1, 0}}) {
    ResetCombatWorld();
    CurrentSlot().skillLevel[3] = row.skill;
    gInputLock = row.inputLock;
    gObjects[0].airborne = 1;
    EnterPlayerState(PS_KNOCKED);
    // One step in the knocked state first, so the guard press lands on its second frame.
    StepPlayerState();
    gActionHeld[ACT_GUARD] = 1;
    StepPlayerState();
    // Recovery needs both skill 3 and a zero gInputLock. A recovery becomes a jump that uses the
    // air jump (airborne 2) and spawns one flash.
    EXPECT_EQ(gObjects[0].state, row.recovers ? PS_JUMP : PS_KNOCKED);
    EXPECT_EQ(CountKind(FX_RECOVERY_FLASH), row.recovers);
    if (row.recovers) {
      EXPECT_EQ(gObjects[0].airborne, 2);
      EXPECT_EQ(gObjects[0].velY, -8);
    }
  }
}

TEST_F(PlayerState, TheDiveEndsSixtyFramesAfterItsLastGroundedFrame) {
  gObjects[0].airborne = 1;
  EnterPlayerState(PS_DIVING_SLASH);
  // Kept airborne, the dive turns to standing 61 steps in and leaves a 60-frame attack lock.
  int32_t end = FirstFrame(200, [] { return gObjects[0].state == PS_STAND; });
  EXPECT_EQ(end, 61);
  EXPECT_EQ(gCommandLock[LOCK_ATTACK], 60);
  // On the ground the dive waits for the controller.
  EnterPlayerState(PS_DIVING_SLASH);
  StepPlayerState();
  gObjects[0].airborne = 0;
  // Once grounded the dive never ends by itself within 201 steps, and its horizontal speed is
  // zero.
  EXPECT_EQ(FirstFrame(200, [] { return gObjects[0].state == PS_STAND; }), -1);
  EXPECT_EQ(gObjects[0].velX, 0);
}
