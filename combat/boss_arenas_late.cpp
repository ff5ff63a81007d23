// The behaviours of the bosses of blocks 9, 10 and 21 (the last arena holds
// two bosses in a row).
#include "combat/boss_steps.h"

using namespace boss;

namespace {

// The hop walks of the sky dweller: hops every 40 frames from frame 20.
void SkyHop(int32_t slot, float velY, float speed, int32_t endAfter) {
  // Driven only by stateTimer: hops launch on frames 20, 60, 100 and so on, every landing after
  // frame 20 stops the horizontal drift, and the walk ends on the first landed frame past
  // endAfter. With endAfter 70 (state 1) it hops at least at 20 and 60; with 40 (state 2) it ends
  // on the first landing after 40.
  GameObject& b = gObjects[slot];
  int32_t t = b.stateTimer;
  if (t == 0) {
    // The direction is random, not towards the heroine. Each hop's velX uses GetFacingSign and
    // nothing here turns the boss, so this choice sets the direction of every hop in the walk.
    b.facing = SysRandom(1);
    SetAnimation(slot, 2);
  }
  if (t % 40 == 20) {
    SetAnimation(slot, 3);
    b.airborne += 1;
    b.velY = velY;
    b.velX = speed * GetFacingSign(slot);
    PlaySe(29);
  }
  if (t > 20 && Landed(b)) {
    SetAnimation(slot, 2);
    b.velX = 0;
  }
  // Gravity is set back to 1 together with the velocities, the same defaults the think state's
  // frame-2 set-up applies.
  if (t > endAfter && Landed(b)) {
    SetAnimation(slot, 0);
    b.velX = 0;
    b.velY = 0;
    b.gravity = 1.0f;
    Think(slot);
  }
}

// 72 curving shots: every 10 degrees, two turning ways.
void SkyRing(int32_t slot) {
  const GameObject& b = gObjects[slot];
  // a covers 36 angles (0 to 350) and k takes only 0 and 2, giving 72 shots from the boss's
  // position. The angle argument is 3600 plus the angle normalised for the current facing.
  for (int32_t a = 0; a < 360; a += 10) {
    for (int32_t k = 0; k <= 2; k += 2) {
      Shot(ENEMY_SHOT_CURVING, b.posX, b.posY, 0, 3600 + NormalizeDegrees(a, b.facing), k, 1);
    }
  }
}

// A row of falling blades across the view, skipping columns first..last.
void SkyRow(int32_t param, int32_t first, int32_t last) {
  // Seventeen columns 80 px apart span gCameraX to gCameraX + 1280, at world y -20 with no
  // gCameraY offset. The skip range is inclusive: first 5 and last 9 leave columns 0–4 and 10–16,
  // twelve blades. A first greater than last skips nothing.
  for (int32_t i = 0; i <= 16; ++i) {
    if (i >= first && i <= last) continue;
    Fx(FX_BOSS_ATK_58, gCameraX + 80 * i, -20, param);
  }
}

// The special of the sky and mountain dwellers: two sweeping walls.
void DwellerSpecial(int32_t slot) {
  GameObject& b = gObjects[slot];
  int32_t t = b.stateTimer;
  // Setting gBossSpecialActive is what makes RunBossSpecialCutIn play the special cut-in. The boss
  // is also made invulnerable for 70 frames.
  if (t == 0) {
    gBossSpecialActive = 1;
    SetAnimation(slot, 5);
    b.invulnerable = 1;
    b.invulnTimer = 70;
  }
  if (t == 60) {
    b.facing = 0;
    SetAnimation(slot, 6);
  }
  if (t == 65) {
    SetAnimation(slot, 7);
    FacePlayer(slot);
    // Both walls start at the camera's left edge, 200 and 550 px below its top.
    Fx(FX_BOSS_ATK_61, gCameraX, gCameraY + 200);
    Fx(FX_BOSS_ATK_61, gCameraX, gCameraY + 550);
  }
  // The boss holds animation 7 from frame 65 and returns to think on frame 601.
  if (t > 600) {
    SetAnimation(slot, 0);
    Think(slot);
  }
}

// Opening frames shared by the sky dweller's attacks: it turns left and
// winds up.
void SkyWindUp(int32_t slot, int32_t t) {
  // States 10 to 12 call this on every frame with their own timer. It acts only on frames 0 and
  // 40, each time turning to facing 0, and every caller adds its attack from frame 45.
  GameObject& b = gObjects[slot];
  if (t == 0) {
    b.facing = 0;
    SetAnimation(slot, 5);
  }
  if (t == 40) {
    b.facing = 0;
    SetAnimation(slot, 6);
  }
}

}  // namespace

