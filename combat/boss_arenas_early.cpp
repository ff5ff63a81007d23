// The behaviours of the bosses of blocks 5, 11, 6 and 8: their moves,
// attacks and specials over the shared think skeleton.
#include "combat/boss_steps.h"

using namespace boss;

namespace {

// States 10, 11 and 20 of the forest dweller open with the same charge.
void ForestChargeUp(int32_t slot, int32_t t) {
  // Runs at the top of states 10, 11 and 20, before their own steps. It plays the charge sound at
  // t = 0, 5, …, 35 (eight times) and, on the first frame, sets animation 5 and an emitter 20 px
  // behind the boss.
  const GameObject& b = gObjects[slot];
  if (t < 40 && t % 5 == 0) PlaySe(16);
  if (t == 0) {
    Fx(FX_CHARGE_EMITTER, b.posX - 20 * GetFacingSign(slot), b.posY - 5, 40, slot);
    SetAnimation(slot, 5);
  }
}

// The walk that opens both the forest dweller's and the rival's moves.
void Walk(int32_t slot, int32_t t) {
  GameObject& b = gObjects[slot];
  if (t == 0) {
    b.facing = SysRandom(1);
    SetAnimation(slot, 2);
    b.velX = 4 * GetFacingSign(slot);
  }
  if (t > 60) Think(slot);
}

}  // namespace

// The common skeleton handles states 0 and 30 and returns 1 then, so the switch below only ever
// sees the behaviour's own moves, attacks and special.
void UpdateBossForestDweller(int32_t slot) {
  BeginBossBehaviour(BOSS_FOREST_DWELLER);
  if (RunBossCommonState(BOSS_FOREST_DWELLER, slot)) return;
  GameObject& b = gObjects[slot];
  int32_t t = b.stateTimer;
  switch (b.state) {
    case 1:
      Walk(slot, t);
      break;
    // A low hop at speed 10. Once grounded, the first landed frame swaps animation 3 for 4 and
    // turns to the player, and every grounded frame after scales the speed by 0.9.
    case 2:
      if (t == 0) {
        b.facing = SysRandom(1);
        SetAnimation(slot, 3);
        b.velX = 10 * GetFacingSign(slot);
        b.velY = -4;
        b.airborne = 1.0f;
        PlaySe(8);
      }
      if (Landed(b)) {
        if (b.anim == 3) {
          SetAnimation(slot, 4);
          FacePlayer(slot);
        }
        ScaleVelocity(slot, 0.9);
      }
      if (t > 50) Think(slot);
      break;
    // Shots leave every second frame from t = 46 to 220, 88 shots in all. gBossScratch numbers
    // them 0 to 87, so the fifth Shot argument steps from 0 down to -870 by 10.
    case 10: {
      ForestChargeUp(slot, t);
      float s = GetFacingSign(slot);
      if (t == 40) {
        SetAnimation(slot, 4);
        Fx(FX_CHARGE_EMITTER, b.posX + 45 * s, b.posY - 10, 180, slot);
        gBossScratch = 0;
      }
      if (t > 45 && t <= 220 && t % 2 == 0) {
        PlaySe(14);
        Shot(ENEMY_SHOT_STRAIGHT, b.posX + 45 * s, b.posY - 10, 1000, -10 * gBossScratch, -1, 1);
        gBossScratch += 1;
      }
      if (t > 220) Think(slot);
      break;
    }
    case 11: {
      ForestChargeUp(slot, t);
      float s = GetFacingSign(slot);
      if (t == 40) {
        SetAnimation(slot, 4);
        // The angle is 90 − 90·s: facing right (s = 1) gives 0, facing left (s = −1) gives 180.
        Fx(FX_BOSS_SHOT_30, b.posX + 45 * s, b.posY - 10, 90 - 90 * static_cast<int32_t>(s));
        PlaySe(17);
      }
      if (t > 120) Think(slot);
      break;
    }
    // The boss is invulnerable from t = 0 until t = 65 clears it, and the cut-in flag is raised
    // with it. At t = 65 three shots go out at 270 + spread·s: facing right, that is 330, 310 and
    // 350; facing left, 210, 230 and 190.
    case 20: {
      ForestChargeUp(slot, t);
      if (t == 0) {
        gBossSpecialActive = 1;
        b.invulnerable = 1;
        b.invulnTimer = 70;
      }
      if (t == 65) {
        int32_t s = static_cast<int32_t>(GetFacingSign(slot));
        b.invulnerable = 0;
        SetAnimation(slot, 4);
        for (int32_t spread : {60, 40, 80}) {
          Fx(FX_BOSS_SHOT_31, b.posX + 45 * s, b.posY - 10, 270 + spread * s, -1, 30);
        }
        PlaySe(17);
      }
      if (t == 120) SetAnimation(slot, 0);
      if (t > 240) Think(slot);
      break;
    }
    default:
      break;
  }
}

