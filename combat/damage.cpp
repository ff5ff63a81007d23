// Blows in both directions: the heroine's attack boxes against enemies and
// bosses, enemy boxes against the heroine, and the damage each one deals.
#include "combat/attacks.h"
#include "combat/effects.h"
#include "combat/player.h"
#include "combat/combat_common.h"

// Both are set to zero whenever an enemy box lands on the heroine, but not when she blocks it.
int32_t gHealActive;
int32_t gHealRemaining;

// Damage of the player box being resolved. It is rolled once per frame before the target loop, and
// HitGuard scales it in place, so after a guarded target every later target in that loop takes the
// reduced value.
int32_t gHitDamage;
// Set to 1 by DamagePlayer when a lethal blow takes the heroine's hp to zero or below.
int32_t gGameOver;
// Raised when the current player box damages any target. UpdateFxPlayerHitbox reads it to spend
// the box, then lowers it so it never carries over to the next box.
int32_t gHitboxHit;

namespace {

// Halves a stat with integer division while the lowered status runs, so 15 becomes 7. It is used
// for both attack and defence.
int32_t PlayerStat(int32_t value) {
  return gObjects[0].statusTimer[STATUS_LOWERED] != 0 ? value / 2 : value;
}

// Picks the save-slot table that levelIndex reads. Any levelWord other than combo or technique
// reads the sword levels.
int32_t BoxLevel(const PlayerAttackBox& row) {
  const SaveSlot& slot = CurrentSlot();
  switch (row.levelWord) {
    case LEVEL_COMBO:
      return slot.comboLevel[row.levelIndex];
    case LEVEL_TECHNIQUE:
      return slot.techniqueLevel[row.levelIndex];
    default:
      return slot.swordLevel[row.levelIndex];
  }
}

// Townsfolk and hazards shield everything behind them from a blow.
bool ShieldsBlow(const GameObject& o) {
  // Types below 6 are the six townsfolk in the enemy type list.
  return o.category == CAT_ENEMY && (o.type < 6 || o.type == ENEMY_HAZARD);
}

// Part of the blow is taken by the target's guard points.
void HitGuard(int32_t box, int32_t target) {
  GameObject& t = gObjects[target];
  // The guard holds only while it is strictly greater than the damage, so guard 10 against 10
  // damage already breaks.
  if (t.guard > gHitDamage) {
    SpawnEffect(box, 17, t.posX, t.posY, FX_GUARD_HIT_MARK, 0, 0, target, 1, 0);
    t.guard -= gHitDamage;
    PlaySe(5);
  } else {
    // One angle is stored globally and given to both break pieces.
    int32_t angle = SysRandom(359);
    gGuardBreakAngle = angle;
    SpawnEffect(box, 86, t.posX, t.posY, FX_GUARD_BREAK_PIECE, 0, angle, target, 1, 0);
    SpawnEffect(box, 87, t.posX, t.posY, FX_GUARD_BREAK_PIECE, 0, angle, target, 1, 0);
    t.guard = 0;
    PlaySe(6);
  }
  // Both branches end here: the blow keeps SysRandom(20) + 30 percent of its damage, truncated. A
  // roll of 10 turns 25 into 10, and a small blow can drop to 0.
  gHitDamage = static_cast<int32_t>((SysRandom(20) + 30) * 0.01 * gHitDamage);
}

}  // namespace

