// Temporary bodies of the names in standin.h, each removed when its own
// system lands.
#include "combat/standin.h"

void DamageBoss(int32_t, int32_t, int32_t) {}