// Same framing as the forest dweller: the skeleton first, then the rival's own states.
void UpdateBossRival(int32_t slot) {
  BeginBossBehaviour(BOSS_RIVAL);
  if (RunBossCommonState(BOSS_RIVAL, slot)) return;
  GameObject& b = gObjects[slot];
  int32_t t = b.stateTimer;
  switch (b.state) {
    case 1:
      Walk(slot, t);
      break;
    // A dash at speed 15 that slows by 0.9 a frame after t = 40 and is stopped dead at t = 61.
    case 2:
      if (t == 0) {
        b.facing = SysRandom(1);
        SetAnimation(slot, 3);
        PlaySe(8);
        b.velX = 15 * GetFacingSign(slot);
      }
      if (t == 40) SetAnimation(slot, 4);
      if (t > 40) ScaleVelocity(slot, 0.9);
      if (t > 60) {
        b.velX = 0;
        Think(slot);
      }
      break;
    case 10:
      if (t == 0) {
        FacePlayer(slot);
        SetAnimation(slot, 8);
      }
      // The leap spins the sprite 0.55 a frame until landing, when the angle and speed are reset.
      // The two FX_BOSS_ATK_64 effects differ only in their last argument, 0 and 1.
      if (t == 40) {
        SetAnimation(slot, 10);
        b.velX = 15 * GetFacingSign(slot);
        b.velY = -10;
        b.airborne += 1;
        Fx(FX_BOSS_ATK_64, b.posX, b.posY, 0);
        Fx(FX_BOSS_ATK_64, b.posX, b.posY, 1);
      }
      if (t > 40) {
        b.angle += 0.55;
        if (!Landed(b) && t % 3 == 0) PlaySe(32);
        if (Landed(b)) {
          b.angle = 0;
          b.velX = 0;
          Think(slot);
        }
      }
      break;
    case 11:
      if (t == 0) SetAnimation(slot, 9);
      // Two lunges at t = 30 and 50 each reset the speed to 24. ScaleVelocity runs on every frame,
      // so both decay, and the state ends exactly at t = 80.
      if (t == 30) {
        SetAnimation(slot, 8);
        b.velX = 24 * GetFacingSign(slot);
        Fx(FX_BOSS_ATK_65, b.posX, b.posY);
        PlaySe(32);
      }
      if (t == 50) {
        SetAnimation(slot, 9);
        b.velX = 24 * GetFacingSign(slot);
        Fx(FX_BOSS_ATK_66, b.posX, b.posY);
        PlaySe(32);
      }
      ScaleVelocity(slot, 0.9);
      if (t == 80) {
        SetAnimation(slot, 0);
        Think(slot);
      }
      break;
    // gBossScratch keeps the facing from t = 0. The dash lasts until the facing changes, and three
    // trail effects are spawned on every frame of it.
    case 12:
      if (t == 0) {
        FacePlayer(slot);
        SetAnimation(slot, 3);
        gBossBounceFrame = 0;
        gBossScratch = b.facing;
        b.velX = 25 * GetFacingSign(slot);
        PlaySe(30);
      }
      Fx(FX_BOSS_ATK_69, b.posX, b.posY);
      Fx(FX_BOSS_ATK_69, b.posX, b.posY);
      Fx(FX_BOSS_ATK_70, b.posX, b.posY + 20);
      // The terrain turns it round on a wall: then it leaps back.
      if (b.facing != gBossScratch && gBossBounceFrame == 0) {
        StopSe(30);
        b.velY = -20;
        b.gravity = 2.0f;
        b.airborne += 1;
        gBossBounceFrame = t;
        SetAnimation(slot, 10);
        Fx(FX_BOSS_ATK_64, b.posX, b.posY, 0);
        Fx(FX_BOSS_ATK_64, b.posX, b.posY, 1);
      }
      if (!Landed(b)) {
        b.angle += 0.55;
        if (t % 3 == 0) PlaySe(32);
      }
      // The state only ends after a bounce; a landing before one does not call Think.
      if (gBossBounceFrame > 0 && Landed(b)) {
        b.gravity = 1.0f;
        gBossBounceFrame = 0;
        b.velX = 0;
        SetAnimation(slot, 0);
        b.angle = 0;
        Think(slot);
      }
      break;
    // A high jump with gravity 0.7 that fires at t = 19, 29, 39 and so on while airborne. The end
    // test on speed is not tied to landing, so it fires on the first frame whose |velX| is under
    // 0.1, and gravity is restored there.
    case 13:
      if (t == 0) {
        SetAnimation(slot, 7);
        b.velY = -18;
        b.velX += 3 * GetFacingSign(slot);
        b.gravity = 0.7f;
        b.airborne += 1;
        PlaySe(8);
      }
      if (!Landed(b) && t > 10 && t % 10 == 9) {
        Fx(FX_BOSS_ATK_71, b.posX, b.posY);
        PlaySe(17);
      }
      if (Landed(b)) {
        SetAnimation(slot, 4);
        ScaleVelocity(slot, 0.9);
      }
      if (Abs(b.velX) < 0.1f) {
        SetAnimation(slot, 0);
        b.velX = 0;
        b.gravity = 1.0f;
        Think(slot);
      }
      break;
    // A single FX_BOSS_ATK_72 is placed 55 px ahead at t = 65, and the boss holds until Think at t
    // = 301.
    case 20:
      if (t == 0) {
        SetAnimation(slot, 5);
        gBossSpecialActive = 1;
        b.invulnerable = 1;
        b.invulnTimer = 70;
      }
      if (t == 65) {
        PlaySe(30);
        SetAnimation(slot, 6);
        Fx(FX_BOSS_ATK_72, b.posX + 55 * GetFacingSign(slot), b.posY - 10);
      }
      if (t > 300) {
        SetAnimation(slot, 0);
        Think(slot);
      }
      break;
    default:
      break;
  }
}