void UpdateBossSkyDweller(int32_t slot) {
  // This must run before RunBossCommonState so that RollBossAttack reads this type's threshold.
  // States 0 and 30 are handled there, and a non-zero return skips the switch.
  BeginBossBehaviour(BOSS_SKY_DWELLER);
  if (RunBossCommonState(BOSS_SKY_DWELLER, slot)) return;
  GameObject& b = gObjects[slot];
  int32_t t = b.stateTimer;
  switch (b.state) {
    case 1:
      // Short, slow hops (velY -8, 7 px a frame), ending on the first landing after frame 70.
      SkyHop(slot, -8, 7, 70);
      break;
    case 2:
      // Higher, faster hops (velY -10, 14 px a frame), ending on the first landing after frame 40.
      SkyHop(slot, -10, 14, 40);
      break;
    case 10:
      SkyWindUp(slot, t);
      // Two rings fire, at 45 and 95, each aimed after turning to the heroine. Frame 90 below
      // repeats the wind-up pose before the second ring.
      if (t == 45 || t == 95) {
        SetAnimation(slot, 7);
        if (t == 45) PlaySe(14);
        FacePlayer(slot);
        SkyRing(slot);
      }
      if (t == 90) {
        b.facing = 0;
        SetAnimation(slot, 6);
      }
      // With frame 45 these give three sound plays around each ring: 45, 47 and 49, then 90, 92
      // and 94. Frame 95 plays none.
      if (t == 47 || t == 49 || t == 90 || t == 92 || t == 94) PlaySe(14);
      if (t == 120) {
        b.velY = 0;
        b.velX = 0;
        SetAnimation(slot, 0);
        Think(slot);
      }
      break;
    case 11:
      SkyWindUp(slot, t);
      if (t == 45) {
        SetAnimation(slot, 4);
        PlaySe(30);
        // Three rows of blades are dropped, each with a gap. Row 2 leaves one column open at 3 +
        // SysRandom(11), row 3 leaves three columns from g2 + 3, and row 4 leaves five columns
        // from g3 + 2. If SysRandom(9) returns 4, the row-3 gap is columns 7–9.
        gBossScratch = 3 + SysRandom(11);
        SkyRow(2, gBossScratch, gBossScratch);
        int32_t g2 = SysRandom(9);
        SkyRow(3, g2 + 3, g2 + 5);
        int32_t g3 = SysRandom(9);
        SkyRow(4, g3 + 2, g3 + 6);
      }
      // The boss stays idle until frame 360 before returning to think.
      if (t == 360) {
        b.velY = 0;
        b.velX = 0;
        SetAnimation(slot, 0);
        Think(slot);
      }
      break;
    case 12:
      SkyWindUp(slot, t);
      // One leap at frame 45 towards the heroine: velY -9 and 14 px a frame.
      if (t == 45) {
        FacePlayer(slot);
        SetAnimation(slot, 3);
        b.airborne += 1;
        b.velY = -9;
        b.velX = 14 * GetFacingSign(slot);
        PlaySe(31);
        PlaySe(17);
      }
      // The trail starts at frame 48 and is drawn on every frame the boss is off the ground.
      if (t > 47 && !Landed(b)) Fx(FX_BOSS_ATK_60, b.posX, b.posY - 16);
      // Landing on any frame after 45 ends the state and restores gravity 1.
      if (t > 45 && Landed(b)) {
        SetAnimation(slot, 0);
        b.velY = 0;
        b.velX = 0;
        b.gravity = 1.0f;
        Think(slot);
      }
      break;
    case 20:
      DwellerSpecial(slot);
      break;
    default:
      break;
  }
}

