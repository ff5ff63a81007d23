// The heroine's action states, played out frame by frame: animations,
// velocities, sounds, react payments, slash sprites and attack boxes.
#include <algorithm>
#include <cmath>

#include "combat/attacks.h"
#include "combat/effects.h"
#include "combat/player.h"
#include "combat/combat_common.h"

// The dive's stateTimer on its most recent grounded frame. Entering a dive does not clear it.
int32_t gDiveLandFrame;

namespace {

// The one form every effect of the states is spawned with.
void SpawnPlayerEffect(float x, float y, int32_t kind, int32_t param) {
  SpawnEffect(1, 0, x, y, kind, 0, param, -1, 1, 0);
}

void EnterState(int32_t state) { SetState(0, state); }

// Combo skills 1 and 2 differ only in their animation and sprite kind.
void UpdateSlashState(int32_t t, float sign, int32_t anim, int32_t kind) {
  GameObject& p = gObjects[0];
  SaveSlot& slot = CurrentSlot();
  // On the entry frame the command lock is 10 frames and the attack lock is shorter by speed,
  // floored at 2. Speed 0 gives 10, 30 gives 5, and 48 or more gives 2. Each slash costs one react
  // unit.
  if (t == 0) {
    SetAnimation(0, anim);
    PlaySe(0);
    LockCommands(10);
    gCommandLock[LOCK_ATTACK] = std::max(10 - PlayerSpeedStat() / 6, 2);
    SpendReact(1);
  }
  int64_t n = slot.itemLevel[ITEM_MULTI_HIT];  // wide: a stored level must not overflow
  // Sprites come on even frames up to 2n: the first at t 0 always, the rest only while the
  // multi-hit buff is active. Example: level 2 adds sprites at t 2 and 4, placed 92 and 112 ahead.
  // A negative level spawns none.
  if (t % 2 != 0 || t >= 2 * n + 1) return;
  if (t == 0) {
    SpawnObject(1, p.posX + 72 * sign, p.posY - 20, CAT_EFFECT, kind, 0, 0, -1, 0);
  } else if (gBuffActive[ITEM_MULTI_HIT] == 1) {
    SpawnObject(1, p.posX + (72 + 10 * t) * sign, p.posY - 20, CAT_EFFECT, kind, 0, t, -1, 0);
  }
}

void UpdateRisingSlash(int32_t t, float sign) {
  GameObject& p = gObjects[0];
  if (t == 0) {
    SetAnimation(0, 9);
    PlaySe(0);
    p.velY = -13;
    p.airborne = 1;
    SpendReact(2);
  }
  // The sprite comes on frame 4, and the move ends in the fall state once velY turns downward.
  if (t == 4) SpawnPlayerEffect(p.posX + 40 * sign, p.posY, FX_RISING_SLASH, 0);
  if (p.velY > 0) {
    p.airborne = 1;
    EnterState(PS_FALL);
  }
}

void UpdateDivingSlash(int32_t t, float sign) {
  GameObject& p = gObjects[0];
  // On entry she dives down and forward at 15, with attack locked for 60 frames, for two react
  // units.
  if (t == 0) {
    SetAnimation(0, 19);
    PlaySe(0);
    p.velY = 13;
    gCommandLock[LOCK_ATTACK] = 60;
    SpendReact(2);
    p.airborne = 1;
    p.velX = 15 * sign;
    SpawnPlayerEffect(p.posX, p.posY, FX_DIVING_SLASH, 0);
  }
  // On the ground the dash stops and the current frame is recorded.
  if (p.airborne == 0) {
    p.velX = 0;
    gDiveLandFrame = t;
  }
  // Measured from the last grounded frame of any dive, so a dive that never
  // touched ground ends after 60 frames in the air past that value.
  if (t - gDiveLandFrame > 60) EnterState(PS_STAND);
}

void UpdateThrust(int32_t t, float sign, int32_t c) {
  GameObject& p = gObjects[0];
  // More combo steps strike sooner. Example: at step 0 she charges with a sound every 5 frames,
  // strikes at 30 and stands after 90. At step 2 she strikes at 18 and stands after 78.
  int32_t strike = 30 - 6 * c;
  if (t == 0) {
    SetAnimation(0, 17);
    p.velX = 0;
    SpawnPlayerEffect(p.posX - 30 * sign, p.posY - 5, FX_THRUST_CHARGE, 0);
  }
  if (t < strike && t % 5 == 0) PlaySe(16);
  if (t == strike) {
    SpawnPlayerEffect(p.posX, p.posY, FX_THRUST_SLASH, 0);
    SetAnimation(0, 19);
    p.velX = 8 * sign;
    PlaySe(0);
  }
  // After the strike the lunge loses 10% of its speed per frame.
  if (t > strike) p.velX *= 0.9f;
  if (t > 90 - 6 * c) EnterState(PS_STAND);
}

void UpdateDashSlash(int32_t t, float sign, int32_t c) {
  GameObject& p = gObjects[0];
  // Example at step 0: she hops back, stops at 15, and lunges at 40 per frame on 30 with 10
  // invulnerable frames. Hit boxes come on 30 and 35, she stops on 37 and stands after 97. Each
  // combo step moves these 2 frames earlier, and the first stop 1 frame earlier.
  int32_t lunge = 30 - 2 * c;
  if (t == 0) {
    SetAnimation(0, 17);
    p.velX = -5 * sign;
    p.velY = -4;
    PlaySe(8);
  }
  if (t == 15 - c) {
    SetAnimation(0, 7);
    p.velX = 0;
  }
  if (t == lunge) {
    SetAnimation(0, 21);
    p.velX = 40 * sign;
    p.invulnTimer = 10;
    p.invulnerable = 1;
  }
  if (t >= lunge && t < 40 - 2 * c && t % 5 == 0) {
    SpawnPlayerEffect(p.posX, p.posY, FX_PLAYER_HITBOX, ATK_DASH_SLASH);
  }
  if (p.anim == 21) SpawnPlayerEffect(p.posX, p.posY - 6, FX_DASH_STREAK, 0);
  if (t == 37 - 2 * c) {
    SetAnimation(0, 20);
    p.velX = 0;
    PlaySe(0);
  }
  if (t > 97 - 2 * c) EnterState(PS_STAND);
}

void UpdateSpinJump(int32_t t, float sign) {
  GameObject& p = gObjects[0];
  if (t == 0) {
    SetAnimation(0, 8);
    p.angle = 0;
    p.velY = -15;
    p.velX = 10 * sign;
    // The spin counts as one more jump of the flight.
    p.airborne += 1;
  }
  if (t == 10) {
    SetAnimation(0, 11);
    SpawnPlayerEffect(p.posX, p.posY, FX_SPIN_FLASH, 0);
    p.invulnTimer = 25;
    p.invulnerable = 1;
  }
  // Spin, sound, trail and hit boxes run only from frame 10 and only while airborne.
  if (t >= 10 && p.airborne > 0) {
    p.angle += 0.5;
    if (t % 3 == 0) PlaySe(0);
    SpawnPlayerEffect(p.posX, p.posY, FX_SPIN_TRAIL, 0);
    if (t % 5 == 0) SpawnPlayerEffect(p.posX, p.posY, FX_PLAYER_HITBOX, ATK_SPIN_JUMP);
  }
  if (p.airborne > 0) p.velX = 10 * sign;
  // On landing the spin pose changes once, then speed decays until it is under 2 and she stands.
  if (p.airborne == 0) {
    if (p.anim == 11) {
      SetAnimation(0, 12);
      p.angle = 0;
    }
    ScaleVelocity(0, 0.9);
    if (std::fabs(p.velX) < 2) {
      p.velX = 0;
      EnterState(PS_STAND);
    }
  }
}

void UpdateKnocked() {
  GameObject& p = gObjects[0];
  // Recovery needs no script lock, the recovery skill and the guard counter at exactly 1. It turns
  // the knock into a jump.
  if (gInputLock != 0 || CurrentSlot().skillLevel[3] <= 0 || gActionHeld[ACT_GUARD] != 1) return;
  SpawnPlayerEffect(p.posX, p.posY, FX_RECOVERY_FLASH, 0);
  LockCommands(10);
  PlaySe(8);
  p.velY = -8;
  p.airborne += 1;
  EnterState(PS_JUMP);
}

}  // namespace

