// The effect dispatcher: one behaviour per kind, then the culling that keeps
// effects from living far outside the view.
#include "combat/effects.h"

#include "combat/attacks.h"
#include "combat/player.h"
#include "combat/combat_common.h"

// Holds -1 until the first guard break; HitGuard then stores each break's rolled angle here.
int32_t gGuardBreakAngle = -1;
// One pair per object slot, indexed by the same slot a behaviour receives.
float gTracePrevPos[OBJECT_CAPACITY][2];
float gTraceStep[OBJECT_CAPACITY][2];
int32_t gTraceTrailSpacing;

namespace {

using EffectBehaviour = void (*)(int32_t slot);

// Indexed directly by kind, so entry order must follow the FX_ kind numbering. Kinds 109 to 116
// share the treasure behaviour.
const EffectBehaviour kEffectBehaviours[FX_KIND_COUNT] = {
    UpdateFxDamageNumber,
    UpdateFxAmbientMote,
    UpdateFxFallingSparkle,
    UpdateFxSlash1,
    UpdateFxSlash2,
    UpdateFxRisingSlash,
    UpdateFxDivingSlash,
    UpdateFxPlayerHitbox,
    UpdateFxEnemyHitbox,
    UpdateFxMapMarker,
    UpdateFxSeekPoint,
    UpdateFxTrace,
    UpdateFxHitOrb,
    UpdateFxTraceFlash,
    UpdateFxSyegaDrop,
    UpdateFxSyegaGlow,
    UpdateFxImpactFlash,
    UpdateFxTraceHudFlash,
    UpdateFxPickupBurst,
    UpdateFxPickupSparkle,
    UpdateFxPuff,
    UpdateFxSparkSpray,
    UpdateFxFinalSpark,
    UpdateFxGuardHitMark,
    UpdateFxHitBurst,
    UpdateFxBurstRing,
    UpdateFxBurstShard,
    UpdateFxBurstParticle,
    UpdateFxChargeEmitter,
    UpdateFxExpandingGlow,
    UpdateFxBossShot30,
    UpdateFxBossShot31,
    UpdateFxBossShot32,
    UpdateFxBlast33,
    UpdateFxBlast34,
    UpdateFxBlast35,
    UpdateFxBlast36,
    UpdateFxBlast37,
    UpdateFxFlare,
    UpdateFxSnowShot,
    UpdateFxShotTrail,
    UpdateFxSpiralShot,
    UpdateFxSpiralTrail,
    UpdateFxShine,
    UpdateFxBossShot44,
    UpdateFxBackdropColumn,
    UpdateFxBackdropColumnsA,
    UpdateFxBackdropColumnsB,
    UpdateFxBackdropScene,
    UpdateFxBossAtk49,
    UpdateFxBossAtk50,
    UpdateFxBossAtk51,
    UpdateFxBossAtk52,
    UpdateFxBossAtk53,
    UpdateFxBossAtk54,
    UpdateFxBossAtk55,
    UpdateFxBossAtk56,
    UpdateFxPopFlash,
    UpdateFxBossAtk58,
    UpdateFxBossAtk59,
    UpdateFxBossAtk60,
    UpdateFxBossAtk61,
    UpdateFxThrustSlash,
    UpdateFxSwirl,
    UpdateFxBossAtk64,
    UpdateFxBossAtk65,
    UpdateFxBossAtk66,
    UpdateFxBossAtk67,
    UpdateFxBossAtk68,
    UpdateFxBossAtk69,
    UpdateFxBossAtk70,
    UpdateFxBossAtk71,
    UpdateFxBossAtk72,
    UpdateFxBackdropGlint,
    nullptr,  // 74: no behaviour
    UpdateFxBossAtk75,
    UpdateFxBossAtk76,
    UpdateFxBossAtk77,
    UpdateFxBossAtk78,
    UpdateFxBossAtk79,
    UpdateFxFallingShotTrail,
    UpdateFxBossAtk81,
    UpdateFxReleaseFinisher,
    UpdateFxSpinFlash,
    UpdateFxSpinTrail,
    UpdateFxSyegaPickupFlash,
    UpdateFxGuardBreakPiece,
    UpdateFxThrustCharge,
    UpdateFxJumpRing,
    UpdateFxDashStreak,
    UpdateFxSpecialHit,
    UpdateFxItemUse,
    UpdateFxScreenEvent,
    UpdateFxBossGlow93,
    nullptr,  // 94: no behaviour
    UpdateFxMultiHitTrail,
    UpdateFxOrbit,
    nullptr,  // 97: no behaviour
    nullptr,  // 98: no behaviour
    nullptr,  // 99: no behaviour
    nullptr,  // 100: no behaviour
    nullptr,  // 101: no behaviour
    UpdateFxSavePoint,
    UpdateFxBossAtk103,
    UpdateFxBossAtk104,
    UpdateFxBossAtk105,
    UpdateFxBossAtk106,
    nullptr,  // 107: no behaviour
    UpdateFxBossAtk108,
    UpdateFxTreasure,
    UpdateFxTreasure,
    UpdateFxTreasure,
    UpdateFxTreasure,
    UpdateFxTreasure,
    UpdateFxTreasure,
    UpdateFxTreasure,
    UpdateFxTreasure,
    UpdateFxSparkle,
    UpdateFxGuardGauge,
    UpdateFxRisingOnPlayer,
    UpdateFxItemUseSpark,
    UpdateFxReactSpend,
    UpdateFxReactGain,
    UpdateFxReactLackBlink,
    UpdateFxPoisonPuff,
    UpdateFxParalysisAura,
    UpdateFxSealAura,
    UpdateFxLoweredAura,
    UpdateFxBlockFlash,
    UpdateFxBackdropParticle129,
    UpdateFxBackdropParticle130,
    UpdateFxBossShotForward,
    UpdateFxRecoveryFlash,
    UpdateFxBossShotDown,
    UpdateFxBossShotSide,
    UpdateFxBossShotUp,
};

}  // namespace