namespace {

// The mountain dweller's flight: bands across the arena with falling shots.
struct FlightBand {
  // This is the inclusive stateTimer range of the band. The entries of kFlightBands follow on from
  // 300 to 799 without gaps or overlaps, so at most one band applies on any frame.
  int32_t first;
  int32_t last;
  // This horizontal speed is forced on every frame of the band.
  float velX;
  float velY;  // kept when kKeepVelY
  int32_t shotEvery;  // 0: none
  int32_t animEvery;  // animation 9 when t mod animEvery = 5; 0: never
};
// A sentinel that no band uses as a real speed. MountainFlight compares it exactly and leaves velY
// alone when it matches.
constexpr float kKeepVelY = 9999.0f;
// Moving bands alternate with five-frame drops (velX 0, velY 15). The moving bands are: +5 with
// shots every 80 frames (320, 400, 480); -8 every 60 (540, 600); +10 every 30 (660, 690, 720); and
// -20 every 15 (750, 765, 780). A last ten frames stops horizontal motion and keeps velY.
const FlightBand kFlightBands[] = {
    {300, 499, 5, kKeepVelY, 80, 40},
    {500, 504, 0, 15, 0, 0},
    {505, 629, -8, 0, 60, 20},
    {630, 634, 0, 15, 0, 0},
    {635, 734, 10, 0, 30, 10},
    {735, 739, 0, 15, 0, 0},
    {740, 789, -20, 0, 15, 0},
    {790, 799, 0, kKeepVelY, 0, 0},
};

void MountainFlight(int32_t slot) {
  GameObject& b = gObjects[slot];
  int32_t t = b.stateTimer;
  if (t == 0) {
    // Invulnerability covers the whole 800-frame flight.
    b.invulnTimer = 800;
    b.invulnerable = 1;
    SetAnimation(slot, 8);
    b.gravity = -0.1f;  // it rises ever faster
  }
  // From frame 121 to 239, gravity is 0 and velY is damped by 0.9 each frame, so the climb slows
  // to a hover. Animation 9 and facing 0 are re-applied on each of those frames.
  if (t > 120 && t < 240) {
    b.velY *= 0.9f;
    b.gravity = 0;
    SetAnimation(slot, 9);
    b.facing = 0;
  }
  if (t > 30 && t < 240) {
    // Steers to camera x + 120.
    float dx = b.posX - gCameraX;
    if (Abs(dx - 120) >= 100) {
      b.velX += dx <= 120 ? 1 : -1;
    } else {
      b.velX *= 0.9f;
      if (dx < 120) b.velX = 1;
      if (dx > 120) b.velX = -1;
    }
    if (b.velX > 10) b.velX = 10;
    if (b.velX < -10) b.velX = -10;
    if (dx >= 120 && dx <= 121) b.velX = 0;
  }
  // Frames 240–299 belong to no band. velX is zeroed once here, and gravity stays 0.
  if (t == 240) b.velX = 0;
  // On every frame a band covers, it overrides velX, and also velY unless velY holds the sentinel.
  // A shot switches to animation 10, and the next frame where t mod animEvery equals 5 switches
  // back to 9.
  for (const FlightBand& band : kFlightBands) {
    if (t < band.first || t > band.last) continue;
    b.velX = band.velX;
    if (band.velY != kKeepVelY) b.velY = band.velY;
    if (band.shotEvery > 0 && t % band.shotEvery == 0) {
      PlaySe(17);
      Shot(ENEMY_SHOT_FALLING, b.posX, b.posY, 0, 0, -1, 0);
      SetAnimation(slot, 10);
    }
    if (band.animEvery > 0 && t % band.animEvery == 5) SetAnimation(slot, 9);
  }
  // Gravity 1 comes back only here, after the last band.
  if (t == 800) {
    b.velX = 0;
    b.gravity = 1.0f;
    SetAnimation(slot, 0);
    Think(slot);
  }
}

}  // namespace