void UpdateFxPlayerHitbox(int32_t slot) {
  GameObject& box = gObjects[slot];
  const PlayerAttackBox* row = FindPlayerAttackBox(box.param);
  if (!row) {
    // Only the heroine's moves spawn these boxes; an unknown id hurts nobody.
    ClearObject(slot);
    return;
  }
  int32_t owner = box.owner;
  // On the first frame the row's lifetime is copied into param2, and the box is cleared on the
  // frame its stateTimer equals it.
  if (box.stateTimer == 0) box.param2 = row->lifetime;
  // A finisher box lives only while its owner is a live release-finisher effect.
  if (row->id == ATK_RELEASE_FINISHER) {
    const GameObject& o = gObjects[owner];
    if (o.hp <= 0 || o.category != CAT_EFFECT || o.type != FX_RELEASE_FINISHER) {
      ClearObject(slot);
      return;
    }
  }
  float sign = GetFacingSign(owner);
  PlaceBoxX(owner, row->width, slot, static_cast<int32_t>(row->offsetX * sign));
  PlaceBoxY(owner, row->height, slot, row->offsetY);
  int32_t atk = PlayerStat(CurrentSlot().attack);
  int32_t level = BoxLevel(*row);
  // With factor 2, attack 10, combo step 1 and level 3, an ordinary row gives roll + 2 * 11 * 3 -
  // 3. Level 0 gives roll - 3, which can be negative.
  if (row->id == ATK_RELEASE_FINISHER) {
    gHitDamage = static_cast<int32_t>(SysRandom(6) + 8 * level * atk * gFinisherPower - 3);
  } else {
    gHitDamage = SysRandom(6) + row->factor * (atk + gComboStep) * level - 3;
  }

  for (int32_t s = 0; s < gObjectCapacity; ++s) {
    const GameObject& t = gObjects[s];
    if (t.category != CAT_ENEMY && t.category != CAT_BOSS) continue;
    // Invulnerable targets are skipped before the shield test, so they neither take the blow nor
    // shield anything.
    if (t.invulnerable != 0 || !ObjectsOverlap(slot, s)) continue;
    // A break rather than a continue: targets in lower slots already took the blow, while those in
    // higher slots are spared.
    if (ShieldsBlow(t)) break;
    int32_t guarded = 0;
    if (t.guard > 0) {
      HitGuard(slot, s);
      guarded = 1;
    }
    if (t.category == CAT_ENEMY) {
      DamageEnemy(gHitDamage, row->id, s, guarded);
    } else {
      DamageBoss(s, row->id, guarded);
    }
    gHitboxHit = 1;
  }
  // One blow hits every target it overlaps in one frame, then it is spent.
  if (gHitboxHit || box.stateTimer == box.param2) ClearObject(slot);
  gHitboxHit = 0;
}

void DamageEnemy(int32_t damage, int32_t id, int32_t slot, int32_t guarded) {
  GameObject& e = gObjects[slot];
  const SaveSlot& save = CurrentSlot();
  PlaySe(1);
  // Sword release scales the damage by (ability + 5) * 0.2 before the clamp: ability 5 turns 30
  // into 60.
  if (gSwordRelease) {
    damage = static_cast<int32_t>((save.releaseAbility[RELEASE_ATTACK_UP] + 5) * damage * 0.2);
  }
  // A weak blow (level 0, a low roll) must not heal the enemy.
  if (damage < 0) damage = 0;
  e.hp -= damage;
  if (e.hp <= 0) {
    SaveSlot& w = CurrentSlot();
    // The per-type count is kept only for types inside the save block, but the total always
    // counts.
    if (e.type >= 0 && e.type < SAVE_BLOCK_WORDS) w.defeatCount[e.type] += 1;
    w.enemiesDefeated += 1;
    CheckKillTrophy();
  } else if (guarded == 0) {
    SpawnEffect(1, 0, e.posX, e.posY, FX_SPARK_SPRAY, 0, 0, -1, 1, 0);
    e.velX = 0;
    e.airborne = 1;
    float knock = 0;
    bool flinch = true;
    switch (id) {
      case ATK_SLASH_1:
      case ATK_SLASH_2:
      case ATK_THRUST:
      case ATK_DASH_SLASH:
        knock = -3;
        break;
      case ATK_RISING_SLASH:
        knock = -12;
        break;
      case ATK_DIVING_SLASH:
        knock = 10;
        break;
      default:
        flinch = false;
        break;
    }
    if (flinch) {
      SetAnimation(slot, 1);
      SetState(slot, 0);
      e.velY = e.gravity > 0 ? knock : 0;
    }
  }
  // These and the impact flash are spawned on every hit, killing and guarded ones included.
  if (id == ATK_THRUST || id == ATK_DASH_SLASH || id == ATK_SPIN_JUMP || id == ATK_RELEASE_FINISHER) {
    SpawnEffect(1, 0, e.posX, e.posY, FX_SPECIAL_HIT, 0, 0, -1, 1, 0);
  }
  int32_t flash = id == ATK_THRUST || id == ATK_SPIN_JUMP ? 200 : id == ATK_DASH_SLASH ? 300 : 100;
  SpawnEffect(1, 0, e.posX, e.posY, FX_IMPACT_FLASH, 0, flash, -1, 1, 0);
  // Owner 1 picks the enemy digit set; facing + 1 makes the number fly as
  // if it faced like the enemy.
  SpawnObject(1, e.posX, e.posY - 20 - SysRandom(15), CAT_EFFECT, FX_DAMAGE_NUMBER, e.facing + 1, damage, 1,
              1);
  // Defeat comes last so the effects above still read the enemy's position before its slot is
  // cleared.
  if (e.hp <= 0) DefeatEnemy(slot, 1);
}

