// What every boss shares: the per-tick entry with rage and guard re-arming,
// the think skeleton, the damage a boss takes, the 60-frame defeat, the
// victory's rewards and the preparation of an arena.
#include "combat/attacks.h"
#include "combat/boss.h"
#include "combat/effects.h"

// AwardBossVictory raises this after the first block-21 win. The intro reads it to skip straight
// to the hp fill.
int32_t gFinalBattleStage;
int32_t gBossSpecialActive;
int32_t gBossDefeated;
int32_t gBossAttackThreshold;
// The think state's roll, taken on its frame 2: 1 means attack, 0 means move.
int32_t gBossRoll;
// Counts think decisions and rage entries. It is reset on stage frame 4 and when the special
// starts.
int32_t gBossActionCount;
int32_t gBossDefeatFrames;
// Holds the forest dweller's think roll and the sky dweller's blade-row gap.
int32_t gBossScratch;
int32_t gBossBounceFrame;
int32_t gFinalLandFrames;

// Rows are indexed by boss type. Moves are states 1 + SysRandom(moveStates - 1) and attacks 10 +
// SysRandom(attackStates - 1). A roll at or above the threshold picks an attack.
const BossThinkRule gBossThinkRules[BOSS_TYPE_COUNT] = {
    // threshold, move wait, attack wait, move states, attack states
    {50, 30, 60, 2, 2},  // BOSS_FOREST_DWELLER (moves only when t > 30)
    {50, 30, 60, 2, 4},  // BOSS_RIVAL
    {50, 30, 60, 2, 3},  // BOSS_FAIRY
    {50, 30, 50, 2, 3},  // BOSS_ICE_FAIRY
    {50, 30, 60, 2, 3},  // BOSS_SKY_DWELLER
    {15, 30, 60, 1, 3},  // BOSS_MOUNTAIN_DWELLER
    {60, 45, 90, 1, 3},  // BOSS_FINAL
    {60, 30, 60, 1, 3},  // BOSS_FINAL_PHASE2
};

namespace {

using BossBehaviour = void (*)(int32_t slot);

// Indexed by boss type, in the same order as gBossThinkRules.
const BossBehaviour kBossBehaviours[BOSS_TYPE_COUNT] = {
    UpdateBossForestDweller, UpdateBossRival,           UpdateBossFairy, UpdateBossIceFairy,
    UpdateBossSkyDweller,    UpdateBossMountainDweller, UpdateBossFinal, UpdateBossFinalPhase2,
};

int32_t FullGuard(int32_t type) {
  // The guard points of the type's first animation record, times 1, 2 or 5 by difficulty.
  return AnimRecord(CAT_BOSS, type, 0, 0).guardPoints * BossGuardFactor(CurrentSlot().difficulty);
}

void ClampRageGauge() {
  if (gRageGauge > RAGE_GAUGE_MAX) gRageGauge = RAGE_GAUGE_MAX;
}

// What a hit shows on the boss: the special-hit mark, the impact flash and
// the damage number.
void ShowBossHit(int32_t slot, int32_t attackId, int32_t d) {
  const GameObject& b = gObjects[slot];
  // Four attacks leave the special-hit mark. The flash size is 200 for the thrust and spin jump,
  // 300 for the dash slash and 100 otherwise. The damage number appears 20 px plus up to
  // SysRandom(15) above the boss.
  if (attackId == ATK_THRUST || attackId == ATK_DASH_SLASH || attackId == ATK_SPIN_JUMP ||
      attackId == ATK_RELEASE_FINISHER) {
    SpawnEffect(1, 0, b.posX, b.posY, FX_SPECIAL_HIT, 0, 0, -1, 1, 0);
  }
  int32_t size = 100;
  if (attackId == ATK_THRUST || attackId == ATK_SPIN_JUMP) size = 200;
  if (attackId == ATK_DASH_SLASH) size = 300;
  SpawnEffect(1, 0, b.posX, b.posY, FX_IMPACT_FLASH, 0, size, -1, 1, 0);
  float y = b.posY - 20 - SysRandom(15);
  SpawnObject(1, b.posX, y, CAT_EFFECT, FX_DAMAGE_NUMBER, b.facing + 1, d, 1, 1);
}

}  // namespace

