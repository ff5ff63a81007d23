// The heroine's controller: the logical actions turned into walking, doors,
// talk, guard, techniques, combos, jumps, sword release and the pause menu,
// and the react gauge those moves spend.
#include "combat/attacks.h"
#include "combat/effects.h"
#include "combat/player.h"
#include "combat/combat_common.h"

// Set while a block script holds the heroine's commands (cleared by a block load).
int32_t gInputLock;
// Units the heroine can spend now. SpendReact lowers it, and UpdateReactGauge raises it one unit
// at a time up to the slot's reactUnits. Moves compare their cost against it before they run.
int32_t gReact;
// Frames counted toward the next react unit. Every spend and each sealed frame zero it, but a gain
// does not. So once it passes the threshold, a unit returns on each third stage frame until the
// gauge is full.
int32_t gReactRegenFrames;
// Steps taken in the current combo, 0 to 4. It picks the chain entry in TryComboSkill and shortens
// the thrust and dash-slash timings in player_state.cpp.
int32_t gComboStep;
int32_t gComboSkill;
// Frames since the last accepted combo step. Once a step has been taken, passing
// COMBO_TIMEOUT_FRAMES ends the combo.
int32_t gComboFrames;
// Builds while guarding and drains by one per frame otherwise, so a break needs guard time
// gathered with few pauses.
int32_t gGuardFrames;
// Set to 1 once the guard button is seen up. A press with no react sets it to 0, so holding the
// button never enters the guard state until it is let go.
int32_t gGuardReleased;
int32_t gBlockWindow;
int32_t gTalkActive;
int32_t gTalkPartner;
// The finisher's share of full strength, 0 to 1, fixed from the trace points when the finisher
// starts.
float gFinisherPower;
int32_t gTownDoor;

// The ranges are open, so posX of exactly 6388.0 is no door. The block and air test comes first,
// so being above the shop door in mid-air gives 0, not 1.
int32_t FindDoorUnderPlayer() {
  const GameObject& player = gObjects[0];
  if (gBlock != 0 || player.airborne != 0.0f) {
    gTownDoor = 0;
  } else if (player.posX > 6388.0f && player.posX < 6468.0f) {
    gTownDoor = 1;
  } else if (player.posX > 1773.0f && player.posX < 1853.0f) {
    gTownDoor = 4;
  } else {
    gTownDoor = -1;
  }
  return gTownDoor;
}

