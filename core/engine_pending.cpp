// Stand-ins for the globals and behaviours of later systems that the object
// engine and the block scripts read or call. Each is deleted when the system
// that owns it is built (player, enemies, bosses, effects, damage, defeat,
// items, scripted sequences, stage scene, pause menu, town).
#include "core/game.h"

// Items
int32_t gItemUseFrame;
int32_t gBuffActive[16];
// Player controller
int32_t gInputLock;
// Pause menu
int32_t gPauseOpen;
// Town scene
int32_t gTownScene;
int32_t gTownFrame;

// Behaviours by category: nothing moves on its own yet.
void UpdateEnemy(int32_t type, int32_t slot) {}