// On normal difficulty, power 20, defence 5 and a roll of 2 give 2 + 20 - 10 - 3 = 9. Hard uses
// 1.5 * power truncated, and lunatic uses 3 * power.
int32_t ComputeBlowDamage(int32_t power) {
  const SaveSlot& slot = CurrentSlot();
  int32_t def = PlayerStat(slot.defence);
  int32_t r = SysRandom(6);
  int32_t d;
  switch (slot.difficulty) {
    case DIFF_HARD:
      d = r + static_cast<int32_t>(1.5 * power) - 2 * def - 3;
      break;
    case DIFF_LUNATIC:
      d = r + 3 * power - 2 * def - 3;
      break;
    default:
      d = r + power - 2 * def - 3;
      break;
  }
  // A negative result becomes a chip of SysRandom(maxLife / 100), but exactly 0 stays 0.
  if (d < 0) d = SysRandom(slot.maxLife / 100);
  return d;
}

void ResolveHitsOnPlayer() {
  GameObject& p = gObjects[0];
  if (p.invulnerable) return;
  SaveSlot& slot = CurrentSlot();
  for (int32_t s = 0; s < gObjectCapacity; ++s) {
    GameObject& box = gObjects[s];
    if (box.hp <= 0 || box.attackPower <= 0 || !ObjectsOverlap(0, s)) continue;
    int32_t id = box.param;
    int32_t o = box.owner;
    // Slot 0 is the heroine, so an owner of 0 or below counts as none.
    bool ownerInPool = o > 0 && o < OBJECT_CAPACITY;

    // A block turns the blow back on an enemy owner or removes any other owner, then removes the
    // box. A hazard's box is left in place and ignored.
    if (gBlockWindow == 1) {
      if (ownerInPool) {
        const GameObject& owner = gObjects[o];
        if (owner.category == CAT_ENEMY) {
          if (owner.type != ENEMY_HAZARD) DamageEnemy(SysRandom(3) + 1, ATK_SLASH_1, o, 0);
        } else {
          ClearObject(o);  // the projectile or attack object that carried the box
        }
      }
      bool hazard = ownerInPool && gObjects[o].category == CAT_ENEMY && gObjects[o].type == ENEMY_HAZARD;
      if (!hazard) {
        ClearObject(s);
        SpawnEffect(1, 0, p.posX, p.posY, FX_BLOCK_FLASH, 0, 0, -1, 1, 0);
        PlaySe(27);
        p.invulnTimer = 20;
        p.invulnerable = 1;
      }
      continue;
    }

    p.angle = 0;
    gHealRemaining = 0;
    gHealActive = 0;
    int32_t d = ComputeBlowDamage(box.attackPower);
    int32_t g = slot.skillLevel[1];
    // Guarding with skill level g keeps (1 - 0.2 * g) of the damage, truncated, so g = 1 turns 20
    // into 16.
    if (gGuardFrames > 0 && g > 0) d = static_cast<int32_t>((1 - 0.2 * g) * d);
    p.velX = 0;
    p.velY = -10;
    const PlayerHitRule* rule = FindPlayerHitRule(id);
    // A fixed damage replaces the computed value, guard reduction included.
    if (rule && rule->fixedDamage > 0) d = rule->fixedDamage;
    DamagePlayer(d, rule ? rule->invulnFrames : 0, 0);
    if (rule && rule->push == PUSH_BOSS_X7) p.velX = 7 * GetFacingSign(gBossSlot);
    if (rule && rule->push == PUSH_BOSS_X20) p.velX = 20 * GetFacingSign(gBossSlot);
    if (rule && rule->push == PUSH_UP3) p.velY = -3;
    // A status lands only when she is not guarding. A repeat restarts its timer, but the aura
    // spawns only for a status that was not already running.
    if (rule && rule->status >= 0 && gGuardFrames == 0) {
      int32_t st = rule->status;
      bool running = p.statusTimer[st] > 0;
      p.statusTimer[st] = STATUS_DURATION;
      static const int32_t kAuras[4] = {FX_PARALYSIS_AURA, -1, FX_SEAL_AURA, FX_LOWERED_AURA};
      if (!running && kAuras[st] >= 0) SpawnEffect(1, 0, p.posX, p.posY, kAuras[st], 0, 0, -1, 1, 0);
    }
    if (gGuardFrames > 0) p.velY = 0;
    if (box.removeOwnerOnHit == 1 && ownerInPool) ClearObject(o);
    if (!IsLingeringBox(id)) ClearObject(s);
  }
}