namespace {

bool Held(int32_t action) { return gActionHeld[action] != 0; }

// The four combo states, by combo skill 1..4.
const int32_t kComboStates[5] = {-1, PS_SLASH_1, PS_SLASH_2, PS_RISING_SLASH, PS_DIVING_SLASH};
// The state a technical skill enters, by id 1..5; 4 and 5 have no move.
const int32_t kTechniqueStates[6] = {-1, PS_THRUST, PS_DASH_SLASH, PS_SPIN_JUMP, PS_STAND, PS_STAND};

void ResetCombo() {
  gComboStep = 0;
  gComboFrames = 0;
  gComboSkill = 0;
}

void UpdateDoors() {
  GameObject& p = gObjects[0];
  if (!Pressed(ACT_UP) || p.velX != 0) return;
  int32_t d = FindDoorUnderPlayer();
  // gTownScene takes the result even when it is 0 or -1. Only 1 and 4 start the fade and the
  // transition.
  gTownScene = d;
  if (d != 1 && d != 4) return;
  RequestTransition(TRANSITION_TOWN);
  StartFadeOut(static_cast<int32_t>(gColorBlack));
  // The shop door sounds different once its keeper has been met.
  PlaySe(d == 1 && CurrentSlot().eventFlags[6] != 0 ? 19 : 18);
}

void UpdateWalking() {
  GameObject& p = gObjects[0];
  const SaveSlot& slot = CurrentSlot();
  gBlockWindow = 0;
  int32_t left = gActionHeld[ACT_LEFT];
  int32_t right = gActionHeld[ACT_RIGHT];
  int32_t dir = 0;
  int32_t counter = 0;
  // Left wins when both are held. A locked left lets a held right through.
  if (left != 0 && gCommandLock[LOCK_WALK_LEFT] == 0) {
    dir = -1;
    counter = left;
  } else if (right != 0 && gCommandLock[LOCK_WALK_RIGHT] == 0) {
    dir = 1;
    counter = right;
  }
  if (dir == 0) {
    // With no input, ice keeps 95% of the speed each frame. Elsewhere the carry velocity replaces
    // it, except in states numbered PS_DIVING_SLASH through PS_KNOCKED, which keep the velocity
    // they set.
    if (p.onIce == 1) {
      p.velX *= 0.95f;
    } else if (p.state < PS_DIVING_SLASH || p.state > PS_KNOCKED) {
      p.velX = p.carryVelX;
    }
    if (p.state == PS_WALK) SetState(0, PS_STAND);
    return;
  }
  // The blocking window is open only in the first frames of a press.
  if (slot.skillLevel[2] > 0 && counter < slot.skillLevel[2] + 2) gBlockWindow = 1;
  if (p.onIce == 1) {
    // Ice adds 0.1 per frame in the pressed direction, so a reversal first slows the slide. At 8
    // or more the speed snaps to exactly 8.
    if (p.velX * dir < 8) {
      p.velX += 0.1f * dir;
    } else {
      p.velX = 8.0f * dir;
    }
  } else {
    // A speed stat of 15 walks at 8, 23 at 9 and 7 at 7. The carry velocity is added on top.
    float speed = (PlayerSpeedStat() - 15) * 0.125f + 8;
    p.velX = dir < 0 ? p.carryVelX - speed : speed + p.carryVelX;
  }
  p.facing = dir > 0 ? 1 : 0;
  ResetCombo();
  // In the air the state is left alone, so walking only steers.
  if (p.state != PS_WALK && p.airborne == 0) SetState(0, PS_WALK);
}

// A decide press beside a townsperson in the street; 1 when a talk began.
int32_t TryStartTalk() {
  // The first overlapping object from index 1 below gLiveBound with category enemy and type at
  // most 6 is taken. Returning 1 makes UpdatePlayerControl skip guard, attack, jump, release and
  // pause for this frame.
  GameObject& p = gObjects[0];
  if (!Pressed(ACT_DECIDE) || p.airborne != 0 || gBlock != 0) return 0;
  for (int32_t i = 1; i < gLiveBound; ++i) {
    GameObject& o = gObjects[i];
    if (!ObjectsOverlap(0, i) || o.category != CAT_ENEMY || o.type > 6) continue;
    gTalkActive = 1;
    PlaySe(4);
    gTalkPartner = i;
    o.noUpdate = 1;
    FacePlayer(i);
    o.velX = 0;
    SetAnimation(i, 0);
    p.velX = 0;
    p.velY = 0;
    SetState(0, PS_STAND);
    return 1;
  }
  return 0;
}

void UpdateGuard() {
  GameObject& p = gObjects[0];
  const SaveSlot& slot = CurrentSlot();
  // Guarding needs the guard skill, no lock, the button held and both feet on the ground.
  bool guarding = slot.skillLevel[1] > 0 && gCommandLock[LOCK_GUARD] == 0 && Held(ACT_GUARD) &&
                  p.airborne == 0;
  if (guarding) {
    // Each new press costs one unit.
    if (Pressed(ACT_GUARD)) {
      if (gReact > 0) {
        SpendReact(1);
      } else {
        SignalReactShortage();
        gGuardReleased = 0;
      }
    }
    if (gGuardReleased == 1) {
      gGuardFrames += 1;
      SetState(0, PS_GUARD);
      gCommandLock[LOCK_WALK_LEFT] = 2;
      gCommandLock[LOCK_WALK_RIGHT] = 2;
      if (gGuardFrames % 2 == 0) SpawnEffect(1, 0, p.posX, p.posY, FX_GUARD_GAUGE, 0, 0, -1, 1, 0);
      // Example: 200 frames guarded, then 50 released, leaves 150, so a new guard breaks after 151
      // more frames. A break hurts her, locks commands for 40 frames and pops her up.
      if (gGuardFrames > GUARD_BREAK_FRAMES) {
        DamagePlayer(0, 0, 0);
        LockCommands(40);
        gGuardFrames = 0;
        p.velY = -10;
      }
    }
  } else if (gGuardFrames > 0) {
    gGuardFrames -= 1;
  }
  if (gActionHeld[ACT_GUARD] == 0) gGuardReleased = 1;
}

void UpdateAttack() {
  GameObject& p = gObjects[0];
  const SaveSlot& slot = CurrentSlot();
  if (!Pressed(ACT_ATTACK) || gCommandLock[LOCK_ATTACK] != 0) return;
  // When SysRandom(1) returns 0 under paralysis, the attack fails. She is thrown up, higher with
  // trigger held, and commands lock for 300 frames.
  if (p.statusTimer[STATUS_PARALYSIS] > 0 && SysRandom(1) == 0) {
    p.velX = 0;
    p.velY = Held(ACT_TRIGGER) ? -10 : -3;
    SpawnEffect(1, 0, p.posX, p.posY, FX_HIT_BURST, 0, 0, -1, 1, 0);
    p.airborne = 1;
    SetAnimation(0, 5);
    LockCommands(300);
    PlaySe(7);
    SetState(0, PS_KNOCKED);
    return;
  }
  if (Held(ACT_TRIGGER)) {
    // A later direction overrides an earlier one.
    int32_t dirSlot = 0;
    // Up and left held together pick slot 4.
    if (Held(ACT_UP)) dirSlot = 1;
    if (Held(ACT_RIGHT)) dirSlot = 2;
    if (Held(ACT_DOWN)) dirSlot = 3;
    if (Held(ACT_LEFT)) dirSlot = 4;
    int32_t id = slot.techniqueSlot[dirSlot];
    // On the ground any id from 1 to 5 is taken, and in the air only the spin jump. Id 0 fails
    // both, so the press is ignored.
    bool accepted = p.airborne == 0 ? id >= SKILL_TECH_THRUST && id <= SKILL_TECH_5
                                    : id == SKILL_TECH_SPIN_JUMP;
    if (!accepted) return;
    int32_t cost = gTechniqueReactCost[id];
    if (cost > gReact) {
      SignalReactShortage();
      return;
    }
    SetState(0, kTechniqueStates[id]);
    SpendReact(cost);
    LockCommands(60);
    return;
  }
  TryComboSkill();
}

void UpdateJump() {
  GameObject& p = gObjects[0];
  const SaveSlot& slot = CurrentSlot();
  if (!Pressed(ACT_JUMP)) return;
  if (gCommandLock[LOCK_JUMP] == 0) {
    // airborne counts the jumps of this flight. A jump needs the count below the jump skill level
    // and react above the count, which is the next jump's cost. Example: level 2 with react 1: the
    // first jump spends 1, then react 0 is not above 1, so a shortage is signalled.
    if (p.airborne < slot.skillLevel[0] && gReact > p.airborne) {
      p.airborne += 1;
      PlaySe(8);
      p.velY = -13;
      p.onIce = 0;
      SetState(0, PS_JUMP);
      // The k-th jump of a flight costs k units.
      SpendReact(static_cast<int32_t>(p.airborne));
      SpawnEffect(1, 0, p.posX, p.bottom, FX_JUMP_RING, 0, 0, 0, 1, 0);
    } else {
      SignalReactShortage();
    }
  }
  // With no jump skill, every press also plays sound 3, whatever the lock.
  if (slot.skillLevel[0] == 0) PlaySe(3);
}

void UpdateRelease() {
  GameObject& p = gObjects[0];
  SaveSlot& slot = CurrentSlot();
  // Release works only off the street (gBlock nonzero) and only with some ability among the first
  // 16 entries.
  if (!Pressed(ACT_RELEASE) || gBlock == 0) return;
  bool owned = false;
  for (int32_t i = 0; i < 16; ++i) owned = owned || slot.releaseAbility[i] > 0;
  if (!owned) return;
  if (Held(ACT_TRIGGER) && gSwordRelease == 1 && slot.swordLevel[0] > 0) {
    gFinisherSequence = 1;
    gSwordRelease = 0;
    // Example: 100 trace points give power 0.4, and 250 or more give 1.0.
    gFinisherPower = slot.tracePoints > 250 ? 1.0f : static_cast<float>(slot.tracePoints * 0.004);
    slot.tracePoints = 0;
    p.airborne += 1;
    p.velY = -1;
    // The finisher sequence hands the controls back itself.
    for (int32_t i = 0; i < 32; ++i) {
      // All 32 locks are set high and held inputs cleared, so no held button carries into the
      // sequence.
      gCommandLock[i] = 9999;
      gPadBindings[i].held = 0;
      gKeyBindings[i].held = 0;
    }
  } else if (slot.tracePoints > 0 && gSwordRelease == 0) {
    // Starting needs trace points and no active release. A press during release without the
    // finisher inputs only plays sound 3.
    gSwordRelease = 1;
    PlaySe(23);
  } else {
    PlaySe(3);
  }
}

void UpdatePauseOpen() {
  if (!Pressed(ACT_PAUSE) || gCommandLock[LOCK_PAUSE] != 0) return;
  OpenPauseMenu();
  gActionHeld[ACT_PAUSE] = 2;  // the press is used up
  PlaySe(12);
}

void UpdateReactGauge() {
  GameObject& p = gObjects[0];
  const SaveSlot& slot = CurrentSlot();
  // A gain is tried on every third stage frame, and only below the slot's maximum.
  if (gStageFrame % 3 == 0 && gReact < slot.reactUnits) {
    int32_t s = slot.speed;
    if (p.statusTimer[STATUS_LOWERED] != 0) s /= 2;
    int32_t threshold;
    bool counting;
    // During release, the threshold uses speed alone and the count runs through gFreeze. Otherwise
    // the speed-up ability joins the speed, and a nonzero gFreeze stops the count. Example: speed
    // 20 and ability 0 outside release give a threshold of 50, so a unit comes after 51 counted
    // frames.
    if (gSwordRelease) {
      threshold = 60 - s / 2;
      counting = true;
    } else {
      threshold = 60 - (s + slot.releaseAbility[RELEASE_SPEED_UP]) / 2;
      counting = gFreeze == 0;
    }
    if (counting && gReactRegenFrames > threshold) {
      gReact += 1;
      if (gReact < slot.reactUnits) {
        SpawnEffect(1, 0, gCameraX - 10, gCameraY - 10, FX_REACT_GAIN, 0, 0, -1, 1, gReact + 1);
      }
    }
  }
  // Seal drains one unit per frame and holds the count at 0.
  if (p.statusTimer[STATUS_SEAL] > 0) {
    if (gReact > 0) gReact -= 1;
    gReactRegenFrames = 0;
  }
  int32_t st = p.state;
  // Only these states build the count, so attacking delays regeneration.
  if ((st >= PS_STAND && st <= PS_FALL) || st == PS_KNOCKED || st == PS_GUARD) gReactRegenFrames += 1;
}

}  // namespace