// An out-of-range or nullptr kind runs nothing but is still culled. Culling follows the behaviour,
// so it tests the position the behaviour just set.
void UpdateEffectObject(int32_t kind, int32_t slot) {
  if (kind >= 0 && kind < FX_KIND_COUNT && kEffectBehaviours[kind]) kEffectBehaviours[kind](slot);
  // Trace pickups home in from anywhere, so they are never culled.
  if (kind == FX_TRACE) return;
  const GameObject& o = gObjects[slot];
  float dx = o.posX - gCameraX;
  // The object is kept while it lies within FX_CULL_LEFT to 1580 units of the camera horizontally
  // and -400 to 1120 vertically.
  if (dx < FX_CULL_LEFT || dx > 1580) ClearObject(slot);
  float dy = o.posY - gCameraY;
  if (dy < -400 || dy > 1120) ClearObject(slot);
}

// Only a release flag of exactly 1 gives the tint; any other value restores full brightness.
void ApplyReleaseTint(int32_t slot) {
  GameObject& o = gObjects[slot];
  if (gSwordRelease == 1) {
    o.brightR = 64;
    o.brightG = 0;
    o.brightB = 255;
  } else {
    o.brightR = o.brightG = o.brightB = 255;
  }
}

// Scans up to gLiveBound and removes every enemy hitbox. Each FX_BOSS_ATK_61 object is replaced by
// a pop flash at its spot before gGrabSequence is raised, which DamagePlayer checks to pick its
// hit sound.
void StartBossGrab() {
  for (int32_t s = 0; s < gLiveBound; ++s) {
    const GameObject& o = gObjects[s];
    if (o.category != CAT_EFFECT) continue;
    if (o.type == FX_BOSS_ATK_61) {
      SpawnEffect(1, 0, o.posX, o.posY, FX_POP_FLASH, 0, 0, -1, 1, 0);
      ClearObject(s);
    } else if (o.type == FX_ENEMY_HITBOX) {
      ClearObject(s);
    }
  }
  gGrabSequence = 1;
}
