// The world tick: every live object updated by its category, moved, and the
// dead ones freed; with the ambient motes and sparkles of the regions.
#pragma once

#include <cstdint>

void TickWorld();
void MoveObjects();
void UpdatePlayerFall();
void SpawnAmbientMotes();
void SpawnFallingSparkles();

// The updates the tick runs for the heroine, the enemies, the bosses and the
// effects, and the hits it deals, all of them combat code above the core:
// a table fixed at link time (combat/world_calls.cpp), so every program that
// links the game runs the same updates and has nothing to register.
struct WorldTickCalls {
  void (*updatePlayerState)();
  void (*updateEnemy)(int32_t type, int32_t slot);
  void (*updateBoss)(int32_t type, int32_t slot);
  void (*updateEffectObject)(int32_t kind, int32_t slot);
  void (*damagePlayer)(int32_t damage, int32_t invulnFrames, int32_t nonLethal);
  void (*defeatEnemy)(int32_t slot, int32_t cause);
};
extern const WorldTickCalls kWorldTickCalls;