int32_t BossGuardFactor(int32_t difficulty) {
  if (difficulty == DIFF_HARD) return 2;
  if (difficulty == DIFF_LUNATIC) return 5;
  return 1;
}

float BossHpFactor(int32_t difficulty) {
  if (difficulty == DIFF_HARD) return 1.5f;
  if (difficulty == DIFF_LUNATIC) return 2.0f;
  return 1.0f;
}

void UpdateBoss(int32_t type, int32_t slot) {
  GameObject& b = gObjects[slot];
  // In rage the gauge drains by 1 every second stage frame and the guard is refilled every tick;
  // rage ends when the gauge reaches 0.
  if (gRageMode == 1) {
    if (gStageFrame % 2 == 0) gRageGauge -= 1;
    b.guard = FullGuard(type);
    if (gRageGauge <= 0) gRageMode = 0;
  }
  // Behaviour runs only in the fight phase and never during a flinch (animation 1, set by
  // DamageBoss).
  if (gBossPhase == BOSS_PHASE_FIGHT && b.anim != 1 && type >= 0 && type < BOSS_TYPE_COUNT) {
    kBossBehaviours[type](slot);
  }
  // Before the fight the think state waits at its first frames, so that its
  // frame-2 set-up comes in the first frames of the fight.
  if (gBossPhase < BOSS_PHASE_FIGHT && b.stateTimer == 2) b.stateTimer = 1;

  int32_t guardDelay = AnimRecord(CAT_BOSS, type, 0, 0).guardDelay;
  // A broken guard returns full once guardTimer passes the type's guardDelay, but not mid-flinch.
  // The timer is held at 0 in rage and counts only while the guard is 0, skipping the first 30
  // frames of a flinch.
  if (b.guard == 0 && b.guardTimer > guardDelay && b.anim != 1) {
    b.guard = FullGuard(type);
    b.guardTimer = 0;
  }
  if (gRageMode > 0) b.guardTimer = 0;
  if (b.guard == 0 && (b.anim != 1 || b.stateTimer >= 30)) b.guardTimer += 1;

  // A floating boss has no landing to end its flinch.
  if (b.anim == 1 && b.airborne > 0 && b.gravity == 0 && b.stateTimer > 30) {
    SetAnimation(slot, 0);
    b.airborne = 0;
  }
}

int32_t RollBossAttack() { return SysRandom(99) >= gBossAttackThreshold ? 1 : 0; }

void BeginBossBehaviour(int32_t type) {
  gBossAttackThreshold = gBossThinkRules[type].threshold;
  // The action count is cleared once per stage, on stage frame 4.
  if (gStageFrame == 4) gBossActionCount = 0;
}

int32_t RunBossCommonState(int32_t type, int32_t slot) {
  GameObject& b = gObjects[slot];
  int32_t t = b.stateTimer;
  // State 30 starts rage on its frame 0 and returns to think on frame 10. States 0 and 30 both
  // return 1, so the caller skips its own switch.
  if (b.state == 30) {
    if (t == 0) gRageMode = 1;
    if (t == 10) SetState(slot, 0);
    return 1;
  }
  if (b.state != 0) return 0;

  const BossThinkRule& rule = gBossThinkRules[type];
  bool forest = type == BOSS_FOREST_DWELLER;
  bool final = type == BOSS_FINAL || type == BOSS_FINAL_PHASE2;
  // Frame 2 resets gravity, animation and velX for every boss, and the angle for the final bosses,
  // then takes the roll. The forest dweller keeps its roll in gBossScratch instead of gBossRoll.
  FacePlayer(slot);
  if (t == 2) {
    b.gravity = 1.0f;
    SetAnimation(slot, 0);
    b.velX = 0;
    if (final) b.angle = 0.0;
    if (forest) {
      gBossScratch = SysRandom(99) >= rule.threshold ? 1 : 0;
    } else {
      gBossRoll = RollBossAttack();
    }
  }
  // A full gauge starts rage at once for most bosses. The forest dweller does so only on frames
  // where SysRandom(3) returns 0.
  if (gRageGauge == RAGE_GAUGE_MAX && (!forest || SysRandom(3) == 0)) {
    gBossActionCount += 1;
    SetState(slot, 30);
    return 1;
  }
  int32_t roll = forest ? gBossScratch : gBossRoll;
  // Rage halves the waits: the final boss attacks from frame 45 instead of 90. The forest dweller
  // waits strictly longer than moveWait; the others wait at least that long.
  int32_t divisor = gRageMode + 1;
  if (roll == 0) {
    int32_t wait = rule.moveWait / divisor;
    if (forest ? t > wait : t >= wait) {
      int32_t move = rule.moveStates > 1 ? 1 + SysRandom(rule.moveStates - 1) : 1;
      SetState(slot, move);
      gBossActionCount += 1;
      if (gRageMode == 0) gRageGauge += 10;
    }
  } else if (t >= rule.attackWait / divisor) {
    SetState(slot, 10 + SysRandom(rule.attackStates - 1));
    gBossActionCount += 1;
    // Outside rage a move adds 10 to the gauge and an attack adds 12. In rage, an attack made once
    // more than 10 actions are counted is replaced by the special, state 20, and the count
    // restarts.
    if (gRageMode == 0) {
      gRageGauge += 12;
    } else if (gBossActionCount > 10) {
      SetState(slot, 20);
      gBossActionCount = 0;
    }
  }
  ClampRageGauge();
  return 1;
}

