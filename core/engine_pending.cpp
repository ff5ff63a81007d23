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
int32_t gInputLock;

// Behaviours by category: nothing moves on its own yet.
void UpdateBoss(int32_t type, int32_t slot) {}

void PrepareBossArena(int32_t set) {
  LoadBossBackdropImages(set);
  for (int32_t handle : gBgmHandles) SndStop(handle);
  gRageMode = 0;
  gRageGauge = 0;
}
