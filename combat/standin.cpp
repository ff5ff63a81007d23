// Temporary bodies of the names in standin.h, each removed when its own
// system lands.
#include "combat/standin.h"

int32_t gHealRemaining;
int32_t gGameOver;
int32_t gPauseTab;
int32_t gPauseCursor;
int32_t gPauseSubCursor;

int32_t FindDoorUnderPlayer() {
  if (gBlock != 0 || gObjects[0].airborne != 0) return 0;
  float x = gObjects[0].posX;
  if (x > 6388 && x < 6468) return 1;
  if (x > 1773 && x < 1853) return 4;
  return -1;
}

void DamageBoss(int32_t, int32_t, int32_t) {}
void CheckKillTrophy() {}
void CheckSyegaTotalTrophy() {}
void ApplySyegaLevelUp() {}