void UpdateBossMountainDweller(int32_t slot) {
  // Its think rule has a single move state, so every move is state 1, and attacks are states 10 to
  // 12. Its threshold of 15 is lower than the other bosses', so more rolls pick an attack.
  BeginBossBehaviour(BOSS_MOUNTAIN_DWELLER);
  if (RunBossCommonState(BOSS_MOUNTAIN_DWELLER, slot)) return;
  GameObject& b = gObjects[slot];
  int32_t t = b.stateTimer;
  switch (b.state) {
    case 1:
      // The boss is invulnerable for the first 120 frames. The effect at frame 60 is placed at
      // gCameraX + 100 plus 1080 times SysRandom(1), 460 px below the camera top. The state then
      // idles until frame 600.
      if (t == 0) {
        SetAnimation(slot, 6);
        b.invulnerable = 1;
        b.invulnTimer = 120;
      }
      if (t == 60) {
        FacePlayer(slot);
        SetAnimation(slot, 7);
        PlaySe(22);
        Fx(FX_BOSS_ATK_81, gCameraX + 100 + 1080 * SysRandom(1), gCameraY + 460);
      }
      if (t >= 600) {
        b.velX = 0;
        SetAnimation(slot, 0);
        Think(slot);
      }
      break;
    case 10:
      MountainFlight(slot);
      break;
    case 11: {
      // s is read again every frame, but nothing in this state turns the boss, so it keeps the
      // facing it had in the think state.
      float s = GetFacingSign(slot);
      if (t == 0) {
        SetAnimation(slot, 4);
        b.velX = 8 * s;
        Fx(FX_BOSS_ATK_75, b.posX + 80 * s, b.posY, 0, slot);
      }
      // The boss charges at 8 px a frame for frames 0–79, with a sound every 5 frames. It then
      // halts for ten frames, lunges at 12 from frame 90, and from 140 damps its speed each frame
      // until it stops at 155.
      if (t < 80) {
        b.velX = 8 * s;
        if (t % 5 == 0) PlaySe(8);
      }
      if (t == 80) {
        SetAnimation(slot, 2);
        b.velX = 0;
      }
      if (t == 90) {
        b.velX = 12 * s;
        SetAnimation(slot, 3);
        PlaySe(17);
        Fx(FX_BOSS_ATK_77, b.posX + 70 * s, b.posY + 8, 0, slot);
      }
      if (t >= 140) {
        ScaleVelocity(slot, 0.9);
        SetAnimation(slot, 2);
      }
      if (t == 155) {
        b.velX = 0;
        SetAnimation(slot, 0);
        Think(slot);
      }
      break;
    }
    case 12:
      if (t == 0) {
        SetAnimation(slot, 8);
        b.velY = -30;
        b.gravity = 0;
        PlaySe(8);
        b.invulnTimer = 20;
        b.invulnerable = 1;
      }
      // Over frames 0–19 the boss loses 40 alpha a frame while rising at 30 px a frame with no
      // gravity. It reappears at full alpha on frame 20.
      if (t < 20) b.alpha -= 40;
      if (t == 20) {
        // It comes up beside the heroine, on the side towards the middle.
        FacePlayer(slot);
        const GameObject& p = gObjects[0];
        // gCameraX + 640 is the middle of the view. A heroine right of it gets the boss 40 px to
        // her left; otherwise the boss appears 40 px to her right.
        float x = p.posX > gCameraX + 640 ? p.posX - 40 : p.posX + 40;
        // The hitbox is moved with the position: 35 px above and below posY, and 20 px either side
        // of x.
        b.posY = 828;
        b.top = 793;
        b.bottom = 863;
        b.posX = x;
        b.left = x - 20;
        b.right = x + 20;
        b.alpha = 255;
        SetAnimation(slot, 2);
        Fx(FX_BOSS_ATK_76, b.posX + 70 * GetFacingSign(slot), b.posY + 8);
        b.gravity = 1.0f;
      }
      // Four sound plays, at frames 22, 24, 26 and 28.
      if (t > 20 && t < 30 && t % 2 == 0) PlaySe(16);
      if (t == 40) {
        SetAnimation(slot, 5);
        PlaySe(0);
        // The strike effect sits 15 px ahead of the boss and 45 px above it.
        Fx(FX_BOSS_ATK_79, b.posX + 15 * GetFacingSign(slot), b.posY - 45);
      }
      if (t == 90) {
        SetAnimation(slot, 0);
        Think(slot);
      }
      break;
    case 20:
      DwellerSpecial(slot);
      break;
    default:
      break;
  }
}