void DamageBoss(int32_t slot, int32_t attackId, int32_t guarded) {
  GameObject& b = gObjects[slot];
  // Rage halves the damage. Sword release multiplies it by (level + 5) × 0.2, so 1.0 at level 0
  // and 2.0 at level 5, truncated; for example, 45 is halved to 22 in rage.
  int32_t d = gHitDamage;
  PlaySe(1);
  if (gRageMode == 1) d /= 2;
  if (gSwordRelease > 0) {
    d = static_cast<int32_t>(d * (CurrentSlot().releaseAbility[RELEASE_ATTACK_UP] + 5) * 0.2);
  }
  // A weak blow (a low roll at level 0) must not heal the boss.
  if (d < 0) d = 0;
  b.hp -= d;
  if (gRageMode == 0) {
    const ArenaInfo* arena = FindArena(gBlock);
    // Outside rage the gauge rises by damage over the arena's divisor, plus 1. The divisor is 10
    // when there is no arena, so 45 damage adds 5.
    int32_t divisor = arena ? arena->gaugeDivisor : 10;
    gRageGauge += d / divisor + 1;
    ClampRageGauge();
  }
  // An unguarded hit stops the boss and knocks it by attack: velY -3 for the slashes, thrust and
  // dash slash, -12 for the rising slash, +10 for the diving slash. The release finisher gives a
  // one-frame invulnerability instead of a flinch, and other attacks cause none. A floating boss
  // (gravity 0 or less) keeps its height with velY 0.
  if (guarded == 0) {
    for (int i = 0; i < 4; ++i) SpawnEffect(slot, 0, b.posX, b.posY, FX_TRACE, 20, 0, -1, 1, 0);
    SpawnEffect(1, 0, b.posX, b.posY, FX_SPARK_SPRAY, 0, 0, -1, 1, 0);
    b.velX = 0;
    b.airborne = 1.0f;
    b.angle = 0.0;
    float flinchVelY = 0;
    bool flinch = true;
    switch (attackId) {
      case ATK_SLASH_1: case ATK_SLASH_2: case ATK_THRUST: case ATK_DASH_SLASH: flinchVelY = -3; break;
      case ATK_RISING_SLASH: flinchVelY = -12; break;
      case ATK_DIVING_SLASH: flinchVelY = 10; break;
      case ATK_RELEASE_FINISHER:
        flinch = false;
        b.invulnTimer = 1;
        b.invulnerable = 1;
        break;
      default: flinch = false; break;
    }
    if (flinch) {
      SetAnimation(slot, 1);
      SetState(slot, 0);
      if (b.gravity > 0) {
        b.velX = 0;
        b.velY = flinchVelY;
      } else {
        b.velY = 0;
      }
    }
  }
  ShowBossHit(slot, attackId, d);
  // A lethal hit leaves hp at 1 so the boss lives on for UpdateBossDefeat. gBossDefeated starts
  // that sequence, and the hit is shown a second time.
  if (b.hp <= 0) {
    SpawnEffect(1, 0, b.posX, b.posY, FX_SPECIAL_HIT, 0, 0, -1, 1, 0);
    b.angle = 0.0;
    b.hp = 1;  // the boss lives on through the defeat sequence
    SetAnimation(slot, 1);
    gBossDefeated = 1;
    ShowBossHit(slot, attackId, d);
  }
}

