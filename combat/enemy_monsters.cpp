// The behaviours of the townsfolk, the placed monsters and the save-point
// placer. Members of one family differ only in their numbers, so each
// family is one routine over a small parameter record.
#include "combat/attacks.h"
#include "combat/enemies.h"

namespace {

// Anim-driven families keep their state in `anim`.
enum { ANIM_IDLE = 0, ANIM_HURT = 1, ANIM_ACT = 2, ANIM_ACT2 = 3 };

// A restart to -1 makes the next update read 0; a restart at 0, 1.
void Restart(GameObject& o) { o.stateTimer = -1; }
// Chargers, hoppers and dashers restart with this, so each return to idle counts from 1 and the
// `stateTimer == 0` set-up in the charger and hopper idle is skipped; stalkers use Restart, so
// their idle and strike stages see 0 again.
void RestartAtZero(GameObject& o) { o.stateTimer = 0; }

// Faces the player and gives the facing sign (also left in gFacingSign).
float FaceSign(int32_t slot) {
  FacePlayer(slot);
  return GetFacingSign(slot);
}

// ---------------------------------------------------------------------------
// Townsfolk: left for 120 frames, stand, right for 120 frames, stand.

enum { ANIM_WALK = 1 };  // townsfolk are never hurt: animation 1 is their walk

// One walk cycle lasts `period` updates: walk left for the first 120, walk right for 120 from
// `turn`, and stand in the gaps. kWalkSlow gives left 0–119, stand 120–299, right 300–419 and
// stand 420–599, at half speed.
struct Walk {
  int32_t period;
  int32_t turn;
  float speed;
};
constexpr Walk kWalkNormal{480, 240, 1.0f};
constexpr Walk kWalkSlow{600, 300, 0.5f};
constexpr Walk kWalkFast{480, 240, 2.0f};
constexpr int32_t kWalkFrames = 120;

void RunWalker(int32_t slot, const Walk& w) {
  GameObject& o = gObjects[slot];
  if (o.stateTimer == 0) o.gravity = 1;
  // C++ `%` keeps the sign of a negative timer, so a timer of -1 gives m = -1, which fails both
  // ranges and lands in the standing branch.
  int32_t m = o.stateTimer % w.period;
  if (m >= 0 && m < kWalkFrames) {
    o.velX = -w.speed;
    o.facing = 0;
    // The walk animation is set only on the first update of each leg, not every update; the
    // standing branch switches to idle once, when it finds the walk still playing.
    if (m == 0) SetAnimation(slot, ANIM_WALK);
  } else if (m >= w.turn && m < w.turn + kWalkFrames) {
    o.velX = w.speed;
    o.facing = 1;
    if (m == w.turn) SetAnimation(slot, ANIM_WALK);
  } else {
    o.velX = 0;
    if (o.anim == ANIM_WALK) SetAnimation(slot, ANIM_IDLE);
  }
}

// The shared start rule of chargers and stalkers: a while idle, the player
// near, and a 1-in-31 draw.
bool StartsAttack(int32_t slot) {
  const GameObject& o = gObjects[slot];
  // `&&` short-circuits, so the random draw is made only after 120 idle updates with the player
  // under 500 away.
  return o.stateTimer > 120 && DistanceXToPlayer(slot) < 500 && SysRandom(30) == 0;
}

// ---------------------------------------------------------------------------
// Chargers: idle, wind-up, rush.

void RunCharger(int32_t slot, int32_t id) {
  GameObject& o = gObjects[slot];
  switch (o.anim) {
    case ANIM_IDLE:
      if (o.stateTimer == 0) o.gravity = 1;
      FacePlayer(slot);
      if (StartsAttack(slot)) {
        SetAnimation(slot, ANIM_ACT);
        RestartAtZero(o);
      }
      break;
    case ANIM_ACT:
      FacePlayer(slot);
      // The wind-up counts from 1, so the rush begins on the sixth wind-up update and its hitbox
      // is attached at that moment.
      if (o.stateTimer > 5) {
        SetAnimation(slot, ANIM_ACT2);
        RestartAtZero(o);
        AttachEnemyHitbox(slot, id, slot);
      }
      break;
    case ANIM_ACT2:
      if (o.stateTimer < 10) FacePlayer(slot);
      // Facing is tracked only for the first 10 rush updates. The speed of 3 is set once, from the
      // facing at 10, and kept until the rush ends at 80.
      if (o.stateTimer == 10) o.velX = 3 * GetFacingSign(slot);
      if (o.stateTimer >= 80) {
        SetAnimation(slot, ANIM_IDLE);
        o.velX = 0;
        RestartAtZero(o);
      }
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------------------
// Stalkers: idle, approach re-aimed every 30 frames, strike.

void RunStalker(int32_t slot, int32_t id) {
  GameObject& o = gObjects[slot];
  switch (o.anim) {
    case ANIM_IDLE:
      if (o.stateTimer == 0) {
        o.gravity = 1;
        o.velX = 0;
      }
      FacePlayer(slot);
      if (StartsAttack(slot)) {
        SetAnimation(slot, ANIM_ACT);
        Restart(o);
      }
      break;
    case ANIM_ACT:
      // With Restart the approach reads 0 first, so it aims at once and then re-aims at 30, 60 and
      // so on, each time at speed 3 towards the player.
      if (o.stateTimer % 30 == 0) o.velX = 3 * FaceSign(slot);
      // The strike needs more than 60 updates of approach and the player under 50 across and 60 up
      // or down.
      if (o.stateTimer > 60 && DistanceXToPlayer(slot) < 50 && DistanceYToPlayer(slot) < 60) {
        SetAnimation(slot, ANIM_ACT2);
        Restart(o);
      }
      if (o.stateTimer > 240) {  // the approach gives up
        // If the strike test and this one both pass after 240, this one runs last and the stalker
        // goes idle instead of striking.
        SetAnimation(slot, ANIM_IDLE);
        Restart(o);
      }
      break;
    case ANIM_ACT2:
      // These tests on 0 and 3 rely on Restart: the strike stage reads 0 first, stops there and
      // attaches its hitbox three updates later.
      if (o.stateTimer == 0) o.velX = 0;
      if (o.stateTimer == 3) AttachEnemyHitbox(slot, id, slot);
      if (o.stateTimer > 20) {
        SetAnimation(slot, ANIM_IDLE);
        Restart(o);
      }
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------------------
// Hoppers: small hops in place, then a long leap.

void RunHopper(int32_t slot, int32_t id) {
  GameObject& o = gObjects[slot];
  switch (o.anim) {
    case ANIM_IDLE:
      if (o.stateTimer == 0) {
        o.gravity = 1;
        o.velX = 0;
      }
      // The flag is set together with the hop of -4, so this branch does not fire again while the
      // flag stays set.
      if (o.airborne == 0) {
        o.velY = -4;
        o.airborne = 1;
      }
      FacePlayer(slot);
      // After 90 idle updates the small hops give way to one leap of 20 across and -6 up, with the
      // hitbox attached for it.
      if (o.stateTimer > 90) {
        o.velX = 20 * GetFacingSign(slot);
        o.velY = -6;
        SetAnimation(slot, ANIM_ACT);
        RestartAtZero(o);
        AttachEnemyHitbox(slot, id, slot);
      }
      break;
    case ANIM_ACT:
      // The leap loses a tenth per update: 20 falls to about 7 after 10 updates and below 1 after
      // 29. It is zeroed at the end anyway.
      o.velX *= 0.9f;
      if (o.stateTimer > 60) {
        o.velX = 0;
        SetAnimation(slot, ANIM_IDLE);
        RestartAtZero(o);
      }
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------------------
// Floating dashers: drift with a bob towards the player's height, then dash.

void RunDasher(int32_t slot, int32_t id) {
  GameObject& o = gObjects[slot];
  switch (o.anim) {
    case ANIM_IDLE: {
      // Idle reads 1 first after a dash, so the first re-facing here is at 10; the return from a
      // dash faces the player itself.
      if (o.stateTimer % 10 == 0) FacePlayer(slot);
      float s = GetFacingSign(slot);
      o.velX = s;
      // velY is rewritten every update, so the 0.3 nudge towards the player's height is added
      // fresh each time on top of the bob and never builds up.
      o.velY = -2 * gSinTable[DegreeIndex(2 * o.stateTimer)];
      if (o.posY < gObjects[0].posY) {
        o.velY += 0.3f;
      } else if (o.posY > gObjects[0].posY) {
        o.velY -= 0.3f;
      }
      if (o.stateTimer > 180) {
        o.velY = 0;
        // The dash replaces the bob. Vertical motion stops and the drift of 1 becomes 30 in the
        // same direction.
        o.velX = 30 * s;
        SetAnimation(slot, ANIM_ACT);
        RestartAtZero(o);
        AttachEnemyHitbox(slot, id, 1);
      }
      break;
    }
    case ANIM_ACT:
      // The test runs before the decay, so a dash of 30 reads 30·0.9^k on its (k+1)th update and
      // drops under 1 at k = 33, going idle on the 34th dash update.
      if (o.velX < 1 && o.velX > -1) {
        SetAnimation(slot, ANIM_IDLE);
        RestartAtZero(o);
        FacePlayer(slot);
        o.velX = 0;
      }
      o.velX *= 0.9f;
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------------------
// Burst throwers: three lobbed balls with a short step each.

void RunBurstThrower(int32_t slot, int32_t ballType) {
  GameObject& o = gObjects[slot];
  if (o.state == 0) {
    FacePlayer(slot);
    if (o.stateTimer == 0) o.gravity = 1;
    if (o.stateTimer > 120) SetState(slot, 1);
    return;
  }
  int32_t t = o.stateTimer;
  // Three throws come 25 updates apart. Each steps forward at 5 and lobs a ball 30 ahead, and 15
  // updates after each of the first two the animation drops back to idle.
  if (t == 0 || t == 25 || t == 50) {
    SetAnimation(slot, ANIM_ACT);
    // State 1 never calls FacePlayer, so all three balls go the way the thrower faced when state 0
    // ended.
    float s = GetFacingSign(slot);
    o.velX = 5 * s;
    SpawnObject(1, o.posX + 30 * s, o.posY, CAT_ENEMY, ballType, 0, 0, slot, 1);
  }
  if (t == 15 || t == 40) SetAnimation(slot, ANIM_IDLE);
  if (t > 80) {
    o.velX = 0;
    SetState(slot, 0);
    SetAnimation(slot, ANIM_IDLE);
  }
  // The decay runs after a throw sets velX, so each step is 4.5 on its first update and shrinks by
  // a tenth each update after.
  o.velX *= 0.9f;
}

// ---------------------------------------------------------------------------
// Lobbers: one throw from the centre every cycle.

void RunLobber(int32_t slot, int32_t thrownType) {
  GameObject& o = gObjects[slot];
  if (o.state == 0) {
    FacePlayer(slot);
    if (o.stateTimer == 0) o.gravity = 1;
    if (o.stateTimer == 180) {
      SetAnimation(slot, ANIM_ACT);
      SetState(slot, 1);
    }
    return;
  }
  // Not centred: the thrown object's corner sits on the lobber's centre.
  if (o.stateTimer == 0) SpawnObject(1, o.posX, o.posY, CAT_ENEMY, thrownType, 0, 0, slot, 0);
  if (o.stateTimer == 60) {
    SetAnimation(slot, ANIM_IDLE);
    SetState(slot, 0);
  }
}

void ThrowSantaGift(int32_t slot, int32_t strength) {
  const GameObject& o = gObjects[slot];
  // The gift spawns 40 above the thrower with `strength` as its parameter. The gift's update turns
  // strength p into an upward speed of 10 + p and a forward one of 0.5p + 3: 0 gives 10 and 3, and
  // 3 gives 13 and 4.5.
  SpawnObject(1, o.posX, o.posY - 40, CAT_ENEMY, ENEMY_SANTA_THROW, 0, strength, slot, 0);
}

}  // namespace

void UpdateEnemyWalkNormal(int32_t slot) { RunWalker(slot, kWalkNormal); }
void UpdateEnemyWalkSlow(int32_t slot) { RunWalker(slot, kWalkSlow); }
void UpdateEnemyWalkFast(int32_t slot) { RunWalker(slot, kWalkFast); }

void UpdateEnemySpikeKid(int32_t slot) { RunCharger(slot, ENEMY_SPIKE_KID); }
void UpdateEnemySpikeElder(int32_t slot) { RunCharger(slot, ENEMY_SPIKE_ELDER); }

void UpdateEnemyMushroom(int32_t slot) { RunStalker(slot, ENEMY_MUSHROOM); }
void UpdateEnemyParalysisMushroom(int32_t slot) { RunStalker(slot, ENEMY_PARALYSIS_MUSHROOM); }
void UpdateEnemyPoisonMushroom(int32_t slot) { RunStalker(slot, ENEMY_POISON_MUSHROOM); }

void UpdateEnemyHaniwa(int32_t slot) { RunHopper(slot, ENEMY_HANIWA); }
void UpdateEnemyHaniwaTomorrow(int32_t slot) { RunHopper(slot, ENEMY_HANIWA_TOMORROW); }

void UpdateEnemyFuraba(int32_t slot) { RunDasher(slot, ENEMY_FURABA); }
void UpdateEnemyFurabu(int32_t slot) { RunDasher(slot, ENEMY_FURABU); }

void UpdateEnemySnowmanChild(int32_t slot) { RunBurstThrower(slot, ENEMY_SNOWBALL); }
void UpdateEnemySnowmanBrother(int32_t slot) { RunBurstThrower(slot, ENEMY_SNOWBALL_B); }

void UpdateEnemyLittleOldMan(int32_t slot) { RunLobber(slot, ENEMY_OLD_MAN_THROW); }
void UpdateEnemyLittleOldPerson(int32_t slot) { RunLobber(slot, ENEMY_OLD_PERSON_THROW); }

void UpdateEnemySnowmanParent(int32_t slot) {
  GameObject& o = gObjects[slot];
  if (o.state == 0) {
    FacePlayer(slot);
    if (o.stateTimer == 0) {
      o.gravity = 1;
      SetAnimation(slot, ANIM_IDLE);
    }
    // It faces the player through more than 300 updates of state 0, then fires in state 1 without
    // turning.
    if (o.stateTimer > 300) SetState(slot, 1);
    return;
  }
  if (o.stateTimer == 0) SetAnimation(slot, ANIM_ACT);
  float s = GetFacingSign(slot);
  // Two snow shots go out every update of state 1, 70 ahead and 20 up, so one attack of 242
  // updates puts out 484.
  for (int32_t i = 0; i < 2; ++i) {
    SpawnEffect(1, 0, o.posX + 70 * s, o.posY - 20, FX_SNOW_SHOT, 0, 0, slot, 1, 0);
  }
  // State 1 thus lasts the updates that read 0 to 241.
  if (o.stateTimer > 240) SetState(slot, 0);
}

void UpdateEnemyJetPenguin(int32_t slot) {
  GameObject& o = gObjects[slot];
  // Hitbox, gravity and a speed of 9 towards the player are set once here, and this routine never
  // changes the speed again.
  if (o.stateTimer == 0) {
    FacePlayer(slot);
    AttachEnemyHitbox(slot, ENEMY_JET_PENGUIN, slot);
    o.gravity = 1;
    SetAnimation(slot, ANIM_IDLE);
    o.velX = 9 * GetFacingSign(slot);
  }
  // A wall may have turned it since: the flare trails behind the current facing.
  float s = GetFacingSign(slot);
  // SysRandom(n) draws 0 to n, so the flare's height lies between posY - 20 and posY + 5, 65
  // behind the penguin.
  float y = o.posY + 5 - SysRandom(25);
  SpawnEffect(1, 0, o.posX - 65 * s, y, FX_FLARE, 0, 0, -1, 1, 0);
}

void UpdateEnemyNeigeColt(int32_t slot) {
  GameObject& o = gObjects[slot];
  if (o.state == 0) {
    FacePlayer(slot);
    if (o.stateTimer == 0) SetAnimation(slot, ANIM_IDLE);
    // lifeFrames carries the bob phase; a hurt holds it.
    if (o.anim == ANIM_HURT) {
      o.lifeFrames -= 1;
    } else {
      o.velY = 2 * gSinTable[DegreeIndex(2 * o.lifeFrames)];
    }
    // A phase past 360 starts the attack; state 1 zeroes the phase on every update, so each wait
    // counts from 0.
    if (o.lifeFrames > 360) SetState(slot, 1);
    return;
  }
  if (o.stateTimer == 0) {
    o.velX = o.velY = 0;
    SetAnimation(slot, ANIM_ACT);
    // One pattern is drawn for all five shots. SysRandom(5) gives 0 to 5, and each shot's
    // parameter is 1000·pattern + i, so pattern 2 sends 2000 to 2004.
    int32_t pattern = SysRandom(5);
    for (int32_t i = 0; i < 5; ++i) {
      SpawnEffect(1, 0, o.posX, o.posY, FX_SPIRAL_SHOT, 0, 1000 * pattern + i, -1, 1, 0);
    }
  }
  if (o.stateTimer > 120) SetState(slot, 0);
  o.lifeFrames = 0;
}

void UpdateEnemySanta(int32_t slot) {
  GameObject& o = gObjects[slot];
  if (o.state == 0) {
    FacePlayer(slot);
    o.gravity = 1;
    // Gravity is reapplied every update. A small hop of -2 comes every 15 updates unless the hurt
    // animation is playing.
    if (o.stateTimer % 15 == 0 && o.anim != ANIM_HURT) o.velY = -2;
    if (o.stateTimer >= 120) {
      // The leap of -8 and the low gift come together; state 1 throws the second gift three
      // updates later.
      o.velY = -8;
      SetAnimation(slot, ANIM_ACT);
      SetState(slot, 1);
      ThrowSantaGift(slot, 0);
    }
    return;
  }
  if (o.stateTimer == 3) ThrowSantaGift(slot, 3);  // higher and farther
  if (o.stateTimer == 60) {
    SetAnimation(slot, ANIM_IDLE);
    SetState(slot, 0);
  }
}

void UpdateEnemySingerGod(int32_t slot) {
  GameObject& o = gObjects[slot];
  if (o.state == 0) {
    o.gravity = 0.5f;
    // A hop of -8 every 53 updates under half gravity gives six hops (0, 53, … 265) before 314.
    // There it stops mid-air and switches to the ring.
    if (o.stateTimer % 53 == 0) {
      o.velY = -8;
      o.angle = o.angle == 0.0 ? 0.2 : 0.0;  // it tilts on every other hop
    }
    if (o.stateTimer == 314) {
      o.velY = 0;
      SetState(slot, 1);
      SetAnimation(slot, ANIM_ACT);
    }
    return;
  }
  // State 1 hangs still, with no gravity, no vertical speed and the tilt cleared.
  o.gravity = 0;
  o.velY = 0;
  o.angle = 0;
  if (o.stateTimer == 30) {
    // At 30 it spawns a ring of 24 floaters, one every 15 degrees from 0 to 345. Each gets its
    // angle as its launch direction, and type A or B is picked at random.
    for (int32_t d = 0; d < 360; d += 15) {
      SpawnObject(1, o.posX, o.posY, CAT_ENEMY, ENEMY_FLOATER_A + SysRandom(1), 0, d, -1, 0);
    }
  }
  if (o.stateTimer == 40) {
    SetState(slot, 0);
    SetAnimation(slot, ANIM_IDLE);
  }
}

void UpdateEnemyShizuka(int32_t slot) {
  GameObject& o = gObjects[slot];
  if (o.state == 0) {
    FacePlayer(slot);
    if (o.stateTimer == 0) o.gravity = 1;
    if (o.stateTimer >= 120) SetState(slot, 1);
    return;
  }
  if (o.stateTimer == 0) SetAnimation(slot, ANIM_ACT);
  float s = GetFacingSign(slot);
  float x = o.posX + 60 * s;
  float y = o.posY - 20;
  // Over updates 0 to 19 a dash shot goes out every 3 (seven shots) and a flare with sound every 6
  // (four), 60 ahead and 20 up; the update at 20 only ends the state.
  if (o.stateTimer % 3 == 0) SpawnObject(1, x, y, CAT_ENEMY, ENEMY_SHOT_DASH, 0, 0, slot, 0);
  if (o.stateTimer % 6 == 0) {
    SpawnEffect(1, 0, x, y, FX_FLARE, 0, 0, -1, 1, 0);
    PlaySe(33);
  }
  if (o.stateTimer >= 20) {
    SetState(slot, 0);
    SetAnimation(slot, ANIM_IDLE);
  }
}

void UpdateSavePointPlacer(int32_t slot) {
  GameObject& o = gObjects[slot];
  if (o.stateTimer == 0) {
    SpawnEffect(1, 0, o.posX, o.posY, FX_SAVE_POINT, 0, 0, -1, 1, 0);
    // The invulnerability of 1200 lasts past the 1100 updates before the clear, so the placer
    // stays invulnerable for its whole life.
    o.invulnTimer = 1200;
    o.invulnerable = 1;
  }
  // The save point stays; the cleared slot is then ended by the despawn
  // step, which marks the placement so it can spawn again.
  if (o.stateTimer == 1100) ClearObject(slot);
}