void UpdatePlayer() {
  // While a talk is active only its close is checked, so movement and the react gauge are frozen.
  if (gTalkActive == 1) {
    EndNpcTalk();
  } else {
    UpdatePlayerControl();
  }
  gZoomCenterX = gObjects[0].posX - gCameraX;
  gZoomCenterY = gObjects[0].posY - gCameraY;
}

void EndNpcTalk() {
  if (!Pressed(ACT_DECIDE)) return;
  gTalkActive = 0;
  PlaySe(4);
  // The index is checked before use, so an out-of-range partner only ends the talk.
  if (gTalkPartner <= 0 || gTalkPartner >= OBJECT_CAPACITY) return;
  SetAnimation(gTalkPartner, 1);
  gObjects[gTalkPartner].noUpdate = 0;
}

void UpdatePlayerControl() {
  UpdateDoors();
  UpdateWalking();
  if (!TryStartTalk()) {
    UpdateGuard();
    // The count rises before the attack, so a step accepted this frame leaves it at 0 and the
    // timeout below cannot end it.
    gComboFrames += 1;
    UpdateAttack();
    // The state falls back to standing only from states numbered PS_SLASH_1 through
    // PS_DIVING_SLASH. The counters reset in any case.
    if (gComboStep > 0 && gComboFrames > COMBO_TIMEOUT_FRAMES) {
      int32_t st = gObjects[0].state;
      if (st >= PS_SLASH_1 && st <= PS_DIVING_SLASH) SetState(0, PS_STAND);
      ResetCombo();
    }
    UpdateJump();
    if (Pressed(ACT_TRIGGER) && gCommandLock[LOCK_TRIGGER] == 0) PlaySe(2);
    UpdateRelease();
    UpdatePauseOpen();
  }
  UpdateReactGauge();
}

