// Effect objects: the kinds, the dispatcher that runs their behaviours, and
// the state the behaviours share.
#pragma once

#include <cstdint>

#include "core/game.h"

// Effects further than this left of the view are removed.
constexpr float FX_CULL_LEFT = -300.0f;

// Holds -1 until the first guard break, then the angle rolled for the latest one.
extern int32_t gGuardBreakAngle;
extern float gTracePrevPos[OBJECT_CAPACITY][2];
extern float gTraceStep[OBJECT_CAPACITY][2];
extern int32_t gTraceTrailSpacing;
// Raised by a save point's save for the HUD's notice, which lowers it.
extern int32_t gSaveNotice;

// Runs the behaviour of `kind` on `slot`, then culls the object.
void UpdateEffectObject(int32_t kind, int32_t slot);
// Sets the object's brightness to (64, 0, 255) while sword release is 1, and full white otherwise.
void ApplyReleaseTint(int32_t slot);
// Removes enemy hitboxes and boss attack 61 objects, then raises gGrabSequence.
void StartBossGrab();

// One behaviour per kind (FX_PLAYER_HITBOX's is declared with the attacks).
void UpdateFxDamageNumber(int32_t slot);
void UpdateFxAmbientMote(int32_t slot);
void UpdateFxFallingSparkle(int32_t slot);
void UpdateFxSlash1(int32_t slot);
void UpdateFxSlash2(int32_t slot);
void UpdateFxRisingSlash(int32_t slot);
void UpdateFxDivingSlash(int32_t slot);
// Runs the boxes that bossfx::Box spawns, with the attack id in param and the attacking slot as
// owner.
void UpdateFxEnemyHitbox(int32_t slot);
void UpdateFxMapMarker(int32_t slot);
void UpdateFxSeekPoint(int32_t slot);
// Trace pickups are never culled by the dispatcher. DefeatEnemy spawns them with the payout tier
// in param.
void UpdateFxTrace(int32_t slot);
// DamagePlayer spawns ten of these on each lethal-capable hit.
void UpdateFxHitOrb(int32_t slot);
void UpdateFxTraceFlash(int32_t slot);
// DefeatEnemy spawns as many as the monster type's Syega drop count.
void UpdateFxSyegaDrop(int32_t slot);
void UpdateFxSyegaGlow(int32_t slot);
// Param holds 100, 200 or 300, depending on the blow id that caused it.
void UpdateFxImpactFlash(int32_t slot);
void UpdateFxTraceHudFlash(int32_t slot);
void UpdateFxPickupBurst(int32_t slot);
void UpdateFxPickupSparkle(int32_t slot);
void UpdateFxPuff(int32_t slot);
// Spawned on an enemy that survives an unguarded blow.
void UpdateFxSparkSpray(int32_t slot);
void UpdateFxFinalSpark(int32_t slot);
// Spawned by HitGuard when a guard holds, with the guarding target as owner.
void UpdateFxGuardHitMark(int32_t slot);
// One for each hit on the heroine that is not non-lethal.
void UpdateFxHitBurst(int32_t slot);
void UpdateFxBurstRing(int32_t slot);
void UpdateFxBurstShard(int32_t slot);
void UpdateFxBurstParticle(int32_t slot);
void UpdateFxChargeEmitter(int32_t slot);
void UpdateFxExpandingGlow(int32_t slot);
void UpdateFxBossShot30(int32_t slot);
void UpdateFxBossShot31(int32_t slot);
void UpdateFxBossShot32(int32_t slot);
void UpdateFxBlast33(int32_t slot);
void UpdateFxBlast34(int32_t slot);
void UpdateFxBlast35(int32_t slot);
void UpdateFxBlast36(int32_t slot);
void UpdateFxBlast37(int32_t slot);
void UpdateFxFlare(int32_t slot);
void UpdateFxSnowShot(int32_t slot);
void UpdateFxShotTrail(int32_t slot);
void UpdateFxSpiralShot(int32_t slot);
void UpdateFxSpiralTrail(int32_t slot);
void UpdateFxShine(int32_t slot);
void UpdateFxBossShot44(int32_t slot);
void UpdateFxBackdropColumn(int32_t slot);
void UpdateFxBackdropColumnsA(int32_t slot);
void UpdateFxBackdropColumnsB(int32_t slot);
void UpdateFxBackdropScene(int32_t slot);
void UpdateFxBossAtk49(int32_t slot);
void UpdateFxBossAtk50(int32_t slot);
void UpdateFxBossAtk51(int32_t slot);
void UpdateFxBossAtk52(int32_t slot);
void UpdateFxBossAtk53(int32_t slot);
void UpdateFxBossAtk54(int32_t slot);
void UpdateFxBossAtk55(int32_t slot);
void UpdateFxBossAtk56(int32_t slot);
// Spawned by StartBossGrab in place of each boss attack 61 object it removes.
void UpdateFxPopFlash(int32_t slot);
void UpdateFxBossAtk58(int32_t slot);
void UpdateFxBossAtk59(int32_t slot);
void UpdateFxBossAtk60(int32_t slot);
// Removed, with a pop flash left behind, whenever a boss grab starts.
void UpdateFxBossAtk61(int32_t slot);
void UpdateFxThrustSlash(int32_t slot);
void UpdateFxSwirl(int32_t slot);
void UpdateFxBossAtk64(int32_t slot);
void UpdateFxBossAtk65(int32_t slot);
void UpdateFxBossAtk66(int32_t slot);
void UpdateFxBossAtk67(int32_t slot);
void UpdateFxBossAtk68(int32_t slot);
void UpdateFxBossAtk69(int32_t slot);
void UpdateFxBossAtk70(int32_t slot);
void UpdateFxBossAtk71(int32_t slot);
void UpdateFxBossAtk72(int32_t slot);
void UpdateFxBackdropGlint(int32_t slot);
void UpdateFxBossAtk75(int32_t slot);
void UpdateFxBossAtk76(int32_t slot);
void UpdateFxBossAtk77(int32_t slot);
void UpdateFxBossAtk78(int32_t slot);
void UpdateFxBossAtk79(int32_t slot);
void UpdateFxFallingShotTrail(int32_t slot);
void UpdateFxBossAtk81(int32_t slot);
// A player box with the release-finisher id survives only while its owner is a live one of these.
void UpdateFxReleaseFinisher(int32_t slot);
void UpdateFxSpinFlash(int32_t slot);
void UpdateFxSpinTrail(int32_t slot);
void UpdateFxSyegaPickupFlash(int32_t slot);
// Two are spawned per guard break, both with the same angle in param.
void UpdateFxGuardBreakPiece(int32_t slot);
void UpdateFxThrustCharge(int32_t slot);
void UpdateFxJumpRing(int32_t slot);
void UpdateFxDashStreak(int32_t slot);
// Spawned for thrust, dash slash, spin jump and finisher hits on enemies.
void UpdateFxSpecialHit(int32_t slot);
void UpdateFxItemUse(int32_t slot);
void UpdateFxScreenEvent(int32_t slot);
void UpdateFxBossGlow93(int32_t slot);
void UpdateFxMultiHitTrail(int32_t slot);
void UpdateFxOrbit(int32_t slot);
// All of these are cleared when the save-point placer is defeated.
void UpdateFxSavePoint(int32_t slot);
void UpdateFxBossAtk103(int32_t slot);
void UpdateFxBossAtk104(int32_t slot);
void UpdateFxBossAtk105(int32_t slot);
void UpdateFxBossAtk106(int32_t slot);
void UpdateFxBossAtk108(int32_t slot);
// Shared by eight consecutive kinds in the dispatch table.
void UpdateFxTreasure(int32_t slot);
void UpdateFxSparkle(int32_t slot);
void UpdateFxGuardGauge(int32_t slot);
void UpdateFxRisingOnPlayer(int32_t slot);
void UpdateFxItemUseSpark(int32_t slot);
void UpdateFxReactSpend(int32_t slot);
void UpdateFxReactGain(int32_t slot);
void UpdateFxReactLackBlink(int32_t slot);
void UpdateFxPoisonPuff(int32_t slot);
// Status 0's aura, spawned only when that status was not already running.
void UpdateFxParalysisAura(int32_t slot);
// Status 2's aura, under the same rule.
void UpdateFxSealAura(int32_t slot);
// Status 3's aura: the lowered status, which halves attack, defence and charm.
void UpdateFxLoweredAura(int32_t slot);
// Spawned when a block turns a blow away, with 20 frames of invulnerability.
void UpdateFxBlockFlash(int32_t slot);
void UpdateFxBackdropParticle129(int32_t slot);
void UpdateFxBackdropParticle130(int32_t slot);
void UpdateFxBossShotForward(int32_t slot);
void UpdateFxRecoveryFlash(int32_t slot);
void UpdateFxBossShotDown(int32_t slot);
void UpdateFxBossShotSide(int32_t slot);
void UpdateFxBossShotUp(int32_t slot);