// Example: speed 15 when lowered gives 7 by integer halving. During release with speed-up 3 it
// gives 10.
int32_t PlayerSpeedStat() {
  const SaveSlot& slot = CurrentSlot();
  int32_t spd = slot.speed;
  if (gObjects[0].statusTimer[STATUS_LOWERED] != 0) spd /= 2;
  if (gSwordRelease) spd += slot.releaseAbility[RELEASE_SPEED_UP];
  return spd;
}

void UpdatePlayerState() {
  GameObject& p = gObjects[0];
  // Each handler does its one-time setup while stateTimer is 0. The combo step c shortens the
  // thrust and the dash slash.
  int32_t t = p.stateTimer;
  float sign = GetFacingSign(0);
  int32_t c = gComboStep;
  switch (p.state) {
    case PS_STAND:
      if (t == 0) SetAnimation(0, 0);
      break;
    case PS_WALK:
      if (t == 0) SetAnimation(0, 4);
      break;
    case PS_JUMP:
      if (t == 0) SetAnimation(0, 2);
      if (p.velY > 0) EnterState(PS_FALL);
      break;
    case PS_FALL:
      if (t == 0) SetAnimation(0, 6);
      if (p.airborne == 0) EnterState(PS_STAND);
      break;
    case PS_SLASH_1:
      UpdateSlashState(t, sign, 1, FX_SLASH_1);
      break;
    case PS_SLASH_2:
      UpdateSlashState(t, sign, 7, FX_SLASH_2);
      break;
    case PS_RISING_SLASH:
      UpdateRisingSlash(t, sign);
      break;
    case PS_DIVING_SLASH:
      UpdateDivingSlash(t, sign);
      break;
    case PS_THRUST:
      UpdateThrust(t, sign, c);
      break;
    case PS_DASH_SLASH:
      UpdateDashSlash(t, sign, c);
      break;
    case PS_SPIN_JUMP:
      UpdateSpinJump(t, sign);
      break;
    case PS_KNOCKED:
      UpdateKnocked();
      break;
    case PS_GUARD:
      if (t == 0) {
        SetAnimation(0, 18);
        p.velX = 0;
      }
      // Guard ends as soon as the button is up.
      if (gActionHeld[ACT_GUARD] == 0) EnterState(PS_STAND);
      break;
    default:
      break;
  }
}