namespace {

// The fairy's special: a dash to the far side, two jumps, then a long spray
// of four turning arms and rings of bursts while it hovers.
void FairySpecial(int32_t slot) {
  // Stages run in order: dash to the far side (t < 30), two jumps (30, 60), hover and cut-in (90),
  // barrage (155–455), fall, then Think once landed after t = 240.
  GameObject& b = gObjects[slot];
  int32_t t = b.stateTimer;
  if (t == 0) {
    // The boss dashes toward the view's centre line, so from the left half it runs right.
    b.facing = b.posX < gCameraX + 640 ? 1 : 0;
    SetAnimation(slot, 3);
    PlaySe(8);
    b.velX = 40 * GetFacingSign(slot);
    b.invulnTimer = 70;
    b.invulnerable = 1;
  }
  if (t < 30) {
    bool right = b.facing == 1;
    // Reaching 190 px from either view edge ends the dash early. Moving both stateTimer and the
    // local t to 30 lets the first jump run on this same frame.
    if ((right && b.posX > gCameraX + 1090) || (!right && b.posX < gCameraX + 190)) {
      b.stateTimer = 30;
      b.velX = 0;
      t = 30;
    }
  }
  if (t == 30) {
    b.facing = b.posX <= gCameraX + 640 ? 1 : 0;
    SetAnimation(slot, 2);
    b.velY = -15;
    b.airborne += 1;
    PlaySe(26);
  }
  if (t == 60) {
    b.velY = -15;
    PlaySe(26);
  }
  if (t >= 90 && t < 130 && t % 5 == 0) PlaySe(16);
  if (t == 90) {
    b.velY = 0;
    b.gravity = 0;
    gBossSpecialActive = 1;  // the cut-in starts here, so the barrage follows it
    b.invulnTimer = 70;
    b.invulnerable = 1;
    SetAnimation(slot, 4);
  }
  if (t == 155) SetAnimation(slot, 6);
  int32_t u = t - 155;
  int32_t s = static_cast<int32_t>(GetFacingSign(slot));
  // Four arms 90° apart fire for 5 frames out of every 10. Each 10-frame cycle turns them 20°, and
  // each frame within a burst adds 1°, with s setting the direction. For example, u = 23, k = 0, s
  // = 1 gives (360000000 − 43) % 360 = 317. The large constant keeps the left side positive so %
  // never yields a negative angle.
  if (t >= 155 && t < 455 && u % 10 < 5) {
    for (int32_t k = 0; k < 4; ++k) {
      int32_t d = (360000000 + 90 * k - s * (20 * (u / 10) + u % 10)) % 360;
      Shot(ENEMY_SHOT_STRAIGHT, b.posX, b.posY, 0, d, slot, 0);
    }
  }
  // Rings of four fire on 3 frames out of every 40 and turn 35° per ring, for the same positivity
  // reason with 36000.
  if (t >= 155 && t <= 455 && u % 40 < 3) {
    for (int32_t j = 0; j < 4; ++j) {
      Fx(FX_BOSS_ATK_51, b.posX, b.posY, (36000 + 90 * j - s * (35 * (u / 40) + u % 40)) % 360);
    }
  }
  if (t >= 155 && t <= 455 && t % 20 == 0) PlaySe(17);
  if (t == 455) {
    SetAnimation(slot, 2);
    b.gravity = 1.0f;
  }
  if (t > 240 && Landed(b)) {
    SetAnimation(slot, 0);
    Think(slot);
  }
}

}  // namespace