void SpendReact(int32_t n) {
  const SaveSlot& slot = CurrentSlot();
  int32_t keep = slot.releaseAbility[RELEASE_REACT_KEEP];
  // Keep applies only during release and cannot push the cost below 0. Example: a cost of 2 with
  // keep 1 spends 1, and keep 3 spends nothing.
  if (gSwordRelease && keep > 0) n -= keep;
  if (n < 0) n = 0;
  // There is one effect per unit, tagged with the unit index counting down from the current gauge.
  for (int32_t j = 0; j < n; ++j) {
    SpawnEffect(1, 0, gCameraX - 10, gCameraY - 10, FX_REACT_SPEND, 0, 0, -1, 1, gReact - j);
  }
  gReact -= n;
  // Any spend, even one of 0, restarts the regeneration count.
  gReactRegenFrames = 0;
}

void SignalReactShortage() {
  PlaySe(3);
  // There is one blink per missing unit: react 1 of 5 blinks units 1 to 4.
  for (int32_t i = gReact; i < CurrentSlot().reactUnits; ++i) {
    SpawnEffect(1, 0, gCameraX - 10, gCameraY - 10, FX_REACT_LACK_BLINK, 0, i, -1, 1, 0);
  }
}

int32_t IsComboSkillAllowed() {
  if (gObjects[0].airborne == 0) return gComboSkill >= SKILL_SLASH_1 && gComboSkill <= SKILL_RISING_SLASH;
  return gComboSkill == SKILL_DIVING_SLASH;
}

