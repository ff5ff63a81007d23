// The seven arenas: which boss each holds, the story flag its victory sets,
// its backdrop set, the treasure it hands back, and how fast damage fills the
// rage gauge there. Later systems read this table instead of the mapping.
#include "combat/boss.h"

const ArenaInfo gArenas[7] = {
    // block, boss, story flag, backdrop set, treasure kind, its Syega, gauge divisor
    {5, BOSS_FOREST_DWELLER, 0, 0, 0, 0, 10},
    {11, BOSS_RIVAL, 1, 3, FX_TREASURE_FIRST + 1, 2, 10},
    {6, BOSS_FAIRY, 2, 1, 0, 0, 20},
    {8, BOSS_ICE_FAIRY, 3, 1, FX_TREASURE_FIRST + 2, 3, 20},
    {9, BOSS_SKY_DWELLER, 4, 2, 0, 0, 20},
    {10, BOSS_MOUNTAIN_DWELLER, 5, 4, FX_TREASURE_FIRST + 3, 4, 20},
    {21, BOSS_FINAL, 9, 5, 0, 0, 30},
};

const ArenaInfo* FindArena(int32_t block) {
  for (const ArenaInfo& a : gArenas) {
    if (a.block == block) return &a;
  }
  return nullptr;
}