void UpdateBossFairy(int32_t slot) {
  BeginBossBehaviour(BOSS_FAIRY);
  if (RunBossCommonState(BOSS_FAIRY, slot)) return;
  GameObject& b = gObjects[slot];
  int32_t t = b.stateTimer;
  switch (b.state) {
    case 1:
      if (t == 0) {
        b.facing = SysRandom(1);
        SetAnimation(slot, 2);
        b.velX = 4 * GetFacingSign(slot);
        b.velY = -10;
        b.airborne += 1;
        PlaySe(26);
      }
      if (t == 30) {
        b.velY = -10;  // a jump in the air
        PlaySe(26);
      }
      if (Landed(b) && b.anim != 0) {
        SetAnimation(slot, 0);
        b.velX = 0;
      }
      if (t > 70) {
        b.velX = 0;
        Think(slot);
      }
      break;
    case 2:
      if (t == 0) {
        // Facing points toward the view's centre, like the special's dash. The speed decays by 0.8
        // after t = 25 and is zeroed at t = 41.
        b.facing = b.posX - gCameraX < 640 ? 1 : 0;
        SetAnimation(slot, 4);
      }
      if (t == 10) {
        SetAnimation(slot, 3);
        b.velX = 15 * GetFacingSign(slot);
        PlaySe(8);
      }
      if (t > 25) b.velX *= 0.8f;
      if (t > 40) {
        b.velX = 0;
        Think(slot);
      }
      break;
    case 10:
      if (t == 0) {
        FacePlayer(slot);
        SetAnimation(slot, 4);
      }
      if (t == 40) SetAnimation(slot, 5);
      // A pair of homing shots with fifth arguments 160 and 200 goes out on every frame from t =
      // 40 to 89, 100 shots in all.
      if (t >= 40 && t < 90) {
        if (t % 3 == 0) PlaySe(14);
        float x = b.posX + 45 * GetFacingSign(slot);
        Shot(ENEMY_SHOT_HOMING, x, b.posY - 10, 0, 160, slot, 0);
        Shot(ENEMY_SHOT_HOMING, x, b.posY - 10, 0, 200, slot, 0);
      }
      if (t >= 120) Think(slot);
      break;
    case 11:
      if (t == 0) {
        FacePlayer(slot);
        SetAnimation(slot, 4);
      }
      if (t == 40) {
        SetAnimation(slot, 5);
        gBossScratch = SysRandom(1);
      }
      // k is drawn once at t = 40 and reused by all three volleys. With k = 0, the shot from 1330
      // px right of gCameraX starts at posY − 100 and the one from 50 px left starts at posY; with
      // k = 1 the heights swap.
      if (t == 40 || t == 80 || t == 120) {
        int32_t k = gBossScratch;
        PlaySe(17);
        Fx(FX_BOSS_SHOT_32, gCameraX + 1330, b.posY - 100 + 100 * k, 0);
        Fx(FX_BOSS_SHOT_32, gCameraX - 50, b.posY - 100 * k, 1);
      }
      if (t >= 120) Think(slot);
      break;
    case 12:
      if (t == 0) {
        b.facing = SysRandom(1);
        SetAnimation(slot, 2);
        b.velY = -15;
        b.airborne += 1;
        PlaySe(26);
      }
      if (t == 30) {
        b.velY = -15;
        PlaySe(26);
      }
      if (t < 60) FacePlayer(slot);
      if (t == 60) {
        b.velY = 0;
        b.gravity = 0;  // it hovers
        SetAnimation(slot, 4);
      }
      if (t == 100) SetAnimation(slot, 6);
      // Fifteen bursts leave every fourth frame, t = 100 to 156, while gravity is 0. Gravity is
      // restored at t = 160, and the state waits for the landing.
      if (t >= 100 && t < 160 && t % 4 == 0) {
        PlaySe(17);
        Fx(FX_BOSS_SHOT_44, b.posX, b.posY, NormalizeDegrees(t - 90, b.facing), slot);
      }
      if (t == 160) {
        SetAnimation(slot, 2);
        b.gravity = 1.0f;
      }
      if (Landed(b) && b.anim != 0) {
        SetAnimation(slot, 0);
        Think(slot);
      }
      break;
    case 20:
      FairySpecial(slot);
      break;
    default:
      break;
  }
}