void UpdateBossDefeat() {
  if (gBossSlot < 0 || gBossSlot >= OBJECT_CAPACITY) {
    gBossDefeated = 0;
    return;
  }
  GameObject& b = gObjects[gBossSlot];
  // On the first frame the boss is drawn in front, guard hit marks get hp 0, and the fight
  // freezes.
  if (gBossDefeatFrames == 0) {
    b.layer = 1;  // in front of everything
    for (int32_t s = 0; s < gObjectCapacity && s < OBJECT_CAPACITY; ++s) {
      GameObject& o = gObjects[s];
      if (o.category == CAT_EFFECT && o.type == FX_GUARD_HIT_MARK) o.hp = 0;
    }
    SetFreeze(1);
  }
  gBossDefeatFrames += 1;
  // After BOSS_DEFEAT_FRAMES the music stops and the freeze lifts. Every enemy, and every effect
  // except slashes, traces and hit orbs, is cleared before the rewards.
  if (gBossDefeatFrames >= BOSS_DEFEAT_FRAMES) {
    gBossDefeatFrames = 0;
    gBossDefeated = 0;
    for (int32_t handle : gBgmHandles) SndStop(handle);
    SetFreeze(0);
    b.hp = 0;
    for (int32_t s = 0; s < gObjectCapacity && s < OBJECT_CAPACITY; ++s) {
      const GameObject& o = gObjects[s];
      if (o.category == CAT_ENEMY) {
        ClearObject(s);
      } else if (o.category == CAT_EFFECT && o.type != FX_SLASH_1 && o.type != FX_SLASH_2 &&
                 o.type != FX_TRACE && o.type != FX_HIT_ORB) {
        ClearObject(s);
      }
    }
    gBossPhase = BOSS_PHASE_NONE;
    SpawnEffect(1, 0, b.posX, b.posY, FX_SPECIAL_HIT, 0, 0, -1, 1, 0);
    AwardBossVictory();
  }
  GfxSetBlend(BLEND_NONE, 0);
}

void AwardBossVictory() {
  SaveSlot& save = CurrentSlot();
  const ArenaInfo* arena = FindArena(gBlock);
  if (arena) {
    // Block 21 holds two bosses, so its story flag is set only for the second. The first win
    // instead moves gFinalBattleStage from none to waiting below.
    if (arena->block != 21) {
      save.eventFlags[arena->storyFlag] = 1;
    } else if (gFinalBattleStage == FINAL_BATTLE_SECOND) {
      save.eventFlags[arena->storyFlag] = 1;
    }
    // The treasure spawns only while its syega level is still negative.
    if (arena->treasureKind != 0 && save.syegaLevel[arena->treasureSyega] < 0) {
      SpawnEffect(1, 0, gCameraX + 640, gCameraY + 400, arena->treasureKind, 0, 0, -1, 1, 0);
    }
  }
  if (gBlock == 21 && gFinalBattleStage == FINAL_BATTLE_NONE) gFinalBattleStage = FINAL_BATTLE_WAITING;
  if (gBossSlot >= 0 && gBossSlot < OBJECT_CAPACITY) {
    const GameObject& b = gObjects[gBossSlot];
    float x = b.posX, y = b.posY;
    for (int i = 0; i < 50; ++i) SpawnEffect(1, 0, x, y, FX_TRACE, 20, 0, -1, 1, 0);
    for (int i = 0; i < 50; ++i) SpawnEffect(1, 0, x, y, FX_SYEGA_DROP, 12, 0, -1, 1, 0);
  }
  gObjects[0].carryVelX = 0;
  PlaySe(17);
  gRageGauge = 0;
  gRageMode = 0;
  // The boss's hp is already 0, so the spawns above may have taken its slot;
  // only the boss itself is cleared, never what now lives there.
  if (gBossSlot >= 0 && gBossSlot < OBJECT_CAPACITY && gObjects[gBossSlot].category == CAT_BOSS) {
    ClearObject(gBossSlot);
  }
}

void PrepareBossArena(int32_t set) {
  // Loads the backdrop set, stops every music handle and empties the rage gauge before a new
  // fight.
  LoadBossBackdropImages(set);
  for (int32_t handle : gBgmHandles) SndStop(handle);
  gRageMode = 0;
  gRageGauge = 0;
}
