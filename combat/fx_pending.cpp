// Behaviours of the effect kinds whose systems are built later: each does
// nothing yet, so such an effect only lives until the culling removes it.
#include "combat/effects.h"

void UpdateFxFinalSpark(int32_t) {}
void UpdateFxBossAtk64(int32_t) {}
void UpdateFxBossAtk65(int32_t) {}
void UpdateFxBossAtk66(int32_t) {}
void UpdateFxBossAtk67(int32_t) {}
void UpdateFxBossAtk68(int32_t) {}
void UpdateFxBossAtk69(int32_t) {}
void UpdateFxBossAtk70(int32_t) {}
void UpdateFxBossAtk71(int32_t) {}
void UpdateFxBossAtk72(int32_t) {}
void UpdateFxBossAtk75(int32_t) {}
void UpdateFxBossAtk76(int32_t) {}
void UpdateFxBossAtk77(int32_t) {}
void UpdateFxBossAtk78(int32_t) {}
void UpdateFxBossAtk79(int32_t) {}
void UpdateFxBossAtk81(int32_t) {}
void UpdateFxBossGlow93(int32_t) {}
void UpdateFxBossAtk103(int32_t) {}
void UpdateFxBossAtk104(int32_t) {}
void UpdateFxBossAtk105(int32_t) {}
void UpdateFxBossAtk106(int32_t) {}
void UpdateFxBossAtk108(int32_t) {}
void UpdateFxBossShotForward(int32_t) {}
void UpdateFxBossShotDown(int32_t) {}
void UpdateFxBossShotSide(int32_t) {}
void UpdateFxBossShotUp(int32_t) {}