namespace {

// The angles of the ice fairy's six waves of aimed shots, one a frame.
const int32_t kIceWaveStart[6] = {60, 80, 100, 120, 140, 160};
// Wave w starts at kIceWaveStart[w] and fires one shot per frame for 7 frames at the angles of row
// w. For example, t = 83 is wave 1, index 3, angle 180. Starts 20 frames apart mean no two waves
// overlap.
const int32_t kIceWaveAnim[6] = {2, 3, 2, 3, 2, 3};
const int32_t kIceWaveAngles[6][7] = {
    {162, 168, 174, 180, 186, 192, 198}, {198, 192, 186, 180, 174, 168, 162},
    {162, 168, 174, 180, 186, 192, 198}, {198, 192, 186, 180, 174, 168, 162},
    {168, 172, 176, 180, 184, 188, 192}, {198, 192, 186, 180, 174, 168, 162},
};

// The frozen arena: the floor colliders turn to ice and their art with them.
void FreezeArenaFloor() {
  // Both counts are clamped to their capacities so the loops never leave the arrays. The collider
  // types stay changed after the special; nothing here turns them back.
  int32_t colliders = gBlockColliderCount < BLOCK_COLLIDER_CAPACITY ? gBlockColliderCount : BLOCK_COLLIDER_CAPACITY;
  for (int32_t i = 0; i < colliders; ++i) {
    if (gBlockColliders[i].type == COL_BLOCK) gBlockColliders[i].type = COL_ICE;
  }
  int32_t pieces = gBlockPieceCount < BLOCK_PIECE_CAPACITY ? gBlockPieceCount : BLOCK_PIECE_CAPACITY;
  for (int32_t i = 0; i < pieces; ++i) {
    if (gBlockPieces[i].anime == 52) gBlockPieces[i].anime = 53;
  }
}

}  // namespace