namespace {

// The dash of both final bosses (their state 1).
void FinalDash(int32_t slot) {
  GameObject& b = gObjects[slot];
  int32_t t = b.stateTimer;
  // The dash has no fixed length. From frame 15, any frame on which SysRandom(10) returns 0 ends
  // it. velX is left at 25 on the way out; the think state zeroes it on its frame 2.
  if (t == 0) {
    SetAnimation(slot, 2);
    PlaySe(30);
  }
  if (t == 10) {
    SetAnimation(slot, 11);
    b.velX = 25 * GetFacingSign(slot);
  }
  if (t > 10) Fx(FX_BOSS_GLOW_93, b.posX, b.posY - 10);
  if (t >= 15 && SysRandom(10) == 0) {
    StopSe(30);
    SetAnimation(slot, 0);
    Think(slot);
  }
}

// Dash and strike when near the heroine (BOSS_FINAL 10, BOSS_FINAL_PHASE2 11).
void FinalDashStrike(int32_t slot) {
  GameObject& b = gObjects[slot];
  int32_t t = b.stateTimer;
  if (t == 0) {
    SetAnimation(slot, 2);
    PlaySe(30);
  }
  if (t == 10) {
    SetAnimation(slot, 11);
    b.velX = 25 * GetFacingSign(slot);
  }
  // The boss switches once to strike animation 10 when it is within 150 px horizontally after
  // frame 10. The anim != 10 test keeps the sounds from repeating.
  if (t >= 10 && DistanceXToPlayer(slot) < 150 && b.anim != 10) {
    SetAnimation(slot, 10);
    StopSe(30);
    PlaySe(17);
  }
  if (b.anim == 10) {
    ScaleVelocity(slot, 0.9);
    if (t % 6 == 0) Fx(FX_BOSS_ATK_104, b.posX - 30 * GetFacingSign(slot), b.posY);
  }
  // velX is 25 after frame 10 and only the strike's damping lowers it. If each damping step
  // multiplies by 0.9, 25 falls below 3 after 21 frames (25 × 0.9^21 ≈ 2.7).
  if (t > 10 && Abs(b.velX) < 3) {
    SetAnimation(slot, 0);
    Think(slot);
  }
  // This is checked after the end test, so the glow is not drawn on the frame the animation goes
  // back to 0.
  if (b.anim == 11) Fx(FX_BOSS_GLOW_93, b.posX, b.posY - 10);
}

// Four shots with recoil at the given frames (BOSS_FINAL 11, BOSS_FINAL_PHASE2 12).
void FinalShots(int32_t slot, const int32_t (&shotFrames)[4], int32_t end) {
  GameObject& b = gObjects[slot];
  int32_t t = b.stateTimer;
  if (t == 0) {
    SetAnimation(slot, 7);
    FacePlayer(slot);
  }
  if (t == 10) Fx(FX_BOSS_ATK_106, b.posX + 50 * GetFacingSign(slot), b.posY - 24);
  if (t < 60 && t % 5 == 0) PlaySe(16);
  // Each listed frame fires one shot. The boss turns to the heroine, recoils at 2 px a frame
  // backwards, and sends FX_BOSS_ATK_105 from 50 px ahead and 24 px up, at angle 0 when facing is
  // 1 and 180 otherwise.
  for (int32_t f : shotFrames) {
    if (t != f) continue;
    PlaySe(34);
    FacePlayer(slot);
    SetAnimation(slot, 8);
    float s = GetFacingSign(slot);
    b.velX = -2 * s;  // recoil
    float x = b.posX + 50 * s, y = b.posY - 24;
    SpawnEffect(1, 0, x, y, FX_BOSS_ATK_105, 0, 0, -1, 1, b.facing == 1 ? 0 : 180);
    Fx(FX_FINAL_SPARK, x, y);
  }
  // Damping every frame lets each recoil fade. Both callers end 20 frames after their last shot:
  // 150 → 170 and 120 → 140.
  ScaleVelocity(slot, 0.9);
  if (t >= end) {
    SetAnimation(slot, 0);
    b.velX = 0;
    Think(slot);
  }
}

// Shots for BOSS_FINAL are 30 frames apart; the second phase's table fires every 20.
const int32_t kFinalShotFrames[4] = {60, 90, 120, 150};
const int32_t kSecondShotFrames[4] = {60, 80, 100, 120};

void FinalSpinningLeap(int32_t slot) {
  GameObject& b = gObjects[slot];
  int32_t t = b.stateTimer;
  if (t == 0) {
    SetAnimation(slot, 2);
    // The boss leaps towards the middle of the view: facing 0 when it stands at or right of
    // gCameraX + 640. Clearing gFinalLandFrames makes the landing sequence below wait for this
    // leap.
    b.facing = b.posX - gCameraX >= 640 ? 0 : 1;  // towards the middle
    gFinalLandFrames = 0;
  }
  if (t == 10) {
    SetAnimation(slot, 4);
    b.velX = 15 * GetFacingSign(slot);
    b.velY = -20;
    b.gravity = 2.0f;
    b.airborne += 1;
  }
  if (t == 15) SetAnimation(slot, 3);
  // Until it lands, the boss spins by 0.8 a frame from frame 15 and leaves an effect with a sound
  // every 4 frames from frame 10.
  if (gFinalLandFrames == 0) {
    if (t >= 15) b.angle += 0.8;
    if (t >= 10 && t % 4 == 0) {
      Fx(FX_BOSS_ATK_108, b.posX, b.posY);
      PlaySe(17);
    }
  }
  // A landing counts only in animation 3, set at frame 15, so frames 11–14 just after take-off
  // cannot count.
  if (t > 10 && b.anim == 3 && Landed(b)) {
    b.angle = 0;
    SetAnimation(slot, 2);
    b.gravity = 1.0f;
    gFinalLandFrames = 1;
  }
  // Animation 2 covers both the wind-up and the slide after landing, so both are damped.
  if (b.anim == 2) ScaleVelocity(slot, 0.9);
  // The counter becomes 1 and then 2 on the landing frame itself. So 25, 65 and 95 fall 23, 63 and
  // 93 frames after landing: stop and turn to facing 0, pose with the shine, then return to think.
  if (gFinalLandFrames > 0) {
    gFinalLandFrames += 1;
    if (gFinalLandFrames == 25) {
      SetAnimation(slot, 5);
      b.velX = 0;
      b.facing = 0;
    }
    if (gFinalLandFrames == 65) {
      PlaySe(34);
      SetAnimation(slot, 6);
      Fx(FX_SHINE, b.posX, b.top - 20);
    }
    if (gFinalLandFrames == 95) {
      SetAnimation(slot, 0);
      b.velX = 0;
      Think(slot);
    }
  }
}

void FinalSpecial(int32_t slot) {
  GameObject& b = gObjects[slot];
  int32_t t = b.stateTimer;
  float s = GetFacingSign(slot);
  if (t == 0) {
    gBossSpecialActive = 1;
    b.invulnerable = 1;
    b.invulnTimer = 70;
    Fx(FX_CHARGE_EMITTER, b.posX + 50 * s, b.posY - 24, 40, slot);
    SetAnimation(slot, 7);
  }
  // Shots fire at 72, 80, 88, 96, 104, 112 and 120, since 65 is not a multiple of 8. Each shot
  // recoils the boss. Frame 120 both fires and ends the state.
  if (t >= 65 && t <= 120 && t % 8 == 0) {
    SetAnimation(slot, 8);
    Fx(FX_BOSS_SHOT_FORWARD, b.posX + 50 * s, b.posY - 24);
    Fx(FX_FINAL_SPARK, b.posX + 50 * s, b.posY - 24);
    b.velX = -2 * s;
    PlaySe(34);
  }
  ScaleVelocity(slot, 0.9);
  if (t == 120) {
    SetAnimation(slot, 0);
    Think(slot);
  }
}

void SecondUppercut(int32_t slot) {
  GameObject& b = gObjects[slot];
  int32_t t = b.stateTimer;
  if (t == 0) {
    SetAnimation(slot, 2);
    PlaySe(30);
  }
  if (t == 10) {
    SetAnimation(slot, 11);
    b.velX = 25 * GetFacingSign(slot);
  }
  if (t > 10 && b.anim == 11) Fx(FX_BOSS_GLOW_93, b.posX, b.posY - 10);
  // Within 100 px during the dash, the boss stops and jumps at -25 with gravity 2. It spins
  // backwards by 0.4 a frame while in animation 3.
  if (t > 10 && DistanceXToPlayer(slot) < 100 && b.anim == 11) {
    StopSe(30);
    PlaySe(17);
    SetAnimation(slot, 3);
    b.velX = 0;
    b.airborne += 1;
    b.velY = -25;
    b.gravity = 2.0f;
    Fx(FX_JUMP_RING, b.posX, b.bottom, 0, gBossSlot);
    Fx(FX_BOSS_ATK_103, b.posX + 40 * GetFacingSign(slot), b.top - 80);
  }
  // Gravity above 1 marks the jump, so this fires only on its landing. Restoring 1 is what lets
  // the end check below pass.
  if (b.gravity > 1 && Landed(b)) {
    b.gravity = 1.0f;
    SetAnimation(slot, 2);
    b.angle = 0;
  }
  // Rising above posY 660 in animation 3 swaps it for animation 9 and straightens the boss.
  if (b.velY < 0 && b.posY < 660 && b.anim == 3) {
    b.angle = 0;
    SetAnimation(slot, 9);
  }
  // If the boss never got within range, gravity is still 1 from the think state's set-up, and the
  // state ends on frame 61.
  if (t > 60 && b.gravity == 1.0f) {
    SetAnimation(slot, 0);
    Think(slot);
    return;
  }
  if (b.anim == 3) b.angle -= 0.4;
}

// The grab: a leap at the heroine; a hold that lasts to frame 65 starts the
// barrage, a miss calls the special's cut-in off.
void SecondGrab(int32_t slot) {
  GameObject& b = gObjects[slot];
  GameObject& p = gObjects[0];
  int32_t t = b.stateTimer;
  if (t == 0) {
    gBossSpecialActive = 1;
    b.invulnerable = 1;
    b.invulnTimer = 70;
    SetAnimation(slot, 2);
  }
  if (t == 10) {
    SetAnimation(slot, 4);
    b.velY = -8;
    FacePlayer(slot);
    b.velX = 30 * GetFacingSign(slot);
    b.airborne = 1.0f;
  }
  if (t == 20) SetAnimation(slot, 3);
  if (b.anim == 3) b.angle += 0.5;
  // An overlap during the leap (animations 3 or 4) catches the heroine. Setting animation 2 stops
  // the spin, and after frame 20 it keeps this test from passing again. Her velY is t/4 - 22 with
  // integer division: -17 for a catch at frame 20, -12 at frame 40.
  if (ObjectsOverlap(slot, 0) && (b.anim == 3 || b.anim == 4)) {
    b.velX = 0;
    b.velY = 0;
    SetAnimation(slot, 2);
    b.angle = 0;
    DamagePlayer(10, 2, 0);
    SetAnimation(0, 5);
    p.velX = 0;
    p.velY = static_cast<float>(t / 4 - 22);
  }
  // The hold counts only if the heroine is still in animation 5 at exactly frame 65. Then
  // gBarrageSequence starts at 1 and state 21 waits on it.
  if (t == 65 && p.anim == 5) {
    gBarrageSequence = 1;
    SetState(slot, 21);
    return;
  }
  if (t > 20 && Landed(b)) {
    ScaleVelocity(slot, 0.9);
    b.angle = 0;
    SetAnimation(slot, 2);
    // On a miss the flag is cleared while the grab plays on. For this boss, RunBossSpecialCutIn
    // then rewinds the cut-in and stops drawing it.
    if (p.anim != 5) gBossSpecialActive = 0;
  }
  if (t == 100) {
    SetAnimation(slot, 0);
    Think(slot);
  }
}

}  // namespace