void DamagePlayer(int32_t a, int32_t frames, int32_t nonLethal) {
  GameObject& p = gObjects[0];
  SaveSlot& slot = CurrentSlot();
  // Release scales taken damage by (5 - ability) * 0.2. Results at or below 0 become 0 and are not
  // counted as a time damaged.
  if (gSwordRelease) a = static_cast<int32_t>((5 - slot.releaseAbility[RELEASE_DEFENCE_UP]) * a * 0.2);
  if (a > 0) {
    slot.timesDamaged += 1;
  } else {
    a = 0;
  }
  p.hp -= a;
  slot.damageTaken += a;
  slot.life -= a;
  // nonLethal leaves hp at 1 at worst and skips all effects, locks and knockback.
  if (nonLethal) {
    if (p.hp <= 0) {
      p.hp = 1;
      slot.life = 1;
    }
    return;
  }
  // Commands lock at 999 first, and a heroine who survives has them lowered to 300 below.
  LockCommands(999);
  SpawnEffect(1, 0, p.posX, p.posY, FX_HIT_BURST, 0, 0, -1, 1, 0);
  float sign = GetFacingSign(0);
  SpawnObject(1, p.posX - 15 * sign, p.posY - 30 - SysRandom(15), CAT_EFFECT, FX_DAMAGE_NUMBER, 0, a, 0, 1);
  for (int32_t i = 0; i < 10; ++i) SpawnEffect(1, 0, p.posX, p.posY, FX_HIT_ORB, 0, 0, -1, 1, 0);
  PlaySe(gGrabSequence > 0 || gBarrageSequence > 0 ? 1 : 7);
  if (gGuardFrames == 0) SetState(0, PS_KNOCKED);
  if (p.hp <= 0) {
    gGameOver = 1;  // the locks stay at 999 under the game-over menu
    return;
  }
  p.airborne = 1;
  SetAnimation(0, 5);
  LockCommands(300);
  if (frames > 0) {
    p.invulnerable = 1;
    p.invulnTimer = frames;
  }
}