void UpdateBossIceFairy(int32_t slot) {
  BeginBossBehaviour(BOSS_ICE_FAIRY);
  if (RunBossCommonState(BOSS_ICE_FAIRY, slot)) return;
  GameObject& b = gObjects[slot];
  int32_t t = b.stateTimer;
  switch (b.state) {
    // States 1 and 2 share one slide. State 1 picks a random facing, speed 15 and ends at t = 60;
    // state 2 keeps its facing, doubles the speed to 30 and ends at t = 65.
    case 1:
    case 2:
      if (t == 0) {
        SetAnimation(slot, 7);
        if (b.state == 1) b.facing = SysRandom(1);
        b.velX = (b.state == 1 ? 15 : 30) * GetFacingSign(slot);
        PlaySe(8);
      }
      if (t > 10) b.velX *= 0.9f;
      if (t >= (b.state == 1 ? 60 : 65)) {
        b.velX = 0;
        SetAnimation(slot, 0);
        Think(slot);
      }
      break;
    case 10:
      if (t == 0) {
        SetAnimation(slot, 3);
        FacePlayer(slot);
      }
      if (t == 40) {
        float s = GetFacingSign(slot);
        SetAnimation(slot, 2);
        Fx(FX_BOSS_ATK_50, b.posX + 80 * s, b.posY + 60, b.facing);
        b.velX = 5 * s;
      }
      if (t >= 40) b.velX *= 0.9f;
      if (t >= 180) {
        b.velX = 0;
        SetAnimation(slot, 0);
        Think(slot);
      }
      break;
    case 11:
      if (t == 0) {
        FacePlayer(slot);
        SetAnimation(slot, 3);
      }
      if (t == 60) {
        FacePlayer(slot);
        SetAnimation(slot, 2);
      }
      // Each frame, the loop checks all six waves and fires only for the one whose 7-frame window
      // contains t. Wave 0 relies on the animation set at t = 60.
      for (int32_t w = 0; w < 6; ++w) {
        int32_t i = t - kIceWaveStart[w];
        if (i < 0 || i >= 7) continue;
        if (i == 0 && w > 0) SetAnimation(slot, kIceWaveAnim[w]);
        Shot(ENEMY_SHOT_AIMED, b.posX, b.posY, 0, kIceWaveAngles[w][i], -1, 0);
      }
      // The sound plays on every third frame within the first eleven frames of each 20-frame
      // window, for example 60, 63, 66 and 69, then 81, 84, 87 and 90.
      if (t >= 60 && t <= 166 && t % 3 == 0 && t % 20 <= 10) PlaySe(14);
      if (t >= 220) {
        b.velX = 0;
        SetAnimation(slot, 0);
        Think(slot);
      }
      break;
    case 12:
      if (t == 0) {
        SetAnimation(slot, 4);
        FacePlayer(slot);
      }
      // The boss is invulnerable for 120 frames from t = 40, while one FX_BOSS_ATK_55 is spawned
      // on each frame from 40 to 79.
      if (t == 40) {
        SetAnimation(slot, 5);
        b.invulnTimer = 120;
        b.invulnerable = 1;
      }
      if (t >= 40 && t < 80) {
        Fx(FX_BOSS_ATK_55, b.posX, b.posY);
        PlaySe(14);
      }
      if (t == 160) {
        SetAnimation(slot, 6);
        PlaySe(28);
      }
      if (t >= 220) {
        b.velX = 0;
        SetAnimation(slot, 0);
        Think(slot);
      }
      break;
    case 20:
      if (t < 40 && t % 5 == 0) PlaySe(16);
      if (t == 0) {
        b.invulnerable = 1;
        b.invulnTimer = 70;
        gBossSpecialActive = 1;
        Fx(FX_CHARGE_EMITTER, b.posX, b.posY - 5, 40, slot);
        SetAnimation(slot, 5);
      }
      // One FX_BOSS_ATK_50 goes 80 px to each side with direction arguments 0 and 1, mirroring the
      // single facing-based one of state 10. The floor is frozen in the same frame.
      if (t == 65) {
        Fx(FX_BOSS_ATK_50, b.posX - 80, b.posY + 60, 0);
        Fx(FX_BOSS_ATK_50, b.posX + 80, b.posY + 60, 1);
        SetAnimation(slot, 6);
        gBossSpecialActive = 1;
        b.invulnerable = 1;
        FreezeArenaFloor();
      }
      if (t == 180) SetAnimation(slot, 0);
      if (t > 240) Think(slot);
      break;
    default:
      break;
  }
}
