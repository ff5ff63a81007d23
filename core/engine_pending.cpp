// Stand-ins for the globals and behaviours of later systems that the object
// engine and the block scripts read or call. Each is deleted when the system
// that owns it is built (player, enemies, bosses, effects, damage, defeat,
// items, scripted sequences, stage scene, pause menu, town).
#include "core/game.h"

// Boss framework
int32_t gBossPhase;
int32_t gBossSlot;
int32_t gRageGauge;
int32_t gRageMode;
int32_t gFinalBattleStage;
int32_t gBossSpecialActive;
// Scripted sequences
int32_t gGrabSequence;
int32_t gBarrageSequence;
int32_t gFinisherSequence;
// Player controller
int32_t gSwordRelease;
int32_t gReact;
int32_t gInputLock;
// Pause menu
int32_t gPauseOpen;

// Behaviours by category: nothing moves on its own yet.
void UpdateEnemy(int32_t type, int32_t slot) {}
void UpdateBoss(int32_t type, int32_t slot) {}
void UpdateEffectObject(int32_t kind, int32_t slot) {}
void UpdatePlayerState() {}

// Damage to the heroine: the life count, and the hurt animation of a
// lethal-capable hit (which keeps a pit from hurting twice).
void DamagePlayer(int32_t damage, int32_t invulnFrames, int32_t nonLethal) {
  GameObject& p = gObjects[0];
  if (p.category != CAT_PLAYER) return;
  p.hp -= damage;
  if (nonLethal != 0 && p.hp < 1) p.hp = 1;
  if (nonLethal == 0) SetAnimation(0, 5);
  CurrentSlot().life = p.hp;
}

// Enemy defeat: the slot goes.
void DefeatEnemy(int32_t slot, int32_t cause) { ClearObject(slot); }

void PrepareBossArena(int32_t set) {
  LoadBossBackdropImages(set);
  for (int32_t handle : gBgmHandles) SndStop(handle);
  gRageMode = 0;
  gRageGauge = 0;
}