void UpdateBossFinal(int32_t slot) {
  BeginBossBehaviour(BOSS_FINAL);
  if (RunBossCommonState(BOSS_FINAL, slot)) return;
  // The think rule gives one move state and three attack states, so every move is the dash (1) and
  // attacks are 10 to 12. State 20 comes from the think state during rage.
  switch (gObjects[slot].state) {
    case 1: FinalDash(slot); break;
    case 10: FinalDashStrike(slot); break;
    case 11: FinalShots(slot, kFinalShotFrames, 170); break;
    case 12: FinalSpinningLeap(slot); break;
    case 20: FinalSpecial(slot); break;
    default: break;
  }
}

void UpdateBossFinalPhase2(int32_t slot) {
  BeginBossBehaviour(BOSS_FINAL_PHASE2);
  if (RunBossCommonState(BOSS_FINAL_PHASE2, slot)) return;
  GameObject& b = gObjects[slot];
  // The dash, dash strike and shots are shared with the first final boss but sit in different
  // states. State 20 is the grab, and state 21 is entered only from the grab.
  switch (b.state) {
    case 1: FinalDash(slot); break;
    case 10: SecondUppercut(slot); break;
    case 11: FinalDashStrike(slot); break;
    case 12: FinalShots(slot, kSecondShotFrames, 140); break;
    case 20: SecondGrab(slot); break;
    case 21:
      // The barrage freezes the boss past frame 180, so it may first see a
      // later frame.
      if (gBarrageSequence >= 180) {
        SetAnimation(slot, 0);
        Think(slot);
      }
      break;
    default: break;
  }
}