void EnterComboState() {
  if (gComboSkill < SKILL_SLASH_1 || gComboSkill > SKILL_DIVING_SLASH) return;
  SetState(0, kComboStates[gComboSkill]);
}

void TryComboSkill() {
  const SaveSlot& slot = CurrentSlot();
  int32_t skill;
  // Step 2 takes the alternate third entry when up is held. Step 3 takes it again while she is in
  // the rising slash, else the fourth chain entry.
  switch (gComboStep) {
    case 0:
      skill = slot.comboChain[0];
      break;
    case 1:
      skill = slot.comboChain[1];
      break;
    case 2:
      skill = Held(ACT_UP) ? slot.comboChainAlt[2] : slot.comboChain[2];
      break;
    case 3:
      skill = gObjects[0].state == PS_RISING_SLASH ? slot.comboChainAlt[2] : slot.comboChain[3];
      break;
    default:
      // A combo has at most four steps.
      gComboSkill = 0;
      return;
  }
  gComboSkill = skill;
  // A refused skill leaves gComboStep as it is, so the next press retries the same step.
  if (!IsComboSkillAllowed()) {
    gComboSkill = 0;
    return;
  }
  // Only the check happens here. The combo states pay on their first frame: 1 unit for each slash,
  // 2 for the rising and diving slash.
  if (gReact >= gComboReactCost[skill]) {
    EnterComboState();
    gComboStep += 1;
    gComboFrames = 0;
  } else {
    SignalReactShortage();
    gComboSkill = 0;
  }
}
